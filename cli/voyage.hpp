// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sunrise-cli voyage: the Sun's events along a ship's route.

#include <string>

#include <CLI/CLI.hpp>

namespace sunrise::cli {

struct VoyageArguments {
  std::string routeFile;
  std::string format = "text";
  double heightOfEyeMetres = 0;
  std::string twilight = "-6";
  bool moon = false;
  bool stars = false;  // the star-sight plan of every twilight instead of the events
};

// The subcommand with its arguments and help; heightOfEye checks
// --height-of-eye as the other forms do.
CLI::App* addVoyageCommand(CLI::App& app, VoyageArguments& args, const CLI::Validator& heightOfEye);

// Exit status 2 for a route file that cannot be read or taken (its line and
// the reason on standard error), 0 with the records on standard output, 4
// where they could not be written (the reason on standard error).
int runVoyage(const VoyageArguments& args, const std::string& decimalSeparator);

}  // namespace sunrise::cli
