// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year as data: one record per report row, from the entered date to
// 31 December, with the very values the rows show (same day computation, same
// summer-time switch days).

#include <optional>
#include <string_view>
#include <vector>

#include "core/day_clock.hpp"
#include "core/refusal.hpp"
#include "form/observer_input.hpp"
#include "form/window_state.hpp"
#include "year/day_record.hpp"
#include "year/method.hpp"
#include "year/report_days.hpp"

namespace sunrise::year {

// The records of the year, or of the Calculate command's one day.
struct YearData {
  std::vector<DayRecord> days;
};

// What a walk over the days asks beyond the records of the year data.
struct RecordWalk {
  // The summer hour from one date of the walk on.
  std::optional<SummerHourFrom> summerFrom;
  PolarNightTwilights polarNight = PolarNightTwilights::Left;
};

// Under a summer-time rule nobody knows: the status line names it, and the
// refusal UnknownRule.
core::Expected<void, core::Refusal> checkKnownRule(form::WindowState& window,
                                                   const core::DayClock& clock);

// What the year's chain made of the field texts.
struct YearInput {
  core::OrRefusal<form::ObserverInput> input = core::unexpected(core::Refusal::InputRejected);
  // For InputRejected and NotLeapYear, the message the sunrise line shows.
  std::string_view message;
};

// The year's chain on the field texts alone: the summer-time rule, the
// report's input chain, the leap year. Refused with UnknownRule (nothing
// read), InputRejected or NotLeapYear.
YearInput checkYearInput(const form::FieldTexts& texts, const core::DayClock& clock);
// The same on a window's fields, with no effect on the window.
YearInput checkYearInput(const form::WindowState& window, const core::DayClock& clock);

// The records of the report's days from the input's date, by the method, the
// horizon of sunrise and sunset lowered for the height of eye, the Moon's
// beside them when the method asks for it. Refused with DateRefused or
// MoonDateRefused when the precise engine refused a date of the Sun or of the
// Moon.
core::OrRefusal<YearData> computeYearData(const form::ObserverInput& input,
                                          const core::DayClock& clock,
                                          const MethodChoice& method = {},
                                          const RecordWalk& walk = {});

// The Calculate command's day as a single record, on the input its chain
// (with the leap-year check) passed. Refused with DateRefused or
// MoonDateRefused.
core::OrRefusal<YearData> computeCalculateData(const form::ObserverInput& input,
                                               const core::DayClock& clock,
                                               const MethodChoice& method = {});

}  // namespace sunrise::year
