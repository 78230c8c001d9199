// SPDX-License-Identifier: GPL-3.0-or-later
#include "precise/moon.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "core/constants.hpp"
#include "core/horizon_dip.hpp"
#include "precise/crossing.hpp"

namespace sunrise::precise {
namespace {

using core::kHoursPerDay;

constexpr double kMjdZero = 2400000.5;  // ERFA's two-part dates: this plus the MJD
constexpr double kDeg = ERFA_DR2D;
constexpr double kMetresPerKm = 1000.0;
constexpr double kNoonDays = 0.5;
constexpr double kSeaLevelMetres = 0.0;
constexpr double kEarthRadiusMetres = 6378137.0;  // WGS84 equatorial
// The frame (precession, nutation) moves 0.14" a day: renewed after a day.
constexpr double kFrameHoldDays = 1.0;
constexpr double kPhaseStepDeg = 90.0;
constexpr int kPrincipalPhases = 4;
constexpr int kPhaseBisections = 40;
constexpr double kPercent = 100.0;

// TT - UTC at an instant, days; before 1960 ERFA's table gives TAI = UTC.
bool ttMinusUtc(double mjdUtc, double& days) {
  double tai1 = 0;
  double tai2 = 0;
  // ERFA returns a negative status for a date it refuses; a positive one only marks a dubious
  // year, and the result is still used.
  if (eraUtctai(kMjdZero, mjdUtc, &tai1, &tai2) < 0) return false;
  double tt1 = 0;
  double tt2 = 0;
  eraTaitt(tai1, tai2, &tt1, &tt2);
  // The large parts cancel first, so the difference of about a minute keeps its digits.
  days = (tt1 - kMjdZero) + tt2 - mjdUtc;
  return true;
}

// Turns p by rm and returns its longitude in radians, -pi..pi. Callers take differences of two
// such values and must fold them again.
double eclipticLongitude(double rm[3][3], double p[3]) {
  double e[3];
  eraRxp(rm, p, e);
  return std::atan2(e[1], e[0]);
}

}  // namespace

// The altitude belongs to the upper limb, not the centre, so it has to be compared with
// upperLimb(). A greater height of eye lowers it.
double moonHorizonAltitude(double heightOfEyeMetres) {
  return kMoonriseLimbAltitude - core::horizonDip(heightOfEyeMetres);
}

// Must succeed before at() is used, which relies on the matrix and the time difference stored
// here. A refused date returns false before any member changes.
bool MoonSky::init(double mjdUtc) {
  double dt = 0;
  if (!ttMinusUtc(mjdUtc, dt)) return false;
  frameMjd_ = mjdUtc;
  ttMinusUtcDays_ = dt;
  eraC2i06a(kMjdZero, mjdUtc + dt, celestialToIntermediate_);
  return true;
}

// Takes the Moon's geocentric vector to the Earth-fixed frame, subtracts the observer's site and
// splits the rest into up, east and north. Working from the site puts the parallax, about a degree
// near the horizon, into every angle.
MoonPlace MoonSky::at(double mjdUtc, double latitude, double longitude) {
  // Later calls near the same instant share one matrix; init renews it together with TT - UTC so
  // that the two stay matched.
  if (std::fabs(mjdUtc - frameMjd_) > kFrameHoldDays) init(mjdUtc);
  double pv[2][3];
  eraMoon98(kMjdZero, mjdUtc + ttMinusUtcDays_, pv);
  double cirs[3];
  eraRxp(celestialToIntermediate_, pv[0], cirs);
  // The Earth's rotation needs UT1, for which UTC stands in here, while the Moon's place above is
  // taken at TT.
  const double era = eraEra00(kMjdZero, mjdUtc);
  const double ce = std::cos(era);
  const double se = std::sin(era);
  // The terrestrial frame (polar motion neglected, below 0.5"), metres.
  double moon[3] = {(ce * cirs[0] + se * cirs[1]) * ERFA_DAU,
                    (-se * cirs[0] + ce * cirs[1]) * ERFA_DAU, cirs[2] * ERFA_DAU};
  const double lambda = longitude / kDeg;
  const double phi = latitude / kDeg;
  double site[3];
  eraGd2gc(ERFA_WGS84, lambda, phi, kSeaLevelMetres, site);
  double v[3];
  eraPmp(moon, site, v);
  const double r = eraPm(v);
  const double sl = std::sin(lambda);
  const double cl = std::cos(lambda);
  const double sp = std::sin(phi);
  const double cp = std::cos(phi);
  // Only up is divided by the distance, because its arcsine is taken; in the azimuth's atan2 the
  // common scale of east and north cancels.
  const double up = (cp * cl * v[0] + cp * sl * v[1] + sp * v[2]) / r;
  const double east = -sl * v[0] + cl * v[1];
  const double north = -sp * cl * v[0] - sp * sl * v[1] + cp * v[2];
  MoonPlace place;
  place.altitude = std::asin(up) * kDeg;
  place.azimuth = eraAnp(std::atan2(east, north)) * kDeg;
  // Negative before the upper passage, positive after. Observer at 170 deg, Moon over -170: the
  // difference of 340 folds to -20, so the Moon is still 20 deg short of the meridian.
  place.hourAngle = eraAnpm(lambda - std::atan2(v[1], v[0])) * kDeg;
  place.declination = std::asin(v[2] / r) * kDeg;
  // The apparent size follows the distance from the observer, the horizontal parallax below the
  // distance from the Earth's centre.
  place.semidiameter = std::asin(kMoonRadiusKm * kMetresPerKm / r) * kDeg;
  place.horizontalParallax = std::asin(kEarthRadiusMetres / eraPm(moon)) * kDeg;
  place.distanceKm = r / kMetresPerKm;
  return place;
}

// Geocentric, so no observer is needed: the phase is the same for every place at one instant.
std::optional<MoonLight> moonLightAt(double mjdUtc) {
  double dt = 0;
  if (!ttMinusUtc(mjdUtc, dt)) return std::nullopt;
  const double tt = mjdUtc + dt;
  double moon[2][3];
  eraMoon98(kMjdZero, tt, moon);
  double pvh[2][3];
  double pvb[2][3];
  eraEpv00(kMjdZero, tt, pvh, pvb);
  double sun[3];
  // The Earth's heliocentric vector reversed is the Sun seen from the Earth.
  eraSxp(-1.0, pvh[0], sun);
  // The Sun's apparent direction (aberration, 20"), as the phases' moments use it.
  double distance = 0;
  double unit[3];
  eraPn(sun, &distance, unit);
  double velocity[3];
  // From au per day to units of the speed of light, as eraAb expects.
  eraSxp(ERFA_AULT / ERFA_DAYSEC, pvb[1], velocity);
  double apparent[3];
  eraAb(unit, velocity, distance, std::sqrt(1.0 - eraPdp(velocity, velocity)), apparent);
  double ecliptic[3][3];
  eraEcm06(kMjdZero, tt, ecliptic);

  MoonLight light;
  // Folded to 0..360: Moon at -170, Sun at 170 gives -340, which becomes 20, a young Moon.
  light.elongation =
      eraAnp(eclipticLongitude(ecliptic, moon[0]) - eclipticLongitude(ecliptic, apparent)) * kDeg;
  double toSun[3];
  eraPmp(sun, moon[0], toSun);
  double toEarth[3];
  eraSxp(-1.0, moon[0], toEarth);
  double cross[3];
  eraPxp(toSun, toEarth, cross);
  // The angle at the Moon between Sun and Earth. The atan2 form keeps its accuracy near 0 and 180
  // deg, where an arccosine loses digits.
  const double angle = std::atan2(eraPm(cross), eraPdp(toSun, toEarth));
  light.phaseAngle = angle * kDeg;
  // Angle 0 gives 1, a full disc; 90 deg gives one half.
  light.fraction = (1 + std::cos(angle)) / 2;
  return light;
}

// Rounds to the nearest whole number, so a fraction of 0.996 already reads 100.
int illuminationPercent(const MoonLight& light) {
  return static_cast<int>(std::lround(light.fraction * kPercent));
}

bool isPrincipal(MoonPhase phase) {
  return phase == MoonPhase::New || phase == MoonPhase::FirstQuarter || phase == MoonPhase::Full ||
         phase == MoonPhase::LastQuarter;
}

namespace {

// Both tables share the quarter's index: kBetween[q] is the phase that follows kPrincipal[q], and
// phaseOfDay depends on that order.
constexpr MoonPhase kPrincipal[kPrincipalPhases] = {MoonPhase::New, MoonPhase::FirstQuarter,
                                                    MoonPhase::Full, MoonPhase::LastQuarter};
constexpr MoonPhase kBetween[kPrincipalPhases] = {
    MoonPhase::WaxingCrescent, MoonPhase::WaxingGibbous, MoonPhase::WaningGibbous,
    MoonPhase::WaningCrescent};

MoonEvent clockEvent(const Crossing& c, double start) {
  return {true, (c.mjd - start) * kHoursPerDay, c.rate};
}

// The phase of the clock day [start, start + 1): the principal one whose moment
// falls in it, or the one between. The elongation grows 11-15 deg a day, so at
// most one principal moment falls in a day.
bool phaseOfDay(double start, MoonDay& day) {
  const auto first = moonLightAt(start);
  const auto last = moonLightAt(start + 1);
  if (!first || !last) return false;
  // The remainder keeps the index in the tables should the elongation round up to 360.
  const int quarter = static_cast<int>(first->elongation / kPhaseStepDeg) % kPrincipalPhases;
  const double target = (quarter + 1) * kPhaseStepDeg;
  // Folding carries the gain over the new Moon: from 355 to 7 deg it is 12, and 355 + 12 passes
  // the target of 360.
  const double gain = eraAnp((last->elongation - first->elongation) / kDeg) * kDeg;
  if (first->elongation + gain < target) {
    day.phase = kBetween[quarter];
    return true;
  }
  // The elongation's distance past the target, -180..180.
  const auto past = [target](double mjd) {
    // Folding makes the sign change once at the target: for 360, an elongation of 358 gives -2 and
    // one of 1 gives 1.
    return eraAnpm((moonLightAt(mjd)->elongation - target) / kDeg);
  };
  double a = start;
  double b = start + 1;
  for (int i = 0; i < kPhaseBisections; ++i) {
    const double m = (a + b) / 2;
    if (past(m) < 0) {
      a = m;
    } else {
      b = m;
    }
  }
  // After the last quarter the index wraps from 4 to 0, the new Moon.
  day.phase = kPrincipal[(quarter + 1) % kPrincipalPhases];
  day.phaseClockHours = ((a + b) / 2 - start) * kHoursPerDay;
  return true;
}

}  // namespace

std::optional<MoonDay> computeMoonDay(const CivilDate& date, const Observer& observer) {
  double djm0 = 0;
  double djm = 0;
  if (eraCal2jd(date.year, date.month, date.day, &djm0, &djm) != 0) return std::nullopt;
  // The instant of 00:00 on the clock: with a zone of +2 h, MJD 60000 starts at 59999.9167 UTC.
  const double start = djm - observer.zoneHours / kHoursPerDay;
  const double end = start + 1;
  MoonSky sky;
  if (!sky.init(start + kNoonDays)) return std::nullopt;
  const double lat = observer.latitude;
  const double lon = observer.longitude;

  MoonDay day;
  day.horizonAltitude = moonHorizonAltitude(observer.heightOfEyeMetres);
  const CrossingScan limb = findCrossings([&](double t) { return sky.at(t, lat, lon).upperLimb(); },
                                          start, end, day.horizonAltitude, kMoonScanStepDays);
  day.highestLimb = limb.highest;
  day.lowestLimb = limb.lowest;
  for (const Crossing& c : limb.crossings) {
    MoonEvent& e = c.rising ? day.rise : day.set;
    // Keeps the first crossing of each kind. Rises come about 50 minutes later each day, so a date
    // may well have none, and the event then stays unset.
    if (!e.occurs) e = clockEvent(c, start);
  }
  if (limb.crossings.empty()) {
    // With no crossing the limb kept to one side all day, so its lowest value settles which.
    day.state = limb.lowest > day.horizonAltitude ? MoonState::AlwaysUp : MoonState::AlwaysDown;
  }
  // The sine of the hour angle rises through zero only at the upper passage.
  const CrossingScan meridian =
      findCrossings([&](double t) { return std::sin(sky.at(t, lat, lon).hourAngle / kDeg); }, start,
                    end, 0.0, kMoonScanStepDays);
  for (const Crossing& c : meridian.crossings) {
    if (!c.rising) continue;
    day.transit = clockEvent(c, start);
    // The scan's rate is that of the sine, not of an altitude, so it is cleared.
    day.transit.rate = 0;
    break;
  }
  const auto noon = moonLightAt(start + kNoonDays);
  if (!noon || !phaseOfDay(start, day)) return std::nullopt;
  day.noon = *noon;
  return day;
}

}  // namespace sunrise::precise
