// SPDX-License-Identifier: GPL-3.0-or-later
#include "precise/moon.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/constants.hpp"
#include "hermite.hpp"
#include "precise/crossing.hpp"
#include "time_scale.hpp"

namespace sunrise::precise {
namespace {

using core::kHoursPerDay;

using detail::kMjdZero;
constexpr double kDeg = ERFA_DR2D;
constexpr double kMetresPerKm = 1000.0;
constexpr double kNoonDays = 0.5;
constexpr double kSeaLevelMetres = 0.0;
constexpr double kEarthRadiusMetres = 6378137.0;  // WGS84 equatorial
// The frame (precession, nutation) moves 0.14" a day: renewed after a day.
constexpr double kFrameHoldDays = 1.0;
constexpr double kPhaseStepDeg = 90.0;
constexpr int kPrincipalPhases = 4;
// The phase's moment to a millisecond, or its elongation to 1e-7 deg.
constexpr int kPhaseSteps = 40;
constexpr double kPhaseToleranceDays = 1e-3 / 86400;
constexpr double kPhaseToleranceDeg = 1e-7;
constexpr double kPercent = 100.0;

// TT - UTC at an instant, days; before 1960 ERFA's table gives TAI = UTC.
bool ttMinusUtc(double mjdUtc, double& days) {
  double tt1 = 0;
  double tt2 = 0;
  if (!detail::ttOfUtc(mjdUtc, tt1, tt2)) return false;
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

// The observer's place on the Earth, made once for all its instants.
struct Site {
  Site(double latitude, double longitude)
      : lambda(longitude / kDeg),
        phi(latitude / kDeg),
        sl(std::sin(lambda)),
        cl(std::cos(lambda)),
        sp(std::sin(phi)),
        cp(std::cos(phi)) {
    eraGd2gc(ERFA_WGS84, lambda, phi, kSeaLevelMetres, xyz);
  }
  double lambda;
  double phi;
  double sl;
  double cl;
  double sp;
  double cp;
  double xyz[3] = {};  // metres, terrestrial
};

// Given: cirs, the Moon's geocentric position in the intermediate frame, au;
// mjdUtc, its instant (UT1 = UTC); site, the observer at sea level.
// Returned: its place for that observer.
MoonPlace placeOf(const double cirs[3], double mjdUtc, Site& site) {
  const double era = eraEra00(kMjdZero, mjdUtc);
  const double ce = std::cos(era);
  const double se = std::sin(era);
  // The terrestrial frame (polar motion neglected, below 0.5"), metres.
  double moon[3] = {(ce * cirs[0] + se * cirs[1]) * ERFA_DAU,
                    (-se * cirs[0] + ce * cirs[1]) * ERFA_DAU, cirs[2] * ERFA_DAU};
  double v[3];
  eraPmp(moon, site.xyz, v);
  const double r = eraPm(v);
  const double up = (site.cp * site.cl * v[0] + site.cp * site.sl * v[1] + site.sp * v[2]) / r;
  const double east = -site.sl * v[0] + site.cl * v[1];
  const double north = -site.sp * site.cl * v[0] - site.sp * site.sl * v[1] + site.cp * v[2];
  MoonPlace place;
  place.altitude = std::asin(up) * kDeg;
  place.azimuth = eraAnp(std::atan2(east, north)) * kDeg;
  place.hourAngle = eraAnpm(site.lambda - std::atan2(v[1], v[0])) * kDeg;
  place.declination = std::asin(v[2] / r) * kDeg;
  place.semidiameter = std::asin(kMoonRadiusKm * kMetresPerKm / r) * kDeg;
  place.horizontalParallax = std::asin(kEarthRadiusMetres / eraPm(moon)) * kDeg;
  place.distanceKm = r / kMetresPerKm;
  return place;
}

}  // namespace

double moonHorizonAltitude(const core::HeightOfEye& eye) {
  return kMoonriseLimbAltitude - eye.dip();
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

MoonPlace MoonSky::at(double mjdUtc, double latitude, double longitude) {
  if (std::fabs(mjdUtc - frameMjd_) > kFrameHoldDays) init(mjdUtc);
  double pv[2][3];
  eraMoon98(kMjdZero, mjdUtc + ttMinusUtcDays_, pv);
  double cirs[3];
  eraRxp(celestialToIntermediate_, pv[0], cirs);
  Site site(latitude, longitude);
  return placeOf(cirs, mjdUtc, site);
}

namespace {

// The Sun as the Moon's light needs it at one instant: its geometric
// geocentric position, au, and the Earth's barycentric velocity, au/day; and
// the Sun's geocentric velocity, au/day, that carries it.
struct SunView {
  double sun[3] = {};
  double earthVelocity[3] = {};
  double sunVelocity[3] = {};
};

SunView sunViewAt(double tt) {
  double pvh[2][3];
  double pvb[2][3];
  eraEpv00(kMjdZero, tt, pvh, pvb);
  SunView view;
  eraSxp(-1.0, pvh[0], view.sun);
  eraCp(pvb[1], view.earthVelocity);
  eraSxp(-1.0, pvh[1], view.sunVelocity);
  return view;
}

// Given: moon, the Moon's geocentric position, au; view, the Sun's at the
// same instant; ecliptic, the ecliptic frame of date.
// Returned: the Moon's light then.
MoonLight lightOf(double moon[3], SunView view, double ecliptic[3][3]) {
  double sun[3];
  eraCp(view.sun, sun);
  // The Sun's apparent direction (aberration, 20"), as the phases' moments use it.
  double distance = 0;
  double unit[3];
  eraPn(sun, &distance, unit);
  double velocity[3];
  eraSxp(ERFA_AULT / ERFA_DAYSEC, view.earthVelocity, velocity);
  double apparent[3];
  eraAb(unit, velocity, distance, std::sqrt(1.0 - eraPdp(velocity, velocity)), apparent);

  MoonLight light;
  light.elongation =
      eraAnp(eclipticLongitude(ecliptic, moon) - eclipticLongitude(ecliptic, apparent)) * kDeg;
  double toSun[3];
  eraPmp(sun, moon, toSun);
  double toEarth[3];
  eraSxp(-1.0, moon, toEarth);
  double cross[3];
  eraPxp(toSun, toEarth, cross);
  const double angle = std::atan2(eraPm(cross), eraPdp(toSun, toEarth));
  light.phaseAngle = angle * kDeg;
  light.fraction = (1 + std::cos(angle)) / 2;
  return light;
}

}  // namespace

core::Expected<MoonLight, DateRefused> moonLightAt(double mjdUtc) {
  double dt = 0;
  if (!ttMinusUtc(mjdUtc, dt)) return core::unexpected(DateRefused{});
  const double tt = mjdUtc + dt;
  double moon[2][3];
  eraMoon98(kMjdZero, tt, moon);
  const SunView view = sunViewAt(tt);
  double ecliptic[3][3];
  eraEcm06(kMjdZero, tt, ecliptic);
  return lightOf(moon[0], view, ecliptic);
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

// The Moon over one clock day [start, start + 1) for one observer. eraMoon98
// is taken at nodes kNodeDays apart, from the day's start to its end, and the
// position between them is Hermite's cubic through two nodes' positions and
// velocities (within 0.002" of the series, 3.3 m at the Moon's distance, and
// as close over the few minutes the search looks beyond the ends): a place
// costs a fiftieth of the series. The Sun, for the phase, is carried from
// noon by its motion and the pull on it (within 0.05" over half a day).
class MoonOfDay {
 public:
  MoonOfDay(double start, const core::Observer& observer)
      : start_(start), site_(observer.latitude, observer.longitude) {}

  // False when ERFA refuses the date.
  bool init() {
    const double noon = start_ + kNoonDays;
    if (!ttMinusUtc(noon, ttMinusUtcDays_)) return false;
    // The frame of the day's noon, as MoonSky makes it.
    eraC2i06a(kMjdZero, noon + ttMinusUtcDays_, celestialToIntermediate_);
    for (int k = 0; k < kNodes; ++k) {
      eraMoon98(kMjdZero, start_ + k * kNodeDays + ttMinusUtcDays_, nodes_[k]);
    }
    const double tt = noon + ttMinusUtcDays_;
    noonSun_ = sunViewAt(tt);
    eraEcm06(kMjdZero, tt, ecliptic_);
    // The Sun's geocentric acceleration, au/day^2: the Earth's, reversed,
    // under the Sun's pull and the Moon's.
    const double r = eraPm(noonSun_.sun);
    double* const moon = nodes_[kNoonNode][0];
    const double m = eraPm(moon);
    for (int i = 0; i < 3; ++i) {
      sunAcceleration_[i] =
          -kGaussK2 * (noonSun_.sun[i] / (r * r * r) + kMoonToSunMass * moon[i] / (m * m * m));
    }
    return true;
  }

  MoonPlace at(double mjdUtc) {
    double gcrs[3];
    position(mjdUtc, gcrs);
    double cirs[3];
    eraRxp(celestialToIntermediate_, gcrs, cirs);
    return placeOf(cirs, mjdUtc, site_);
  }

  // At noon the node itself, the Sun's exact place: the light as moonLightAt gives it.
  MoonLight noonLight() { return lightOf(nodes_[kNoonNode][0], noonSun_, ecliptic_); }

  double elongation(double mjdUtc) {
    double moon[3];
    position(mjdUtc, moon);
    const double dt = mjdUtc - (start_ + kNoonDays);
    SunView view;
    for (int i = 0; i < 3; ++i) {
      view.sun[i] = noonSun_.sun[i] + dt * (noonSun_.sunVelocity[i] + dt / 2 * sunAcceleration_[i]);
      view.earthVelocity[i] = noonSun_.earthVelocity[i] - dt * sunAcceleration_[i];
    }
    return lightOf(moon, view, ecliptic_).elongation;
  }

 private:
  static constexpr double kNodeDays = 3.0 / kHoursPerDay;
  static constexpr int kNodes = 9;  // the day's start to its end
  static constexpr int kNoonNode = 4;
  // The Gaussian gravitational constant squared, au^3 / day^2.
  static constexpr double kGaussK2 = 0.01720209895 * 0.01720209895;
  static constexpr double kMoonToSunMass = 1.0 / 27068703.0;

  void position(double mjdUtc, double p[3]) const {
    const double x = (mjdUtc - start_) / kNodeDays;
    const int k = std::clamp(static_cast<int>(std::floor(x)), 0, kNodes - 2);
    hermite(nodes_[k][0], nodes_[k][1], nodes_[k + 1][0], nodes_[k + 1][1], kNodeDays, x - k, p);
  }

  double start_;
  Site site_;
  double ttMinusUtcDays_ = 0;
  double celestialToIntermediate_[3][3] = {};
  double nodes_[kNodes][2][3] = {};
  SunView noonSun_;
  double ecliptic_[3][3] = {};
  double sunAcceleration_[3] = {};
};

// The phase of the clock day [start, start + 1): the principal one whose moment
// falls in it, or the one between. The elongation grows 11-15 deg a day, so at
// most one principal moment falls in a day, and it runs smoothly enough for
// the false position's few steps to find it.
void phaseOfDay(double start, MoonOfDay& moon, MoonDay& day) {
  const double first = moon.elongation(start);
  const double last = moon.elongation(start + 1);
  const int quarter = static_cast<int>(first / kPhaseStepDeg) % kPrincipalPhases;
  const double target = (quarter + 1) * kPhaseStepDeg;
  const double gain = eraAnp((last - first) / kDeg) * kDeg;
  if (first + gain < target) {
    day.phase = kBetween[quarter];
    return;
  }
  // The elongation's distance past the target, -180..180 deg.
  const auto past = [&](double elongation) { return eraAnpm((elongation - target) / kDeg) * kDeg; };
  double a = start;
  double b = start + 1;
  double fa = past(first);
  double fb = past(last);
  double t = a;
  // The Illinois variant: an end kept twice has its value halved.
  int kept = 0;
  for (int i = 0; i < kPhaseSteps && b - a > kPhaseToleranceDays; ++i) {
    t = b - fb * (b - a) / (fb - fa);
    const double ft = past(moon.elongation(t));
    if ((ft < 0) == (fa < 0)) {
      a = t;
      fa = ft;
      if (kept == -1) fb /= 2;
      kept = -1;
    } else {
      b = t;
      fb = ft;
      if (kept == 1) fa /= 2;
      kept = 1;
    }
    if (std::fabs(ft) < kPhaseToleranceDeg) break;
  }
  day.phase = kPrincipal[(quarter + 1) % kPrincipalPhases];
  day.phaseClockHours = (t - start) * kHoursPerDay;
}

}  // namespace

core::Expected<MoonDay, DateRefused> computeMoonDay(const core::CalendarDate& date,
                                                    const core::Observer& observer,
                                                    double zoneTotal) {
  const auto dayStart = clockDayStart(date, zoneTotal);
  if (!dayStart) return core::unexpected(dayStart.error());
  const double start = *dayStart;
  const double end = start + 1;
  MoonOfDay moon(start, observer);
  if (!moon.init()) return core::unexpected(DateRefused{});

  MoonDay day;
  day.horizonAltitude = moonHorizonAltitude(observer.eye);
  // One grid for both scans: each place gives the limb and the hour angle.
  std::vector<TimeSample> limbGrid;
  std::vector<TimeSample> meridianGrid;
  const std::vector<double> grid = crossingGrid(start, end, kMoonScanStepDays);
  limbGrid.reserve(grid.size());
  meridianGrid.reserve(grid.size());
  for (const double t : grid) {
    const MoonPlace p = moon.at(t);
    limbGrid.push_back({t, p.upperLimb()});
    meridianGrid.push_back({t, std::sin(p.hourAngle / kDeg)});
  }
  const CrossingScan limb = crossingsOnGrid([&](double t) { return moon.at(t).upperLimb(); },
                                            std::move(limbGrid), start, end, day.horizonAltitude);
  day.highestLimb = limb.highest;
  day.lowestLimb = limb.lowest;
  for (const Crossing& c : limb.crossings) {
    MoonEvent& e = c.rising ? day.rise : day.set;
    if (!e.occurs) e = clockEvent(c, start);
  }
  if (limb.crossings.empty()) {
    day.state = limb.lowest > day.horizonAltitude ? MoonState::AlwaysUp : MoonState::AlwaysDown;
  }
  // The sine of the hour angle rises through zero only at the upper passage.
  const CrossingScan meridian =
      crossingsOnGrid([&](double t) { return std::sin(moon.at(t).hourAngle / kDeg); },
                      std::move(meridianGrid), start, end, 0.0);
  for (const Crossing& c : meridian.crossings) {
    if (!c.rising) continue;
    day.transit = clockEvent(c, start);
    day.transit.rate = 0;
    break;
  }
  day.noon = moon.noonLight();
  phaseOfDay(start, moon, day);
  return day;
}

}  // namespace sunrise::precise
