// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rise, set and twilight solver (Almanac for Computers, single pass), the local
// clock times, and the declination and azimuth at sunrise: one date, one place.
// SolveOptions carry the few choices in which the one-date panel and the annual
// report differ; computeDay and computeReportDay are their whole recipes.
//
// Steps follow the guarded-step rule: a step whose operation is undefined leaves
// its target as it was. Callers start each computation on a zero-filled
// SolarDayResult, so that nothing depends on an earlier one.

#include <cstdint>

#include "core/azimuth_search.hpp"
#include "core/constants.hpp"
#include "core/day_events.hpp"
#include "core/observer.hpp"
#include "core/solar_day_result.hpp"

namespace sunrise::core {

// The choices in which the two ways of computing a day differ.
struct SolveOptions {
  // Sine of the Sun's depression at sunset (sunrise always takes 50.3').
  double sinSetDepression = 0;
  // A date the Sun does not rise or does not set on ends after the sunrise test.
  bool stopAtPolarDate = false;
  // The day's two declinations rounded to hundredths before use; otherwise the
  // declination at sunrise sums its terms rounded to 15 decimals.
  bool roundDeclinations = false;
};

// The one-date panel: 51' at sunset, full declinations, a polar date stops.
inline constexpr SolveOptions kPanelDay{kSinDepression51Arcmin, true, false};
// A day of the annual report: 50.3' at sunset, declinations in hundredths,
// every step runs also on a polar date.
inline constexpr SolveOptions kReportDay{kSinDepression50_3Arcmin, false, true};

// The observer as the classic engine takes it; the height of eye's dip lowers
// sunrise and sunset only.
struct ObserverPosition {
  Observer observer;
  double longitudeHours = 0;            // the observer's longitude / 15, east positive
  double zoneTotal = 0;                 // hours the clock is ahead of UT
  std::int16_t twilightCorrection = 0;  // -6 or -7 deg; other values leave civilCos alone
};

// Whether the declination and the latitude share their hemisphere: the regime
// altitude and the day regimes are told apart by it. None when either is 0.
enum class Hemispheres { Same, Opposite, None };
Hemispheres hemispheres(double declination, double latitude);

// Everything after the declinations: rise/set/twilights, clock times,
// declination and azimuth at sunrise, twilight clock times; with
// stopAtPolarDate it ends right after the sunrise test on a polar date.
DayKind solveDay(SolarDayResult& result, const ObserverPosition& position,
                 const SolveOptions& options, AzimuthSearch search = azimuthSearchFast);

// Declinations and solveDay for the dayOfYear and julianDate already in result.
DayKind computeDayFromDate(SolarDayResult& result, const ObserverPosition& position,
                           const SolveOptions& options, AzimuthSearch search = azimuthSearchFast);

// The one-date panel's whole computation: calendar, declinations, solveDay.
DayKind computeDay(SolarDayResult& result, const ObserverPosition& position, std::int16_t day,
                   std::int16_t month, double year);

// One day of the annual report, the dayOfYear-th of its year at julianDate
// (0 h UT); the report counts both on from the entered date.
DayKind computeReportDay(SolarDayResult& result, const ObserverPosition& position,
                         std::int16_t dayOfYear, double julianDate);

}  // namespace sunrise::core
