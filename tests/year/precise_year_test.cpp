// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <string>
#include <vector>

#include "support/report_support.hpp"
#include "year/precise_days.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"

namespace sunrise::report {
namespace {

using core::ClockReading;
using core::TwilightState;
using testing::Desk;
using testing::Place;
using year::dayJson;
using year::DayRecord;
using year::kYearColumns;
using year::Method;
using year::MethodChoice;
using year::nearestMinute;
using year::stateText;
using year::TwilightRecord;
using year::yearCsv;
using year::YearData;

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 24 * kMinutesPerHour;
constexpr double kHeight = 25;
const Place kSeventyNorth{"70", "0", "N", "25", "0", "E", "2"};

int minutesOf(const ClockReading& t) {
  return t.hour * kMinutesPerHour + t.minute;
}

// Minutes from a to b on the clock, the short way round midnight.
int clockShift(const ClockReading& a, const ClockReading& b) {
  int d = (minutesOf(b) - minutesOf(a)) % kMinutesPerDay;
  if (d > kMinutesPerDay / 2) d -= kMinutesPerDay;
  if (d < -kMinutesPerDay / 2) d += kMinutesPerDay;
  return d;
}

core::OrRefusal<YearData> year(const Place& place, Method method, double height = 0,
                               const char* day = "1", const char* month = "1",
                               const char* yearText = "2010") {
  Desk desk;
  desk.type(day, month, yearText, place);
  return desk.yearData(MethodChoice{method, core::HeightOfEye(height)});
}

TEST(NearestMinute, RoundsAndWrapsTheClock) {
  const struct {
    double hours;
    ClockReading reading;
  } cases[] = {
      {0.0, {0, 0}},
      {5.0 + 18.5 / 60, {5, 19}},
      {5.0 + 18.49 / 60, {5, 18}},
      {9.0 + 59.6 / 60, {10, 0}},
      {23.0 + 59.6 / 60, {0, 0}},
      {23.0 + 59.4 / 60, {23, 59}},
  };
  for (const auto& c : cases) EXPECT_EQ(nearestMinute(c.hours), c.reading) << c.hours;
}

// The precise year runs on the report's days: the same dates, the same zone
// and summer hour in force, and the clock jumps by the hour on a switch day.
TEST(PreciseYear, TheReportsDaysAndSummerTimeSwitches) {
  const auto classic = year(testing::kMoscow, Method::Classic);
  ASSERT_TRUE(classic);
  const auto precise = year(testing::kMoscow, Method::Precise);
  ASSERT_TRUE(precise);
  ASSERT_EQ(precise->days.size(), classic->days.size());
  int switches = 0;
  for (std::size_t i = 0; i < precise->days.size(); ++i) {
    const DayRecord& p = precise->days[i];
    const DayRecord& c = classic->days[i];
    EXPECT_EQ(std::tie(p.year, p.month, p.day, p.zoneTotal, p.summerTime),
              std::tie(c.year, c.month, c.day, c.zoneTotal, c.summerTime));
    ASSERT_TRUE(p.sunrise && p.sunset) << p.month << "/" << p.day;
    if (i == 0 || p.summerTime == precise->days[i - 1].summerTime) continue;
    ++switches;
    // A day apart the sunrise moves by at most 3 minutes; the clock by 60.
    const int hour = p.summerTime ? kMinutesPerHour : -kMinutesPerHour;
    EXPECT_NEAR(clockShift(*precise->days[i - 1].sunrise, *p.sunrise), hour, 3);
    EXPECT_NEAR(clockShift(*precise->days[i - 1].sunset, *p.sunset), hour, 3);
  }
  EXPECT_EQ(switches, 2);
}

// The dip brings sunrise earlier and sunset later, by about 1.3 minutes at
// Moscow, with either method; the twilights are altitudes and keep their times.
TEST(HeightOfEye, MovesSunriseAndSunsetOnly) {
  for (Method method : {Method::Classic, Method::Precise}) {
    const auto low = year(testing::kMoscow, method);
    ASSERT_TRUE(low);
    const auto high = year(testing::kMoscow, method, kHeight);
    ASSERT_TRUE(high);
    ASSERT_EQ(low->days.size(), high->days.size());
    double total = 0;
    for (std::size_t i = 0; i < low->days.size(); ++i) {
      const DayRecord& a = low->days[i];
      const DayRecord& b = high->days[i];
      ASSERT_TRUE(a.sunrise && b.sunrise && a.sunset && b.sunset);
      const int earlier = clockShift(*b.sunrise, *a.sunrise);
      const int later = clockShift(*a.sunset, *b.sunset);
      EXPECT_GE(earlier, 0);
      EXPECT_LE(earlier, 3);
      EXPECT_GE(later, 0);
      EXPECT_LE(later, 3);
      total += earlier + later;
      // The twilights keep their times; the classic method counts them from
      // the sunset's clock minute, which may move them by its rounding.
      const int slack = method == Method::Classic ? 1 : 0;
      for (auto cell : {&DayRecord::civil, &DayRecord::nautical, &DayRecord::astronomical}) {
        const TwilightRecord& ta = a.*cell;
        const TwilightRecord& tb = b.*cell;
        ASSERT_EQ(ta.state, tb.state);
        ASSERT_EQ(ta.dawn.has_value(), tb.dawn.has_value());
        ASSERT_EQ(ta.dusk.has_value(), tb.dusk.has_value());
        if (ta.dawn) {
          EXPECT_LE(std::abs(clockShift(*ta.dawn, *tb.dawn)), slack);
        }
        if (ta.dusk) {
          EXPECT_LE(std::abs(clockShift(*ta.dusk, *tb.dusk)), slack);
        }
      }
      // Civil twilight starts at the sunset, now later.
      if (method == Method::Precise) {
        EXPECT_NEAR(*a.civil.minutes - *b.civil.minutes, later, 1.0);
      }
    }
    // Two events a day, each between 1.3 and 2.2 minutes at 55 deg 45'.
    const double mean = total / (2.0 * static_cast<double>(low->days.size()));
    EXPECT_GT(mean, 1.2);
    EXPECT_LT(mean, 2.4);
  }
}

// The report keeps the program's algorithm at sea level whatever the
// context's Calculate used before it.
TEST(HeightOfEye, LeavesTheReportAlone) {
  Desk plain, high;
  plain.type("1", "12", "2010", testing::kMoscow);
  high.type("1", "12", "2010", testing::kMoscow);
  form::calculate(high.context, core::HeightOfEye(kHeight));
  ASSERT_EQ(plain.run().outcome, ReportFile::Written);
  ASSERT_EQ(high.run().outcome, ReportFile::Written);
  EXPECT_EQ(high.lines(), plain.lines());
}

// At 70 deg N the precise year tells polar night, polar day and white nights
// as states, and keeps the midday twilights of a polar night.
TEST(PreciseYear, PolarStatesAndTheTwilightsOfAPolarNight) {
  const auto data = year(kSeventyNorth, Method::Precise, 0, "1", "1", "2012");
  ASSERT_TRUE(data);
  int nights = 0, days = 0, whiteNights = 0, nightTwilights = 0;
  for (const DayRecord& r : data->days) {
    if (r.kind == core::DayKind::PolarNight) {
      ++nights;
      EXPECT_EQ(stateText(r), "polar-night");
      EXPECT_FALSE(r.sunrise || r.sunset || r.dayLength || r.azimuth);
      if (r.civil.dawn && r.civil.dusk) ++nightTwilights;
      // The Sun reaches -18 deg at some time of every day at 70 deg.
      EXPECT_TRUE(r.astronomical.dawn && r.astronomical.dusk) << r.month << "/" << r.day;
    }
    if (r.kind == core::DayKind::PolarDay) {
      ++days;
      EXPECT_EQ(stateText(r), "polar-day");
      EXPECT_FALSE(r.civil.dawn || r.nautical.dawn || r.astronomical.dawn);
    }
    if (r.kind == core::DayKind::Normal && r.civil.state == TwilightState::AllNight) {
      ++whiteNights;
      EXPECT_EQ(stateText(r), "normal;all-night;none;none");
    }
    EXPECT_TRUE(r.declination.has_value());
  }
  EXPECT_GT(nights, 20);
  EXPECT_EQ(nightTwilights, nights);
  EXPECT_GT(days, 50);
  EXPECT_GT(whiteNights, 0);
}

// 29 February 1900 is no Gregorian date: refused by both methods, the day and
// the year alike; the year of 1 January ends on 31 December by both.
TEST(PreciseYear, TwentyNinthOfFebruary1900) {
  Desk desk;
  desk.type("29", "2", "1900", testing::kMoscow);
  for (Method method : {Method::Classic, Method::Precise}) {
    EXPECT_EQ(desk.calculateData(MethodChoice{method}),
              core::unexpected(core::Refusal::InputRejected));
    EXPECT_EQ(desk.yearData(MethodChoice{method}), core::unexpected(core::Refusal::NotLeapYear));
  }
  desk.type("1", "1", "1900", testing::kMoscow);
  for (Method method : {Method::Classic, Method::Precise}) {
    const auto data = desk.yearData(MethodChoice{method});
    ASSERT_TRUE(data);
    ASSERT_EQ(data->days.size(), 365u);
    const DayRecord& last = data->days.back();
    EXPECT_EQ(std::tie(last.year, last.month, last.day), std::make_tuple(1900.0, 12, 31));
  }
}

TEST(YearFormat, MethodFieldsOnlyWhenChosen) {
  Desk desk;
  desk.type("30", "12", "2010", testing::kMoscow);
  const auto data = desk.yearData(MethodChoice{Method::Precise});
  ASSERT_TRUE(data);
  ASSERT_EQ(data->days.size(), 2u);
  const std::string plain = yearCsv(data->days);
  const std::string noted =
      yearCsv(data->days, MethodChoice{Method::Precise, core::HeightOfEye(kHeight)});
  ASSERT_EQ(plain.find("method"), std::string::npos);
  // Each line of the noted CSV is the plain line with the two fields added.
  std::size_t p = 0, n = 0;
  for (int line = 0; line < 3; ++line) {
    const std::size_t pe = plain.find("\r\n", p);
    const std::size_t ne = noted.find("\r\n", n);
    ASSERT_NE(ne, std::string::npos);
    const std::string added = line == 0 ? ",method,height_of_eye_m" : ",precise,25";
    EXPECT_EQ(noted.substr(n, ne - n), plain.substr(p, pe - p) + added);
    p = pe + 2;
    n = ne + 2;
  }
  const std::string json =
      dayJson(data->days.front(), MethodChoice{Method::Classic, core::HeightOfEye(2.5)});
  const QJsonObject object = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
  EXPECT_EQ(object.size(), static_cast<qsizetype>(std::size(kYearColumns) + 2));
  EXPECT_EQ(object["method"].toString(), "classic");
  EXPECT_EQ(object["height_of_eye_m"].toDouble(), 2.5);
  EXPECT_EQ(json.rfind(",\"method\":\"classic\",\"height_of_eye_m\":2.5}\n"),
            json.size() - std::string(",\"method\":\"classic\",\"height_of_eye_m\":2.5}\n").size());
  EXPECT_EQ(dayJson(data->days.front()).find("method"), std::string::npos);
}

}  // namespace
}  // namespace sunrise::report
