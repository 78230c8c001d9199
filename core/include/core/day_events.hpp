// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The day's events in the one vocabulary of both engines and their readers,
// then what the layers above read of a day of the classic steps: each solar
// event as one typed outcome. The steps' own values stay in SolarDayResult
// (later steps read them under the guarded-step rule); these are decided from
// them once, here.

#include <array>
#include <cstddef>

#include "core/solar_day_result.hpp"

namespace sunrise::core {

enum class Twilight { Civil, Nautical, Astronomical };
inline constexpr std::size_t kTwilightCount = 3;

// An event happens at its clock time, or not at all because the Sun stays
// above or below the event's altitude through the whole day, or it happens on
// the day before or after: the Sun crosses the altitude on this date, but not
// in the event's own sense of it. The classic steps know no other date.
enum class Occurrence { Occurs, SunStaysAbove, SunStaysBelow, OtherDate };

// Polar night: the Sun does not rise; polar day: it does not set.
enum class DayKind { Normal, PolarNight, PolarDay };

// How a twilight reads on the day: its times (one may fall on another date),
// all night (the Sun stays above its altitude), or not at all (the Sun stays
// below it, or a shallower twilight already lasts all night).
enum class TwilightState { Shown, AllNight, None };

// A local clock time or a length of time, as whole hours and minutes.
struct ClockReading {
  int hour = 0;
  int minute = 0;
  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// The classic steps' days.

// riseCos above 1: the Sun does not rise; below -1: it does not set.
DayKind dayKind(double riseCos);

// A clock time of the twilight table: decimal hours brought into 0..24, the
// minute rounded half to even; a minute that rounds to 60 carries into the hour
// and 24 h reads 0 h. Doubles, as the steps leave them: the panel and the
// report print those values, and a huge zone leaves them beyond any int.
struct ClockTime {
  double hour = 0;
  double minute = 0;
  friend bool operator==(const ClockTime&, const ClockTime&) = default;
};
ClockTime clockTime(double hours);

struct SolarEvent {
  Occurrence occurrence = Occurrence::Occurs;
  // The clock time the steps left; kept also for an event that does not occur,
  // since the panel shows what the steps left in some of those lines.
  ClockTime time;
  bool occurs() const { return occurrence == Occurrence::Occurs; }
  friend bool operator==(const SolarEvent&, const SolarEvent&) = default;
};

struct TwilightEvents {
  SolarEvent dawn;
  SolarEvent dusk;
  double spanMinutes = 0;  // beyond the shallower twilight, >= 0
  friend bool operator==(const TwilightEvents&, const TwilightEvents&) = default;
};

struct DayEvents {
  SolarEvent sunrise;
  SolarEvent sunset;
  std::array<TwilightEvents, kTwilightCount> twilights;  // civil, nautical, astronomical

  const TwilightEvents& operator[](Twilight t) const {
    return twilights[static_cast<std::size_t>(t)];
  }
  friend bool operator==(const DayEvents&, const DayEvents&) = default;
};

// Sunrise and sunset from riseCos: above 1 the Sun stays below (polar night),
// below -1 it stays above (polar day).
inline Occurrence sunOccurrence(double riseCos);

// The report's rule, from the twilights' hour-angle cosines: below -1 the Sun
// stays above the twilight's depression all night, and then above every
// deeper one; above 1 it stays below.
inline DayEvents eventsByCosines(const SolarDayResult& result);

// The panel's rule, from the twilight hours after sunset, each twilight on its
// own: nautical twilight lasts all night when it ends no later than sunset,
// astronomical twilight when it ends more than an hour before. The panel knows
// no civil all-night (the day regimes tell it) and stops at polar dates before
// this is asked.
inline DayEvents eventsByTwilightHours(const SolarDayResult& result);

// "All night": the Sun stays above this twilight's depression but not above
// the shallower one's; a deeper twilight then does not happen at all.
inline bool lastsAllNight(const DayEvents& events, Twilight twilight);

// Inline, so that a caller that reads a few outcomes builds no more.
namespace day_events_detail {

// Hour-angle cosines beyond these have no angle: the Sun never reaches the altitude.
inline constexpr double kCosStaysAbove = -1.0;
inline constexpr double kCosStaysBelow = 1.0;
// The panel's all-night limits, hours from sunset to the twilight's end.
inline constexpr double kNauticalAllNightHours = 0.0;
inline constexpr double kAstroAllNightHours = -1.0;

inline Occurrence byCosine(double cosine) {
  if (cosine < kCosStaysAbove) return Occurrence::SunStaysAbove;
  if (cosine > kCosStaysBelow) return Occurrence::SunStaysBelow;
  return Occurrence::Occurs;
}

inline TwilightEvents twilight(Occurrence occurrence, double dawnHour, double dawnMinute,
                               double duskHour, double duskMinute, double spanMinutes) {
  return {{occurrence, {dawnHour, dawnMinute}}, {occurrence, {duskHour, duskMinute}}, spanMinutes};
}

// The clock times as the steps left them, every event occurring.
inline DayEvents clockEvents(const SolarDayResult& r, Occurrence civil, Occurrence nautical,
                             Occurrence astro) {
  const Occurrence sun = sunOccurrence(r.riseCos);
  DayEvents e;
  e.sunrise = {sun, {r.riseHour, r.riseMinute}};
  e.sunset = {sun, {r.setHour, r.setMinute}};
  e.twilights = {twilight(civil, r.civilDawnHour, r.civilDawnMinute, r.civilDuskHour,
                          r.civilDuskMinute, r.civilSpanMinutes),
                 twilight(nautical, r.nauticalDawnHour, r.nauticalDawnMinute, r.nauticalDuskHour,
                          r.nauticalDuskMinute, r.nauticalSpanMinutes),
                 twilight(astro, r.astroDawnHour, r.astroDawnMinute, r.astroDuskHour,
                          r.astroDuskMinute, r.astroSpanMinutes)};
  return e;
}

}  // namespace day_events_detail

inline Occurrence sunOccurrence(double riseCos) {
  switch (dayKind(riseCos)) {
    case DayKind::PolarNight:
      return Occurrence::SunStaysBelow;
    case DayKind::PolarDay:
      return Occurrence::SunStaysAbove;
    case DayKind::Normal:
      break;
  }
  return Occurrence::Occurs;
}

inline DayEvents eventsByCosines(const SolarDayResult& r) {
  Occurrence civil = day_events_detail::byCosine(r.civilCos);
  Occurrence nautical = day_events_detail::byCosine(r.nauticalCos);
  Occurrence astro = day_events_detail::byCosine(r.astroCos);
  // Above a twilight's depression all night is above every deeper one.
  if (civil == Occurrence::SunStaysAbove) nautical = Occurrence::SunStaysAbove;
  if (nautical == Occurrence::SunStaysAbove) astro = Occurrence::SunStaysAbove;
  return day_events_detail::clockEvents(r, civil, nautical, astro);
}

inline DayEvents eventsByTwilightHours(const SolarDayResult& r) {
  const Occurrence nautical =
      r.nauticalAfterSunsetHours <= day_events_detail::kNauticalAllNightHours
          ? Occurrence::SunStaysAbove
          : Occurrence::Occurs;
  // Each from its own hours: the panel shows the astronomical dusk that the
  // steps left even under a nautical twilight all night.
  const Occurrence astro = r.astroAfterSunsetHours < day_events_detail::kAstroAllNightHours
                               ? Occurrence::SunStaysAbove
                               : Occurrence::Occurs;
  return day_events_detail::clockEvents(r, Occurrence::Occurs, nautical, astro);
}

inline bool lastsAllNight(const DayEvents& events, Twilight t) {
  if (events[t].dusk.occurrence != Occurrence::SunStaysAbove) return false;
  if (t == Twilight::Civil) return true;
  const auto shallower = static_cast<Twilight>(static_cast<std::size_t>(t) - 1);
  return events[shallower].dusk.occurrence != Occurrence::SunStaysAbove;
}

}  // namespace sunrise::core
