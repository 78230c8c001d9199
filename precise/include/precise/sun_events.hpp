// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day's solar events from the IAU's fundamental routines (ERFA): the Sun's
// apparent topocentric place for each instant, and our own search for the moments
// its centre crosses each event's altitude.
//
// Time scales: the clock is UTC + zone hours. UTC goes to TT through ERFA's
// leap-second table; UT1 is taken equal to UTC (DUT1 = 0, always within 0.9 s,
// well below the minute shown). Before 1960 ERFA has no UTC, and the clock is then
// read as UT1 with TT - UT1 = 32.184 s; the Sun's place hardly moves for that.
//
// Conditions: no refraction model; the standard refraction at the horizon (34')
// is part of the altitudes instead, as the almanacs do. Sunrise and sunset are
// the upper limb on the horizon, the centre at -0 deg 50', lowered further by the
// dip for a height of eye; the twilights are the centre at -6 (or -7 if asked),
// -12 and -18 deg.
//
// The observer is core's (core/observer.hpp), its height of eye already its
// dip; the clock day is the date's, zoneTotal hours ahead of UTC.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/calendar.hpp"
#include "core/day_events.hpp"
#include "core/observer.hpp"
#include "precise/date_refused.hpp"

namespace sunrise::precise {

// The Sun's centre against the event's altitude.
struct Event {
  core::Occurrence occurrence = core::Occurrence::SunStaysBelow;
  double clockHours = 0;    // from 00:00 of the date, zone time; when it occurs
  double altitudeRate = 0;  // |dh/dt| there, deg per minute; when it occurs
  bool occurs() const { return occurrence == core::Occurrence::Occurs; }
};

// Altitudes of the centre, deg.
inline constexpr double kSunriseAltitude = -50.0 / 60.0;
inline constexpr std::array<double, core::kTwilightCount> kTwilightAltitude = {-6.0, -12.0, -18.0};
// The program's other reckoning of civil twilight.
inline constexpr double kCivilSevenAltitude = -7.0;

struct DawnAndDusk {
  Event dawn;
  Event dusk;
};

struct SunDay {
  Event sunrise;
  Event sunset;
  std::array<DawnAndDusk, core::kTwilightCount> twilights;  // indexed by Twilight
  Event transit;                                            // upper culmination
  double highestAltitude = 0;                               // deg, centre, over the clock day
  double lowestAltitude = 0;                                // deg
  double horizonAltitude = 0;  // deg, the centre's altitude at sunrise and sunset
  std::array<double, core::kTwilightCount> twilightAltitudes = kTwilightAltitude;  // deg, as used
  // At sunrise, when it occurs: apparent declination and azimuth (0..360 from north).
  double sunriseDeclination = 0;
  double sunriseAzimuth = 0;
  // Apparent declination at the upper culmination, or at 12:00 on the clock
  // when the culmination falls on another date.
  double middayDeclination = 0;

  // Minutes from sunrise to sunset, and the evening twilights as the program
  // gives them: civil from sunset, nautical and astronomical each beyond the
  // one before. When the later event reads earlier on the clock (it belongs to
  // the night before), a day is added. None unless both events occur.
  std::optional<double> dayLengthMinutes() const;
  std::optional<double> twilightMinutes(core::Twilight t) const;

  // From the sunrise's occurrence.
  core::DayKind kind() const;
  // From the dusk's: all night when the Sun stays above the twilight's
  // altitude, none when it stays below.
  core::TwilightState twilightState(core::Twilight t) const;
  const DawnAndDusk& twilight(core::Twilight t) const {
    return twilights[static_cast<std::size_t>(t)];
  }
};

// The MJD (UTC) at which the clock day of date begins, the clock zoneTotal
// hours ahead of UTC; DateRefused for the dates ERFA refuses (before 4800 BC, or
// beyond the whole numbers its calendar takes).
core::Expected<double, DateRefused> clockDayStart(const core::CalendarDate& date, double zoneTotal);

// civilTwilightAltitude: deg, -6 or kCivilSevenAltitude.
// DateRefused only for dates ERFA refuses.
core::Expected<SunDay, DateRefused> computeSunDay(
    const core::CalendarDate& date, const core::Observer& observer, double zoneTotal,
    double civilTwilightAltitude = kTwilightAltitude[0]);

// The moments the Sun's centre crosses each of the altitudes (deg) on the
// clock day of date, rising (dawn) and setting (dusk), found as the day's
// twilights are; the observer's height of eye is unused. DateRefused only for
// dates ERFA refuses.
core::Expected<std::vector<DawnAndDusk>, DateRefused> computeSunCrossings(
    const core::CalendarDate& date, const core::Observer& observer, double zoneTotal,
    std::span<const double> altitudes);

// The Sun's apparent place at one instant, for checks and tools.
struct SunPlace {
  double altitude = 0;     // deg, centre, topocentric, no refraction
  double azimuth = 0;      // deg from north through east
  double hourAngle = 0;    // deg, -180..180
  double declination = 0;  // deg
};
core::Expected<SunPlace, DateRefused> sunPlaceAt(const core::CalendarDate& date, double clockHours,
                                                 const core::Observer& observer, double zoneTotal);

}  // namespace sunrise::precise
