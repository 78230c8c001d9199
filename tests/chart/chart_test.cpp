// SPDX-License-Identifier: GPL-3.0-or-later
// The year's chart: the year it is drawn from, and the picture itself,
// rendered offscreen and read back pixel by pixel.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "chart/year_chart.hpp"
#include "form/calculate.hpp"
#include "support/report_support.hpp"
#include "support/year_support.hpp"
#include "year/precise_days.hpp"
#include "year/year_data.hpp"

namespace {

using namespace sunrise;
using chart::Band;
using core::ClockReading;
using form::Field;
using form::Label;
using year::DayRecord;

using report::testing::kPetersburg;
using report::testing::Place;
constexpr Place kNorthCape{"70", "00", "N", "25", "00", "E", "1"};

form::MemoryWindowState fields(const Place& place, const char* day, const char* month,
                               const char* year, const char* summer = "") {
  form::MemoryWindowState w;
  report::testing::typeDateAndPlace(w, day, month, year, place, summer);
  return w;
}

// The chart as the window's year menu makes it from the fields.
core::OrRefusal<chart::ChartYear> chartOf(const form::WindowState& w,
                                          const std::optional<year::MethodChoice>& note = {},
                                          const core::DayClock& clock = {}) {
  const year::YearInput checked = year::checkYearInput(w, clock);
  if (!checked.input) return core::unexpected(checked.input.error());
  return chart::computeChartYear(*checked.input, clock, note);
}

chart::ChartYear chartYear(const Place& place, const char* year) {
  form::MemoryWindowState w = fields(place, "1", "1", year);
  core::OrRefusal<chart::ChartYear> chart = chartOf(w);
  if (!chart) ADD_FAILURE() << year::checkYearInput(w, {}).message;
  return chart ? std::move(*chart) : chart::ChartYear{};
}

int columnOf(const chart::ChartYear& year, int month, int day) {
  for (std::size_t i = 0; i < year.days.size(); ++i) {
    if (year.days[i].month == month && year.days[i].day == day) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no day " << day << "." << month;
  return 0;
}

double hours(const ClockReading& r) {
  return r.hour + r.minute / 60.0;
}

// The pixel in the middle of a column at an hour of the clock.
QRgb pixelAt(const QImage& image, const chart::ChartLayout& layout, int column, double hour) {
  return image.pixel(static_cast<int>(layout.columnCentre(column)),
                     static_cast<int>(layout.hourY(hour)));
}

TEST(ChartYearTest, WholeYearFromTheFirstOfJanuaryWithTheReportsSwitchDays) {
  // Entered in May with summer time: the chart still covers the whole year,
  // as the report run from 1 January without a summer hour writes it.
  form::MemoryWindowState entered = fields(kPetersburg, "15", "05", "2011", "1");
  const core::OrRefusal<chart::ChartYear> year = chartOf(entered);
  ASSERT_TRUE(year);
  EXPECT_EQ(entered.fieldText(Field::SummerHour), "1");
  EXPECT_EQ(year->year, 2011);
  EXPECT_DOUBLE_EQ(year->latitude, 59 + 57 / 60.0);
  EXPECT_DOUBLE_EQ(year->longitude, 30 + 18 / 60.0);

  form::MemoryWindowState january = fields(kPetersburg, "1", "1", "2011");
  const auto report = sunrise::testing::yearDataOf(january);
  ASSERT_TRUE(report);
  ASSERT_EQ(year->days.size(), 365u);
  EXPECT_EQ(year->days, report->days);
  // The switch days of 2011: 27 March and 30 October.
  const int spring = columnOf(*year, 3, 27);
  const int autumn = columnOf(*year, 10, 30);
  EXPECT_EQ(year->days[spring - 1].zoneTotal, 3);
  EXPECT_EQ(year->days[spring].zoneTotal, 4);
  EXPECT_EQ(year->days[autumn - 1].zoneTotal, 4);
  EXPECT_EQ(year->days[autumn].zoneTotal, 3);
}

TEST(ChartYearTest, AYearBeyondWholeNumbersStillDraws) {
  // The chain takes any number of digits for the year.
  form::MemoryWindowState w = fields(kPetersburg, "1", "1", "3000000000");
  const core::OrRefusal<chart::ChartYear> year = chartOf(w);
  ASSERT_TRUE(year);
  EXPECT_EQ(year->year, 3e9);
  EXPECT_EQ(chart::chartTitle(*year).toStdString(),
            "Светлое время суток и сумерки в 3000000000 году, 59°57′ N 30°18′ E");
  EXPECT_EQ(chart::chartImage(*year, QSize(640, 400), QDate(2011, 1, 1)).size(), QSize(640, 400));
}

TEST(ChartYearTest, TheCenturiesWithout29FebruaryEndOn31December) {
  for (const char* year : {"1900", "2100"}) {
    form::MemoryWindowState w = fields(kPetersburg, "15", "5", year);
    const core::OrRefusal<chart::ChartYear> chart = chartOf(w);
    ASSERT_TRUE(chart) << year;
    ASSERT_EQ(chart->days.size(), 365u) << year;
    EXPECT_EQ(std::make_pair(chart->days.back().month, chart->days.back().day),
              std::make_pair(12, 31));
  }
}

TEST(ChartYearTest, RefusedInputLeavesTheChainsMessage) {
  const struct {
    const char* day;
    const char* month;
    const char* year;
    const char* latitude;
    std::string_view message;
    core::Refusal refusal;
  } cases[] = {
      {"31", "4", "2011", "59", form::messages::kApril, core::Refusal::InputRejected},
      {"29", "2", "2011", "59", form::messages::kNotLeapYear, core::Refusal::NotLeapYear},
      {"1", "1", "2011", "95", form::messages::kBadLatitude, core::Refusal::InputRejected},
  };
  for (const auto& c : cases) {
    Place place = kPetersburg;
    place.latitudeDegrees = c.latitude;
    form::MemoryWindowState w = fields(place, c.day, c.month, c.year);
    EXPECT_EQ(chartOf(w), core::unexpected(c.refusal)) << c.day << "." << c.month;
    EXPECT_EQ(year::checkYearInput(w, {}).message, c.message);
  }
}

TEST(ChartPictureTest, BandsCurvesAndTodayWhereTheRecordsPutThem) {
  const chart::ChartYear year = chartYear(kPetersburg, "2011");
  const QSize size(1000, 640);
  const QImage image = chart::chartImage(year, size, QDate(2011, 8, 15));
  ASSERT_EQ(image.size(), size);
  const chart::ChartLayout layout(size, static_cast<int>(year.days.size()));
  const auto colour = [](Band band) { return chart::bandColour(band).rgb(); };

  // 15 February: every twilight shown; the middle of each stretch before
  // sunrise has its band's colour.
  const int february = columnOf(year, 2, 15);
  const DayRecord& f = year.days[february];
  ASSERT_TRUE(f.astronomical.dawn && f.nautical.dawn && f.civil.dawn && f.sunrise);
  const struct {
    double hour;
    Band band;
  } stretches[] = {
      {hours(*f.astronomical.dawn) / 2, Band::Night},
      {(hours(*f.astronomical.dawn) + hours(*f.nautical.dawn)) / 2, Band::Astronomical},
      {(hours(*f.nautical.dawn) + hours(*f.civil.dawn)) / 2, Band::Nautical},
      {(hours(*f.civil.dawn) + hours(*f.sunrise)) / 2, Band::Civil},
      {13.0, Band::Day},
      {(hours(*f.sunset) + hours(*f.civil.dusk)) / 2, Band::Civil},
      {23.5, Band::Night},
  };
  for (const auto& s : stretches) {
    EXPECT_EQ(pixelAt(image, layout, february, s.hour), colour(s.band)) << s.hour << " h";
  }

  // 21 June, white nights: nautical twilight lasts all night, and civil
  // twilight ends after midnight, so the small hours are nautical twilight.
  const int june = columnOf(year, 6, 21);
  const DayRecord& j = year.days[june];
  EXPECT_EQ(j.nautical.state, core::TwilightState::AllNight);
  ASSERT_TRUE(j.civil.dusk && j.civil.dawn);
  ASSERT_LT(hours(*j.civil.dusk), hours(*j.civil.dawn));
  // A third of the way: the middle is the grid line of 2 h.
  EXPECT_EQ(pixelAt(image, layout, june, (2 * hours(*j.civil.dusk) + hours(*j.civil.dawn)) / 3),
            colour(Band::Nautical));
  EXPECT_EQ(pixelAt(image, layout, june, hours(*j.civil.dusk) / 2), colour(Band::Civil));
  EXPECT_EQ(pixelAt(image, layout, june, 13.0), colour(Band::Day));

  // Today's mark runs the height of its column; outside the plot is white.
  const int today = columnOf(year, 8, 15);
  EXPECT_EQ(pixelAt(image, layout, today, 13.0), chart::kTodayColour);
  EXPECT_EQ(pixelAt(image, layout, today, 1.0), chart::kTodayColour);
  EXPECT_EQ(image.pixel(2, 2), chart::kBackgroundColour);
  // A today in another year marks nothing.
  const QImage other = chart::chartImage(year, size, QDate(2012, 8, 15));
  EXPECT_EQ(pixelAt(other, layout, today, 13.0), colour(Band::Day));

  // The sunrise curve crosses the column at its sunrise: the pixel there is
  // mostly the curve's orange, neither day nor civil twilight.
  const QColor onCurve(pixelAt(image, layout, february, hours(*f.sunrise)));
  EXPECT_GT(onCurve.red(), onCurve.blue()) << onCurve.name().toStdString();
}

// The legend, beside the plot, keeps clear of the picture's right edge,
// whatever the font's widths, from the file's size down to a small window's.
TEST(ChartPictureTest, LegendKeepsClearOfTheEdge) {
  const chart::ChartYear year = chartYear(kPetersburg, "2011");
  constexpr int kClearColumns = 24;
  for (const QSize size : {chart::kChartFileSize, QSize(640, 420)}) {
    const QImage image = chart::chartImage(year, size, QDate(2011, 8, 15));
    const QRectF plot = chart::ChartLayout(size, static_cast<int>(year.days.size())).plot();
    int inked = 0;
    for (int x = size.width() - kClearColumns; x < size.width(); ++x)
      for (int y = static_cast<int>(plot.top()); y < size.height(); ++y)
        if (image.pixel(x, y) != chart::kBackgroundColour) ++inked;
    EXPECT_EQ(inked, 0) << size.width() << " x " << size.height();
  }
}

TEST(ChartPictureTest, PolarDaysAndNightsFillTheirColumns) {
  const chart::ChartYear year = chartYear(kNorthCape, "2011");
  const QImage image = chart::chartImage(year, chart::kChartFileSize, std::nullopt);
  const chart::ChartLayout layout(chart::kChartFileSize, static_cast<int>(year.days.size()));
  const int june = columnOf(year, 6, 21);
  const int december = columnOf(year, 12, 21);
  ASSERT_EQ(year.days[june].kind, core::DayKind::PolarDay);
  ASSERT_EQ(year.days[december].kind, core::DayKind::PolarNight);
  // Off the grid lines of the even hours.
  for (const double hour : {0.5, 7.0, 13.0, 23.5}) {
    EXPECT_EQ(pixelAt(image, layout, june, hour), chart::bandColour(Band::Day).rgb()) << hour;
  }
  // The polar night is night around midnight; at noon the Sun stands 3.4 deg
  // below the horizon, in civil twilight, and at 7 h 14 deg below.
  const std::pair<double, Band> night[] = {
      {0.5, Band::Night}, {7.0, Band::Astronomical}, {11.5, Band::Civil}, {23.5, Band::Night}};
  for (const auto& [hour, band] : night) {
    EXPECT_EQ(pixelAt(image, layout, december, hour), chart::bandColour(band).rgb()) << hour;
  }
}

// At 89 deg N in December the Sun stays more than 18 deg below the horizon
// all day: no twilight at all, in the records and in the chart, by either
// method.
TEST(ChartPictureTest, TheDeepPolarNightHasNoTwilightAtAll) {
  const Place nearThePole{"89", "00", "N", "0", "00", "E", "0"};
  for (const bool precise : {false, true}) {
    SCOPED_TRACE(precise ? "precise" : "classic");
    std::optional<year::MethodChoice> note;
    if (precise) note = year::MethodChoice{year::Method::Precise};
    form::MemoryWindowState w = fields(nearThePole, "1", "1", "2011");
    const core::OrRefusal<chart::ChartYear> year = chartOf(w, note);
    ASSERT_TRUE(year);
    const auto records = sunrise::testing::yearDataOf(w, {}, note.value_or(year::MethodChoice{}));
    ASSERT_TRUE(records);
    const int december = columnOf(*year, 12, 21);
    for (const DayRecord* day : {&year->days[december], &records->days[december]}) {
      EXPECT_EQ(day->kind, core::DayKind::PolarNight);
      for (const year::TwilightRecord* t : {&day->civil, &day->nautical, &day->astronomical}) {
        EXPECT_EQ(t->state, core::TwilightState::None);
        EXPECT_FALSE(t->dawn || t->dusk || t->minutes);
      }
    }
    const QImage image = chart::chartImage(*year, chart::kChartFileSize, std::nullopt);
    const chart::ChartLayout layout(chart::kChartFileSize, static_cast<int>(year->days.size()));
    for (const double hour : {0.5, 7.0, 11.5, 12.5, 17.0, 23.5}) {
      EXPECT_EQ(pixelAt(image, layout, december, hour), chart::bandColour(Band::Night).rgb())
          << hour;
    }
  }
}

// Murmansk, classic method: the eve of the polar day and the first day of the
// polar night, as the window and the records give them.
TEST(ChartPictureTest, TheEdgesOfThePolarDayAndNightAtMurmansk) {
  const Place murmansk{"68", "58", "N", "33", "05", "E", "3"};
  form::MemoryWindowState w = fields(murmansk, "21", "05", "2026", "1");
  const core::OrRefusal<chart::ChartYear> year = chartOf(w);
  ASSERT_TRUE(year);
  const QImage image = chart::chartImage(*year, chart::kChartFileSize, std::nullopt);
  const chart::ChartLayout layout(chart::kChartFileSize, static_cast<int>(year->days.size()));

  // Sunrise 2:06, sunset 1:44 after midnight: day all but the 22 minutes
  // between, which civil twilight fills.
  const int eve = columnOf(*year, 5, 21);
  ASSERT_EQ(year->days[eve].sunset, (ClockReading{1, 44}));
  for (const double hour : {1.0, 3.0, 13.0, 17.0, 23.0}) {
    EXPECT_EQ(pixelAt(image, layout, eve, hour), chart::bandColour(Band::Day).rgb()) << hour;
  }
  EXPECT_EQ(pixelAt(image, layout, eve, 1.9), chart::bandColour(Band::Civil).rgb());

  int first = 0;
  for (std::size_t i = static_cast<std::size_t>(eve); i < year->days.size(); ++i) {
    if (year->days[i].kind == core::DayKind::PolarNight) {
      first = static_cast<int>(i);
      break;
    }
  }
  ASSERT_GT(first, eve);
  const DayRecord& night = year->days[static_cast<std::size_t>(first)];
  ASSERT_TRUE(night.civil.dawn && night.civil.dusk);
  const double noon = (hours(*night.civil.dawn) + hours(*night.civil.dusk)) / 2;
  EXPECT_NEAR(noon, 12.6, 0.2);
  EXPECT_EQ(pixelAt(image, layout, first, noon), chart::bandColour(Band::Civil).rgb());
  EXPECT_EQ(pixelAt(image, layout, first, 0.5), chart::bandColour(Band::Night).rgb());
}

// As the report: the entered summer hour holds from the entered date on, the
// switch days before it and after it.
TEST(ChartYearTest, TheEnteredSummerHourFromTheEnteredDateOn) {
  form::MemoryWindowState w = fields(kPetersburg, "15", "05", "2011", "0");
  const core::OrRefusal<chart::ChartYear> year = chartOf(w);
  ASSERT_TRUE(year);
  EXPECT_EQ(w.fieldText(Field::SummerHour), "0");
  const auto report = sunrise::testing::yearDataOf(w);
  ASSERT_TRUE(report);
  const int entered = columnOf(*year, 5, 15);
  EXPECT_EQ(year->days[static_cast<std::size_t>(columnOf(*year, 3, 27))].zoneTotal, 4);
  EXPECT_EQ(year->days[static_cast<std::size_t>(entered) - 1].zoneTotal, 4);
  const std::vector<DayRecord> rest(year->days.begin() + entered, year->days.end());
  EXPECT_EQ(rest, report->days);
  EXPECT_EQ(rest.front().zoneTotal, 3);
}

// With the precise method the chart draws the precise year: its polar
// night keeps the midday twilight, and a twilight whose end falls on the next
// date runs to the clock day's edge instead of leaving a dark seam.
TEST(ChartPreciseTest, ThePreciseYearItsPolarTwilightsAndMidnightEdges) {
  constexpr double kHeight = 25;
  const year::MethodChoice note{year::Method::Precise, core::HeightOfEye(kHeight)};
  form::MemoryWindowState entered = fields(kPetersburg, "15", "05", "2011", "1");
  const core::OrRefusal<chart::ChartYear> year = chartOf(entered, note);
  ASSERT_TRUE(year);
  ASSERT_TRUE(year->note);
  EXPECT_EQ(year->note->heightOfEye.metres(), kHeight);
  form::MemoryWindowState january = fields(kPetersburg, "1", "1", "2011");
  const auto records = sunrise::testing::yearDataOf(
      january, {}, year::MethodChoice{year::Method::Precise, core::HeightOfEye(kHeight)});
  ASSERT_TRUE(records);
  EXPECT_EQ(year->days, records->days);

  const QImage image = chart::chartImage(*year, chart::kChartFileSize, std::nullopt);
  const chart::ChartLayout layout(chart::kChartFileSize, static_cast<int>(year->days.size()));
  int edges = 0;
  for (std::size_t i = 0; i < year->days.size(); ++i) {
    const DayRecord& d = year->days[i];
    for (const year::TwilightRecord* t : {&d.civil, &d.nautical, &d.astronomical}) {
      if (t->state != core::TwilightState::Shown || (t->dawn && t->dusk)) continue;
      ++edges;
      const double hour = t->dawn ? 23.9 : 0.1;
      EXPECT_NE(pixelAt(image, layout, static_cast<int>(i), hour),
                chart::bandColour(Band::Night).rgb())
          << d.month << "/" << d.day;
    }
  }
  EXPECT_GT(edges, 0);

  form::MemoryWindowState cape = fields(kNorthCape, "1", "1", "2011");
  const core::OrRefusal<chart::ChartYear> polar =
      chartOf(cape, year::MethodChoice{year::Method::Precise});
  ASSERT_TRUE(polar);
  const int december = columnOf(*polar, 12, 21);
  const DayRecord& night = polar->days[december];
  ASSERT_EQ(night.kind, core::DayKind::PolarNight);
  ASSERT_TRUE(night.civil.dawn && night.civil.dusk);
  const QImage capeImage = chart::chartImage(*polar, chart::kChartFileSize, std::nullopt);
  const chart::ChartLayout capeLayout(chart::kChartFileSize, static_cast<int>(polar->days.size()));
  const double noon = (hours(*night.civil.dawn) + hours(*night.civil.dusk)) / 2;
  EXPECT_EQ(pixelAt(capeImage, capeLayout, december, noon), chart::bandColour(Band::Civil).rgb());
  EXPECT_EQ(pixelAt(capeImage, capeLayout, december, 23.5), chart::bandColour(Band::Night).rgb());
}

// With the Moon, its hours in the dark are shaded over the night, stronger the
// fuller it is, and never over the day; the rest of the picture is the same.
TEST(ChartMoonTest, TheMoonsDarkHoursAreShadedByItsFullness) {
  form::MemoryWindowState entered = fields(kPetersburg, "1", "1", "2011");
  const auto plain = chartOf(entered);
  const auto moon = chartOf(entered, year::MethodChoice{year::Method::Classic, {}, true});
  ASSERT_TRUE(plain && moon);
  const QImage without = chart::chartImage(*plain, chart::kChartFileSize, std::nullopt);
  const QImage with = chart::chartImage(*moon, chart::kChartFileSize, std::nullopt);
  const chart::ChartLayout layout(chart::kChartFileSize, static_cast<int>(moon->days.size()));
  // Lightness the Moon adds at 23:30 on each day it is up then: full Moons
  // (the records' phase) add more than new ones, and nothing is added by day.
  std::optional<int> fullGain;
  std::optional<int> crescentGain;
  int shaded = 0;
  for (std::size_t i = 0; i < moon->days.size(); ++i) {
    const DayRecord& d = moon->days[i];
    ASSERT_TRUE(d.moon);
    const auto column = static_cast<int>(i);
    EXPECT_EQ(pixelAt(with, layout, column, 13.0), pixelAt(without, layout, column, 13.0));
    // Up at 23:30 when the last of its rise and set before then is the rise.
    const double h = 23.5;
    const auto at = [](const std::optional<ClockReading>& t) {
      return t ? std::optional<double>(hours(*t)) : std::nullopt;
    };
    const std::optional<double> rise = at(d.moon->rise);
    const std::optional<double> set = at(d.moon->set);
    if ((rise && std::fabs(*rise - h) < 0.1) || (set && std::fabs(*set - h) < 0.1)) continue;
    bool up = d.moon->state == precise::MoonState::AlwaysUp;
    if (rise && set) up = *rise <= *set ? (*rise <= h && h < *set) : (h < *set || h >= *rise);
    if (rise && !set) up = h >= *rise;
    if (!rise && set) up = h < *set;
    const int gain = QColor(pixelAt(with, layout, column, h)).lightness() -
                     QColor(pixelAt(without, layout, column, h)).lightness();
    if (!up) {
      EXPECT_EQ(gain, 0) << d.month << "/" << d.day;
      continue;
    }
    ++shaded;
    EXPECT_GT(gain, 0) << d.month << "/" << d.day;
    if (d.moon->illumination > 95) fullGain = std::max(fullGain.value_or(0), gain);
    if (d.moon->illumination < 15) crescentGain = std::max(crescentGain.value_or(0), gain);
  }
  EXPECT_GT(shaded, 50);
  ASSERT_TRUE(fullGain && crescentGain);
  EXPECT_GT(*fullGain, *crescentGain);
}

// The bands' rectangles are written past Qt's generator; the file is still
// the generator's own bytes: a year, a polar one, one with the Moon's hours.
TEST(ChartFileTest, SvgIsTheGeneratorsOwnBytes) {
  std::vector<chart::ChartYear> years = {chartYear(kPetersburg, "2011"),
                                         chartYear(kNorthCape, "2012")};
  chart::ChartYear moon = chartYear(kPetersburg, "2026");
  ASSERT_TRUE(year::addMoonRecords(moon.days, {moon.latitude, moon.longitude}));
  moon.note = year::MethodChoice{year::Method::Classic, {}, true};
  years.push_back(std::move(moon));
  for (const chart::ChartYear& y : years) {
    const QDate today(static_cast<int>(y.year), 6, 1);
    const QByteArray svg = chart::chartSvg(y, today);
    EXPECT_EQ(svg, chart::chartSvgThroughQt(y, today)) << y.year;
    EXPECT_GT(svg.count("<rect"), 365) << y.year;
  }
}

TEST(ChartFileTest, SvgAndPngAsTheSuffixSays) {
  const chart::ChartYear year = chartYear(kPetersburg, "2011");
  QTemporaryDir dir;

  const QString png = dir.filePath(QStringLiteral("year.PNG"));
  const files::Written pngWrite = chart::writeChartFile(png, year, std::nullopt);
  ASSERT_TRUE(pngWrite) << pngWrite.error().reason;
  const QImage read(png);
  EXPECT_EQ(read.size(), chart::kChartFileSize);

  // The SVG draws the same bands as the image.
  const QString svg = dir.filePath(QStringLiteral("year.svg"));
  const files::Written svgWrite = chart::writeChartFile(svg, year, std::nullopt);
  ASSERT_TRUE(svgWrite) << svgWrite.error().reason;
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), chart::kChartFileSize));
  QImage drawn(chart::kChartFileSize, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  renderer.render(&painter);
  painter.end();
  const chart::ChartLayout layout(chart::kChartFileSize, static_cast<int>(year.days.size()));
  const int june = columnOf(year, 6, 21);
  const int december = columnOf(year, 12, 21);
  EXPECT_EQ(pixelAt(drawn, layout, june, 13.0), chart::bandColour(Band::Day).rgb());
  EXPECT_EQ(pixelAt(drawn, layout, december, 1.0), chart::bandColour(Band::Night).rgb());
  QFile svgFile(svg);
  ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svgFile.readAll().contains(chart::chartTitle(year).toUtf8()));

  EXPECT_FALSE(chart::isChartFileName(QStringLiteral("year.jpg")));
  for (const char* name : {"year.jpg", "missing/year.png"}) {
    const files::Written refused =
        chart::writeChartFile(dir.filePath(QLatin1String(name)), year, std::nullopt);
    EXPECT_FALSE(refused) << name;
    EXPECT_FALSE(refused.error().reason.empty()) << name;
  }
}

// Qt's raster engine waits for ever on a thread of its pool that cannot
// start (a process limit, no memory for the stack): a PNG is refused with
// the reason where its threads cannot all run at once, an SVG is written.
TEST(ChartFileTest, PngOnlyWhereTheRasterThreadsCanStart) {
  const chart::ChartYear year = chartYear(kPetersburg, "2011");
  QTemporaryDir dir;
  for (const int startable : {0, 1, chart::kRasterPoolThreads - 1}) {
    SCOPED_TRACE(startable);
    int starts = 0;
    const chart::ThreadStart start = [&](const std::function<void()>& work) {
      if (starts == startable) throw std::system_error(EAGAIN, std::generic_category());
      ++starts;
      return std::thread(work);
    };
    EXPECT_EQ(chart::threadsCannotStart(chart::kRasterPoolThreads, start),
              std::error_code(EAGAIN, std::generic_category()));
    EXPECT_EQ(starts, startable);
    starts = 0;
    const QString png = dir.filePath(QStringLiteral("year.png"));
    const files::Written refused = chart::writeChartFile(png, year, std::nullopt, {}, start);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().reason, "the threads that draw a PNG cannot start (" +
                                          std::generic_category().message(EAGAIN) +
                                          "); an SVG needs none");
    EXPECT_FALSE(QFileInfo::exists(png));
    starts = 0;
    EXPECT_TRUE(chart::writeChartFile(dir.filePath(QStringLiteral("year.svg")), year, std::nullopt,
                                      {}, start)
                    .has_value());
  }
  EXPECT_EQ(chart::threadsCannotStart(chart::kRasterPoolThreads, {}), std::error_code());
}

bool isFifo(const QString& path) {
  struct stat status {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// A new file renamed over a pipe or a device would replace it; such a target
// is refused and left as it is, also behind a link. A link to a regular file
// is written through and stays a link.
TEST(ChartFileTest, OnlyARegularFileIsReplaced) {
  const chart::ChartYear year = chartYear(kPetersburg, "2011");
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), S_IRUSR | S_IWUSR), 0);
  const QString regular = dir.filePath(QStringLiteral("old.png"));
  QFile old(regular);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") > 0);
  old.close();
  const QString toFifo = dir.filePath(QStringLiteral("to_pipe.png"));
  const QString toRegular = dir.filePath(QStringLiteral("to_old.png"));
  ASSERT_TRUE(QFile::link(fifo, toFifo));
  ASSERT_TRUE(QFile::link(regular, toRegular));

  for (const auto& [path, written] :
       {std::pair{fifo, false}, std::pair{toFifo, false}, std::pair{toRegular, true}}) {
    SCOPED_TRACE(path.toStdString());
    const files::Written file = chart::writeChartFile(path, year, std::nullopt);
    EXPECT_EQ(file.has_value(), written);
    if (!written) {
      EXPECT_EQ(file.error().reason, "not a regular file");
    }
  }
  EXPECT_TRUE(isFifo(fifo));
  EXPECT_TRUE(QFileInfo(toFifo).isSymLink());
  EXPECT_TRUE(QFileInfo(toRegular).isSymLink());
  EXPECT_EQ(QImage(regular).size(), chart::kChartFileSize);
  // Nothing left over beside them.
  EXPECT_EQ(QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden)
                .size(),
            4);
}

TEST(ChartPictureTest, TitleGivesThePositionAndTheYear) {
  chart::ChartYear year = chartYear(kPetersburg, "2011");
  EXPECT_EQ(chart::chartTitle(year).toStdString(),
            "Светлое время суток и сумерки в 2011 году, 59°57′ N 30°18′ E");
  year.latitude = -(33 + 52 / 60.0);
  year.longitude = -(70 + 40 / 60.0);
  EXPECT_EQ(chart::chartTitle(year).toStdString(),
            "Светлое время суток и сумерки в 2011 году, 33°52′ S 70°40′ W");
}

}  // namespace

int main(int argc, char** argv) {
  // Text needs fonts, which need a Gui application; no display is needed,
  // not even to list the tests.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
