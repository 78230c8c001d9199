#pragma once
// What the layers above read of a computed day: each solar event as one typed
// outcome. The steps' own values stay in SolarDayResult (later steps read
// them under the guarded-step rule); these are decided from them once, here.

#include <array>
#include <cstddef>

#include "core/day_computation.hpp"
#include "core/solar_day_result.hpp"

namespace sunrise::core {

// An event happens at its clock time, or not at all because the Sun stays
// above or below the event's altitude through the whole day.
enum class Occurrence { Occurs, SunStaysAbove, SunStaysBelow };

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

enum class Twilight { Civil, Nautical, Astronomical };
inline constexpr std::size_t kTwilightCount = 3;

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
Occurrence sunOccurrence(double riseCos);

// The report's rule, from the twilights' hour-angle cosines: below -1 the Sun
// stays above the twilight's depression all night, and then above every
// deeper one; above 1 it stays below.
DayEvents eventsByCosines(const SolarDayResult& result);

// The panel's rule, from the twilight hours after sunset, each twilight on its
// own: nautical twilight lasts all night when it ends no later than sunset,
// astronomical twilight when it ends more than an hour before. The panel knows
// no civil all-night (the day regimes tell it) and stops at polar dates before
// this is asked.
DayEvents eventsByTwilightHours(const SolarDayResult& result);

// "All night": the Sun stays above this twilight's depression but not above
// the shallower one's; a deeper twilight then does not happen at all.
bool lastsAllNight(const DayEvents& events, Twilight twilight);

}  // namespace sunrise::core
