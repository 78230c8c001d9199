#pragma once
// Rise, set and twilight solver (Almanac for Computers, single pass), the local
// clock times, and the declination and azimuth at sunrise: one date, one place.
//
// Steps follow the guarded-step rule: a step whose operation is undefined leaves
// its target as it was. Callers start each computation on a zero-filled
// SolarDayResult, so that nothing depends on an earlier one.

#include <cstdint>

#include "core/solar_day_result.hpp"

namespace sunrise::core {

// Which command asks: it selects the sunset depression, the rounding of the
// declinations and whether a polar date stops the computation.
enum class Caller { Calculate, Report };

enum class DayKind { Normal, PolarNight, PolarDay };

struct ObserverPosition {
  double latitude = 0;                  // deg, north positive
  double longitudeHours = 0;            // hours, east positive
  double zoneTotal = 0;                 // hours the clock is ahead of UT
  std::int16_t twilightCorrection = 0;  // -6 or -7 deg; other values leave civilCos alone
  // Deg the visible horizon lies below the astronomical one; sunrise and sunset only.
  double horizonDip = 0;
};

// A clock time of the twilight table: decimal hours brought into 0..24, the
// minute rounded half to even; a minute that rounds to 60 carries into the hour
// and 24 h reads 0 h.
struct ClockTime {
  double hour = 0;
  double minute = 0;
};
ClockTime clockTime(double hours);

// The azimuth grid search to use (the fast one unless a benchmark compares).
using AzimuthSearch = double (*)(double c);

// Whether the declination and the latitude share their hemisphere: the regime
// altitude and the day regimes are told apart by it. None when either is 0.
enum class Hemispheres { Same, Opposite, None };
Hemispheres hemispheres(double declination, double latitude);

// riseCos above 1: the Sun does not rise; below -1: it does not set.
DayKind dayKind(double riseCos);

// Everything after the declinations: rise/set/twilights, clock times,
// declination and azimuth at sunrise, twilight clock times. For the Calculate
// command it stops right after the sunrise test on a polar date.
DayKind solveDay(SolarDayResult& result, const ObserverPosition& position, Caller caller);
DayKind solveDay(SolarDayResult& result, const ObserverPosition& position, Caller caller,
                 AzimuthSearch search);

// The whole computation for the Calculate command: calendar, declinations, solveDay.
DayKind computeDay(SolarDayResult& result, const ObserverPosition& position, std::int16_t day,
                   std::int16_t month, double year);

}  // namespace sunrise::core
