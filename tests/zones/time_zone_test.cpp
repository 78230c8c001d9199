// SPDX-License-Identifier: GPL-3.0-or-later
#include "zones/time_zone.hpp"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>
#include <algorithm>
#include <memory>
#include <string>

#include "settings/settings.hpp"
#include "text/number_text.hpp"

namespace sunrise::zones {
namespace {

struct ZoneCase {
  const char* zone;
  core::CalendarDate date;
  double offset;
  double summer;
};

// The switch days of 2025 and the day before each, the offsets of half and
// three quarters of an hour, and the years the database does not reach.
TEST(TimeZone, OffsetAndSummerHourAtLocalNoon) {
  const ZoneCase cases[] = {
      {"Europe/Berlin", {29, 3, 2025}, 1, 0},
      {"Europe/Berlin", {30, 3, 2025}, 2, 1},
      {"Europe/Berlin", {25, 10, 2025}, 2, 1},
      {"Europe/Berlin", {26, 10, 2025}, 1, 0},
      {"America/New_York", {8, 3, 2025}, -5, 0},
      {"America/New_York", {9, 3, 2025}, -4, 1},
      {"America/New_York", {1, 11, 2025}, -4, 1},
      {"America/New_York", {2, 11, 2025}, -5, 0},
      // The southern summer spans the new year.
      {"Australia/Sydney", {5, 4, 2025}, 11, 1},
      {"Australia/Sydney", {6, 4, 2025}, 10, 0},
      {"Australia/Sydney", {4, 10, 2025}, 10, 0},
      {"Australia/Sydney", {5, 10, 2025}, 11, 1},
      {"Europe/Moscow", {1, 7, 2025}, 3, 0},
      {"Asia/Kolkata", {1, 7, 2025}, 5.5, 0},
      {"Asia/Kathmandu", {1, 1, 2025}, 5.75, 0},
      {"America/St_Johns", {1, 7, 2025}, -2.5, 1},
      // The database keeps Irish winter as a summer hour of -1 from the Irish
      // standard time of summer; the clock's summer hour is still 1 in summer.
      {"Europe/Dublin", {15, 1, 2025}, 0, 0},
      {"Europe/Dublin", {15, 7, 2025}, 1, 1},
      // After the last transition the last rule, for every later year: 30
      // March 102025 is a Sunday, as 30 March 2025 is.
      {"Europe/Berlin", {29, 3, 102025}, 1, 0},
      {"Europe/Berlin", {30, 3, 102025}, 2, 1},
      {"Europe/Berlin", {30, 3, 1e12 + 2025}, 2, 1},
      // Before the first entry the local mean time: Moscow's 2 h 30 min 17 s.
      {"Europe/Moscow", {1, 7, -5000}, 9017.0 / 3600, 0},
      // Qt's own UTC zone, which has no daylight offset at all, as the
      // database's names of the same clock.
      {"UTC", {1, 7, 2025}, 0, 0},
      {"UTC", {1, 1, 9999}, 0, 0},
      {"Etc/UTC", {1, 7, 2025}, 0, 0},
      {"GMT", {1, 7, 2025}, 0, 0},
      {"Zulu", {1, 7, 2025}, 0, 0},
  };
  for (const ZoneCase& c : cases) {
    const auto zone = findTimeZone(c.zone);
    ASSERT_TRUE(zone) << c.zone;
    EXPECT_EQ(zone->name(), c.zone);
    const core::ZoneHours hours = zone->atLocalNoon(c.date);
    const std::string where = std::string(c.zone) + " " + text::formatNumber(c.date.day, ".") +
                              "." + text::formatNumber(c.date.month, ".") + "." +
                              text::formatNumber(c.date.year, ".");
    EXPECT_EQ(hours.zoneTotal, c.offset) << where;
    EXPECT_EQ(hours.summer, c.summer) << where;
  }
}

// The year's changes are read from Qt once; every local noon must still read
// as Qt reads it alone: the switch days, half an hour and two hours of summer,
// a day skipped over the date line, the year Qt passes from the database's
// transitions to the zone's rule, and years far beyond them. The zones with a
// negative summer hour (Dublin, Casablanca) lower their standard time, which
// Qt does not; they are left out.
TEST(TimeZone, EveryNoonAsQtReadsItAlone) {
  const char* const names[] = {"Europe/Berlin",    "America/New_York", "Australia/Lord_Howe",
                               "Pacific/Apia",     "Antarctica/Troll", "America/Miquelon",
                               "America/Santiago", "Asia/Tehran"};
  const int years[] = {1916, 1970, 2011, 2037, 2038, 2039, 2100, 9999};
  for (const char* name : names) {
    const std::unique_ptr<core::TimeZoneRules> zone = findTimeZone(name);
    ASSERT_TRUE(zone) << name;
    const QTimeZone qt(name);
    for (const int year : years) {
      for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
        const QDateTime noon(d, QTime(12, 0), qt);
        const core::ZoneHours hours = zone->atLocalNoon(
            {static_cast<double>(d.day()), static_cast<double>(d.month()), double(year)});
        ASSERT_EQ(hours.zoneTotal * 3600, noon.offsetFromUtc())
            << name << " " << d.toString().toStdString();
        ASSERT_EQ((hours.zoneTotal - hours.summer) * 3600, qt.standardTimeOffset(noon))
            << name << " " << d.toString().toStdString();
      }
    }
  }
}

// Only the database's names: no text reaches another file.
TEST(TimeZone, RefusesWhatIsNoZoneName) {
  for (const char* name :
       {"", "Mars/Olympus_Mons", "europe/berlin", "Europe/", "/Europe/Berlin", "Europe//Berlin",
        "../zoneinfo/Europe/Berlin", "Europe/../Europe/Berlin", "/usr/share/zoneinfo/Europe/Berlin",
        "zone.tab", "Europe/Berlin\n", "Europe/Berlin "}) {
    EXPECT_FALSE(findTimeZone(name)) << name;
  }
  // POSIX rules, which Qt would take as zones, are none.
  for (const char* name : {"None", "EST5", "ABC-3"}) {
    EXPECT_FALSE(findTimeZone(name)) << name;
  }
  // Canonical names, and the old ones the database keeps as links.
  for (const char* name :
       {"UTC", "Etc/GMT-5", "America/Argentina/Buenos_Aires", "Europe/Kiev", "Asia/Calcutta"}) {
    EXPECT_TRUE(findTimeZone(name)) << name;
  }
}

TEST(TimeZone, SummerRuleWords) {
  EXPECT_EQ(summerRule("last-sundays").clock.rule, core::ClockRule::LastSundays);
  // The settings' default names the same rule, though settings/ knows no clock.
  EXPECT_EQ(summerRule(settings::Settings{}.summerRule).clock.rule, core::ClockRule::LastSundays);
  EXPECT_EQ(summerRule("none").clock.rule, core::ClockRule::TypedSummer);
  const SummerRule berlin = summerRule("Europe/Berlin");
  EXPECT_EQ(berlin.clock.rule, core::ClockRule::ZoneSummer);
  EXPECT_EQ(berlin.clock.zone, berlin.zone.get());
  EXPECT_FALSE(berlin.clock.unknownRule);
  const SummerRule moscow = summerRule("tz:Europe/Moscow");
  EXPECT_EQ(moscow.clock.rule, core::ClockRule::ZoneClock);
  EXPECT_EQ(moscow.clock.zone, moscow.zone.get());
  EXPECT_EQ(moscow.zone->name(), "Europe/Moscow");
  for (const char* unknown : {"Mars/Olympus_Mons", "None", "last-sunday", "", "tz:", "tz:none",
                              "tz:../../etc/passwd", "TZ:Europe/Moscow", "tz:tz:Europe/Moscow"}) {
    const SummerRule rule = summerRule(unknown);
    EXPECT_EQ(rule.clock.unknownRule, std::optional<std::string>(unknown));
    EXPECT_FALSE(rule.clock.zone) << unknown;
    EXPECT_EQ(summerRuleText(rule.clock), "") << unknown;
  }
  // What the window stores reads back as the same clock.
  for (const char* text : {"last-sundays", "none", "Europe/Berlin", "tz:Europe/Moscow",
                           "tz:Asia/Kolkata", "Europe/Kiev"}) {
    const SummerRule rule = summerRule(text);
    EXPECT_EQ(summerRuleText(rule.clock), text);
  }
}

TEST(TimeZone, NamesToChooseFrom) {
  const std::vector<std::string> names = timeZoneNames();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  for (const char* name : {"Europe/Moscow", "Asia/Kolkata", "America/St_Johns", "UTC"}) {
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), name)) << name;
  }
  // Each one is a zone the rules take, none a name of Qt's own making ("UTC+03:00").
  for (const std::string& name : names) EXPECT_TRUE(findTimeZone(name)) << name;
}

}  // namespace
}  // namespace sunrise::zones
