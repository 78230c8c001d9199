// SPDX-License-Identifier: GPL-3.0-or-later
// The year's days under the summer-time rules and time zones of the system's
// database: the clock of each day, and the times computed with it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/report_support.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"
#include "zones/time_zone.hpp"

namespace sunrise::report {
namespace {

using core::ClockReading;
using testing::Desk;
using testing::Place;
using year::DayRecord;
using year::Method;
using year::yearCsv;
using year::YearData;

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 24 * kMinutesPerHour;

constexpr Place kBerlin = {"52", "31", "N", "13", "24", "E", "1"};
constexpr Place kNewYork = {"40", "43", "N", "74", "0", "W", "-5"};
constexpr Place kDelhi = {"28", "36", "N", "77", "12", "E", "5"};
constexpr Place kKathmandu = {"27", "43", "N", "85", "19", "E", "5"};
constexpr Place kStJohns = {"47", "34", "N", "52", "43", "W", "-4"};

std::string iso(const DayRecord& r) {
  return yearCsv(std::vector<DayRecord>{r}).substr(yearCsv({}).size(), 10);
}

// The year from 1 January 2025 at the place under the clock.
YearData year2025(const Place& place, const core::DayClock& clock,
                  Method method = Method::Classic) {
  Desk desk;
  desk.type("1", "1", "2025", place);
  desk.context.clock = clock;
  core::OrRefusal<YearData> data = desk.yearData(year::MethodChoice{method});
  EXPECT_TRUE(data);
  if (!data) return {};
  EXPECT_EQ(data->days.size(), 365u);
  return std::move(*data);
}

core::DayClock clockOf(core::ClockRule rule, const core::TimeZoneRules* zone = nullptr) {
  core::DayClock clock;
  clock.rule = rule;
  clock.zone = zone;
  return clock;
}

core::DayClock zoneClock(const core::TimeZoneRules& zone) {
  return clockOf(core::ClockRule::ZoneClock, &zone);
}

// Russia keeps no summer time: with "none", and with Moscow's own zone, the
// clock is UTC+3 all year, and every day that the last-Sundays rule keeps in
// winter time reads the same under both.
TEST(ZoneYear, MoscowKeepsUtcPlusThreeAllYear) {
  const auto moscow = zones::findTimeZone("Europe/Moscow");
  ASSERT_TRUE(moscow);
  const YearData lastSundays = year2025(testing::kMoscow, {});
  const YearData none = year2025(testing::kMoscow, clockOf(core::ClockRule::TypedSummer));
  const YearData zone = year2025(testing::kMoscow, zoneClock(*moscow));
  int summerDays = 0;
  for (std::size_t i = 0; i < none.days.size(); ++i) {
    const DayRecord& old = lastSundays.days[i];
    EXPECT_EQ(none.days[i].zoneTotal, 3) << iso(old);
    EXPECT_FALSE(none.days[i].summerTime) << iso(old);
    EXPECT_EQ(zone.days[i], none.days[i]) << iso(old);
    if (old.summerTime) {
      ++summerDays;
      EXPECT_NE(old.sunrise, none.days[i].sunrise) << iso(old);
    } else {
      EXPECT_EQ(old, none.days[i]) << iso(old);
    }
  }
  // 30 March to 25 October.
  EXPECT_EQ(summerDays, 210);
}

struct SwitchCase {
  const char* name;
  const char* zone;
  Place place;
  core::ClockRule rule;
  double firstOffset;
  std::vector<std::pair<std::string, double>> changes;  // day and its new offset
};

class SwitchDays : public ::testing::TestWithParam<SwitchCase> {};

// The offset changes on the days the zone's clocks change before noon.
TEST_P(SwitchDays, OffsetChangesOnTheZonesDays) {
  const SwitchCase& c = GetParam();
  const auto zone = zones::findTimeZone(c.zone);
  ASSERT_TRUE(zone);
  const YearData data = year2025(c.place, clockOf(c.rule, zone.get()));
  EXPECT_EQ(data.days.front().zoneTotal, c.firstOffset);
  std::vector<std::pair<std::string, double>> changes;
  for (std::size_t i = 1; i < data.days.size(); ++i) {
    const DayRecord& r = data.days[i];
    if (r.zoneTotal != data.days[i - 1].zoneTotal) changes.emplace_back(iso(r), r.zoneTotal);
    // The clock moves the day's times with it.
    if (r.zoneTotal != data.days[i - 1].zoneTotal) {
      const int step = static_cast<int>(r.zoneTotal - data.days[i - 1].zoneTotal) * kMinutesPerHour;
      const int before =
          data.days[i - 1].sunrise->hour * kMinutesPerHour + data.days[i - 1].sunrise->minute;
      const int after = r.sunrise->hour * kMinutesPerHour + r.sunrise->minute;
      EXPECT_NEAR(after - before, step, 3) << iso(r);
    }
  }
  EXPECT_EQ(changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(Zones, SwitchDays,
                         ::testing::Values(SwitchCase{"Berlin",
                                                      "Europe/Berlin",
                                                      kBerlin,
                                                      core::ClockRule::ZoneClock,
                                                      1,
                                                      {{"2025-03-30", 2}, {"2025-10-26", 1}}},
                                           SwitchCase{"NewYork",
                                                      "America/New_York",
                                                      kNewYork,
                                                      core::ClockRule::ZoneSummer,
                                                      -5,
                                                      {{"2025-03-09", -4}, {"2025-11-02", -5}}},
                                           SwitchCase{"Sydney",
                                                      "Australia/Sydney",
                                                      testing::kSydney,
                                                      core::ClockRule::ZoneClock,
                                                      11,
                                                      {{"2025-04-06", 10}, {"2025-10-05", 11}}}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                           return std::string(info.param.name);
                         });

// One offset all year, the zone's name included.
class FixedOffset final : public core::TimeZoneRules {
 public:
  explicit FixedOffset(double hours) : hours_(hours) {}
  core::ZoneHours atLocalNoon(const core::CalendarDate&) const override { return {hours_, 0}; }
  std::string name() const override { return "Etc/Fixed"; }

 private:
  double hours_;
};

int minutesOf(const std::optional<ClockReading>& t) {
  EXPECT_TRUE(t.has_value());
  return t ? t->hour * kMinutesPerHour + t->minute : 0;
}

struct FractionCase {
  Place place;  // its zone the whole hours below the offset
  double offset;
  const char* zone;
};

// Half and three quarters of an hour move every clock time of the program's
// algorithm by as much from the whole zone below, and the database's zones
// give those offsets; the precise engine agrees within its usual minutes.
TEST(ZoneYear, FractionalOffsetsMoveTheClockTimes) {
  for (const FractionCase& c :
       {FractionCase{kDelhi, 5.5, "Asia/Kolkata"}, FractionCase{kKathmandu, 5.75, "Asia/Kathmandu"},
        FractionCase{kStJohns, -3.5, "Etc/GMT+4"}}) {
    const FixedOffset fixed(c.offset);
    const YearData whole = year2025(c.place, clockOf(core::ClockRule::TypedSummer));
    const YearData moved = year2025(c.place, zoneClock(fixed));
    const int shift = static_cast<int>(std::lround((c.offset - std::stod(c.place.zone)) * 60));
    for (std::size_t i = 0; i < whole.days.size(); ++i) {
      const DayRecord& w = whole.days[i];
      const DayRecord& m = moved.days[i];
      EXPECT_EQ(m.zoneTotal, c.offset);
      const std::string day = iso(w) + " " + std::to_string(c.offset);
      auto expectMoved = [&](const std::optional<ClockReading>& a,
                             const std::optional<ClockReading>& b, const char* what) {
        EXPECT_EQ((minutesOf(a) + shift) % kMinutesPerDay, minutesOf(b)) << day << " " << what;
      };
      expectMoved(w.sunrise, m.sunrise, "sunrise");
      expectMoved(w.sunset, m.sunset, "sunset");
      expectMoved(w.civil.dawn, m.civil.dawn, "civil dawn");
      expectMoved(w.astronomical.dusk, m.astronomical.dusk, "astronomical dusk");
      EXPECT_EQ(w.dayLength, m.dayLength) << day;
    }
    if (c.offset == -3.5) continue;  // Etc/GMT+4 only gives the whole zone
    const auto zone = zones::findTimeZone(c.zone);
    ASSERT_TRUE(zone);
    const YearData classic = year2025(c.place, zoneClock(*zone));
    const YearData precise = year2025(c.place, zoneClock(*zone), Method::Precise);
    for (std::size_t i = 0; i < classic.days.size(); ++i) {
      EXPECT_EQ(classic.days[i].zoneTotal, c.offset);
      EXPECT_EQ(precise.days[i].zoneTotal, c.offset);
      EXPECT_NEAR(minutesOf(classic.days[i].sunrise), minutesOf(precise.days[i].sunrise), 2)
          << iso(classic.days[i]) << " " << c.zone;
      EXPECT_NEAR(minutesOf(classic.days[i].sunset), minutesOf(precise.days[i].sunset), 2)
          << iso(classic.days[i]) << " " << c.zone;
    }
  }
}

// The report's head names the zone with the first day's zone and summer
// hour; its rows follow the zone's days, and the summer field shows each.
TEST(ZoneYear, ReportHeadNamesTheZone) {
  const auto berlin = zones::findTimeZone("Europe/Berlin");
  ASSERT_TRUE(berlin);
  Desk desk;
  desk.type("29", "3", "2025", kBerlin, "1");
  desk.context.clock = zoneClock(*berlin);
  std::vector<std::string> summerFields;
  desk.onEvents = [&] { summerFields.push_back(desk.field(form::Field::SummerHour)); };
  ASSERT_EQ(desk.run().outcome, ReportFile::Written);
  const std::vector<std::string> lines = desk.lines();
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[3], "<br>Долгота 13 град. 24 мин.  E");
  EXPECT_EQ(lines[4], "<br>Часовой пояс Europe/Berlin: № пояса 1, летнее время 0");
  EXPECT_EQ(lines[5], "</font></h3><br><br>");
  // Before the first day's computation the field is as typed, then 0 on 29
  // March and 1 from 30 March on.
  ASSERT_GE(summerFields.size(), 3u);
  EXPECT_EQ(summerFields[1], "0");
  EXPECT_EQ(summerFields[2], "1");
}

// Moscow keeps UTC+3 all year: under its zone the report of 2026 shows
// 21 June's sunrise at 3:44, where the last Sundays' summer hour made it
// 4:44; the precise method from 25 m gives 3:43 (PyEphem 03:43:03). The
// head names the zone, then the method.
TEST(ZoneYear, MoscowReportOf2026KeepsNoSummerHour) {
  const auto moscow = zones::findTimeZone("Europe/Moscow");
  ASSERT_TRUE(moscow);
  struct Case {
    bool zone;
    year::MethodChoice method;
    std::vector<std::string> notes;
    std::string sunrise;
  };
  const std::string zoneNote = "<br>Часовой пояс Europe/Moscow: № пояса 3, летнее время 0";
  const Case cases[] = {
      {false, {}, {}, "4 ч 44 м "},
      {true, {}, {zoneNote}, "3 ч 44 м "},
      {true,
       {Method::Precise, core::HeightOfEye(25)},
       {zoneNote, "<br>Метод: точный (ERFA), высота глаза 25 м"},
       "3 ч 43 м "},
  };
  for (const Case& c : cases) {
    Desk desk;
    desk.type("1", "1", "2026", testing::kMoscow);
    if (c.zone) desk.context.clock = zoneClock(*moscow);
    desk.options.method = c.method;
    ASSERT_EQ(desk.run().outcome, ReportFile::Written);
    const std::vector<std::string> lines = desk.lines();
    EXPECT_EQ(testing::headNotesOf(lines), c.notes);
    const std::vector<testing::Row> rows = testing::rowsOf(lines);
    ASSERT_EQ(rows.size(), 365u);
    const testing::Row& june21 = rows[171];
    ASSERT_EQ(june21.date, "21.06.2026");
    EXPECT_TRUE(june21.lines[0].starts_with("<tr><td><h3>21.06.2026</td><td><h3>" + c.sunrise))
        << june21.lines[0];
  }
}

// Under a zone's summer rule the typed zone stands: sunrise-cli's head names
// no zone, the window's names the rule, and only the summer field follows the
// zone's days.
TEST(ZoneYear, ReportHeadUnderAZonesSummerRuleIsTheTypedOne) {
  const auto newYork = zones::findTimeZone("America/New_York");
  ASSERT_TRUE(newYork);
  Desk desk;
  desk.type("8", "3", "2025", kNewYork, "0");
  desk.context.clock = clockOf(core::ClockRule::ZoneSummer, newYork.get());
  std::vector<std::string> summerFields;
  desk.onEvents = [&] { summerFields.push_back(desk.field(form::Field::SummerHour)); };
  ASSERT_EQ(desk.run().outcome, ReportFile::Written);
  const std::vector<std::string> lines = desk.lines();
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ(lines[3], "<br>Долгота 74 град. 0 мин.  W");
  EXPECT_EQ(lines[4], "</font></h3><br><br>");
  ASSERT_GE(summerFields.size(), 3u);
  EXPECT_EQ(summerFields[1], "0");
  EXPECT_EQ(summerFields[2], "1");

  // The window's report names that clock.
  Desk window;
  window.type("8", "3", "2025", kNewYork, "0");
  window.context.clock = desk.context.clock;
  window.options.typedClockNamed = true;
  ASSERT_EQ(window.run().outcome, ReportFile::Written);
  EXPECT_EQ(
      testing::headNotesOf(window.lines()),
      std::vector<std::string>{"<br>Время: № пояса -5, летнее время по зоне America/New_York"});
}

// A rule nobody knows is told in the status line, and nothing runs.
TEST(ZoneYear, UnknownRuleRunsNothing) {
  Desk desk;
  desk.type("1", "1", "2025", testing::kMoscow);
  desk.context.clock = zones::summerRule("Mars/Olympus_Mons").clock;
  EXPECT_EQ(desk.run().outcome, core::unexpected(core::Refusal::UnknownRule));
  EXPECT_TRUE(desk.memory.files().empty());
  EXPECT_EQ(desk.label(form::Label::ReportStatus),
            "Неизвестное правило летнего времени: Mars/Olympus_Mons");
  desk.window.setLabelText(form::Label::ReportStatus, "");
  // The year's records are refused before anything is read; the window's
  // menu names the rule in the status line itself.
  EXPECT_EQ(desk.yearData(), core::unexpected(core::Refusal::UnknownRule));
  EXPECT_EQ(desk.label(form::Label::ReportStatus), "");
}

}  // namespace
}  // namespace sunrise::report
