// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock of the date typed into the form.

#include "core/day_clock.hpp"
#include "form/observer_input.hpp"

namespace sunrise::form {

// The clock of the entered date in the one-day forms: the time zone's whole
// clock under ClockRule::ZoneClock, otherwise the zone and summer hour as typed.
core::ZoneHours enteredDateClock(const core::DayClock& clock, const ObserverInput& input);

}  // namespace sunrise::form
