// SPDX-License-Identifier: GPL-3.0-or-later
// The two rules that tell a twilight lasting all night: the report's from the
// cosines, the panel's from the hours after sunset, over the same computed days.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/calendar.hpp"
#include "core/day_computation.hpp"
#include "core/day_events.hpp"

namespace sunrise::core {
namespace {

ObserverPosition atLatitude(double latitude) {
  ObserverPosition p;
  p.observer.latitude = latitude;
  p.twilightCorrection = -6;
  return p;
}

// The panel's computation of a date of 2010 at 0° E, zone 0.
SolarDayResult panelDay(double latitude, std::int16_t day, std::int16_t month) {
  SolarDayResult r{};
  computeDay(r, atLatitude(latitude), day, month, 2010);
  return r;
}

Occurrence dusk(const DayEvents& e, Twilight t) {
  return e[t].dusk.occurrence;
}

TEST(DayEvents, SunriseAndSunsetFollowTheRiseCosine) {
  EXPECT_EQ(sunOccurrence(1.5), Occurrence::SunStaysBelow);
  EXPECT_EQ(sunOccurrence(-1.5), Occurrence::SunStaysAbove);
  EXPECT_EQ(sunOccurrence(1.0), Occurrence::Occurs);
  EXPECT_EQ(sunOccurrence(-1.0), Occurrence::Occurs);

  SolarDayResult r{};
  r.riseCos = 2;
  r.riseHour = 7;  // kept as the steps left it
  const DayEvents e = eventsByCosines(r);
  EXPECT_EQ(e.sunrise.occurrence, Occurrence::SunStaysBelow);
  EXPECT_EQ(e.sunset.occurrence, Occurrence::SunStaysBelow);
  EXPECT_EQ(e.sunrise.time.hour, 7);
  EXPECT_EQ(eventsByTwilightHours(r).sunrise, e.sunrise);
}

TEST(DayEvents, CosineRuleCarriesAllNightToTheDeeperTwilights) {
  struct Case {
    double civilCos, nauticalCos, astroCos;
    Occurrence civil, nautical, astro;
    bool civilAllNight, nauticalAllNight, astroAllNight;
  };
  constexpr auto kOccurs = Occurrence::Occurs;
  constexpr auto kAbove = Occurrence::SunStaysAbove;
  constexpr auto kBelow = Occurrence::SunStaysBelow;
  const Case cases[] = {
      {0.2, 0.5, 0.9, kOccurs, kOccurs, kOccurs, false, false, false},
      {-0.5, -0.8, -1.2, kOccurs, kOccurs, kAbove, false, false, true},
      {-0.9, -1.1, -1.3, kOccurs, kAbove, kAbove, false, true, false},
      {-1.1, -1.3, -1.5, kAbove, kAbove, kAbove, true, false, false},
      // Deeper twilights go with the shallower one whatever their own cosine.
      {-1.1, 0.0, 0.0, kAbove, kAbove, kAbove, true, false, false},
      {1.1, 1.3, 1.5, kBelow, kBelow, kBelow, false, false, false},
      {-1.0, -1.0, -1.0, kOccurs, kOccurs, kOccurs, false, false, false},
  };
  for (const Case& c : cases) {
    SolarDayResult r{};
    r.civilCos = c.civilCos;
    r.nauticalCos = c.nauticalCos;
    r.astroCos = c.astroCos;
    const DayEvents e = eventsByCosines(r);
    SCOPED_TRACE(testing::Message() << c.civilCos << " " << c.nauticalCos << " " << c.astroCos);
    EXPECT_EQ(dusk(e, Twilight::Civil), c.civil);
    EXPECT_EQ(dusk(e, Twilight::Nautical), c.nautical);
    EXPECT_EQ(dusk(e, Twilight::Astronomical), c.astro);
    EXPECT_EQ(e[Twilight::Civil].dawn.occurrence, c.civil);
    EXPECT_EQ(lastsAllNight(e, Twilight::Civil), c.civilAllNight);
    EXPECT_EQ(lastsAllNight(e, Twilight::Nautical), c.nauticalAllNight);
    EXPECT_EQ(lastsAllNight(e, Twilight::Astronomical), c.astroAllNight);
  }
}

TEST(DayEvents, HoursRuleTakesEachTwilightOnItsOwn) {
  struct Case {
    double nauticalHours, astroHours;
    Occurrence nautical, astro;
  };
  constexpr auto kOccurs = Occurrence::Occurs;
  constexpr auto kAbove = Occurrence::SunStaysAbove;
  const Case cases[] = {
      {2.1, 3.5, kOccurs, kOccurs}, {0.01, -1.0, kOccurs, kOccurs}, {0.0, -0.5, kAbove, kOccurs},
      {-8.1, -8.1, kAbove, kAbove}, {2.0, -1.01, kOccurs, kAbove},
  };
  for (const Case& c : cases) {
    SolarDayResult r{};
    r.civilCos = -5;  // no civil all-night in this rule
    r.nauticalAfterSunsetHours = c.nauticalHours;
    r.astroAfterSunsetHours = c.astroHours;
    const DayEvents e = eventsByTwilightHours(r);
    SCOPED_TRACE(testing::Message() << c.nauticalHours << " " << c.astroHours);
    EXPECT_EQ(dusk(e, Twilight::Civil), Occurrence::Occurs);
    EXPECT_EQ(dusk(e, Twilight::Nautical), c.nautical);
    EXPECT_EQ(dusk(e, Twilight::Astronomical), c.astro);
  }
}

// Every date of 2010 from 80° S to 80° N that the panel computes in full.
// The rules agree on nautical twilight; the panel never says civil twilight
// lasts all night; and astronomical twilight differs exactly where the sunset
// step was left undone (its hour angle kept at 0), since the hours rule then
// reads 0 h after sunset as an ordinary end.
TEST(DayEvents, WhereTheTwoRulesDiffer) {
  SolarDayResult first{};
  computeCalendar(first, 1, 1, 2010);
  int civilOnlyByCosines = 0;
  int astroOnlyByCosines = 0;
  for (int latitude = -80; latitude <= 80; ++latitude) {
    for (int k = 0; k < daysInYear(2010); ++k) {
      const CalendarDate date = calendarDate(first.julianDate + k);
      const SolarDayResult r = panelDay(latitude, static_cast<std::int16_t>(date.day),
                                        static_cast<std::int16_t>(date.month));
      if (dayKind(r.riseCos) != DayKind::Normal) continue;
      const DayEvents cosines = eventsByCosines(r);
      const DayEvents hours = eventsByTwilightHours(r);
      SCOPED_TRACE(testing::Message() << latitude << " deg, " << date.day << "." << date.month);
      EXPECT_EQ(dusk(cosines, Twilight::Nautical), dusk(hours, Twilight::Nautical));
      EXPECT_EQ(dusk(hours, Twilight::Civil), Occurrence::Occurs);
      if (dusk(cosines, Twilight::Civil) != Occurrence::Occurs) {
        EXPECT_EQ(dusk(cosines, Twilight::Civil), Occurrence::SunStaysAbove);
        ++civilOnlyByCosines;
      }
      if (dusk(cosines, Twilight::Astronomical) != dusk(hours, Twilight::Astronomical)) {
        ADD_FAILURE() << "astronomical dusk: the rules disagree";
        ++astroOnlyByCosines;
      }
    }
  }
  EXPECT_EQ(civilOnlyByCosines, 1559);
  // The 20 days they disagreed on were the eves of the polar day, whose sunset
  // now grazes at the lower culmination.
  EXPECT_EQ(astroOnlyByCosines, 0);
}

TEST(DayEvents, AGrazingSunsetGivesTheRulesOneAnswer) {
  // 17 October 2010 at 80° S: the Sun rises, the sunset cosine has no angle.
  const SolarDayResult r = panelDay(-80, 17, 10);
  ASSERT_EQ(dayKind(r.riseCos), DayKind::Normal);
  EXPECT_LT(r.setCos, -1);
  EXPECT_EQ(r.setHourAngle, 180);
  EXPECT_EQ(r.astroAfterSunsetHours, -12);
  for (const DayEvents& e : {eventsByCosines(r), eventsByTwilightHours(r)}) {
    EXPECT_EQ(dusk(e, Twilight::Astronomical), Occurrence::SunStaysAbove);
    EXPECT_EQ(dusk(e, Twilight::Nautical), Occurrence::SunStaysAbove);
  }
}

}  // namespace
}  // namespace sunrise::core
