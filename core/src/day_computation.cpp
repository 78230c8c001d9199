// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/day_computation.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/azimuth_search.hpp"
#include "core/calendar.hpp"
#include "core/checked.hpp"
#include "core/constants.hpp"
#include "core/solar_position.hpp"
#include "rounding_clones.hpp"

namespace sunrise::core {
namespace {

constexpr double kNoonHour = 12.0;
// 2^53: below it a double holds every whole number.
constexpr double kWholeNumbersExactBelow = 9007199254740992.0;
constexpr int kDeclinationDecimals = 15;  // the terms of the unrounded declination at sunrise
constexpr int kShownDecimals = 2;

// Position of the Sun at an approximate time and the cosine of its hour angle
// for one depression; the declination's sine and cosine serve the twilights too.
struct SunAt {
  double rightAscension = 0;  // hours
  double sinDeclination = 0;
  double cosDeclination = 0;
  Checked cosHourAngle = Checked::undefined();
};

// The latitude's sine and cosine, worked out once for the five hour angles of a day.
struct LatitudeTrig {
  explicit LatitudeTrig(double latitude) : sin(sinDeg(latitude)), cos(cosDeg(latitude)) {}
  Checked sin;
  Checked cos;
};

Checked hourAngleCos(double depressionSin, const LatitudeTrig& latitude, double sinDec,
                     double cosDec) {
  return (-Checked(depressionSin) - latitude.sin * sinDec) / (latitude.cos * cosDec);
}

SunAt sunAt(double t, double depressionSin, const LatitudeTrig& latitude, bool isSunrise) {
  using namespace almanac;
  double m = 0;
  double l = 0;
  double ra = 0;
  SunAt sun;
  assign(m, kAnomalyRate * t - kAnomalyOffset);
  assign(l, kCentreTerm1 * sinDeg(m) + m + kCentreTerm2 * sinDeg(2 * m) + kPerigeeLongitude);
  if (l >= kFullTurnDeg) l -= kFullTurnDeg;
  if (l < 0) l += kFullTurnDeg;
  assign(ra, radToDeg(checkedAtan(kCosObliquity * tanDeg(l))));
  if (ra >= kFullTurnDeg) ra -= kFullTurnDeg;
  if (ra < 0) ra += kFullTurnDeg;
  assign(ra, checkedTrunc(l / kQuarterTurnDeg) * kQuarterTurnDeg -
                 checkedTrunc(ra / kQuarterTurnDeg) * kQuarterTurnDeg + ra);
  assign(ra, ra / kDegreesPerHour);
  if (isSunrise && ra < 0) ra += kHoursPerDay;
  sun.rightAscension = ra;
  assign(sun.sinDeclination, kSinObliquity * sinDeg(l));
  Checked tanArg = sun.sinDeclination / checkedSqrt(1.0 - sun.sinDeclination * sun.sinDeclination);
  Checked angle = checkedAtan(tanArg);
  if (angle.defined()) sun.cosDeclination = std::cos(angle.value());
  sun.cosHourAngle = hourAngleCos(depressionSin, latitude, sun.sinDeclination, sun.cosDeclination);
  return sun;
}

// Rounded minutes from sunset to the end of a twilight.
Checked minutesAfterSunset(double hourAngle, double setHourAngle) {
  Checked d = (Checked(hourAngle) - setHourAngle) / kDegreesPerHour;
  d = d * kMinutesPerHour;
  return checkedNearest(d);
}

// The sine of the rise or set depression with the horizon lowered by the dip; at
// no dip the constant itself, so that the results stay bit for bit.
double withDip(double depressionSin, double dip) {
  if (dip == 0) return depressionSin;
  return std::sin(std::asin(depressionSin) + dip * kRadiansPerDegree);
}

std::optional<double> civilDepression(std::int16_t correction) {
  if (correction == kCivilAltitude7DegBelow) return kSinDepression7Deg;
  if (correction == kCivilAltitude6DegBelow) return kSinDepression6Deg;
  return std::nullopt;
}

// On a day the Sun rises, the evening's declination can put the sunset cosine
// out of range: below -1 the Sun stays up until the lower culmination, above 1
// it is no longer up after the upper one. It then sets as it grazes the horizon
// at that culmination. None when the cosine has its angle.
std::optional<double> grazingSetHourAngle(double riseCos, double setCos) {
  if (!(riseCos > -1 && riseCos < 1)) return std::nullopt;
  if (setCos <= -1) return kHalfTurnDeg;
  if (setCos >= 1) return 0.0;
  return std::nullopt;
}

// grazingSet: the sunset hour angle of a grazing day. Its sunset's half-arc
// is cut at the culmination it grazes; the sunrise's places the culmination.
void clockTimes(SolarDayResult& r, const ObserverPosition& p, std::optional<double> grazingSet) {
  const double hr = r.riseHourAngle / kDegreesPerHour;
  const double hs = r.setHourAngle / kDegreesPerHour;
  const double halfArc = grazingSet ? (kFullTurnDeg - r.riseHourAngle) / kDegreesPerHour : hs;

  // The clock's minutes are those of UT moved by the offset's part of an hour
  // (none for a whole zone, which leaves the values as they were, bit for bit).
  const double offsetPart = p.zoneTotal - std::trunc(p.zoneTotal);
  double u = r.riseUniversalTime;
  if (offsetPart != 0) u = std::fmod(u + offsetPart + kHoursPerDay, kHoursPerDay);
  assign(r.riseMinute, checkedNearest((Checked(u) - std::trunc(u)) * kMinutesPerHour));
  if (r.riseMinute == kMinutesPerHour) r.riseMinute = 0;

  u = r.setUniversalTime + offsetPart;
  Checked m = checkedNearest((Checked(u) - std::trunc(u)) * kMinutesPerHour + kMinutesPerHour);
  if (m.defined()) {
    double minute = m.value();
    while (minute >= kMinutesPerHour) minute -= kMinutesPerHour;
    r.setMinute = minute;
  }

  double v = 0;
  assign(v, (kNoonHour + (Checked(hr) - p.longitudeHours)) + p.zoneTotal);
  assign(v, v - r.riseMinute / kMinutesPerHour);
  if (v >= kHoursPerDay) v -= kHoursPerDay;
  assign(r.riseHour, checkedNearest(v));

  v = 0;
  assign(v, (kNoonHour + (Checked(hs) - p.longitudeHours)) + p.zoneTotal);
  assign(v, v - r.setMinute / kMinutesPerHour);
  if (v >= kHoursPerDay) v -= kHoursPerDay;
  assign(r.setHour, checkedNearest(v));

  assign(r.dayLengthHours, Checked(r.setHour) - r.riseHour);
  if (r.riseMinute > r.setMinute) {
    assign(r.dayLengthMinutes, (kMinutesPerHour + r.setMinute) - r.riseMinute);
    --r.dayLengthHours;
  } else {
    assign(r.dayLengthMinutes, Checked(r.setMinute) - r.riseMinute);
  }
  // A sunset after local midnight would otherwise give a negative length; with
  // a sunrise just after midnight whose hour reads 24 until the final
  // correction, by more than a day.
  while (r.dayLengthHours < 0) r.dayLengthHours += static_cast<std::int16_t>(kHoursPerDay);
  // Up from a sunrise at the lower culmination's minute until the next one:
  // a whole day, not none.
  if (grazingSet == kHalfTurnDeg && r.dayLengthHours == 0 && r.dayLengthMinutes == 0) {
    r.dayLengthHours = static_cast<std::int16_t>(kHoursPerDay);
  }

  const double whole = std::trunc(halfArc);
  const double part = (halfArc - whole) * kMinutesPerHour;
  r.culminationHour = whole + r.riseHour;
  if (r.culminationHour >= kHoursPerDay) r.culminationHour -= kHoursPerDay;
  r.culminationMinute = std::nearbyint(part + r.riseMinute);
  if (r.culminationMinute >= kMinutesPerHour) {
    r.culminationMinute -= kMinutesPerHour;
    r.culminationHour += 1;
  }

  r.sunriseTime = r.riseMinute / kMinutesPerHour + r.riseHour;
  r.sunsetTime = r.setMinute / kMinutesPerHour + r.setHour;
}

// The short formula cos A = sin δ / cos φ takes the rising Sun on the horizon
// itself. Near the pole, on a day the Sun rises, that cosine can leave the
// range although the Sun does rise, at its altitude of sunrise below the
// horizon; the full formula with that altitude has the angle, brought into
// the range where the declination at sunrise barely misses it.
double grazingAzimuthCos(double declination, const LatitudeTrig& latitude, double dip) {
  const double depressionSin = withDip(kSinDepression50_3Arcmin, dip);
  const double altitudeCos = std::sqrt(1 - depressionSin * depressionSin);
  const double cosine = (sinDeg(declination).value() + latitude.sin.value() * depressionSin) /
                        (latitude.cos.value() * altitudeCos);
  return std::clamp(cosine, -1.0, 1.0);
}

void sunriseDeclinationAndAzimuth(SolarDayResult& r, const ObserverPosition& p,
                                  const LatitudeTrig& latitude, const SolveOptions& options,
                                  AzimuthSearch search) {
  const double h = r.riseMinute / kMinutesPerHour + r.riseHour;
  if (!options.roundDeclinations) {
    Checked a = roundDecimals(r.declinationA, kDeclinationDecimals);
    Checked i = roundDecimals(h * r.declinationRate, kDeclinationDecimals);
    assign(r.sunriseDeclination, roundDecimals(a + i, kShownDecimals));
  } else {
    assign(r.sunriseDeclination,
           roundDecimals(Checked(h) * r.declinationRate + r.declinationA, kShownDecimals));
  }

  const double dec = r.sunriseDeclination;
  const double lat = p.observer.latitude;
  const double colatitude = kQuarterTurnDeg - std::fabs(lat);
  switch (hemispheres(dec, lat)) {
    case Hemispheres::Same:
      r.regimeAltitude = std::fabs(dec) - colatitude;
      break;
    case Hemispheres::Opposite:
      r.regimeAltitude = colatitude - std::fabs(dec);
      break;
    case Hemispheres::None:
      break;
  }

  Checked c = sinDeg(dec) * (1.0 / latitude.cos);
  if (c.defined()) {
    double cosine = c.value();
    if (!(cosine >= -1 && cosine <= 1) && sunOccurrence(r.riseCos) == Occurrence::Occurs) {
      cosine = grazingAzimuthCos(dec, latitude, p.observer.eye.dip());
    }
    assign(r.sunriseAzimuth, checkedAbs(roundDecimals(search(cosine), kShownDecimals)));
  }
}

// clockTime, inlined into the six twilight times of a day.
[[gnu::always_inline]] inline ClockTime clockTimeOf(double x) {
  ClockTime t;
  if (!std::isfinite(x)) return t;
  // From 2^53 on the short reduction below leaves a remainder that adding or
  // taking 24 no longer moves; fmod is exact at any size.
  if (std::fabs(x) >= kWholeNumbersExactBelow) x = std::fmod(x, kHoursPerDay);
  if (std::fabs(x) > 2 * kHoursPerDay) x -= kHoursPerDay * std::floor(x / kHoursPerDay);
  while (x >= kHoursPerDay) x -= kHoursPerDay;
  while (x < 0) x += kHoursPerDay;
  // x is now in [0, 24] or is -0: its floor is its truncation, with its sign.
  t.hour = std::copysign(static_cast<double>(static_cast<int>(x)), x);
  t.minute = std::nearbyint((x - t.hour) * kMinutesPerHour);
  if (t.minute >= kMinutesPerHour) {
    t.minute -= kMinutesPerHour;
    t.hour += 1;
  }
  if (t.hour >= kHoursPerDay) t.hour -= kHoursPerDay;
  return t;
}

void setClock(double hours, double& hour, double& minute) {
  if (!std::isfinite(hours)) return;
  const ClockTime t = clockTimeOf(hours);
  hour = t.hour;
  minute = t.minute;
}

void twilightClockTimes(SolarDayResult& r) {
  const double civil = r.civilDurationMinutes / kMinutesPerHour;
  setClock(r.sunriseTime - civil, r.civilDawnHour, r.civilDawnMinute);
  setClock(r.sunsetTime + civil, r.civilDuskHour, r.civilDuskMinute);
  setClock(r.sunriseTime - r.nauticalAfterSunsetHours, r.nauticalDawnHour, r.nauticalDawnMinute);
  setClock(r.sunsetTime + r.nauticalAfterSunsetHours, r.nauticalDuskHour, r.nauticalDuskMinute);
  setClock(r.sunriseTime - r.astroAfterSunsetHours, r.astroDawnHour, r.astroDawnMinute);
  setClock(r.sunsetTime + r.astroAfterSunsetHours, r.astroDuskHour, r.astroDuskMinute);
}

void finalHourCorrection(SolarDayResult& r) {
  if (r.setHour >= kHoursPerDay) r.setHour -= kHoursPerDay;
  if (r.riseHour < 0) r.riseHour += kHoursPerDay;
  if (r.riseHour >= kHoursPerDay) r.riseHour -= kHoursPerDay;
}

}  // namespace

ClockTime clockTime(double x) {
  return clockTimeOf(x);
}

Hemispheres hemispheres(double declination, double latitude) {
  auto hasSign = [](double x) { return x > 0 || x < 0; };
  if (!hasSign(declination) || !hasSign(latitude)) return Hemispheres::None;
  return (declination > 0) == (latitude > 0) ? Hemispheres::Same : Hemispheres::Opposite;
}

DayKind dayKind(double riseCos) {
  if (riseCos > 1) return DayKind::PolarNight;
  if (riseCos < -1) return DayKind::PolarDay;
  return DayKind::Normal;
}

SUNRISE_ROUNDING_CLONES
DayKind solveDay(SolarDayResult& r, const ObserverPosition& p, const SolveOptions& options,
                 AzimuthSearch search) {
  using namespace almanac;
  const double tRise = r.dayOfYear + (kRiseLocalMeanHour - p.longitudeHours) / kHoursPerDay;
  const double tSet = r.dayOfYear + (kSetLocalMeanHour - p.longitudeHours) / kHoursPerDay;

  const LatitudeTrig latitude(p.observer.latitude);
  const SunAt rise =
      sunAt(tRise, withDip(kSinDepression50_3Arcmin, p.observer.eye.dip()), latitude, true);
  assign(r.riseCos, rise.cosHourAngle);
  const DayKind kind = dayKind(r.riseCos);
  if (options.stopAtPolarDate && kind != DayKind::Normal) return kind;

  const SunAt set =
      sunAt(tSet, withDip(options.sinSetDepression, p.observer.eye.dip()), latitude, false);
  assign(r.setCos, set.cosHourAngle);

  auto twilightCos = [&](double depressionSin) {
    return hourAngleCos(depressionSin, latitude, set.sinDeclination, set.cosDeclination);
  };
  if (const std::optional<double> civil = civilDepression(p.twilightCorrection)) {
    assign(r.civilCos, twilightCos(*civil));
  }
  assign(r.nauticalCos, twilightCos(kSinDepression12Deg));
  assign(r.astroCos, twilightCos(kSinDepression18Deg));

  assign(r.riseHourAngle, kFullTurnDeg - arccosDeg(r.riseCos));
  {
    const double hr = r.riseHourAngle / kDegreesPerHour;
    const double t = hr + rise.rightAscension - kSiderealRate * tRise - kSiderealOffset;
    double ut = t - p.longitudeHours;
    if (ut >= kHoursPerDay) ut -= kHoursPerDay;
    if (ut < 0) ut += kHoursPerDay;
    r.riseUniversalTime = ut;
  }

  const std::optional<double> grazing = grazingSetHourAngle(r.riseCos, r.setCos);
  if (grazing) {
    r.setHourAngle = *grazing;
  } else {
    assign(r.setHourAngle, arccosDeg(r.setCos));
  }
  {
    const double hs = r.setHourAngle / kDegreesPerHour;
    const double t = hs + set.rightAscension - kSiderealRate * tSet - kSiderealOffset;
    r.setUniversalTime = t - p.longitudeHours;
  }

  assign(r.civilHourAngle, arccosDeg(r.civilCos));
  assign(r.nauticalHourAngle, arccosDeg(r.nauticalCos));
  assign(r.astroHourAngle, arccosDeg(r.astroCos));

  assign(r.civilDurationMinutes, minutesAfterSunset(r.civilHourAngle, r.setHourAngle));
  double n = 0;
  double a = 0;
  assign(n, minutesAfterSunset(r.nauticalHourAngle, r.setHourAngle));
  assign(a, minutesAfterSunset(r.astroHourAngle, r.setHourAngle));
  r.civilSpanMinutes = r.civilDurationMinutes < 0 ? 0 : r.civilDurationMinutes;
  r.nauticalSpanMinutes = n - r.civilDurationMinutes < 0 ? 0 : n - r.civilDurationMinutes;
  r.astroSpanMinutes = a - n < 0 ? 0 : a - n;
  r.nauticalAfterSunsetHours = n / kMinutesPerHour;
  r.astroAfterSunsetHours = a / kMinutesPerHour;

  clockTimes(r, p, grazing);
  sunriseDeclinationAndAzimuth(r, p, latitude, options, search);
  twilightClockTimes(r);
  finalHourCorrection(r);
  return kind;
}

DayKind computeDayFromDate(SolarDayResult& r, const ObserverPosition& p,
                           const SolveOptions& options, AzimuthSearch search) {
  computeSolarPosition(r, timeArguments(r.julianDate), options.roundDeclinations);
  return solveDay(r, p, options, search);
}

DayKind computeDay(SolarDayResult& r, const ObserverPosition& p, std::int16_t day,
                   std::int16_t month, double year) {
  computeCalendar(r, day, month, year);
  return computeDayFromDate(r, p, kPanelDay);
}

DayKind computeReportDay(SolarDayResult& r, const ObserverPosition& p, std::int16_t dayOfYear,
                         double julianDate) {
  r.dayOfYear = dayOfYear;
  r.julianDate = julianDate;
  return computeDayFromDate(r, p, kReportDay);
}

}  // namespace sunrise::core
