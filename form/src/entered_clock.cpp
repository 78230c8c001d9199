// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/entered_clock.hpp"

#include "core/solar_day_result.hpp"

namespace sunrise::form {

namespace {

// Finds the zone hours for the entered date: from the clock's own time zone at local noon when
// there is one, otherwise from the typed zone and summer hour.
core::ZoneHours zoneHoursOnDate(const core::TimeZoneRules& zone, const ObserverInput& input) {
  // The date as the calendar runs it: 29 February of 1900 is 1 March.
  core::SolarDayResult entered{};
  core::computeCalendar(entered, input.day, input.month, input.year);
  return zone.atLocalNoon(core::calendarDate(entered.julianDate));
}

}  // namespace

core::ZoneHours enteredDateClock(const core::DayClock& clock, const ObserverInput& input) {
  if (clock.rule == core::ClockRule::ZoneClock && clock.zone) {
    return zoneHoursOnDate(*clock.zone, input);
  }
  return {input.zoneTotal, static_cast<double>(input.summerHour)};
}

std::optional<core::ZoneHours> zoneHoursUnlikeTyped(const core::DayClock& clock,
                                                    const ObserverInput& input) {
  if (!clock.fromZone()) return std::nullopt;
  const core::ZoneHours hours = zoneHoursOnDate(*clock.zone, input);
  // An empty result also means that the zone agrees with both typed values, so callers hear only
  // of a difference.
  if (hours.zoneTotal == input.zoneTotal && hours.summer == input.summerHour) return std::nullopt;
  return hours;
}

}  // namespace sunrise::form
