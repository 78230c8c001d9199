// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's painter on any year and place: the bytes choose the year (0 to
// 9999), the latitude and longitude to the minute, a zone near the
// longitude's, the summer hour, the method, the height of eye, the canvas and
// the day marked as today. An accepted input gives one column per day of the
// year, and the chart is painted whole onto the canvas.

#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "chart/year_chart.hpp"
#include "core/calendar.hpp"
#include "form/window_state.hpp"
#include "year/year_data.hpp"

namespace {

using namespace sunrise;
using form::Field;

// Turns bytes into the texts of a window's fields, checks them, computes the year and paints it
// onto an image in memory. The values are read through one Bytes cursor, so the order of the reads
// is the input's format: moving one changes what saved inputs mean. Input refused by
// checkYearInput() or computeChartYear() ends the run quietly, while a wrong number of days or a
// painter that does not end calls fail(). The Qt application that painting relies on is set up
// once, before the first input.
constexpr int kLastYear = 9999;
constexpr int kMinutesPerDegree = 60;
constexpr int kDegreesPerHour = 15;
constexpr int kSmallest = 64;  // canvas side, pixels
constexpr double kMaxHeight = 100;

// The input's bytes one at a time; zeros once they run out.
class Bytes {
 public:
  // Keeps the pointer without copying, so the data must outlive the reader.
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  unsigned next() { return at_ < size_ ? data_[at_++] : 0U; }
  // Two bytes reach 65535, above every modulus used with it here, so each remainder can occur.
  unsigned next16() { return next() << 8U | next(); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

[[noreturn]] void fail(const char* what, const std::string& where) {
  std::fprintf(stderr, "chart fuzz: %s: %s\n", what, where.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Set before the application is built, which is when Qt picks its platform; the final 0 keeps a
  // value already in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Static, so that it lives on after this function returns and serves all the inputs.
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const unsigned year = in.next16() % (kLastYear + 1);
  const unsigned month = in.next() % 12 + 1;
  // Stops at 28, so the day exists in every month, February included.
  const unsigned day = in.next() % 28 + 1;
  // Whole minutes from 0 to 5400, the pole included; 3345 becomes 55 degrees and 45 minutes below.
  // The hemisphere comes from a separate bit.
  const int latitude = static_cast<int>(in.next16() % (90 * kMinutesPerDegree + 1));
  const int longitude = static_cast<int>(in.next16() % (180 * kMinutesPerDegree + 1));
  const unsigned letters = in.next();
  const bool south = (letters & 1U) != 0;
  const bool west = (letters & 2U) != 0;
  const bool precise = (letters & 4U) != 0;
  const bool summer = (letters & 8U) != 0;
  const int zoneShift = static_cast<int>(in.next() % 3) - 1;
  // Spreads a byte over 0 to 100: 51 gives 20 and 255 gives 100.
  const double height = in.next() * kMaxHeight / UINT8_MAX;
  const int width = kSmallest + static_cast<int>(in.next16() % 1200);
  const int canvasHeight = kSmallest + static_cast<int>(in.next16() % 800);
  // Values up to 399 go past the end of the longest year, so some inputs mark no day.
  const unsigned todayDay = in.next() % 400;

  const double signedLongitude = (west ? -1 : 1) * longitude / double(kMinutesPerDegree);
  // 2250 minutes west is -37.5 degrees, or -2.5 hours; lround takes halves away from zero, giving
  // -3, and the shift makes it -4 to -2. Over all longitudes the zone stays within -13 to 13.
  const int zone = static_cast<int>(std::lround(signedLongitude / kDegreesPerHour)) + zoneShift;
  form::MemoryWindowState window;
  window.setFieldText(Field::Day, std::to_string(day));
  window.setFieldText(Field::Month, std::to_string(month));
  window.setFieldText(Field::Year, std::to_string(year));
  window.setFieldText(Field::LatitudeDegrees, std::to_string(latitude / kMinutesPerDegree));
  window.setFieldText(Field::LatitudeMinutes, std::to_string(latitude % kMinutesPerDegree));
  window.setFieldText(Field::LatitudeLetter, south ? "S" : "N");
  window.setFieldText(Field::LongitudeDegrees, std::to_string(longitude / kMinutesPerDegree));
  window.setFieldText(Field::LongitudeMinutes, std::to_string(longitude % kMinutesPerDegree));
  window.setFieldText(Field::LongitudeLetter, west ? "W" : "E");
  window.setFieldText(Field::ZoneNumber, std::to_string(zone));
  window.setFieldText(Field::SummerHour, summer ? "1" : "");
  window.setFieldText(Field::TwilightAltitude, "-6");
  // Latitude and longitude stand here in total minutes, not degrees.
  const std::string where = std::to_string(year) + " " + std::to_string(latitude) +
                            (south ? "S " : "N ") + std::to_string(longitude) + (west ? "W" : "E") +
                            (precise ? " precise" : "");

  std::optional<year::MethodChoice> note;
  // The classic method at height zero passes no choice at all, so the call without one is
  // exercised too.
  if (precise || height > 0) {
    note = year::MethodChoice{precise ? year::Method::Precise : year::Method::Classic,
                              core::HeightOfEye(height)};
  }
  const year::YearInput checked = year::checkYearInput(window, {});
  if (!checked.input) return 0;
  const core::OrRefusal<chart::ChartYear> chart = chart::computeChartYear(*checked.input, {}, note);
  if (!chart) return 0;
  const std::size_t days = core::isGregorianLeapYear(year) ? 366 : 365;
  if (chart->days.size() != days) {
    fail("not a column per day", where + ": " + std::to_string(chart->days.size()));
  }
  std::optional<QDate> today;
  if (todayDay < chart->days.size() && year > 0) {  // Qt has no year 0
    // Taking the date from the chart's own record makes the marked day one of its columns.
    const year::DayRecord& r = chart->days[todayDay];
    today = QDate(static_cast<int>(r.year), r.month, r.day);
  }
  QImage canvas(width, canvasHeight, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before painting.
  canvas.fill(chart::kBackgroundColour);
  QPainter painter(&canvas);
  chart::paintYearChart(painter, QSizeF(width, canvasHeight), *chart, today);
  // Ended by hand to get the result: end() returns false if the painter is not active.
  if (!painter.end()) fail("the painting did not end", where);
  return 0;
}
