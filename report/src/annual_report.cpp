#include "report/annual_report.hpp"

namespace sunrise::report {

// Placeholder until the report run lands.
ReportResult runAnnualReport(app::CommandContext&, const app::Settings&,
                             const std::function<void()>&) {
  return {};
}

}  // namespace sunrise::report
