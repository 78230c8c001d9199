// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every value the solar computation keeps for one date. Angles in degrees,
// times in hours unless a name says minutes; clock times are whole numbers.

#include <cstdint>

namespace sunrise::core {

struct SolarDayResult {
  // Calendar.
  std::int16_t dayOfYear = 0;  // 1..366
  double julianDate = 0;       // 0 h UT of the date; ends in .5
  // Solar position (low-precision coordinates).
  double declinationA = 0;     // deg, 12 h UT of the previous day
  double declinationB = 0;     // deg, 12 h UT of the date
  double declinationRate = 0;  // deg per hour
  // Hour-angle cosines; riseCos outside [-1, 1] means no sunrise or no sunset.
  double riseCos = 0;
  double setCos = 0;
  double civilCos = 0;
  double nauticalCos = 0;
  double astroCos = 0;
  // Hour angles: rise counted as 360 minus the arc (180..360), the others 0..180.
  double riseHourAngle = 0;
  double setHourAngle = 0;
  double civilHourAngle = 0;
  double nauticalHourAngle = 0;
  double astroHourAngle = 0;
  double riseUniversalTime = 0;  // 0..24
  double setUniversalTime = 0;   // any sign
  // Twilights.
  double civilDurationMinutes = 0;      // minutes, may be negative
  double nauticalAfterSunsetHours = 0;  // hours, may be negative
  double astroAfterSunsetHours = 0;     // hours, may be negative
  double civilSpanMinutes = 0;          // minutes, >= 0
  double nauticalSpanMinutes = 0;       // minutes beyond civil, >= 0
  double astroSpanMinutes = 0;          // minutes beyond nautical, >= 0
  // Local clock times.
  double riseHour = 0;
  double riseMinute = 0;
  double setHour = 0;
  double setMinute = 0;
  double sunriseTime = 0;  // decimal hours
  double sunsetTime = 0;   // decimal hours
  std::int16_t dayLengthHours = 0;
  std::int16_t dayLengthMinutes = 0;
  double culminationHour = 0;
  double culminationMinute = 0;
  double civilDawnHour = 0;
  double civilDawnMinute = 0;
  double civilDuskHour = 0;
  double civilDuskMinute = 0;
  double nauticalDawnHour = 0;
  double nauticalDawnMinute = 0;
  double nauticalDuskHour = 0;
  double nauticalDuskMinute = 0;
  double astroDawnHour = 0;
  double astroDawnMinute = 0;
  double astroDuskHour = 0;
  double astroDuskMinute = 0;
  // Derived from the declination.
  double sunriseDeclination = 0;  // deg, 2 decimals
  double sunriseAzimuth = 0;      // deg from north, 2 decimals, 0..180
  double regimeAltitude = 0;      // deg

  friend bool operator==(const SolarDayResult&, const SolarDayResult&) = default;
};

}  // namespace sunrise::core
