// SPDX-License-Identifier: GPL-3.0-or-later
// sunrise-cli: the Calculate command, the annual report and the year as data
// without a window.

#include <clocale>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "batch.hpp"
#ifdef SUNRISE_CLI_DRAWS_CHARTS
#include "chart.hpp"
#else
#include "chart_program.hpp"
#endif
#include "command_line.hpp"
#include "human.hpp"
#include "position.hpp"
#include "voyage.hpp"
#include "year.hpp"

namespace {

using namespace sunrise::cli;

std::string localeDecimalSeparator() {
  std::setlocale(LC_ALL, "");
  const char* point = std::localeconv()->decimal_point;
  std::string separator = point && *point ? point : ".";
  std::setlocale(LC_ALL, "C");
  return separator;
}

int run(int argc, char** argv) {
  // A file-size limit or a reader gone make the write fail, and the run
  // tells it as it tells a full disk, instead of dying of the signal.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  Invocation call = parseCommandLine(argc, argv, std::cout, std::cerr);
  switch (call.form) {
    case Form::Help:
      return finishOutput(call.helpStatus);
    case Form::Refused:
      return kExitRejected;
    default:
      break;
  }
  const std::string separator = call.place.decimalSeparator.value_or(localeDecimalSeparator());
  const sunrise::files::WriteHooks hooks = testWriteHooks();
  if (call.position) {
    std::string fixLine;
    if (!takePosition(*call.position, call.gpsTimeoutSeconds, call.place, separator, fixLine))
      return kExitRejected;
    if (call.form == Form::OneDay) std::cout << fixLine;
  }
  switch (call.form) {
    case Form::Batch:
      return finishOutput(runBatch(separator, call.overrides, hooks));
    case Form::Report:
      return finishOutput(
          runHumanReport(call.place, separator, call.overrides, hooks, call.method));
    case Form::Year:
      return finishOutput(runYear(call.place, call.yearFormat, call.method));
    case Form::Voyage:
      return finishOutput(runVoyage(call.voyage, separator));
    case Form::Stars:
      return finishOutput(runStars(call.place, call.stars, separator));
    case Form::Almanac:
      return finishOutput(runAlmanac(call.almanac, separator));
    case Form::Chart:
#ifdef SUNRISE_CLI_DRAWS_CHARTS
      return finishOutput(runChart(call.place, call.chartOutput, call.method, hooks));
#else
      return runChartProgram(argv);
#endif
    case Form::OneDayJson:
      return finishOutput(runHumanJson(call.place, call.method));
    case Form::OneDay:
      return finishOutput(runHuman(call.place, separator, call.method));
    case Form::Help:
    case Form::Refused:
      break;
  }
  return kExitRejected;
}

}  // namespace

// Memory that cannot be had (a large route or settings file under a memory
// limit) ends the run with a message, whatever was being done.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("sunrise-cli: out of memory\n", stderr);
    return kExitNoMemory;
  }
}
