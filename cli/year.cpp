// SPDX-License-Identifier: GPL-3.0-or-later
#include "year.hpp"

#include "report/year_data.hpp"
#include "report/year_format.hpp"

namespace sunrise::cli {

int runYear(const HumanArguments& args, DataFormat format, const MethodArguments& method) {
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  app::CommandContext context{window, std::string(report::kRecordDecimalPoint)};
  context.heightOfEyeMetres = method.height();
  context.clock = args.clock;
  const report::YearData year = report::computeYearData(context, method.method(), method.moon);
  if (year.outcome != report::YearOutcome::Computed) return rejected(window, args, year.outcome);
  return printAll(format == DataFormat::Csv ? report::yearCsv(year.days, method.note())
                                            : report::yearJson(year.days, method.note()));
}

int runHumanJson(const HumanArguments& args, const MethodArguments& method) {
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  app::CommandContext context{window, std::string(report::kRecordDecimalPoint)};
  context.heightOfEyeMetres = method.height();
  context.clock = args.clock;
  const report::YearData day = report::computeCalculateData(context, method.method(), method.moon);
  if (day.outcome != report::YearOutcome::Computed) return rejected(window, args, day.outcome);
  return printAll(report::dayJson(day.days.front(), method.note()));
}

}  // namespace sunrise::cli
