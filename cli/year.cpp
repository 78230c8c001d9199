// SPDX-License-Identifier: GPL-3.0-or-later
#include "year.hpp"

#include "year/year_data.hpp"
#include "year/year_format.hpp"

namespace sunrise::cli {

int runYear(const HumanArguments& args, DataFormat format,
            const std::optional<year::MethodChoice>& method) {
  MemoryWindowState window;
  if (!typeIntoFields(window, args)) return kExitRejected;
  form::CommandContext context =
      argumentsContext(window, args, std::string(year::kRecordDecimalPoint));
  const core::OrRefusal<year::YearData> year =
      year::computeYearData(context, method.value_or(year::MethodChoice{}));
  if (!year) return rejected(window, args, year.refusal());
  return printAll(format == DataFormat::Csv ? year::yearCsv(year->days, method)
                                            : year::yearJson(year->days, method));
}

}  // namespace sunrise::cli
