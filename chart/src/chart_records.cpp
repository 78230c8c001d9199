// SPDX-License-Identifier: GPL-3.0-or-later
// The records the chart draws: the entered date's whole year, walked from
// 1 January as the report walks its days.
#include <utility>

#include "app/observer_input.hpp"
#include "chart/year_chart.hpp"
#include "core/calendar.hpp"
#include "year/precise_days.hpp"
#include "year/report_days.hpp"

namespace sunrise::chart {
namespace {

constexpr std::int16_t kFirstDay = 1;
constexpr std::int16_t kFirstMonth = 1;

}  // namespace

app::OrRefusal<ChartYear> computeChartYear(app::WindowState& fields,
                                           const std::optional<year::MethodChoice>& note,
                                           const app::DayClock& clock) {
  if (year::refuseUnknownRule(fields, clock)) return app::Refusal::UnknownRule;
  const std::optional<app::ObserverInput> input =
      app::readObserverInput(fields, app::Command::Report);
  if (!input) return app::Refusal::InputRejected;
  if (!app::leapYearPasses(fields, *input)) return app::Refusal::NotLeapYear;

  app::ObserverInput january = *input;
  january.day = kFirstDay;
  january.month = kFirstMonth;
  // Winter time on 1 January; the report's switch days turn it on and off,
  // and from the entered date on the entered hour holds, as in the report.
  if (clock.rule == app::ClockRule::LastSundays) january.summerHour = year::kSummerHourOff;
  january.zoneTotal = january.zoneNumber + january.summerHour;
  core::SolarDayResult entered{};
  core::computeCalendar(entered, input->day, input->month, input->year);
  year::RecordWalk walk;
  walk.summerFrom = year::SummerHourFrom{entered.dayOfYear, input->summerHour};
  // A polar night's midday twilights, also by the program's algorithm.
  walk.polarNight = year::PolarNightTwilights::Kept;

  const year::MethodChoice choice = note.value_or(year::MethodChoice{});
  std::optional<std::vector<year::DayRecord>> days =
      year::reportDayRecords(fields, january, clock, choice.method, choice.heightOfEyeMetres, walk);
  if (!days) return app::Refusal::DateRefused;
  if (choice.moon &&
      !year::addMoonRecords(*days, input->latitude, input->longitude, choice.heightOfEyeMetres)) {
    return app::Refusal::MoonDateRefused;
  }
  ChartYear chart;
  chart.latitude = input->latitude;
  chart.longitude = input->longitude;
  chart.note = note;
  chart.days = std::move(*days);
  chart.year = chart.days.empty() ? 0 : chart.days.front().year;
  return chart;
}

}  // namespace sunrise::chart
