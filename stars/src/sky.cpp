// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/sky.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace sunrise::stars {
namespace {

constexpr double kMjdZero = 2400000.5;  // ERFA's two-part dates: this plus the MJD
constexpr double kDeg = ERFA_DR2D;
constexpr double kArcsecPerMas = 1e-3;
constexpr double kSeaLevelMetres = 0.0;
constexpr double kEarthRadiusMetres = 6378137.0;  // WGS84 equatorial
constexpr double kMoonRadiusMetres = 1737.4e3;    // IAU mean radius
// The Sun's semidiameter and horizontal parallax at 1 au, arcsec.
constexpr double kSunSemidiameterAu = 959.63;
constexpr double kSunParallaxAu = 8.794143;
constexpr int kLightTimeIterations = 2;
constexpr double kLightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;

// eraPlan94's numbers of the planets.
int planetNumber(Planet p) {
  switch (p) {
    case Planet::Venus:
      return 2;
    case Planet::Mars:
      return 4;
    case Planet::Jupiter:
      return 5;
    case Planet::Saturn:
      return 6;
  }
  return 2;
}

// The planets' visual magnitudes (Müller's, as the Astronomical Almanac gave
// them from 1984): r and delta in au, i the phase angle in degrees. Saturn's
// rings by their tilt to the Earth, sinRing; the difference of the Sun's and
// the Earth's tilts (at most 0.3 mag) is left out.
double planetMagnitude(Planet p, double r, double delta, double i, double sinRing) {
  // Brightness falls with the square of both distances, so doubling r times delta adds about 1.5
  // magnitudes.
  const double distance = 5 * std::log10(r * delta);
  switch (p) {
    case Planet::Venus:
      return -4.40 + distance + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
    case Planet::Mars:
      return -1.52 + distance + 0.016 * i;
    case Planet::Jupiter:
      return -9.40 + distance + 0.005 * i;
    case Planet::Saturn: {
      const double s = std::fabs(sinRing);
      return -8.88 + distance - 2.60 * s + 1.25 * s * s;
    }
  }
  return 0;
}

// Saturn's north pole, ICRS (IAU WGAS), rad.
constexpr double kSaturnPoleRa = 40.589 / kDeg;
constexpr double kSaturnPoleDec = 83.537 / kDeg;

}  // namespace

std::string_view planetName(Planet p) {
  // The names are picked by the enum's numeric value, so their order here must follow the order of
  // Planet; the same goes for the Russian names.
  constexpr std::string_view kNames[] = {"Venus", "Mars", "Jupiter", "Saturn"};
  return kNames[static_cast<int>(p)];
}

std::string_view planetRussianName(Planet p) {
  constexpr std::string_view kNames[] = {"Венера", "Марс", "Юпитер", "Сатурн"};
  return kNames[static_cast<int>(p)];
}

// Has to succeed before any other method is used, since they all read the members filled here.
bool SkyAt::init(double mjdUtc) {
  double tai1 = 0;
  double tai2 = 0;
  // Only a negative status refuses the date. ERFA's positive one, a warning about a dubious year,
  // is let through.
  if (eraUtctai(kMjdZero, mjdUtc, &tai1, &tai2) < 0) return false;
  double tt1 = 0;
  double tt2 = 0;
  eraTaitt(tai1, tai2, &tt1, &tt2);
  mjdUtc_ = mjdUtc;
  // TT is kept as an MJD in one number, to be paired with kMjdZero in later calls.
  tt_ = (tt1 - kMjdZero) + tt2;
  eraASTROM astrom;
  // Computes the Earth's position and velocity, the precession-nutation matrix and the equation of
  // the origins once, so that each body reuses them. Only the parts that the later steps read are
  // copied into members.
  eraApci13(kMjdZero, tt_, &astrom, &eo_);
  pmt_ = astrom.pmt;
  bm1_ = astrom.bm1;
  em_ = astrom.em;
  for (int i = 0; i < 3; ++i) {
    eb_[i] = astrom.eb[i];
    eh_[i] = astrom.eh[i];
    v_[i] = astrom.v[i];
    for (int j = 0; j < 3; ++j) bpn_[i][j] = astrom.bpn[i][j];
  }
  // UTC is used as UT1 here. Leap seconds keep the two within 0.9 s, which is under 14 arcseconds
  // of the Earth's rotation.
  era_ = eraEra00(kMjdZero, mjdUtc);
  return true;
}

double SkyAt::ghaAries() const {
  // Earth rotation angle minus the equation of the origins is Greenwich apparent sidereal time,
  // the hour angle of the equinox.
  return eraAnp(era_ - eo_) * kDeg;
}

namespace {

EquatorialPlace fromCirs(double era, double cirs[3]) {
  double ra = 0;
  double dec = 0;
  eraC2s(cirs, &ra, &dec);
  EquatorialPlace place;
  // Right ascension in CIRS and the Earth rotation angle share one origin, so their difference is
  // the hour angle directly; eraAnp brings it into 0 to 360°.
  place.gha = eraAnp(era - ra) * kDeg;
  place.declination = dec * kDeg;
  return place;
}

}  // namespace

EquatorialPlace SkyAt::star(const CatalogueStar& s) const {
  // Rebuilds the ERFA structure from the saved members. The fields left at zero concern the
  // observer's site, which eraAtciq does not read.
  eraASTROM astrom{};
  astrom.pmt = pmt_;
  astrom.em = em_;
  astrom.bm1 = bm1_;
  for (int i = 0; i < 3; ++i) {
    astrom.eb[i] = eb_[i];
    astrom.eh[i] = eh_[i];
    astrom.v[i] = v_[i];
    for (int j = 0; j < 3; ++j) astrom.bpn[i][j] = bpn_[i][j];
  }
  const double dec = s.declination / kDeg;
  double ri = 0;
  double di = 0;
  // eraAtciq wants the change of right ascension itself, so the catalogue's rate, taken as already
  // multiplied by cos(dec), is divided by it: 100 mas a year at 60° becomes 200.
  eraAtciq(s.rightAscension / kDeg, dec, s.properMotionRa * ERFA_DMAS2R / std::cos(dec),
           s.properMotionDec * ERFA_DMAS2R, s.parallax * kArcsecPerMas, s.radialVelocity, &astrom,
           &ri, &di);
  EquatorialPlace place;
  place.gha = eraAnp(era_ - ri) * kDeg;
  place.declination = di * kDeg;
  place.magnitude = s.magnitude;
  return place;
}

EquatorialPlace SkyAt::sun() const {
  // The Sun from the Earth, aberrated by the Earth's velocity; its own pull
  // deflects no light that comes from it.
  double toSun[3];
  // eh_ points from the Sun to the Earth, so it is reversed to look at the Sun.
  eraSxp(-1.0, eh_, toSun);
  double apparent[3];
  eraAb(toSun, v_, em_, bm1_, apparent);
  double cirs[3];
  eraRxp(bpn_, apparent, cirs);
  EquatorialPlace place = fromCirs(era_, cirs);
  place.distanceAu = em_;
  // The value at 1 au is scaled by the distance, then turned from arcseconds to degrees: at 0.983
  // au it is about 976 arcseconds.
  place.semidiameter = kSunSemidiameterAu / em_ / ERFA_DR2AS * kDeg;
  place.horizontalParallax = kSunParallaxAu / em_ / ERFA_DR2AS * kDeg;
  place.magnitude = -26.74;
  return place;
}

EquatorialPlace SkyAt::moon() const {
  double pv[2][3];
  eraMoon98(kMjdZero, tt_, pv);
  double cirs[3];
  eraRxp(bpn_, pv[0], cirs);
  EquatorialPlace place = fromCirs(era_, cirs);
  const double metres = eraPm(pv[0]) * ERFA_DAU;
  place.distanceAu = eraPm(pv[0]);
  // At 384400 km this gives a semidiameter of about 0.259° and, on the next line, a parallax of
  // about 0.951°.
  place.semidiameter = std::asin(kMoonRadiusMetres / metres) * kDeg;
  place.horizontalParallax = std::asin(kEarthRadiusMetres / metres) * kDeg;
  // Its brightness by the phase angle, Sun-Moon-Earth (Allen's).
  double toSun[3];
  double fromEarth[3];
  eraSxp(-em_, eh_, toSun);
  // Despite its name this vector runs from the Moon to the Sun: the Sun from the Earth minus the
  // Moon from the Earth. Its angle with the direction back to the Earth is the phase angle.
  eraPmp(toSun, pv[0], fromEarth);
  double back[3];
  eraSxp(-1.0, pv[0], back);
  const double phase = eraSepp(fromEarth, back) * kDeg;
  // A phase angle of 0 is full Moon, -12.73; at 90° the terms add 2.34 and 0.26, giving about
  // -10.13.
  place.magnitude = -12.73 + 0.026 * phase + 4e-9 * std::pow(phase, 4);
  return place;
}

EquatorialPlace SkyAt::planet(Planet p) const {
  double earth[3];
  eraSxp(em_, eh_, earth);
  double pv[2][3];
  double geocentric[3] = {};
  double lightDays = 0;
  // The first pass takes no light time; each later one moves the planet back by the time found
  // before. With the limit at 2 the loop runs three times, and pv and geocentric keep the last
  // pass for the steps below.
  for (int k = 0; k <= kLightTimeIterations; ++k) {
    eraPlan94(kMjdZero, tt_ - lightDays, planetNumber(p), pv);
    eraPmp(pv[0], earth, geocentric);
    lightDays = eraPm(geocentric) * kLightDaysPerAu;
  }
  double distance = 0;
  double unit[3];
  eraPn(geocentric, &distance, unit);
  double deflected[3];
  // The order follows the path of the light: bending by the Sun, then aberration by the Earth's
  // motion, then rotation into CIRS.
  eraLdsun(unit, eh_, em_, deflected);
  double apparent[3];
  eraAb(deflected, v_, em_, bm1_, apparent);
  double cirs[3];
  eraRxp(bpn_, apparent, cirs);
  EquatorialPlace place = fromCirs(era_, cirs);
  place.distanceAu = distance;
  place.horizontalParallax = std::asin(kEarthRadiusMetres / (distance * ERFA_DAU)) * kDeg;

  const double r = eraPm(pv[0]);
  // The phase angle, Sun-planet-Earth.
  const double cosPhase = (r * r + distance * distance - em_ * em_) / (2 * r * distance);
  // The cosine comes from the triangle's three sides, and rounding can push it just past 1, where
  // acos would give NaN; hence the clamp.
  const double phase = std::acos(std::fmax(-1.0, std::fmin(1.0, cosPhase))) * kDeg;
  double pole[3];
  eraS2c(kSaturnPoleRa, kSaturnPoleDec, pole);
  // unit points from the Earth to the planet, so the sign is turned to get the Earth's side of the
  // ring plane. Only Saturn's magnitude uses it.
  const double sinRing = -eraPdp(pole, unit);
  place.magnitude = planetMagnitude(p, r, distance, phase, sinRing);
  return place;
}

HorizonPlace horizonPlace(const EquatorialPlace& place, double latitude, double longitude) {
  const double lambda = longitude / kDeg;
  const double phi = latitude / kDeg;
  // The body in the terrestrial frame (polar motion neglected): its
  // longitude is minus its Greenwich hour angle.
  const double gha = place.gha / kDeg;
  const double dec = place.declination / kDeg;
  // Hour angles grow westward and longitudes eastward, hence the minus on the second component.
  double v[3] = {std::cos(dec) * std::cos(gha), -std::cos(dec) * std::sin(gha), std::sin(dec)};
  // With a distance the vector is scaled to metres and moved from the Earth's centre to the
  // observer, which brings in parallax, nearly 1° for the Moon. With zero distance the direction
  // is used as it is.
  if (place.distanceAu > 0) {
    double site[3];
    eraGd2gc(ERFA_WGS84, lambda, phi, kSeaLevelMetres, site);
    const double metres = place.distanceAu * ERFA_DAU;
    for (int i = 0; i < 3; ++i) v[i] = v[i] * metres - site[i];
  }
  const double r = eraPm(v);
  const double sl = std::sin(lambda);
  const double cl = std::cos(lambda);
  const double sp = std::sin(phi);
  const double cp = std::cos(phi);
  // Only the altitude needs the division by the length, since atan2 works on the ratio of east to
  // north. The azimuth counts from north through east.
  const double up = (cp * cl * v[0] + cp * sl * v[1] + sp * v[2]) / r;
  const double east = -sl * v[0] + cl * v[1];
  const double north = -sp * cl * v[0] - sp * sl * v[1] + cp * v[2];
  HorizonPlace h;
  h.altitude = std::asin(up) * kDeg;
  h.azimuth = eraAnp(std::atan2(east, north)) * kDeg;
  // Taken from the geocentric hour angle, so parallax does not enter it.
  h.lha = eraAnp(gha + lambda) * kDeg;
  return h;
}

double siderealHourAngle(const SkyAt& sky, const EquatorialPlace& star) {
  // Both angles contain the same Earth rotation, which cancels, so the star must come from this
  // same sky. The result is wrapped: 10° minus 350° gives 20°.
  return eraAnp((star.gha - sky.ghaAries()) / kDeg) * kDeg;
}

}  // namespace sunrise::stars
