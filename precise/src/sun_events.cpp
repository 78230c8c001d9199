// SPDX-License-Identifier: GPL-3.0-or-later
#include "precise/sun_events.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/constants.hpp"
#include "core/horizon_dip.hpp"

namespace sunrise::precise {
namespace {

using core::kHoursPerDay;
using core::kQuarterTurnDeg;

constexpr double kMjdZero = 2400000.5;  // ERFA's two-part dates: this plus the MJD
constexpr double kMinutesPerDay = 1440.0;
constexpr double kDeg = ERFA_DR2D;
constexpr double kNoonHours = 12.0;

// The observer sits at sea level; with no refraction model, the weather is unused.
constexpr double kSeaLevelMetres = 0.0;
constexpr double kNoRefractionHpa = 0.0;
constexpr double kTemperatureC = 15.0;
constexpr double kRelativeHumidity = 0.0;
constexpr double kWavelengthMicron = 0.55;
constexpr double kUt1MinusUtcSeconds = 0.0;
constexpr double kPolarMotionRad = 0.0;

// WGS84 equatorial radius, for the Sun's diurnal parallax (at most 8.8").
constexpr double kEarthRadiusMetres = 6378137.0;

// The Sun's CIRS direction is interpolated over the day through three places:
// its path curves so little that the quadratic stays within 0.2".
constexpr double kNodeSpacingDays = 0.6;

// The altitude is sampled this often; a pair of crossings closer than a step is
// found from the refined extreme between them.
constexpr double kScanStepDays = 10.0 / kMinutesPerDay;
constexpr int kScanSteps = 144;  // a day
constexpr int kGoldenIterations = 32;
constexpr int kBisections = 26;                             // 10 min / 2^26: far below a second
constexpr double kRateHalfStepDays = 0.5 / kMinutesPerDay;  // the rate over one minute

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
    double eo = 0;
    if (eraApco13(kMjdZero, mjdMid, kUt1MinusUtcSeconds, observer.longitude / kDeg,
                  observer.latitude / kDeg, kSeaLevelMetres, kPolarMotionRad, kPolarMotionRad,
                  kNoRefractionHpa, kTemperatureC, kRelativeHumidity, kWavelengthMicron, &astrom_,
                  &eo) < 0) {
      return false;
    }
    for (int k = 0; k < 3; ++k) {
      if (!cirsDirection(mjdMid + (k - 1) * kNodeSpacingDays, node_[k])) return false;
    }
    return true;
  }

  SunPlace at(double mjd) {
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
  // The Sun's apparent geocentric direction (aberration included) in CIRS.
  bool cirsDirection(double mjdUtc, double out[3]) {
    double tai1 = 0;
    double tai2 = 0;
    double tt1 = 0;
    double tt2 = 0;
    if (eraUtctai(kMjdZero, mjdUtc, &tai1, &tai2) < 0) return false;
    eraTaitt(tai1, tai2, &tt1, &tt2);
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
    eraRxp(astrom_.bpn, apparent, out);
    sinParallax_ = kEarthRadiusMetres / (distance * ERFA_DAU);
    return true;
  }

  eraASTROM astrom_{};
  double mid_ = 0;
  double node_[3][3] = {};
  double sinParallax_ = 0;
};

double goldenMaximum(SunTrack& track, double a, double b, double sign, Sample& best) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  double c = b - g * (b - a);
  double d = a + g * (b - a);
  double fc = sign * track.at(c).altitude;
  double fd = sign * track.at(d).altitude;
  for (int i = 0; i < kGoldenIterations; ++i) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = sign * track.at(c).altitude;
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = sign * track.at(d).altitude;
    }
  }
  best.mjd = (a + b) / 2;
  const SunPlace place = track.at(best.mjd);
  best.altitude = place.altitude;
  best.hourAngle = place.hourAngle;
  return best.altitude;
}

double bisect(SunTrack& track, Sample a, Sample b, double altitude) {
  const bool aBelow = a.altitude < altitude;
  for (int i = 0; i < kBisections; ++i) {
    const double m = (a.mjd + b.mjd) / 2;
    const double h = track.at(m).altitude;
    if ((h < altitude) == aBelow) {
      a = {m, h};
    } else {
      b = {m, h};
    }
  }
  return (a.mjd + b.mjd) / 2;
}

struct DayScan {
  double start = 0;  // MJD, UTC, of 00:00 clock time
  double end = 0;
  std::vector<Sample> samples;  // the grid and its refined extremes, in time order
  double highest = 0;
  double lowest = 0;
};

DayScan scanDay(SunTrack& track, double start) {
  DayScan scan;
  scan.start = start;
  scan.end = start + 1.0;
  std::vector<Sample> grid;
  // One step beyond each end, so that every extreme within the day is interior.
  for (int i = -1; i <= kScanSteps + 1; ++i) {
    const double t = start + i * kScanStepDays;
    const SunPlace place = track.at(t);
    grid.push_back({t, place.altitude, place.hourAngle});
  }
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (i > 0 && i + 1 < grid.size()) {
      for (double sign : {1.0, -1.0}) {
        const double h = sign * grid[i].altitude;
        if (h >= sign * grid[i - 1].altitude && h > sign * grid[i + 1].altitude) {
          Sample extreme;
          goldenMaximum(track, grid[i - 1].mjd, grid[i + 1].mjd, sign, extreme);
          scan.samples.push_back(extreme);
        }
      }
    }
    scan.samples.push_back(grid[i]);
  }
  std::sort(scan.samples.begin(), scan.samples.end(),
            [](const Sample& a, const Sample& b) { return a.mjd < b.mjd; });
  scan.highest = -kQuarterTurnDeg;
  scan.lowest = kQuarterTurnDeg;
  for (const Sample& s : scan.samples) {
    if (s.mjd < scan.start || s.mjd > scan.end) continue;
    scan.highest = std::max(scan.highest, s.altitude);
    scan.lowest = std::min(scan.lowest, s.altitude);
  }
  return scan;
}

bool isToday(const DayScan& scan, double mjd) {
  return mjd >= scan.start && mjd < scan.end;
}

Event findEvent(SunTrack& track, const DayScan& scan, double altitude, bool rising) {
  Event e;
  bool crossesToday = false;
  for (std::size_t i = 0; i + 1 < scan.samples.size(); ++i) {
    const Sample& a = scan.samples[i];
    const Sample& b = scan.samples[i + 1];
    if ((a.altitude < altitude) == (b.altitude < altitude)) continue;
    if (b.mjd < scan.start || a.mjd >= scan.end) continue;
    const bool inside = a.mjd >= scan.start && b.mjd < scan.end;
    if ((b.altitude > a.altitude) != rising) {
      crossesToday = crossesToday || inside || isToday(scan, bisect(track, a, b, altitude));
      continue;
    }
    const double t = bisect(track, a, b, altitude);
    if (!isToday(scan, t)) continue;
    e.outcome = Outcome::Occurs;
    e.clockHours = (t - scan.start) * kHoursPerDay;
    const double rise =
        track.at(t + kRateHalfStepDays).altitude - track.at(t - kRateHalfStepDays).altitude;
    e.altitudeRate = std::fabs(rise) / (2 * kRateHalfStepDays * kMinutesPerDay);
    return e;
  }
  if (crossesToday) {
    e.outcome = Outcome::OtherDate;
  } else {
    e.outcome = scan.lowest > altitude ? Outcome::SunAbove : Outcome::SunBelow;
  }
  return e;
}

Event findTransit(SunTrack& track, const DayScan& scan) {
  Event e;
  e.outcome = Outcome::OtherDate;
  for (std::size_t k = 0; k + 1 < scan.samples.size(); ++k) {
    double a = scan.samples[k].mjd;
    double b = scan.samples[k + 1].mjd;
    const double ha = scan.samples[k].hourAngle;
    const double hb = scan.samples[k + 1].hourAngle;
    if (!(ha < 0 && hb >= 0 && hb - ha < kQuarterTurnDeg)) continue;
    for (int i = 0; i < kBisections; ++i) {
      const double m = (a + b) / 2;
      const double hm = track.at(m).hourAngle;
      if (hm < 0) {
        a = m;
      } else {
        b = m;
      }
    }
    const double tt = (a + b) / 2;
    if (tt < scan.start || tt >= scan.end) continue;
    e.outcome = Outcome::Occurs;
    e.clockHours = (tt - scan.start) * kHoursPerDay;
    return e;
  }
  return e;
}

}  // namespace

namespace {
std::optional<double> minutesBetween(const Event& from, const Event& to) {
  if (!from.occurs() || !to.occurs()) return std::nullopt;
  double hours = to.clockHours - from.clockHours;
  if (hours < 0) hours += kHoursPerDay;
  return hours * kMinutesPerDay / kHoursPerDay;
}
}  // namespace

std::optional<double> SunDay::dayLengthMinutes() const {
  return minutesBetween(sunrise, sunset);
}

std::optional<double> SunDay::twilightMinutes(Twilight t) const {
  const int i = static_cast<int>(t);
  return minutesBetween(i == 0 ? sunset : twilights[i - 1].dusk, twilights[i].dusk);
}

DayState SunDay::state() const {
  if (sunrise.outcome == Outcome::SunAbove) return DayState::PolarDay;
  if (sunrise.outcome == Outcome::SunBelow) return DayState::PolarNight;
  return DayState::Normal;
}

TwilightState SunDay::twilightState(Twilight t) const {
  const Outcome o = twilight(t).dusk.outcome;
  if (o == Outcome::SunAbove) return TwilightState::AllNight;
  if (o == Outcome::SunBelow) return TwilightState::None;
  return TwilightState::Normal;
}

namespace {
bool dayStart(const CivilDate& date, const Observer& observer, double& mjd) {
  double djm0 = 0;
  double djm = 0;
  if (eraCal2jd(date.year, date.month, date.day, &djm0, &djm) != 0) return false;
  mjd = djm - observer.zoneHours / kHoursPerDay;
  return true;
}
}  // namespace

std::optional<SunDay> computeSunDay(const CivilDate& date, const Observer& observer) {
  double start = 0;
  if (!dayStart(date, observer, start)) return std::nullopt;
  SunTrack track;
  if (!track.init(start + 0.5, observer)) return std::nullopt;
  const DayScan scan = scanDay(track, start);

  SunDay day;
  day.highestAltitude = scan.highest;
  day.lowestAltitude = scan.lowest;
  day.horizonAltitude = kSunriseAltitude - core::horizonDip(observer.heightOfEyeMetres);
  day.sunrise = findEvent(track, scan, day.horizonAltitude, true);
  day.sunset = findEvent(track, scan, day.horizonAltitude, false);
  day.twilightAltitudes = kTwilightAltitude;
  day.twilightAltitudes[static_cast<int>(Twilight::Civil)] = observer.civilTwilightAltitude;
  for (int i = 0; i < kTwilightCount; ++i) {
    day.twilights[i].dawn = findEvent(track, scan, day.twilightAltitudes[i], true);
    day.twilights[i].dusk = findEvent(track, scan, day.twilightAltitudes[i], false);
  }
  day.transit = findTransit(track, scan);
  const double midday = day.transit.occurs() ? day.transit.clockHours : kNoonHours;
  day.middayDeclination = track.at(start + midday / kHoursPerDay).declination;
  if (day.sunrise.occurs()) {
    const SunPlace s = track.at(start + day.sunrise.clockHours / kHoursPerDay);
    day.sunriseDeclination = s.declination;
    day.sunriseAzimuth = s.azimuth;
  }
  return day;
}

std::optional<SunPlace> sunPlaceAt(const CivilDate& date, double clockHours,
                                   const Observer& observer) {
  double start = 0;
  if (!dayStart(date, observer, start)) return std::nullopt;
  SunTrack track;
  if (!track.init(start + 0.5, observer)) return std::nullopt;
  return track.at(start + clockHours / kHoursPerDay);
}

}  // namespace sunrise::precise
