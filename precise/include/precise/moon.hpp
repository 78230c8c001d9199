// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon beside the Sun: its observed place from the IAU's routines (ERFA's
// eraMoon98, the Moon's geocentric position to about 30" over 1900-2100), taken
// to the observer's horizon with its parallax; its rise, set and transit on a
// clock day, found by our own crossing search; its illuminated fraction and phase.
//
// Time scales as for the Sun (sun_events.hpp): UT1 = UTC; TT from UTC through
// ERFA's leap seconds, TT - UTC = 32.184 s before 1960.
//
// Conventions, the almanac's: no refraction model; moonrise and moonset are the
// upper limb at -34' (the standard refraction at the horizon), lowered further by
// the dip for a height of eye, the limb taken with the Moon's topocentric
// semidiameter and parallax at that moment. The transit is the upper meridian
// passage, whether the Moon is then above the horizon or not. The illuminated
// fraction, the phase angle and the phases are geocentric.

#include <optional>

#include "precise/sun_events.hpp"

namespace sunrise::precise {

inline constexpr double kMoonRadiusKm = 1737.4;  // IAU mean radius
// The upper limb's altitude at moonrise and moonset, deg, before the dip.
inline constexpr double kMoonriseLimbAltitude = -34.0 / 60.0;

// Returned: deg, the upper limb's altitude at moonrise and moonset, lowered by
// the eye's dip.
double moonHorizonAltitude(const core::HeightOfEye& eye);

struct MoonPlace {
  double altitude = 0;            // deg, centre, topocentric, no refraction
  double azimuth = 0;             // deg from north through east
  double hourAngle = 0;           // deg, -180..180, topocentric
  double declination = 0;         // deg, topocentric, of date (CIRS)
  double semidiameter = 0;        // deg, topocentric
  double horizontalParallax = 0;  // deg, equatorial
  double distanceKm = 0;          // from the observer
  double upperLimb() const { return altitude + semidiameter; }
};

// The Moon's places near one instant. The celestial-to-terrestrial frame is
// made once and renewed when an instant lies more than a day from it, so one
// MoonSky serves a voyage's instants in any order.
class MoonSky {
 public:
  // Given: mjdUtc, MJD (UTC), an instant near those to come.
  // Returned: false when ERFA refuses the date (before 4800 BC).
  bool init(double mjdUtc);

  // Given:
  //   mjdUtc     MJD (UTC)
  //   latitude   deg, geodetic (WGS84), north positive
  //   longitude  deg, east positive
  // The observer is at sea level. Call init first.
  // Returned: the Moon's place for that observer and instant.
  MoonPlace at(double mjdUtc, double latitude, double longitude);

 private:
  double frameMjd_ = 0;
  double ttMinusUtcDays_ = 0;
  double celestialToIntermediate_[3][3] = {};
};

struct MoonLight {
  double fraction = 0;    // illuminated fraction of the disc, 0..1
  double phaseAngle = 0;  // deg, Sun-Moon-Earth, 0 full .. 180 new
  // deg, 0..360: the Moon's apparent ecliptic longitude less the Sun's; the
  // principal phases are 0 new, 90 first quarter, 180 full, 270 last quarter.
  double elongation = 0;
};

// Given: mjdUtc, MJD (UTC).
// Returned: the Moon's light then, geocentric; DateRefused when ERFA refuses the date.
core::Expected<MoonLight, DateRefused> moonLightAt(double mjdUtc);

enum class MoonState { Normal, AlwaysUp, AlwaysDown };

enum class MoonPhase {
  New,
  WaxingCrescent,
  FirstQuarter,
  WaxingGibbous,
  Full,
  WaningGibbous,
  LastQuarter,
  WaningCrescent,
};

struct MoonEvent {
  bool occurs = false;
  double clockHours = 0;  // from 00:00 of the date, zone time; when it occurs
  double rate = 0;        // |dh/dt| of the upper limb there, deg per minute
};

struct MoonDay {
  MoonEvent rise;                       // the first on the date
  MoonEvent set;                        // the first on the date
  MoonEvent transit;                    // upper meridian passage
  MoonState state = MoonState::Normal;  // AlwaysUp/Down: no rise and no set on the date
  double horizonAltitude = 0;           // deg, the upper limb's altitude at rise and set
  double highestLimb = 0;               // deg, the upper limb over the clock day
  double lowestLimb = 0;                // deg
  MoonLight noon;                       // at 12:00 on the clock
  MoonPhase phase = MoonPhase::New;     // a principal phase when its moment falls on the date
  double phaseClockHours = 0;           // that moment, hours from 00:00; principal phases only
};

// Whole percent of the disc lit, as the records give it.
int illuminationPercent(const MoonLight& light);
bool isPrincipal(MoonPhase phase);

// Given: date, the clock's date, zoneTotal hours ahead of UTC; observer.
// Returned: the Moon's day; DateRefused only for dates ERFA refuses.
core::Expected<MoonDay, DateRefused> computeMoonDay(const core::CalendarDate& date,
                                                    const core::Observer& observer,
                                                    double zoneTotal);

}  // namespace sunrise::precise
