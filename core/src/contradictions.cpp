// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/contradictions.hpp"

#include <cmath>

#include "core/constants.hpp"

namespace sunrise::core {
namespace {

// Flags twilight clock times that fall on the wrong side of the Sun's culmination. Times carry no
// date, so each is measured forward from the culmination, and half a day parts after from before.
constexpr double kHalfDayMinutes = kMinutesPerDay / 2;

// Minutes from the culmination to the time, forward round the clock, 0 up to a day.
double minutesAfter(const ClockTime& time, const ClockTime& culmination) {
  const double minutes =
      (time.hour - culmination.hour) * kMinutesPerHour + (time.minute - culmination.minute);
  // fmod keeps the sign, hence the added day: 6:00 against 12:30 is -390, so 1050 minutes, which
  // counts as before the culmination.
  const double forward = std::fmod(minutes, kMinutesPerDay);
  return forward < 0 ? forward + kMinutesPerDay : forward;
}

}  // namespace

Contradictions twilightContradictions(const DayEvents& events, const ClockTime& culmination) {
  Contradictions found{};
  for (std::size_t i = 0; i < kTwilightCount; ++i) {
    const TwilightEvents& t = events.twilights[i];
    if (t.dusk.occurrence == Occurrence::SunStaysAbove) continue;
    const double dawn = minutesAfter(t.dawn.time, culmination);
    const double dusk = minutesAfter(t.dusk.time, culmination);
    found[i].dawnAfterCulmination = dawn < kHalfDayMinutes;
    found[i].duskBeforeCulmination = dusk == 0 || dusk > kHalfDayMinutes;
  }
  return found;
}

}  // namespace sunrise::core
