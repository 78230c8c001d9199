// SPDX-License-Identifier: GPL-3.0-or-later
// The dip of the sea horizon: sunrise earlier and sunset later by the time the
// Sun needs to climb the dip, with both methods.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/day_computation.hpp"
#include "core/observer.hpp"
#include "precise/moon.hpp"
#include "precise/moving_observer.hpp"
#include "precise/sun_events.hpp"

namespace sunrise {
namespace {

constexpr double kHeight = 25.0;  // metres: a dip of 8.8'
const core::HeightOfEye kEye(kHeight);
constexpr double kShiftToleranceMinutes = 0.5;
constexpr double kDegPerMinuteOfHourAngle = 15.0 / 60.0;
constexpr double kRad = 3.14159265358979323846 / 180.0;

// Minutes to climb the dip at the rate 15 deg/h * cos(lat) cos(dec) |sin H|.
double expectedShift(double latitude, double declination, double hourAngle) {
  const double rate = kDegPerMinuteOfHourAngle * std::cos(latitude * kRad) *
                      std::cos(declination * kRad) * std::fabs(std::sin(hourAngle * kRad));
  return kEye.dip() / rate;
}

struct Case {
  const char* name;
  core::CalendarDate date;
  double latitude;   // deg
  double longitude;  // deg
  double zone;       // hours
};
const Case kCases[] = {
    {"Moscow, 15 May", {15, 5, 2010}, 55.75, 37.0 + 37.0 / 60, 4},
    {"the equator at the equinox", {21, 3, 2015}, 0.0, -10.0, -1},
    {"Cape Town at midwinter", {21, 6, 2020}, -(33.0 + 55.0 / 60), 18.0 + 25.0 / 60, 2},
    {"Tromsø in February", {15, 2, 2022}, 69.65, 18.95, 1},
    {"70 deg S in August", {20, 8, 2021}, -70.0, 2.0, 0},
};

TEST(HeightOfEye, DipFormula) {
  EXPECT_EQ(core::HeightOfEye().dip(), 0.0);
  EXPECT_EQ(core::HeightOfEye(0).dip(), 0.0);
  EXPECT_EQ(core::HeightOfEye(-3).dip(), 0.0);
  EXPECT_EQ(core::HeightOfEye(std::nan("")).dip(), 0.0);
  EXPECT_NEAR(kEye.dip() * 60, 8.8, 1e-12);
  EXPECT_NEAR(core::HeightOfEye(core::kMaxHeightOfEyeMetres).dip() * 60, 17.6, 1e-12);
}

// A path that stays where it started.
class Anchored : public precise::ObserverPath {
 public:
  precise::GeoPosition at(double) const override { return {55.75, 37.62}; }
};

// The one dip the height was given: every engine lowers its horizon by it.
TEST(HeightOfEye, EveryEngineLowersItsHorizonByTheObserversOneDip) {
  const core::Observer observer{55.75, 37.62, kEye};
  const auto sun = precise::computeSunDay({15, 5, 2010}, observer, 4);
  const auto moon = precise::computeMoonDay({15, 5, 2010}, observer, 4);
  ASSERT_TRUE(sun && moon);
  EXPECT_EQ(sun->horizonAltitude, precise::kSunriseAltitude - kEye.dip());
  EXPECT_EQ(moon->horizonAltitude, precise::kMoonriseLimbAltitude - kEye.dip());
  const double boundaries[] = {55331.0, 55332.0};
  precise::PathOptions options;
  options.eye = observer.eye;
  const auto alongSun = precise::sunEventsAlong(Anchored(), boundaries, options);
  const auto alongMoon = precise::moonEventsAlong(Anchored(), boundaries, observer.eye);
  ASSERT_TRUE(alongSun && alongMoon);
  EXPECT_EQ(alongSun->front().horizonAltitude, sun->horizonAltitude);
  EXPECT_EQ(alongMoon->front().horizonAltitude, moon->horizonAltitude);
}

TEST(HeightOfEye, PreciseShiftIsTheTimeToClimbTheDip) {
  for (const Case& c : kCases) {
    const core::Observer low{c.latitude, c.longitude};
    const core::Observer high{c.latitude, c.longitude, kEye};
    const auto d0 = precise::computeSunDay(c.date, low, c.zone);
    const auto d1 = precise::computeSunDay(c.date, high, c.zone);
    ASSERT_TRUE(d0 && d1) << c.name;
    ASSERT_TRUE(d0->sunrise.occurs() && d0->sunset.occurs() && d1->sunrise.occurs() &&
                d1->sunset.occurs())
        << c.name;
    const auto atRise = precise::sunPlaceAt(c.date, d0->sunrise.clockHours, low, c.zone);
    const auto atSet = precise::sunPlaceAt(c.date, d0->sunset.clockHours, low, c.zone);
    ASSERT_TRUE(atRise && atSet);
    EXPECT_NEAR((d0->sunrise.clockHours - d1->sunrise.clockHours) * 60,
                expectedShift(c.latitude, atRise->declination, atRise->hourAngle),
                kShiftToleranceMinutes)
        << c.name;
    EXPECT_NEAR((d1->sunset.clockHours - d0->sunset.clockHours) * 60,
                expectedShift(c.latitude, atSet->declination, atSet->hourAngle),
                kShiftToleranceMinutes)
        << c.name;
    // The twilights are altitudes of the Sun, not of the horizon.
    for (std::size_t t = 0; t < core::kTwilightCount; ++t) {
      EXPECT_EQ(d0->twilights[t].dawn.clockHours, d1->twilights[t].dawn.clockHours) << c.name;
      EXPECT_EQ(d0->twilights[t].dusk.clockHours, d1->twilights[t].dusk.clockHours) << c.name;
    }
  }
}

// The Moon's horizon goes down by the same dip: a 25 m eye sees it rise
// earlier and set later, as PyEphem does with its horizon lowered, by the
// time its upper limb needs to climb the dip at its rate there.
TEST(HeightOfEye, TheMoonRisesEarlierAndSetsLaterByTheTimeToClimbTheDip) {
  EXPECT_DOUBLE_EQ(precise::moonHorizonAltitude(kEye), precise::kMoonriseLimbAltitude - kEye.dip());
  int compared = 0;
  for (const Case& c : kCases) {
    const core::Observer low{c.latitude, c.longitude};
    const core::Observer high{c.latitude, c.longitude, kEye};
    const auto d0 = precise::computeMoonDay(c.date, low, c.zone);
    const auto d1 = precise::computeMoonDay(c.date, high, c.zone);
    ASSERT_TRUE(d0 && d1) << c.name;
    const std::pair<const precise::MoonEvent*, const precise::MoonEvent*> events[] = {
        {&d0->rise, &d1->rise}, {&d0->set, &d1->set}};
    for (const auto& [atSea, above] : events) {
      if (!atSea->occurs || !above->occurs) continue;
      const double earlier = (atSea->clockHours - above->clockHours) * 60;
      const double climb = kEye.dip() / atSea->rate;
      EXPECT_NEAR(atSea == &d0->rise ? earlier : -earlier, climb, 0.05 * climb) << c.name;
      ++compared;
    }
  }
  EXPECT_GE(compared, 6);
}

TEST(HeightOfEye, ClassicShiftIsTheTimeToClimbTheDip) {
  for (const Case& c : kCases) {
    core::ObserverPosition low;
    low.observer = {c.latitude, c.longitude};
    low.longitudeHours = c.longitude / 15;
    low.zoneTotal = c.zone;
    low.twilightCorrection = -6;
    core::ObserverPosition high = low;
    high.observer.eye = kEye;
    core::SolarDayResult r0{};
    core::SolarDayResult r1{};
    const auto day = static_cast<std::int16_t>(c.date.day);
    const auto month = static_cast<std::int16_t>(c.date.month);
    ASSERT_EQ(core::computeDay(r0, low, day, month, c.date.year), core::DayKind::Normal);
    ASSERT_EQ(core::computeDay(r1, high, day, month, c.date.year), core::DayKind::Normal);
    EXPECT_NEAR((r0.riseUniversalTime - r1.riseUniversalTime) * 60,
                expectedShift(c.latitude, r0.sunriseDeclination, r0.riseHourAngle),
                kShiftToleranceMinutes)
        << c.name;
    EXPECT_NEAR((r1.setUniversalTime - r0.setUniversalTime) * 60,
                expectedShift(c.latitude, r0.sunriseDeclination, r0.setHourAngle),
                kShiftToleranceMinutes)
        << c.name;
    // The twilights' clock times stay (but for the rounding of the minutes
    // they are counted from); only their lengths from sunset change.
    auto minutes = [](double h, double m) { return h * 60 + m; };
    EXPECT_LE(std::fabs(minutes(r0.civilDawnHour, r0.civilDawnMinute) -
                        minutes(r1.civilDawnHour, r1.civilDawnMinute)),
              1.0)
        << c.name;
    EXPECT_LE(std::fabs(minutes(r0.nauticalDuskHour, r0.nauticalDuskMinute) -
                        minutes(r1.nauticalDuskHour, r1.nauticalDuskMinute)),
              1.0)
        << c.name;
  }
}

}  // namespace
}  // namespace sunrise
