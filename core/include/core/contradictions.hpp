// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the single-pass steps' own times for a day contradict each other
// near the pole: a twilight that begins after the upper culmination or ends
// before it. The steps place each twilight from the evening's hour angles
// and the day's half-arc, and where a twilight's depression is barely
// reached (or not at all) those no longer fit the culmination. The readers
// say so in a line of their own and give the precise engine's times beside.

#include <array>

#include "core/day_events.hpp"

namespace sunrise::core {

struct TwilightContradiction {
  bool dawnAfterCulmination = false;
  bool duskBeforeCulmination = false;
  bool any() const { return dawnAfterCulmination || duskBeforeCulmination; }
  friend bool operator==(const TwilightContradiction&, const TwilightContradiction&) = default;
};

using Contradictions = std::array<TwilightContradiction, kTwilightCount>;

// For each twilight whose times the readers show (not all night), whether
// its dawn falls from the culmination's minute to half a day after it, or its
// dusk from half a day before it to that minute.
Contradictions twilightContradictions(const DayEvents& events, const ClockTime& culmination);

inline bool anyContradiction(const Contradictions& c) {
  for (const TwilightContradiction& t : c) {
    if (t.any()) return true;
  }
  return false;
}

}  // namespace sunrise::core
