// SPDX-License-Identifier: GPL-3.0-or-later
#include "voyage/voyage_stars.hpp"

#include <cmath>

#include "core/constants.hpp"
#include "voyage/voyage.hpp"

namespace sunrise::voyage {
namespace {

using precise::PathEventKind;
using stars::Twilight;
using stars::WindowState;

// The first event of a kind in a ship's day, at or after from.
std::optional<double> firstOf(const precise::PathWindowEvents& day, PathEventKind kind,
                              double from) {
  for (const precise::PathEvent& e : day.events) {
    if (e.kind == kind && e.mjdUtc >= from) return e.mjdUtc;
  }
  return std::nullopt;
}

double clockHours(const Route& route, double mjdUtc) {
  const double local = mjdUtc + route.zoneHoursAt(mjdUtc) / core::kHoursPerDay;
  return (local - std::floor(local)) * core::kHoursPerDay;
}

}  // namespace

core::Expected<std::vector<stars::SightList>, precise::DateRefused> voyageSightLists(
    const Route& route, const stars::SightOptions& options) {
  const std::vector<double> boundaries = shipDayBoundaries(route);
  // The window's two ends as the path's civil twilight: its dawn and dusk
  // are the Sun's centre crossing that altitude where the ship is then.
  precise::PathOptions bright;
  bright.civilTwilightAltitude = options.windowUpper;
  precise::PathOptions dark;
  dark.civilTwilightAltitude = options.windowLower;
  const auto brightDays = precise::sunEventsAlong(route, boundaries, bright);
  const auto darkDays = precise::sunEventsAlong(route, boundaries, dark);
  if (!brightDays || !darkDays) return core::unexpected(precise::DateRefused{});

  std::vector<stars::SightList> lists;
  for (std::size_t d = 0; d < brightDays->size(); ++d) {
    const double dayStart = boundaries[d];
    const double dayEnd = boundaries[d + 1];
    if (dayEnd <= route.firstMjd() || dayStart >= route.lastMjd()) continue;
    const precise::PathWindowEvents& b = (*brightDays)[d];
    const precise::PathWindowEvents& k = (*darkDays)[d];
    for (const Twilight twilight : stars::kTwilights) {
      const bool morning = twilight == Twilight::Morning;
      const PathEventKind kind = morning ? PathEventKind::CivilDawn : PathEventKind::CivilDusk;
      // Morning: from the dark end to the bright one; evening the other way.
      const auto begins = firstOf(morning ? k : b, kind, dayStart);
      const auto ends = begins ? firstOf(morning ? b : k, kind, *begins) : std::nullopt;
      stars::SightWindow w;
      w.twilight = twilight;
      double middle =
          (std::max(dayStart, route.firstMjd()) + std::min(dayEnd, route.lastMjd())) / 2;
      if (begins && ends) {
        // Only the windows the ship lives through from end to end.
        if (*begins < route.firstMjd() || *ends > route.lastMjd()) continue;
        middle = (*begins + *ends) / 2;
        w.beginsClockHours = clockHours(route, *begins);
        w.endsClockHours = clockHours(route, *ends);
        w.beginsMjdUtc = *begins;
        w.endsMjdUtc = *ends;
      } else if (k.lowestAltitude > options.windowLower) {
        w.state = WindowState::SunAbove;
      } else if (b.highestAltitude < options.windowUpper) {
        w.state = WindowState::SunBelow;
      } else {
        // A crossing the ship meets on the day before or after, or at a
        // route's end: nothing to say of this day.
        continue;
      }
      const precise::GeoPosition at = route.at(middle);
      const auto list = stars::sightListAt(middle, route.zoneHoursAt(middle), at.latitude,
                                           at.longitude, options.minimumAltitude, w);
      if (!list) return core::unexpected(precise::DateRefused{});
      lists.push_back(*list);
    }
  }
  return lists;
}

}  // namespace sunrise::voyage
