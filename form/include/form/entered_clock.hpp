// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of the date typed into the form.

#include <optional>

#include "core/day_clock.hpp"
#include "form/observer_input.hpp"

namespace sunrise::form {

// The clock of the entered date in the one-day forms: the time zone's whole
// clock under ClockRule::ZoneClock, otherwise the zone and summer hour as typed.
core::ZoneHours enteredDateClock(const core::DayClock& clock, const ObserverInput& input);

// The time zone's zone and summer hour on the entered date, where the clock
// has a zone and they are not the typed ones; none otherwise.
std::optional<core::ZoneHours> zoneHoursUnlikeTyped(const core::DayClock& clock,
                                                    const ObserverInput& input);

}  // namespace sunrise::form
