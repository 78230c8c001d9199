// SPDX-License-Identifier: GPL-3.0-or-later
#include "year.hpp"

#include "year/year_data.hpp"
#include "year/year_format.hpp"

namespace sunrise::cli {

// Prints a year's days as CSV or JSON. The argument texts are gathered, checked and computed in
// turn, and a step that fails ends the run before any record is printed.
int runYear(const HumanArguments& args, DataFormat format,
            const std::optional<year::MethodChoice>& method) {
  const std::optional<form::FieldStrings> texts = argumentTexts(args);
  if (!texts) return kExitRejected;
  const year::YearInput checked = year::checkYearInput(form::viewsOf(*texts), args.clock);
  if (!checked.input) return rejected(checked.message, args, checked.input.error());
  // Without a method the computation takes a default MethodChoice, but the formatters below get
  // the optional itself and can tell the two cases apart.
  const core::OrRefusal<year::YearData> year =
      year::computeYearData(*checked.input, args.clock, method.value_or(year::MethodChoice{}));
  if (!year) return rejected({}, args, year.error());
  return printAll(format == DataFormat::Csv ? year::yearCsv(year->days, method)
                                            : year::yearJson(year->days, method));
}

}  // namespace sunrise::cli
