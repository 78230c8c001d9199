#include "year.hpp"

#include <iostream>

#include "report/year_data.hpp"
#include "report/year_format.hpp"

namespace sunrise::cli {
namespace {

// The records always use "." whatever the user's locale.
constexpr std::string_view kDataDecimalPoint = ".";

int rejected(const MemoryWindowState& window) {
  std::cerr << window.labelText(Label::Label1) << '\n';
  return kExitRejected;
}

}  // namespace

int runYear(const HumanArguments& args, DataFormat format) {
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  app::CommandContext context{window, std::string(kDataDecimalPoint)};
  const report::YearData year = report::computeYearData(context);
  if (year.outcome != report::YearOutcome::Computed) return rejected(window);
  std::cout << (format == DataFormat::Csv ? report::yearCsv(year.days)
                                          : report::yearJson(year.days));
  return 0;
}

int runHumanJson(const HumanArguments& args) {
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  app::CommandContext context{window, std::string(kDataDecimalPoint)};
  const std::optional<report::DayRecord> record = report::computeCalculateRecord(context);
  if (!record) return rejected(window);
  std::cout << report::dayJson(*record);
  return 0;
}

}  // namespace sunrise::cli
