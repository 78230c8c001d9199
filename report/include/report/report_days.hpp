#pragma once
// The report's day loop, shared by the HTML report and the year data: every
// day from the entered date to the year's last, computed with the report's
// choices and its summer-time switch days.

#include <cstdint>
#include <functional>

#include "app/observer_input.hpp"
#include "app/window_state.hpp"
#include "report/year_data.hpp"

namespace sunrise::report {

// The summer hour while summer time is off.
inline constexpr std::int16_t kSummerHourOff = 0;

// Calls beforeDay (when given) and then onDay for each day. The summer hour
// starts as the input chain read it; on a switch day the window's summer
// field is set as the window would show it. horizonDip (deg) lowers the
// horizon of sunrise and sunset; the report itself keeps 0.
void forEachReportDay(app::WindowState& window, const app::ObserverInput& input,
                      const std::function<void()>& beforeDay,
                      const std::function<void(const ReportDay&)>& onDay, double horizonDip = 0);

}  // namespace sunrise::report
