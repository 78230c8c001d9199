// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Sun's declination by the low-precision coordinates of Montenbruck and
// Pfleger (MiniSun), and its mean hourly change over one day.

#include "core/calendar.hpp"
#include "core/solar_day_result.hpp"

namespace sunrise::core {

// Declination in degrees for t Julian centuries from J2000.0.
double declination(double centuries);

// Sets declinationA, declinationB (rounded to 2 decimals when asked) and
// declinationRate (deg per hour).
void computeSolarPosition(SolarDayResult& result, TimeArguments t, bool roundToHundredths);

}  // namespace sunrise::core
