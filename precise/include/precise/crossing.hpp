// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search for the moments a smooth function of time crosses a level: the
// Moon's upper limb its horizon, the sine of its hour angle zero. The function is
// sampled on a grid; each sampled local extreme is refined, so that two
// crossings closer than a step are still found; each crossing is bisected.
//
// A caller with a moving observer passes a function that places the observer
// for each instant it is asked about.

#include <functional>
#include <vector>

#include "core/constants.hpp"

namespace sunrise::precise {

// Half the step, days, of a rate taken over one minute around an instant.
inline constexpr double kRateHalfStepDays = 0.5 / core::kMinutesPerDay;

// A value, deg, of an instant, MJD (UTC).
using TimeFunction = std::function<double(double mjd)>;

struct Crossing {
  double mjd = 0;       // MJD (UTC), to about 0.01 s
  bool rising = false;  // the value passes the level upwards
  double rate = 0;      // |df/dt| there, deg per minute
};

struct CrossingScan {
  std::vector<Crossing> crossings;  // in time order, each within [from, to)
  double highest = 0;               // deg, the function's greatest value over [from, to]
  double lowest = 0;                // deg, its least
};

// Given:
//   f     the function, deg
//   a, b  MJD (UTC), a bracket with a < b holding one extreme
//   sign  +1 for a maximum, -1 for a minimum
// Returned: the instant of the extreme, MJD (UTC), by golden-section search
// (32 steps: the bracket shrunk 5e6 times).
double extremeInstant(const TimeFunction& f, double a, double b, double sign);

// The grid's spacing that finds every crossing of the Moon's altitude.
inline constexpr double kMoonScanStepDays = 10.0 / core::kMinutesPerDay;

struct TimeSample {
  double mjd = 0;
  double value = 0;
};

// Given: from, to, step as for findCrossings.
// Returned: the grid's instants, MJD (UTC): whole steps over [from, to], one
// beyond each end, so that every extreme within the span is interior.
std::vector<double> crossingGrid(double from, double to, double step);

// Given: f, from, to, level as for findCrossings; grid, f sampled at
// crossingGrid's instants.
// Returned: as findCrossings. Two functions sampled on one grid share it.
CrossingScan crossingsOnGrid(const TimeFunction& f, std::vector<TimeSample> grid, double from,
                             double to, double level);

// Given:
//   f      the function, deg
//   from   MJD (UTC), start of the span
//   to     MJD (UTC), end of the span, later than from
//   level  deg, the value whose crossings are wanted
//   step   days, the grid's spacing (a positive number; kMoonScanStepDays for
//          the Moon's altitude)
// Returned:
//   every crossing of level within [from, to), and f's extremes over the span.
CrossingScan findCrossings(const TimeFunction& f, double from, double to, double level,
                           double step);

}  // namespace sunrise::precise
