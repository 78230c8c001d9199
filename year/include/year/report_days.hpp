// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report's day loop, shared by the HTML report and the year data: every
// day from the entered date to the year's last, computed with the report's
// choices and the clock its rule gives each day. The walk over the dates
// alone serves the precise engine, which computes its days itself.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/calendar.hpp"
#include "core/day_clock.hpp"
#include "core/solar_day_result.hpp"
#include "form/observer_input.hpp"

namespace sunrise::year {

// The summer hour while summer time is off.
inline constexpr std::int16_t kSummerHourOff = 0;
// The window's summer field shows a switched summer hour as a number with
// this point; the hours the zones keep are whole but for a rare half.
inline constexpr std::string_view kSummerFieldPoint = ".";

// One date of the walk and the clock it keeps.
struct ReportDate {
  core::CalendarDate date;
  int dayOfYear = 0;
  double julianDate = 0;
  double zoneTotal = 0;  // hours: zone plus summer hour
  double summerHour = 0;
  bool summerTime = false;
  // On a date the clock's summer hour switches (the rule's switch day, or a
  // time zone's new hour): the hour from then on, which the window's summer
  // field shows during the report.
  std::optional<double> summerSwitch;
};

// One day as the shared day loop hands it over.
struct ReportDay {
  const core::SolarDayResult& result;
  core::CalendarDate date;
  double zoneTotal = 0;  // hours: zone plus summer hour, as used for the day's clock times
  bool summerTime = false;
  std::optional<double> summerSwitch;  // as ReportDate's
};

// A summer hour that a walk takes on at one of its dates: the chart walks
// from 1 January in winter time and takes the entered hour from the entered
// date on, as the report does.
struct SummerHourFrom {
  int dayOfYear = 0;
  std::int16_t summerHour = 0;
};

// Calls beforeDay (when given) and then onDate for each date. The summer hour
// starts as the input chain read it (or takes from's on its date). A time
// zone's clock is the one in force at each date's local noon.
void forEachReportDate(const form::ObserverInput& input, const core::DayClock& clock,
                       const std::function<void()>& beforeDay,
                       const std::function<void(const ReportDate&)>& onDate,
                       const std::optional<SummerHourFrom>& from = std::nullopt);

// The same walk, each date computed by the classic method for onDay.
// The eye's dip lowers the horizon of sunrise and sunset; the report itself
// keeps the sea's level.
void forEachReportDay(const form::ObserverInput& input, const core::DayClock& clock,
                      const std::function<void()>& beforeDay,
                      const std::function<void(const ReportDay&)>& onDay,
                      const core::HeightOfEye& eye = {},
                      const std::optional<SummerHourFrom>& from = std::nullopt);

}  // namespace sunrise::year
