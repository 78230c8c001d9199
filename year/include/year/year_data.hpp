// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year as data: one record per report row, from the entered date to
// 31 December, with the very values the rows show (same day computation, same
// summer-time switch days).

#include <optional>
#include <vector>

#include "app/calculate.hpp"
#include "app/day_clock.hpp"
#include "app/observer_input.hpp"
#include "app/refusal.hpp"
#include "app/window_state.hpp"
#include "year/day_record.hpp"
#include "year/method.hpp"
#include "year/report_days.hpp"

namespace sunrise::year {

// The records of the year, or of the Calculate command's one day. A command
// that computes none gives its app::Refusal instead: ReportRunning, UnknownRule
// (nothing read), InputRejected, NotLeapYear, DateRefused (the precise engine
// refused a date) or MoonDateRefused (it refused a date of the Moon, asked for
// beside the Sun's other method).
struct YearData {
  std::vector<DayRecord> days;
};

// What a walk over the days asks beyond the records of the year data.
struct RecordWalk {
  // The summer hour from one date of the walk on.
  std::optional<SummerHourFrom> summerFrom;
  PolarNightTwilights polarNight = PolarNightTwilights::Left;
};

// The records of the report's days from the input's date, by the method, the
// horizon of sunrise and sunset lowered for the height of eye; the window's
// summer field is left as it was. None when the precise engine refused a date.
std::optional<std::vector<DayRecord>> reportDayRecords(app::WindowState& window,
                                                       const app::ObserverInput& input,
                                                       const app::DayClock& clock, Method method,
                                                       double heightOfEyeMetres,
                                                       const RecordWalk& walk = {});

// Under a summer-time rule nobody knows: the status line names it, and true.
bool refuseUnknownRule(app::WindowState& window, const app::DayClock& clock);

// Runs the report's input chain and day loop on the window's fields without
// writing any file: one record per row the report would write, by the method.
app::OrRefusal<YearData> computeYearData(app::CommandContext& context,
                                         const MethodChoice& method = {});

// The Calculate command's day as a single record (its chain, with the
// leap-year check, and its computation); none when the chain refused.
app::OrRefusal<YearData> computeCalculateData(app::CommandContext& context,
                                              const MethodChoice& method = {});

}  // namespace sunrise::year
