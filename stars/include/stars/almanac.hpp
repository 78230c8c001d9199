// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The almanac's numbers for one instant, as the daily pages give them: the
// GHA and declination of the Sun, the Moon, Aries and the four planets, the
// stars' SHA and declination, the semidiameters, the Moon's horizontal
// parallax, v and d, the equation of time; with a position, each body's LHA
// and its Hc and Zn reduced from them as the sight-reduction tables do
// (geocentric, no refraction); and the day's meridian passages.

#include <optional>
#include <string_view>
#include <vector>

#include "precise/date_refused.hpp"
#include "stars/sky.hpp"

namespace sunrise::stars {

enum class AlmanacKind { Sun, Moon, Aries, Planet, Star };

struct AlmanacEntry {
  AlmanacKind kind = AlmanacKind::Sun;
  std::string_view name;                     // the almanac's
  std::string_view russianName;              // the Russian almanac's
  double gha = 0;                            // deg, 0..360
  std::optional<double> declination;         // deg; Aries has none
  std::optional<double> sha;                 // deg, the stars
  std::optional<double> semidiameter;        // deg, the Sun and the Moon
  std::optional<double> horizontalParallax;  // deg, the Moon
  // The Moon's hourly change of GHA beyond 14 deg 19', and of declination,
  // deg, over the hour from the instant.
  std::optional<double> v, d;
  std::optional<double> equationOfTime;  // deg, apparent less mean solar time, the Sun
  std::optional<double> lha, hc, zn;     // deg, with a position
};

struct Position {
  double latitude = 0;   // deg, north positive
  double longitude = 0;  // deg, east positive
};

// Given: mjdUtc, the instant (MJD, UTC); position, when LHA, Hc and Zn are wanted.
// Returned: the Sun, the Moon, Aries, Venus, Mars, Jupiter, Saturn and the 58
// stars in the almanac's order; DateRefused when ERFA refuses the date.
core::Expected<std::vector<AlmanacEntry>, precise::DateRefused> almanacAt(
    double mjdUtc, const std::optional<Position>& position);

struct MeridianPassage {
  AlmanacKind kind = AlmanacKind::Sun;
  std::string_view name;
  std::string_view russianName;
  std::optional<double> mjdUtc;  // the upper passage in the day; none when it falls outside
};

// Given: fromMjdUtc, the day's first instant (MJD, UTC); longitude (deg, east
// positive; 0 for Greenwich).
// Returned: the upper meridian passages within [from, from + 1 day) of the
// Sun, the Moon, Aries and the four planets; DateRefused when ERFA refuses the date.
core::Expected<std::vector<MeridianPassage>, precise::DateRefused> meridianPassages(
    double fromMjdUtc, double longitude);

}  // namespace sunrise::stars
