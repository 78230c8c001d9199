// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sunrise-cli's command line, parsed by CLI11: its forms told apart and
// checked, and its help made from the same definitions.

#include <iosfwd>
#include <optional>
#include <string>

#include "common.hpp"
#include "human.hpp"
#include "sky.hpp"
#include "voyage.hpp"
#include "year.hpp"
#include "zones/time_zone.hpp"

namespace sunrise::cli {

// What the command line asks for; after Help or Refused the run ends at once.
enum class Form {
  Help,
  Refused,
  Batch,
  Report,
  Year,
  Voyage,
  Chart,
  OneDay,
  OneDayJson,
  Stars,
  Almanac
};

struct Invocation {
  Form form = Form::Refused;
  int helpStatus = 0;  // the exit status once the help is printed
  HumanArguments place;
  std::optional<year::MethodChoice> method;
  SettingsOverrides overrides;
  DataFormat yearFormat = DataFormat::Csv;
  std::string chartOutput;
  VoyageArguments voyage;
  // --position: the date and place come from the GPS before the form runs.
  std::optional<std::string> position;
  double gpsTimeoutSeconds = 0;
  StarsArguments stars;
  AlmanacArguments almanac;
  // The clock rule of the days, which place.clock points into.
  std::optional<zones::SummerRule> rule;
};

// Parses the arguments as sunrise-cli takes them; the help goes to out, the
// message of a usage error to err.
Invocation parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& err);

}  // namespace sunrise::cli
