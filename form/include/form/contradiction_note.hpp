// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line of its own for a day whose twilights, by the program's
// algorithm, contradict its culmination near the pole: which twilight, what
// is wrong with it, and the precise engine's times of it beside. The panel
// and the report keep the algorithm's own lines, so that the algorithm reads
// the same in every output; this line says which of them not to trust and
// what to take instead.

#include <string>
#include <string_view>

#include "core/day_events.hpp"
#include "core/solar_day_result.hpp"
#include "form/observer_input.hpp"

namespace sunrise::form {

// The day of the note: the date and place of the input, the clock
// zoneTotal hours ahead of UT, the horizon lowered by the eye's dip.
struct NoteDay {
  const ObserverInput& input;
  core::CalendarDate date;  // its year as typed, which may lie beyond any calendar
  double zoneTotal = 0;
  core::HeightOfEye eye{};
};

// Empty when no twilight the reader shows contradicts the culmination;
// otherwise one sentence per such twilight, "\n" between them.
std::string contradictionNote(const core::SolarDayResult& result, const core::DayEvents& events,
                              const NoteDay& day, std::string_view decimalSeparator);

}  // namespace sunrise::form
