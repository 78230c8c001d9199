// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/contradictions.hpp"

#include <gtest/gtest.h>

#include "core/calendar.hpp"
#include "core/day_computation.hpp"

namespace sunrise::core {
namespace {

// One twilight's dawn and dusk against a culmination at 12:07.
struct Case {
  const char* name;
  ClockTime dawn, dusk;
  Occurrence occurrence;
  TwilightContradiction expected;
};

TEST(Contradictions, DawnAfterAndDuskBeforeTheCulmination) {
  const ClockTime culmination{12, 7};
  const Case cases[] = {
      {"an ordinary day", {5, 12}, {18, 40}, Occurrence::Occurs, {false, false}},
      {"dawn at the culmination's minute", {12, 7}, {18, 40}, Occurrence::Occurs, {true, false}},
      {"dawn a minute before it", {12, 6}, {18, 40}, Occurrence::Occurs, {false, false}},
      {"dawn in the afternoon (89 N)", {13, 11}, {12, 7}, Occurrence::Occurs, {true, true}},
      {"dusk a minute after it", {5, 12}, {12, 8}, Occurrence::Occurs, {false, false}},
      {"dusk in the morning", {5, 12}, {11, 0}, Occurrence::Occurs, {false, true}},
      // Twelve hours either way is the lower culmination: a grazing twilight.
      {"dawn and dusk at the lower culmination",
       {0, 7},
       {0, 7},
       Occurrence::Occurs,
       {false, false}},
      {"dusk at midnight, before the lower culmination",
       {3, 0},
       {0, 0},
       Occurrence::Occurs,
       {false, false}},
      {"dusk past the lower culmination", {3, 0}, {1, 30}, Occurrence::Occurs, {false, true}},
      {"all night: no times shown", {13, 11}, {12, 7}, Occurrence::SunStaysAbove, {false, false}},
  };
  for (const Case& c : cases) {
    DayEvents events;
    for (TwilightEvents& t : events.twilights) {
      t.dawn = {c.occurrence, c.dawn};
      t.dusk = {c.occurrence, c.dusk};
    }
    const Contradictions found = twilightContradictions(events, culmination);
    for (const TwilightContradiction& t : found) EXPECT_EQ(t, c.expected) << c.name;
    EXPECT_EQ(anyContradiction(found), c.expected.any()) << c.name;
  }
}

SolarDayResult panelDay(std::int16_t day, std::int16_t month, double year, double latitude,
                        double longitudeHours, double zone) {
  SolarDayResult r{};
  computeDay(
      r,
      {{latitude, longitudeHours * kDegreesPerHour}, longitudeHours, zone, kCivilAltitude6DegBelow},
      day, month, year);
  return r;
}

TEST(Contradictions, TheCivilTwilightAt89North) {
  // 89°00' N 0° E, zone 0, 21.03.2026: the Sun does not go below -6°.
  const SolarDayResult r = panelDay(21, 3, 2026, 89, 0, 0);
  const Contradictions found =
      twilightContradictions(eventsByTwilightHours(r), {r.culminationHour, r.culminationMinute});
  EXPECT_EQ(found[0], (TwilightContradiction{true, true}));
  EXPECT_FALSE(found[1].any());  // nautical twilight all night: no times shown
}

TEST(GrazingSunrise, AzimuthFromTheFullFormulaWhereTheShortOneHasNoAngle) {
  // Tromsø, 16.01.2026: sin δ / cos φ is -1.03; the Sun rises at 170.6° true.
  const SolarDayResult tromso = panelDay(16, 1, 2026, 69 + 39 / 60.0, (18 + 57 / 60.0) / 15, 1);
  EXPECT_EQ(tromso.sunriseAzimuth, 171.99);
  // 67° S 40° E, 21.06.2010: above 1, the Sun rises just east of north.
  const SolarDayResult south = panelDay(21, 6, 2010, -67, 40 / 15.0, 3);
  EXPECT_EQ(south.sunriseAzimuth, 10.36);
  // Where the short cosine has its angle, its value stands.
  const SolarDayResult moscow = panelDay(15, 5, 2010, 55.75, (37 + 37 / 60.0) / 15, 4);
  EXPECT_EQ(moscow.sunriseAzimuth, 55.21);
}

}  // namespace
}  // namespace sunrise::core
