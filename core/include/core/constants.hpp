// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every number the solar computation uses, named once. Values are those of the
// published methods at the precision this program takes them; they are not to
// be "improved" (the displayed results depend on their last digits).

namespace sunrise::core {

// Degrees to radians, 14 significant digits (not pi/180 to full precision).
inline constexpr double kRadiansPerDegree = 0.017453292519943;
// The core's pi, 15 significant digits; used by the low-precision solar coordinates.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kFullTurnDeg = 360.0;
inline constexpr double kHalfTurnDeg = 180.0;
inline constexpr double kQuarterTurnDeg = 90.0;
inline constexpr double kDegreesPerHour = 15.0;  // of longitude or hour angle
inline constexpr double kHoursPerDay = 24.0;
inline constexpr double kMinutesPerHour = 60.0;
inline constexpr double kMinutesPerDay = kHoursPerDay * kMinutesPerHour;
// The same as a whole number, for minute counts.
inline constexpr long kWholeMinutesPerDay = static_cast<long>(kMinutesPerDay);
inline constexpr double kArcminutesPerDegree = 60.0;

// Sines of the Sun's depression below the horizon, named after the angle.
// Sunrise always takes 50.3'; sunset 51' or 50.3' (see SolveOptions).
inline constexpr double kSinDepression50_3Arcmin = 0.0146311548287;
inline constexpr double kSinDepression51Arcmin = 0.014834754474138;
inline constexpr double kSinDepression6Deg = 0.104528463268;     // civil twilight
inline constexpr double kSinDepression7Deg = 0.121869343405;     // civil twilight, when asked
inline constexpr double kSinDepression12Deg = 0.207911690818;    // nautical twilight
inline constexpr double kSinDepression18Deg = 0.30901699437947;  // astronomical twilight
// The civil twilight's altitudes the input may ask for, in whole degrees.
inline constexpr int kCivilAltitude6DegBelow = -6;
inline constexpr int kCivilAltitude7DegBelow = -7;

// Almanac for Computers (Nautical Almanac Office, USNO), sunrise/sunset algorithm.
namespace almanac {
inline constexpr double kRiseLocalMeanHour = 6.0;
inline constexpr double kSetLocalMeanHour = 18.0;
inline constexpr double kAnomalyRate = 0.98564734;    // deg per day
inline constexpr double kAnomalyOffset = 3.289;       // deg
inline constexpr double kCentreTerm1 = 1.916;         // deg
inline constexpr double kCentreTerm2 = 0.020;         // deg
inline constexpr double kPerigeeLongitude = 282.634;  // deg
inline constexpr double kCosObliquity = 0.91764;
inline constexpr double kSinObliquity = 0.39782;
inline constexpr double kSiderealRate = 0.06571;  // hours per day
inline constexpr double kSiderealOffset = 6.622;  // hours
}  // namespace almanac

// Montenbruck & Pfleger, low-precision solar coordinates (MiniSun).
namespace minisun {
inline constexpr double kAnomalyRate = 99.997361;      // turns per Julian century
inline constexpr double kAnomalyOffset = 0.993133;     // turns
inline constexpr double kCentre1 = 6893.0;             // arc seconds
inline constexpr double kCentre2 = 72.0;               // arc seconds
inline constexpr double kLongitudeOffset = 0.7859453;  // turns
inline constexpr double kLongitudeRate = 6191.2;       // arc seconds per century
inline constexpr double kArcsecPerTurn = 1296000.0;
inline constexpr double kSinObliquity = 0.397778;
}  // namespace minisun

// Meeus, Astronomical Algorithms, ch. 7 (Julian day and its inverse).
namespace meeus {
inline constexpr double kDaysPerJulianYear = 365.25;
inline constexpr double kMonthFactor = 30.6001;
inline constexpr double kJulianDateOffset = 1720996.5;
inline constexpr double kJ2000 = 2451545.0;
inline constexpr double kDaysPerCentury = 36525.0;
inline constexpr double kGregorianStart = 2299161.0;
inline constexpr double kAlphaOffset = 1867216.25;
inline constexpr double kDaysPerGregorianCentury = 36524.25;
inline constexpr double kBOffset = 1524.0;
inline constexpr double kCOffset = 122.1;
inline constexpr double kYearOffsetLate = 4716.0;
inline constexpr double kYearOffsetEarly = 4715.0;
}  // namespace meeus

}  // namespace sunrise::core
