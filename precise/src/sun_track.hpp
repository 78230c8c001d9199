// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Sun's apparent place over one day for an observer, fixed or moving, and
// the root searches on its altitude that the day's events and a voyage's share.

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "precise/moving_observer.hpp"
#include "precise/sun_events.hpp"

namespace sunrise::precise::detail {

inline constexpr double kMjdZero = 2400000.5;  // ERFA's two-part dates: this plus the MJD
// 1960-01-01, where ERFA's TAI-UTC table begins.
inline constexpr double kLeapSecondsStartMjd = 36934.0;
inline constexpr double kMinutesPerDay = 1440.0;
inline constexpr double kDeg = ERFA_DR2D;
inline constexpr double kNoonHours = 12.0;

// The observer sits at sea level; with no refraction model, the weather is unused.
inline constexpr double kSeaLevelMetres = 0.0;
inline constexpr double kNoRefractionHpa = 0.0;
inline constexpr double kTemperatureC = 15.0;
inline constexpr double kRelativeHumidity = 0.0;
inline constexpr double kWavelengthMicron = 0.55;
inline constexpr double kUt1MinusUtcSeconds = 0.0;
inline constexpr double kPolarMotionRad = 0.0;

// WGS84 equatorial radius, for the Sun's diurnal parallax (at most 8.8").
inline constexpr double kEarthRadiusMetres = 6378137.0;

// The Sun's CIRS direction is interpolated over the day through three places:
// its path curves so little that the quadratic stays within 0.2".
inline constexpr double kNodeSpacingDays = 0.6;

// The altitude is sampled this often; a pair of crossings closer than a step is
// found from the refined extreme between them.
// The altitude has two extremes a day, so half an hour between samples leaves
// it monotone between them once the extremes are put in.
inline constexpr double kScanStepDays = 30.0 / kMinutesPerDay;
inline constexpr int kScanSteps = 48;  // a day
// An event's instant to a millisecond; an extreme's to a tenth of a second,
// where the altitude is flat.
inline constexpr double kRootToleranceDays = 1e-3 / 86400;
inline constexpr int kRootIterations = 40;
inline constexpr double kExtremeToleranceDays = 0.1 / 86400;
inline constexpr int kExtremeIterations = 40;
inline constexpr double kRateHalfStepDays = 0.5 / kMinutesPerDay;  // the rate over one minute

struct Sample {
  double mjd = 0;
  double altitude = 0;   // deg
  double hourAngle = 0;  // deg, -180..180; on the scan's samples
};

class SunTrack {
 public:
  // False when ERFA refuses the date.
  bool init(double mjdMid, const Observer& observer) {
    mid_ = mjdMid;
    site_ = {observer.latitude, observer.longitude};
    // eraApco13's steps, so that the Earth's place it takes is the middle
    // node's own: the same bits with one call of eraEpv00 fewer.
    double tai1 = 0;
    double tai2 = 0;
    double tt1 = 0;
    double tt2 = 0;
    double ut11 = 0;
    double ut12 = 0;
    if (eraUtctai(kMjdZero, mjdMid, &tai1, &tai2) < 0) return false;
    eraTaitt(tai1, tai2, &tt1, &tt2);
    if (eraUtcut1(kMjdZero, mjdMid, kUt1MinusUtcSeconds, &ut11, &ut12) < 0) return false;
    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(tt1, tt2, pvh, pvb);
    double npb[3][3];
    eraPnm06a(tt1, tt2, npb);
    double x = 0;
    double y = 0;
    eraBpn2xy(npb, &x, &y);
    const double s = eraS06(tt1, tt2, x, y);
    const double theta = eraEra00(ut11, ut12);
    const double sp = eraSp00(tt1, tt2);
    double refa = 0;
    double refb = 0;
    eraRefco(kNoRefractionHpa, kTemperatureC, kRelativeHumidity, kWavelengthMicron, &refa, &refb);
    eraApco(tt1, tt2, pvb, pvh[0], x, y, s, theta, observer.longitude / kDeg,
            observer.latitude / kDeg, kSeaLevelMetres, kPolarMotionRad, kPolarMotionRad, sp, refa,
            refb, &astrom_);
    sp_ = eraAnpm(astrom_.along - observer.longitude / kDeg);
    for (int k = 0; k < 3; ++k) {
      if (k == 1) {
        apparentDirection(pvh, pvb, node_[k]);
      } else if (!cirsDirection(mjdMid + (k - 1) * kNodeSpacingDays, node_[k])) {
        return false;
      }
    }
    return true;
  }

  // From now on the observer stands wherever the path puts it at each instant
  // (nullptr: back at the place given to init).
  void follow(const ObserverPath* path) { path_ = path; }

  SunPlace at(double mjd) {
    if (path_) moveTo(path_->at(mjd));
    const double x = (mjd - mid_) / kNodeSpacingDays;
    double p[3];
    for (int i = 0; i < 3; ++i) {
      const double a = node_[0][i];
      const double b = node_[1][i];
      const double c = node_[2][i];
      p[i] = b + x * (c - a) / 2 + x * x * (c - 2 * b + a) / 2;
    }
    double ri = 0;
    double di = 0;
    eraC2s(p, &ri, &di);
    eraAper13(kMjdZero, mjd + kUt1MinusUtcSeconds / ERFA_DAYSEC, &astrom_);
    double aob = 0;
    double zob = 0;
    double hob = 0;
    double dob = 0;
    double rob = 0;
    eraAtioq(ri, di, &astrom_, &aob, &zob, &hob, &dob, &rob);
    const double geocentric = ERFA_DPI / 2 - zob;
    const double parallax = std::asin(sinParallax_ * std::cos(geocentric));
    SunPlace s;
    s.altitude = (geocentric - parallax) * kDeg;
    s.azimuth = eraAnp(aob) * kDeg;
    s.hourAngle = eraAnpm(hob) * kDeg;
    s.declination = di * kDeg;
    return s;
  }

 private:
  // The site terms of the observed place, as eraApco13 sets them with no polar
  // motion and no refraction; the Sun's CIRS track does not depend on the site.
  // An unchanged site keeps the very bits that init gave.
  void moveTo(const GeoPosition& site) {
    if (site.latitude == site_.latitude && site.longitude == site_.longitude) return;
    site_ = site;
    astrom_.along = site.longitude / kDeg + sp_;
    astrom_.sphi = std::sin(site.latitude / kDeg);
    astrom_.cphi = std::cos(site.latitude / kDeg);
  }

  // The Sun's apparent geocentric direction (aberration included) in CIRS.
  bool cirsDirection(double mjdUtc, double out[3]) {
    double tai1 = 0;
    double tai2 = 0;
    double tt1 = 0;
    double tt2 = 0;
    if (eraUtctai(kMjdZero, mjdUtc, &tai1, &tai2) < 0) {
      // The first day's earliest node falls in the year before ERFA's
      // calendar, long before leap seconds: there TAI is UTC.
      if (mjdUtc >= kLeapSecondsStartMjd) return false;
      tai1 = kMjdZero;
      tai2 = mjdUtc;
    }
    eraTaitt(tai1, tai2, &tt1, &tt2);
    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(tt1, tt2, pvh, pvb);
    apparentDirection(pvh, pvb, out);
    return true;
  }

  // The same from the Earth's heliocentric and barycentric places.
  void apparentDirection(const double pvh[2][3], const double pvb[2][3], double out[3]) {
    double toSun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    double distance = 0;
    double unit[3];
    eraPn(toSun, &distance, unit);
    double v[3];
    eraSxp(ERFA_AULT / ERFA_DAYSEC, const_cast<double*>(pvb[1]), v);
    const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
    double apparent[3];
    eraAb(unit, v, distance, bm1, apparent);
    eraRxp(astrom_.bpn, apparent, out);
    sinParallax_ = kEarthRadiusMetres / (distance * ERFA_DAU);
  }

  eraASTROM astrom_{};
  const ObserverPath* path_ = nullptr;
  GeoPosition site_;
  double sp_ = 0;  // the TIO locator s', rad
  double mid_ = 0;
  double node_[3][3] = {};
  double sinParallax_ = 0;
};

// The root of f (a function of the instant, zero at the event) between two
// instants where it has opposite signs: regula falsi with the Illinois
// correction, which keeps the root bracketed and converges in a few steps
// where bisection needs two dozen.
template <class F>
double rootBetween(F f, double ta, double fa, double tb, double fb) {
  double t = ta;
  int kept = 0;  // which end stayed last time: -1 a, +1 b
  for (int i = 0; i < kRootIterations; ++i) {
    const double next = (fb - fa) != 0 ? tb - fb * (tb - ta) / (fb - fa) : (ta + tb) / 2;
    const bool settled = std::fabs(next - t) < kRootToleranceDays;
    t = next;
    if (settled) break;
    const double ft = f(t);
    if (ft == 0) break;
    if ((ft < 0) == (fb < 0)) {
      tb = t;
      fb = ft;
      if (kept == -1) fa /= 2;
      kept = -1;
    } else {
      ta = t;
      fa = ft;
      if (kept == 1) fb /= 2;
      kept = 1;
    }
  }
  return t;
}

inline double bisect(SunTrack& track, Sample a, Sample b, double altitude) {
  return rootBetween([&](double t) { return track.at(t).altitude - altitude; }, a.mjd,
                     a.altitude - altitude, b.mjd, b.altitude - altitude);
}

// The upper culmination between two samples whose hour angles pass zero upwards.
inline double transitBetween(SunTrack& track, const Sample& a, const Sample& b) {
  return rootBetween([&](double t) { return track.at(t).hourAngle; }, a.mjd, a.hourAngle, b.mjd,
                     b.hourAngle);
}

// The greatest of sign * altitude in [a, b] (Brent's parabolic steps, golden
// ones where a parabola does not help): the day's highest or lowest place.
inline double goldenMaximum(SunTrack& track, double a, double b, double sign, Sample& best) {
  const double g = (3 - std::sqrt(5.0)) / 2;
  auto f = [&](double t) { return -sign * track.at(t).altitude; };
  double x = a + g * (b - a);
  double w = x;
  double v = x;
  double fx = f(x);
  double fw = fx;
  double fv = fx;
  double d = 0;
  double e = 0;
  for (int i = 0; i < kExtremeIterations; ++i) {
    const double m = (a + b) / 2;
    const double tol = kExtremeToleranceDays;
    if (std::fabs(x - m) <= 2 * tol - (b - a) / 2) break;
    bool golden = true;
    if (std::fabs(e) > tol) {
      const double r = (x - w) * (fx - fv);
      double q = (x - v) * (fx - fw);
      double p = (x - v) * q - (x - w) * r;
      q = 2 * (q - r);
      if (q > 0) p = -p;
      q = std::fabs(q);
      if (std::fabs(p) < std::fabs(q * e / 2) && p > q * (a - x) && p < q * (b - x)) {
        e = d;
        d = p / q;
        golden = false;
        if (x + d - a < 2 * tol || b - (x + d) < 2 * tol) d = x < m ? tol : -tol;
      }
    }
    if (golden) {
      e = (x < m ? b : a) - x;
      d = g * e;
    }
    const double u = std::fabs(d) >= tol ? x + d : x + (d > 0 ? tol : -tol);
    const double fu = f(u);
    if (fu <= fx) {
      (u < x ? b : a) = x;
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      (u < x ? a : b) = u;
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
  best.mjd = x;
  const SunPlace place = track.at(x);
  best.altitude = place.altitude;
  best.hourAngle = place.hourAngle;
  return best.altitude;
}

}  // namespace sunrise::precise::detail
