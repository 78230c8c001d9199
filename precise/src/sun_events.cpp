// SPDX-License-Identifier: GPL-3.0-or-later
#include "precise/sun_events.hpp"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/constants.hpp"
#include "sun_track.hpp"

namespace sunrise::precise {
namespace {

using core::DayKind;
using core::kHoursPerDay;
using core::kMinutesPerDay;
using core::kQuarterTurnDeg;
using core::kTwilightCount;
using core::Occurrence;
using core::Twilight;
using core::TwilightState;
using namespace detail;

// One scan of the clock day, shared by the searches for every altitude and for the transit, so the
// grid is computed once. The samples may reach past start and end; highest and lowest do not.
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
  scan.samples = scanSamples(track, scan.start, scan.end);
  scan.highest = -kQuarterTurnDeg;
  scan.lowest = kQuarterTurnDeg;
  for (const Sample& s : scan.samples) {
    // Samples outside the day stay in the list, where they bracket crossings close to midnight,
    // but must not count towards the day's extremes.
    if (s.mjd < scan.start || s.mjd > scan.end) continue;
    scan.highest = std::max(scan.highest, s.altitude);
    scan.lowest = std::min(scan.lowest, s.altitude);
  }
  return scan;
}

// The day owns its first instant but not its last, so a crossing at 24:00 belongs to the next
// date.
bool isToday(const DayScan& scan, double mjd) {
  return mjd >= scan.start && mjd < scan.end;
}

// culmination: MJD of the date's upper culmination. A clock day can hold two
// crossings of one kind; the date's own is, for a rising one, the morning's
// before the culmination and, for a setting one, the evening's after it. A
// single crossing is the date's whichever side it falls on.
Event findEvent(SunTrack& track, const DayScan& scan, double altitude, bool rising,
                double culmination) {
  Event e;
  // Set when a crossing of the opposite kind falls on this date; it later tells a missing event
  // from a Sun that stays on one side all day.
  bool crossesToday = false;
  std::vector<double> crossings;  // of the event's kind, in time order
  for (std::size_t i = 0; i + 1 < scan.samples.size(); ++i) {
    const Sample& a = scan.samples[i];
    const Sample& b = scan.samples[i + 1];
    if ((a.altitude < altitude) == (b.altitude < altitude)) continue;
    if (b.mjd < scan.start || a.mjd >= scan.end) continue;
    // When both samples lie within the day, so does the crossing between them, and the
    // short-circuit below spares the search for its instant.
    const bool inside = a.mjd >= scan.start && b.mjd < scan.end;
    if ((b.altitude > a.altitude) != rising) {
      crossesToday =
          crossesToday || inside || isToday(scan, crossingBetween(track, a, b, altitude));
      continue;
    }
    const double t = crossingBetween(track, a, b, altitude);
    if (isToday(scan, t)) crossings.push_back(t);
  }
  std::optional<double> own;
  for (const double t : crossings) {
    // Without a break a rising search ends on the last crossing up to the culmination; a setting
    // one stops at the first from it on. With settings at 0.1 h and 23.9 h and the culmination at
    // 12 h, 23.9 h is chosen.
    if (rising ? t <= culmination : t >= culmination) {
      own = t;
      if (!rising) break;
    }
  }
  // With none on the expected side, take the one nearest the culmination: the earliest rising
  // after it, or the latest setting before it.
  if (!own && !crossings.empty()) own = rising ? crossings.front() : crossings.back();
  if (own) {
    const double t = *own;
    e.occurrence = Occurrence::Occurs;
    e.clockHours = (t - scan.start) * kHoursPerDay;
    // A centred difference around the event, divided by its full width in minutes, gives the rate;
    // the track is therefore asked slightly outside the day when the event is close to midnight.
    const double rise =
        track.at(t + kRateHalfStepDays).altitude - track.at(t - kRateHalfStepDays).altitude;
    e.altitudeRate = std::fabs(rise) / (2 * kRateHalfStepDays * kMinutesPerDay);
    return e;
  }
  // The Sun did cross this altitude today, only the other way, so neither "stays above" nor "stays
  // below" would be true.
  if (crossesToday) {
    e.occurrence = Occurrence::OtherDate;
  } else {
    // No crossing on the date means the whole day lies on one side, and the lowest altitude shows
    // which.
    e.occurrence = scan.lowest > altitude ? Occurrence::SunStaysAbove : Occurrence::SunStaysBelow;
  }
  return e;
}

// Returns the first upper passage within the date. Successive passages can be slightly more than
// 24 h apart, so one near midnight can skip a date; the result then stays OtherDate.
Event findTransit(SunTrack& track, const DayScan& scan) {
  Event e;
  e.occurrence = Occurrence::OtherDate;
  for (std::size_t k = 0; k + 1 < scan.samples.size(); ++k) {
    const Sample& a = scan.samples[k];
    const Sample& b = scan.samples[k + 1];
    // The hour angle must rise through zero by less than 90 deg, which excludes a jump between
    // -180 and 180 at the lower meridian.
    if (!(a.hourAngle < 0 && b.hourAngle >= 0 && b.hourAngle - a.hourAngle < kQuarterTurnDeg))
      continue;
    const double tt = transitBetween(track, a, b);
    if (tt < scan.start || tt >= scan.end) continue;
    e.occurrence = Occurrence::Occurs;
    e.clockHours = (tt - scan.start) * kHoursPerDay;
    return e;
  }
  return e;
}

}  // namespace

namespace {
// Both clock times lie within one day, so adding a single day is enough: from 23.5 h to 0.25 h is
// -23.25 h, which becomes 0.75 h, or 45 minutes.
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
  const auto i = static_cast<std::size_t>(t);
  // Relies on Twilight's values running in the order of the altitudes, so that index i - 1 is the
  // twilight before; the first has none and starts from sunset.
  return minutesBetween(i == 0 ? sunset : twilights[i - 1].dusk, twilights[i].dusk);
}

DayKind SunDay::kind() const {
  if (sunrise.occurrence == Occurrence::SunStaysAbove) return DayKind::PolarDay;
  if (sunrise.occurrence == Occurrence::SunStaysBelow) return DayKind::PolarNight;
  // A sunrise that merely falls on another date also counts as a normal day.
  return DayKind::Normal;
}

TwilightState SunDay::twilightState(Twilight t) const {
  const Occurrence o = twilight(t).dusk.occurrence;
  if (o == Occurrence::SunStaysAbove) return TwilightState::AllNight;
  if (o == Occurrence::SunStaysBelow) return TwilightState::None;
  return TwilightState::Shown;
}

core::Expected<double, DateRefused> clockDayStart(const core::CalendarDate& date,
                                                  double zoneTotal) {
  // ERFA's calendar counts in int.
  constexpr double kBeyondInt = 2147483648.0;
  for (const double v : {date.year, date.month, date.day}) {
    // Written as a negated comparison so that NaN is refused too. It must come before the casts
    // below, since converting a double outside int's range is undefined.
    if (!(std::fabs(v) < kBeyondInt)) return core::unexpected(DateRefused{});
  }
  double djm0 = 0;
  double djm = 0;
  // Any nonzero status refuses the date, including a day the month does not have.
  if (eraCal2jd(static_cast<int>(date.year), static_cast<int>(date.month),
                static_cast<int>(date.day), &djm0, &djm) != 0) {
    return core::unexpected(DateRefused{});
  }
  // A clock ahead of UTC starts its day earlier: for zone +2 this is 2/24 day before 0h UTC, or
  // 22:00 UTC on the previous date.
  return djm - zoneTotal / kHoursPerDay;
}

core::Expected<SunDay, DateRefused> computeSunDay(const core::CalendarDate& date,
                                                  const core::Observer& observer, double zoneTotal,
                                                  double civilTwilightAltitude) {
  const auto dayStart = clockDayStart(date, zoneTotal);
  if (!dayStart) return core::unexpected(dayStart.error());
  const double start = *dayStart;
  SunTrack track;
  if (!track.init(start + 0.5, {observer.latitude, observer.longitude}))
    return core::unexpected(DateRefused{});
  const DayScan scan = scanDay(track, start);

  SunDay day;
  day.highestAltitude = scan.highest;
  day.lowestAltitude = scan.lowest;
  day.horizonAltitude = kSunriseAltitude - observer.eye.dip();
  // The transit comes first because findEvent needs the culmination to choose between two
  // crossings of one kind.
  day.transit = findTransit(track, scan);
  // When no transit falls on the date, clock noon stands in, both for choosing the events and for
  // the midday declination.
  const double midday = day.transit.occurs() ? day.transit.clockHours : kNoonHours;
  const double culmination = start + midday / kHoursPerDay;
  day.sunrise = findEvent(track, scan, day.horizonAltitude, true, culmination);
  day.sunset = findEvent(track, scan, day.horizonAltitude, false, culmination);
  day.twilightAltitudes = kTwilightAltitude;
  // Only the civil entry is replaced; the stored table then shows the altitudes the loop below
  // really used.
  day.twilightAltitudes[static_cast<std::size_t>(Twilight::Civil)] = civilTwilightAltitude;
  for (std::size_t i = 0; i < kTwilightCount; ++i) {
    day.twilights[i].dawn = findEvent(track, scan, day.twilightAltitudes[i], true, culmination);
    day.twilights[i].dusk = findEvent(track, scan, day.twilightAltitudes[i], false, culmination);
  }
  day.middayDeclination = track.at(start + midday / kHoursPerDay).declination;
  // Without a sunrise its clockHours is still 0, which would give the place at midnight; the two
  // fields keep their zeros instead.
  if (day.sunrise.occurs()) {
    const SunPlace s = track.at(start + day.sunrise.clockHours / kHoursPerDay);
    day.sunriseDeclination = s.declination;
    day.sunriseAzimuth = s.azimuth;
  }
  return day;
}

// Follows the same steps as computeSunDay, with one scan for all the altitudes. The result has one
// entry per altitude, in the order given, and is empty when none are given.
core::Expected<std::vector<DawnAndDusk>, DateRefused> computeSunCrossings(
    const core::CalendarDate& date, const core::Observer& observer, double zoneTotal,
    std::span<const double> altitudes) {
  const auto dayStart = clockDayStart(date, zoneTotal);
  if (!dayStart) return core::unexpected(dayStart.error());
  const double start = *dayStart;
  SunTrack track;
  if (!track.init(start + 0.5, {observer.latitude, observer.longitude}))
    return core::unexpected(DateRefused{});
  const DayScan scan = scanDay(track, start);
  const Event transit = findTransit(track, scan);
  const double culmination =
      start + (transit.occurs() ? transit.clockHours : kNoonHours) / kHoursPerDay;
  std::vector<DawnAndDusk> crossings;
  crossings.reserve(altitudes.size());
  for (const double altitude : altitudes) {
    crossings.push_back({findEvent(track, scan, altitude, true, culmination),
                         findEvent(track, scan, altitude, false, culmination)});
  }
  return crossings;
}

core::Expected<SunPlace, DateRefused> sunPlaceAt(const core::CalendarDate& date, double clockHours,
                                                 const core::Observer& observer, double zoneTotal) {
  const auto dayStart = clockDayStart(date, zoneTotal);
  if (!dayStart) return core::unexpected(dayStart.error());
  const double start = *dayStart;
  SunTrack track;
  if (!track.init(start + 0.5, {observer.latitude, observer.longitude}))
    return core::unexpected(DateRefused{});
  // clockHours is not checked against 0..24; a value outside gives an instant on a neighbouring
  // date, while the track stays set up around this date's noon.
  return track.at(start + clockHours / kHoursPerDay);
}

}  // namespace sunrise::precise
