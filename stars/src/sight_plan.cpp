// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/sight_plan.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/constants.hpp"

namespace sunrise::stars {
namespace {

using core::Occurrence;

constexpr double kFullCircle = 360.0;
constexpr double kHalfCircle = 180.0;
constexpr double kThreeApart = 120.0;
constexpr double kCrossing = 90.0;

// The window between the two crossings of one twilight: from the dark end
// to the bright one in the morning, the other way in the evening.
SightWindow windowOf(Twilight twilight, const precise::Event& bright, const precise::Event& dark) {
  // The order of the clock hours decides whether the window exists, so both crossings are needed
  // before either hour is filled in.
  SightWindow w;
  w.twilight = twilight;
  if (bright.occurs() && dark.occurs()) {
    const bool morning = twilight == Twilight::Morning;
    w.beginsClockHours = morning ? dark.clockHours : bright.clockHours;
    w.endsClockHours = morning ? bright.clockHours : dark.clockHours;
    // Both crossings exist here, but their clock hours may be out of order: an evening whose
    // bright crossing is at 23.7 h and dark one at 0.3 h would run backwards, so it becomes
    // OtherDate. In the good case the state keeps its default.
    if (w.beginsClockHours <= w.endsClockHours) return w;
    w.state = WindowState::OtherDate;
    return w;
  }
  // At least one crossing is missing from here on. A Sun that never sinks to the dark altitude is
  // tested first, then one that never climbs to the bright altitude; any other mix counts as
  // OtherDate.
  if (dark.occurrence == Occurrence::SunStaysAbove) {
    w.state = WindowState::SunAbove;
  } else if (bright.occurrence == Occurrence::SunStaysBelow) {
    w.state = WindowState::SunBelow;
  } else {
    w.state = WindowState::OtherDate;
  }
  return w;
}

// A set's score: its misfit to the whole degree, then its brightness.
struct Score {
  // Starting at infinity lets the first set with a finite misfit win the comparison.
  double misfit = std::numeric_limits<double>::infinity();
  double magnitudes = 0;
  bool operator<(const Score& o) const {
    // Brightness decides only between equal misfits, which works because both were rounded: 11.8
    // and 12.3 both become 12, and the smaller sum of magnitudes, the brighter set, wins.
    return misfit != o.misfit ? misfit < o.misfit : magnitudes < o.magnitudes;
  }
};

}  // namespace

core::Expected<std::array<SightWindow, 2>, precise::DateRefused> sightWindows(
    const core::CalendarDate& date, const core::Observer& observer, double zoneTotal,
    const SightOptions& options) {
  // The order matters: index 0 of the result is read below as the bright crossing, index 1 as the
  // dark one.
  const double altitudes[] = {options.windowUpper, options.windowLower};
  const auto crossings = precise::computeSunCrossings(date, observer, zoneTotal, altitudes);
  if (!crossings) return core::unexpected(precise::DateRefused{});
  const precise::DawnAndDusk& bright = (*crossings)[0];
  const precise::DawnAndDusk& dark = (*crossings)[1];
  std::array<SightWindow, 2> windows{windowOf(Twilight::Morning, bright.dawn, dark.dawn),
                                     windowOf(Twilight::Evening, bright.dusk, dark.dusk)};
  const auto dayStart = precise::clockDayStart(date, zoneTotal);
  if (!dayStart) return core::unexpected(precise::DateRefused{});
  const double start = *dayStart;
  for (SightWindow& w : windows) {
    // Clock hours count from the start of the civil day in UTC, so 6 h adds 0.25 day. This runs
    // for both windows whatever their state.
    w.beginsMjdUtc = start + w.beginsClockHours / core::kHoursPerDay;
    w.endsMjdUtc = start + w.endsClockHours / core::kHoursPerDay;
  }
  return windows;
}

std::vector<SkyBody> visibleBodies(const SkyAt& sky, double latitude, double longitude,
                                   double minimumAltitude) {
  std::vector<SkyBody> bodies;
  auto add = [&](BodyKind kind, std::string_view name, std::string_view russian,
                 const EquatorialPlace& place) {
    const HorizonPlace h = horizonPlace(place, latitude, longitude);
    // Bodies below the limit are dropped before the sets are chosen, so a best set holds only
    // listed bodies.
    if (h.altitude < minimumAltitude) return;
    bodies.push_back({kind, name, russian, h.altitude, h.azimuth, place.magnitude});
  };
  for (const CatalogueStar& s : navigationalStars()) {
    add(BodyKind::Star, s.almanacName, s.russianName, sky.star(s));
  }
  for (const Planet p : kPlanets) {
    add(BodyKind::Planet, planetName(p), planetRussianName(p), sky.planet(p));
  }
  add(BodyKind::Moon, "Moon", "Луна", sky.moon());
  // The sort has to come before markBestSets, whose three gaps close the circle only in azimuth
  // order.
  std::sort(bodies.begin(), bodies.end(),
            [](const SkyBody& a, const SkyBody& b) { return a.azimuth < b.azimuth; });
  markBestSets(bodies);
  return bodies;
}

// Clears old marks, keeps the bodies whose altitude lies between kBestLowest and kBestHighest
// inclusive, then tries every pair and every triple of them. The cost grows with the cube of the
// usable count.
void markBestSets(std::vector<SkyBody>& bodies) {
  std::vector<std::size_t> usable;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    bodies[i].bestThree = bodies[i].bestTwo = false;
    if (bodies[i].altitude >= kBestLowest && bodies[i].altitude <= kBestHighest) {
      usable.push_back(i);
    }
  }
  auto gap = [&](std::size_t a, std::size_t b) {
    // Clockwise angle from a to b. Adding the full circle keeps the argument of fmod from going
    // negative: from 350° to 20° it is -330 + 360 = 30.
    return std::fmod(bodies[b].azimuth - bodies[a].azimuth + kFullCircle, kFullCircle);
  };
  Score bestThree;
  std::array<std::size_t, 3> three{};
  Score bestTwo;
  std::array<std::size_t, 2> two{};
  const std::size_t n = usable.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const std::size_t a = usable[i];
      const std::size_t b = usable[j];
      // A position line runs square to its azimuth, so opposite bodies give parallel lines. The
      // angle is folded into 0 to 90: a gap of 250 gives 70, and its misfit is 20.
      const double apart = std::fmod(gap(a, b), kHalfCircle);
      const double crossing = std::min(apart, kHalfCircle - apart);
      const Score pair{std::round(kCrossing - crossing), bodies[a].magnitude + bodies[b].magnitude};
      if (pair < bestTwo) {
        bestTwo = pair;
        two = {a, b};
      }
      for (std::size_t k = j + 1; k < n; ++k) {
        const std::size_t c = usable[k];
        // The bodies are in azimuth order: the three gaps go round the circle.
        const double misfit = std::fabs(gap(a, b) - kThreeApart) +
                              std::fabs(gap(b, c) - kThreeApart) +
                              std::fabs(gap(c, a) - kThreeApart);
        // Azimuths 10, 120 and 250 have gaps of 110, 130 and 120, a misfit of 10 + 10 + 0 = 20.
        const Score set{std::round(misfit),
                        bodies[a].magnitude + bodies[b].magnitude + bodies[c].magnitude};
        if (set < bestThree) {
          bestThree = set;
          three = {a, b, c};
        }
      }
    }
  }
  // With too few usable bodies the index arrays still hold zeros, and without these checks body 0
  // would be marked.
  if (n >= 3) {
    for (const std::size_t i : three) bodies[i].bestThree = true;
  }
  if (n >= 2) {
    for (const std::size_t i : two) bodies[i].bestTwo = true;
  }
}

}  // namespace sunrise::stars
