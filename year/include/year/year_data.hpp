// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year as data: one record per report row, from the entered date to
// 31 December, with the very values the rows show (same day computation, same
// summer-time switch days).

#include <optional>
#include <vector>

#include "core/day_clock.hpp"
#include "core/refusal.hpp"
#include "form/calculate.hpp"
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

// Under a summer-time rule nobody knows: the status line names it, and true.
bool refuseUnknownRule(form::WindowState& window, const core::DayClock& clock);

// The year's chain on the window's fields: the summer-time rule, the report's
// input chain, the leap year. Refused with UnknownRule (nothing read),
// InputRejected or NotLeapYear.
core::OrRefusal<form::ObserverInput> readYearInput(form::WindowState& window,
                                                   const core::DayClock& clock);

// The records of the report's days from the input's date, by the method, the
// horizon of sunrise and sunset lowered for the height of eye, the Moon's
// beside them when the method asks for it; the window's summer field is left
// as it was. Refused with DateRefused or MoonDateRefused when the precise
// engine refused a date of the Sun or of the Moon.
core::OrRefusal<YearData> walkRecords(form::WindowState& window, const form::ObserverInput& input,
                                      const core::DayClock& clock, const MethodChoice& method,
                                      const RecordWalk& walk = {});

// Runs the report's input chain and day loop on the window's fields without
// writing any file: one record per row the report would write, by the method.
// Refused with ReportRunning or as readYearInput and walkRecords are.
core::OrRefusal<YearData> computeYearData(form::CommandContext& context,
                                          const MethodChoice& method = {});

// The Calculate command's day as a single record (its chain, with the
// leap-year check, and its computation). Refused with InputRejected,
// DateRefused or MoonDateRefused.
core::OrRefusal<YearData> computeCalculateData(form::CommandContext& context,
                                               const MethodChoice& method = {});

}  // namespace sunrise::year
