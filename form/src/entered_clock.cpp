// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/entered_clock.hpp"

#include "core/solar_day_result.hpp"

namespace sunrise::form {

core::ZoneHours enteredDateClock(const core::DayClock& clock, const ObserverInput& input) {
  if (clock.rule == core::ClockRule::ZoneClock && clock.zone) {
    // The date as the calendar runs it: 29 February of 1900 is 1 March.
    core::SolarDayResult entered{};
    core::computeCalendar(entered, input.day, input.month, input.year);
    return clock.zone->atLocalNoon(core::calendarDate(entered.julianDate));
  }
  return {input.zoneTotal, static_cast<double>(input.summerHour)};
}

}  // namespace sunrise::form
