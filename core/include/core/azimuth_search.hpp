// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The azimuth of sunrise is the first value a of the grid -180, -180 + 0.001, ...
// (built by repeated addition in double precision, so it drifts from exact
// thousandths) at which cos(a) >= c. The linear scan is the reference; the fast
// search finds the same grid value from an estimate near -arccos(c).

namespace sunrise::core {

// Grid value after k additions of the step to -180, for k >= 0.
double azimuthGridValue(long k);

// Reference: up to 360001 cosine evaluations. Returns the grid value where the
// scan stops (the first one above 180 when no value satisfies the test).
double azimuthSearchLinear(double c);

// Same result as azimuthSearchLinear for every c, in a handful of evaluations.
double azimuthSearchFast(double c);

// The search a day's computation uses (the fast one unless a benchmark compares).
using AzimuthSearch = double (*)(double c);

}  // namespace sunrise::core
