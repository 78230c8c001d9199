// SPDX-License-Identifier: GPL-3.0-or-later
#include <utility>

#include "app/observer_input.hpp"
#include "chart/year_chart.hpp"
#include "core/calendar.hpp"
#include "year/precise_days.hpp"
#include "year/report_days.hpp"

namespace sunrise::chart {
namespace {

// Computes the records of the entered date's year from 1 January, and reports through the outcome
// why a chart could not be made. The clock's rule is checked first, then the fields are read and
// the leap year checked; a copy of the input set to 1 January starts the day walk, and the Moon's
// records are added last when asked for. The first step that fails ends the run with no chart.
constexpr std::int16_t kFirstDay = 1;
constexpr std::int16_t kFirstMonth = 1;

}  // namespace

std::optional<ChartYear> computeChartYear(app::WindowState& fields, const app::DayClock& clock) {
  year::YearOutcome outcome{};
  return computeChartYear(fields, std::nullopt, outcome, clock);
}

std::optional<ChartYear> computeChartYear(app::WindowState& fields,
                                          const std::optional<year::MethodNote>& note,
                                          year::YearOutcome& outcome, const app::DayClock& clock) {
  if (year::refuseUnknownRule(fields, clock)) {
    outcome = year::YearOutcome::UnknownRule;
    return std::nullopt;
  }
  // Set before the read, so that a failed read returns with this reason already in place.
  outcome = year::YearOutcome::InputRejected;
  const std::optional<app::ObserverInput> input =
      app::readObserverInput(fields, app::Command::Report);
  if (!input) return std::nullopt;
  if (!app::checkLeapYear(fields, *input)) {
    outcome = year::YearOutcome::NotLeapYear;
    return std::nullopt;
  }

  app::ObserverInput january = *input;
  january.day = kFirstDay;
  january.month = kFirstMonth;
  // Winter time on 1 January; the report's switch days turn it on and off,
  // and from the entered date on the entered hour holds, as in the report.
  if (clock.rule == app::ClockRule::LastSundays) january.summerHour = year::kSummerHourOff;
  // The total is a sum kept in its own field, so it is rebuilt once the summer hour may have
  // changed.
  january.zoneTotal = january.zoneNumber + january.summerHour;
  core::SolarDayResult entered{};
  // Gives the entered date's number in the year, where the walk goes over to the entered summer
  // hour: 1 March 2011 is day 60.
  core::computeCalendar(entered, input->day, input->month, input->year);
  year::RecordWalk walk;
  walk.summerFrom = year::SummerHourFrom{entered.dayOfYear, input->summerHour};
  // A polar night's midday twilights, also by the program's algorithm.
  walk.polarNight = year::PolarNightTwilights::Kept;

  const year::MethodNote choice = note.value_or(year::MethodNote{});
  std::optional<std::vector<year::DayRecord>> days =
      year::reportDayRecords(fields, january, clock, choice.method, choice.heightOfEyeMetres, walk);
  if (!days) {
    outcome = year::YearOutcome::DateRefused;
    return std::nullopt;
  }
  // The Moon's records go into the finished days, and a refusal here drops the whole chart, not
  // the Moon alone.
  if (choice.moon &&
      !year::addMoonRecords(*days, input->latitude, input->longitude, choice.heightOfEyeMetres)) {
    outcome = year::YearOutcome::MoonDateRefused;
    return std::nullopt;
  }
  ChartYear chart;
  chart.latitude = input->latitude;
  chart.longitude = input->longitude;
  chart.note = note;
  chart.days = std::move(*days);
  // Read from chart.days, since the records were moved there; an empty list gives year 0.
  chart.year = chart.days.empty() ? 0 : chart.days.front().year;
  outcome = year::YearOutcome::Computed;
  return chart;
}

}  // namespace sunrise::chart
