#include <string>

#include "app/observer_input.hpp"
#include "chart/year_chart.hpp"
#include "report/report_days.hpp"

namespace sunrise::chart {
namespace {

constexpr std::int16_t kFirstDay = 1;
constexpr std::int16_t kFirstMonth = 1;
// Winter time on 1 January; the report's switch days turn it on and off.
constexpr std::int16_t kWinterHour = 0;

}  // namespace

std::optional<ChartYear> computeChartYear(app::WindowState& fields) {
  const std::string summerText = fields.fieldText(app::Field::Text11);
  const std::optional<app::ObserverInput> input =
      app::readObserverInput(fields, app::Command::Report);
  if (!input || !app::checkLeapYear(fields, *input)) return std::nullopt;

  app::ObserverInput january = *input;
  january.day = kFirstDay;
  january.month = kFirstMonth;
  january.summerHour = kWinterHour;
  january.zoneTotal = january.zoneNumber + january.summerHour;

  ChartYear chart;
  chart.latitude = input->latitude;
  chart.longitude = input->longitude;
  report::forEachReportDay(fields, january, nullptr, [&](const report::ReportDay& day) {
    chart.days.push_back(report::dayRecord(day));
  });
  fields.setFieldText(app::Field::Text11, summerText);
  chart.year = chart.days.empty() ? 0 : chart.days.front().year;
  return chart;
}

}  // namespace sunrise::chart
