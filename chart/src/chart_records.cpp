// SPDX-License-Identifier: GPL-3.0-or-later
// The records the chart draws: the entered date's whole year, walked from
// 1 January as the report walks its days.
#include <utility>

#include "chart/year_chart.hpp"
#include "core/calendar.hpp"
#include "year/year_data.hpp"

namespace sunrise::chart {
namespace {

constexpr std::int16_t kFirstDay = 1;
constexpr std::int16_t kFirstMonth = 1;

}  // namespace

core::OrRefusal<ChartYear> computeChartYear(const form::ObserverInput& input,
                                            const core::DayClock& clock,
                                            const std::optional<year::MethodChoice>& note) {
  form::ObserverInput january = input;
  january.day = kFirstDay;
  january.month = kFirstMonth;
  // Winter time on 1 January; the report's switch days turn it on and off,
  // and from the entered date on the entered hour holds, as in the report.
  if (clock.rule == core::ClockRule::LastSundays) january.summerHour = year::kSummerHourOff;
  january.zoneTotal = january.zoneNumber + january.summerHour;
  core::SolarDayResult entered{};
  core::computeCalendar(entered, input.day, input.month, input.year);
  year::RecordWalk walk;
  walk.summerFrom = year::SummerHourFrom{entered.dayOfYear, input.summerHour};
  // A polar night's midday twilights, also by the program's algorithm.
  walk.polarNight = year::PolarNightTwilights::Kept;

  core::OrRefusal<year::YearData> records =
      year::computeYearData(january, clock, note.value_or(year::MethodChoice{}), walk);
  if (!records) return core::unexpected(records.error());
  ChartYear chart;
  chart.latitude = input.latitude;
  chart.longitude = input.longitude;
  chart.note = note;
  if (clock.fromZone()) {
    chart.zoneName = clock.zone->name();
    chart.zoneClock = clock.rule == core::ClockRule::ZoneClock;
  }
  chart.days = std::move(records->days);
  chart.year = chart.days.empty() ? 0 : chart.days.front().year;
  return chart;
}

}  // namespace sunrise::chart
