// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Sun's apparent place over one day for an observer, fixed or moving, and
// the root searches on its altitude that the day's events and a voyage's share.

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/constants.hpp"
#include "hermite.hpp"
#include "precise/crossing.hpp"
#include "precise/moving_observer.hpp"
#include "precise/sun_events.hpp"
#include "time_scale.hpp"

namespace sunrise::precise::detail {

using core::kMinutesPerDay;

// 1960-01-01, where ERFA's TAI-UTC table begins.
inline constexpr double kLeapSecondsStartMjd = 36934.0;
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

// The Sun's CIRS direction is interpolated over the day from two places with
// their rates, 0.6 days either side of the middle: Hermite's cubic stays
// within a few thousandths of an arc second.
inline constexpr double kNodeSpacingDays = 0.6;
// Turns of the Earth rotation angle a day of UT1 (IAU 2000).
inline constexpr double kEraTurnsPerDay = 1.00273781191135448;
// The Gaussian gravitational constant squared, au^3 / day^2: the Sun's pull.
inline constexpr double kGaussK2 = 0.01720209895 * 0.01720209895;

// The altitude is sampled this often; a pair of crossings closer than a step is
// found from the refined extreme between them.
// The altitude has two extremes a day, so half an hour between samples leaves
// it monotone between them once the extremes are put in.
inline constexpr double kScanStepDays = 30.0 / kMinutesPerDay;
inline constexpr double kWholeSteps = 1e-9;
// An event's instant to a millisecond; an extreme's to a tenth of a second,
// where the altitude is flat.
inline constexpr double kRootToleranceDays = 1e-3 / 86400;
inline constexpr int kRootIterations = 40;
inline constexpr double kExtremeToleranceDays = 0.1 / 86400;
inline constexpr int kExtremeIterations = 40;

struct Sample {
  double mjd = 0;
  double altitude = 0;   // deg
  double hourAngle = 0;  // deg, -180..180; on the scan's samples
};

class SunTrack {
 public:
  // False when ERFA refuses the date.
  bool init(double mjdMid, const GeoPosition& place) {
    mid_ = mjdMid;
    double tt1 = 0;
    double tt2 = 0;
    double ut11 = 0;
    double ut12 = 0;
    if (!ttOfUtc(mjdMid, tt1, tt2)) return false;
    if (eraUtcut1(kMjdZero, mjdMid, kUt1MinusUtcSeconds, &ut11, &ut12) < 0) return false;
    // The celestial intermediate frame of the day's middle, as eraApco13 makes it.
    double npb[3][3];
    eraPnm06a(tt1, tt2, npb);
    double x = 0;
    double y = 0;
    eraBpn2xy(npb, &x, &y);
    eraC2ixys(x, y, eraS06(tt1, tt2, x, y), bpn_);
    sp_ = eraSp00(tt1, tt2);
    eraMid_ = eraEra00(ut11, ut12);
    site_ = {std::nan(""), std::nan("")};
    moveTo(place);
    for (int k = 0; k < 2; ++k) {
      if (!node(mjdMid + (2 * k - 1) * kNodeSpacingDays, node_[k], rate_[k])) return false;
    }
    return true;
  }

  // From now on the observer stands wherever the path puts it at each instant
  // (nullptr: back at the place given to init).
  void follow(const ObserverPath* path) { path_ = path; }

  SunPlace at(double mjd) {
    if (path_) moveTo(path_->at(mjd));
    // Hermite's cubic through the two nodes' directions and rates.
    const double h = 2 * kNodeSpacingDays;
    const double u = (mjd - mid_ + kNodeSpacingDays) / h;
    double p[3];
    hermite(node_[0], rate_[0], node_[1], rate_[1], h, u, p);
    // To the local hour angle and declination (the Earth rotation angle runs
    // evenly in UT1), then to the horizon: eraAtioq's steps with no polar
    // motion, no diurnal aberration (it is in the Sun's direction) and no
    // refraction.
    const double eral = eraMid_ + kEraTurnsPerDay * ERFA_D2PI * (mjd - mid_) + along_;
    const double ce = std::cos(eral);
    const double se = std::sin(eral);
    const double xh = p[0] * ce + p[1] * se;  // cos(HA) cos(dec)
    const double yh = p[1] * ce - p[0] * se;  // -sin(HA) cos(dec)
    const double zh = p[2];                   // sin(dec)
    const double xa = sphi_ * xh - cphi_ * zh;
    const double za = cphi_ * xh + sphi_ * zh;
    const double zenith = std::atan2(std::hypot(xa, yh), za);
    const double geocentric = ERFA_DPI / 2 - zenith;
    const double parallax = std::asin(sinParallax_ * std::cos(geocentric));
    SunPlace s;
    s.altitude = (geocentric - parallax) * kDeg;
    s.azimuth = eraAnp(std::atan2(yh, -xa)) * kDeg;
    s.hourAngle = std::atan2(-yh, xh) * kDeg;
    s.declination = std::atan2(zh, std::hypot(xh, yh)) * kDeg;
    return s;
  }

 private:
  // The site's terms; the Sun's CIRS track does not depend on the site.
  void moveTo(const GeoPosition& site) {
    if (site.latitude == site_.latitude && site.longitude == site_.longitude) return;
    site_ = site;
    along_ = site.longitude / kDeg + sp_;
    sphi_ = std::sin(site.latitude / kDeg);
    cphi_ = std::cos(site.latitude / kDeg);
  }

  // The Sun's apparent geocentric direction (aberration included) in CIRS at
  // an instant, and its rate of change, per day.
  bool node(double mjdUtc, double out[3], double rate[3]) {
    double tt1 = 0;
    double tt2 = 0;
    if (!ttOfUtc(mjdUtc, tt1, tt2)) {
      // The first day's earliest node falls in the year before ERFA's
      // calendar, long before leap seconds: there TAI is UTC.
      if (mjdUtc >= kLeapSecondsStartMjd) return false;
      eraTaitt(kMjdZero, mjdUtc, &tt1, &tt2);
    }
    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(tt1, tt2, pvh, pvb);
    double toSun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    double distance = 0;
    double unit[3];
    eraPn(toSun, &distance, unit);
    double v[3];
    eraSxp(ERFA_AULT / ERFA_DAYSEC, pvb[1], v);
    const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
    double apparent[3];
    eraAb(unit, v, distance, bm1, apparent);
    eraRxp(bpn_, apparent, out);
    sinParallax_ = kEarthRadiusMetres / (distance * ERFA_DAU);

    // d(unit)/dt from the Earth's velocity; d(v)/dt from the Sun's pull on the
    // Earth; the aberration's rate to first order in v.
    double du[3];
    double dv[3];
    const double uw = -eraPdp(unit, pvh[1]);
    const double r3 = distance * distance * distance;
    for (int i = 0; i < 3; ++i) {
      du[i] = (-pvh[1][i] - unit[i] * uw) / distance;
      dv[i] = kGaussK2 * toSun[i] / r3 * (ERFA_AULT / ERFA_DAYSEC);
    }
    const double uv = eraPdp(unit, v);
    const double duv = eraPdp(du, v) + eraPdp(unit, dv);
    double dab[3];
    for (int i = 0; i < 3; ++i) dab[i] = du[i] + dv[i] - du[i] * uv - unit[i] * duv;
    eraRxp(bpn_, dab, rate);
    return true;
  }

  const ObserverPath* path_ = nullptr;
  GeoPosition site_;
  double bpn_[3][3] = {};
  double sp_ = 0;      // the TIO locator s', rad
  double eraMid_ = 0;  // the Earth rotation angle at mid_, rad
  double along_ = 0;   // longitude + s', rad
  double sphi_ = 0;
  double cphi_ = 0;
  double mid_ = 0;
  double node_[2][3] = {};
  double rate_[2][3] = {};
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

inline double crossingBetween(SunTrack& track, Sample a, Sample b, double altitude) {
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
inline double extremeBetween(SunTrack& track, double a, double b, double sign, Sample& best) {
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

// The altitude on the scan's grid from one step before start to one after end
// (so that every extreme within is interior), with each sampled extreme
// refined and put in: in time order, monotone between neighbours.
inline std::vector<Sample> scanSamples(SunTrack& track, double start, double end) {
  // A whole number of steps stays that number whatever the division's last bit.
  const int steps = static_cast<int>(std::ceil((end - start) / kScanStepDays - kWholeSteps));
  std::vector<Sample> grid;
  grid.reserve(steps + 3);
  for (int i = -1; i <= steps + 1; ++i) {
    const double t = start + i * kScanStepDays;
    const SunPlace place = track.at(t);
    grid.push_back({t, place.altitude, place.hourAngle});
  }
  std::vector<Sample> samples;
  samples.reserve(grid.size() + 4);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (i > 0 && i + 1 < grid.size()) {
      for (double sign : {1.0, -1.0}) {
        const double h = sign * grid[i].altitude;
        if (h >= sign * grid[i - 1].altitude && h > sign * grid[i + 1].altitude) {
          Sample extreme;
          extremeBetween(track, grid[i - 1].mjd, grid[i + 1].mjd, sign, extreme);
          samples.push_back(extreme);
        }
      }
    }
    samples.push_back(grid[i]);
  }
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.mjd < b.mjd; });
  return samples;
}

}  // namespace sunrise::precise::detail
