// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sunrise-cli stars: the star-sight plan of a day; sunrise-cli almanac: the
// almanac's numbers for an instant or a day's hours.

#include <string>

#include <CLI/CLI.hpp>

#include "human.hpp"

namespace sunrise::cli {

struct StarsArguments {
  std::string window = "-3,-9";
  std::string at;  // HH:MM on the date's clock; empty: the windows' middles
  double minimumAltitude = 5;
  std::string format = "text";
};

struct AlmanacArguments {
  std::string date, latitude, longitude;
  std::string at;  // HH:MM; empty: 00:00
  double zoneTotal = 0;
  bool hourly = false;
  std::string format = "text";
};

// The stars form's own options (its date, position and clock are the one-day
// form's, added by the caller).
void addStarsOptions(CLI::App& stars, StarsArguments& args);
CLI::App* addAlmanacCommand(CLI::App& app, AlmanacArguments& args);

int runStars(const HumanArguments& place, const StarsArguments& args,
             const std::string& decimalSeparator);
int runAlmanac(const AlmanacArguments& args, const std::string& decimalSeparator);

// "HH:MM", 00:00 to 23:59, as hours; false when it is not.
bool readClock(const std::string& text, double& hours);
// "A,B": the window's bright and dark ends, deg, 0 >= A > B >= -18.
bool readWindow(const std::string& text, double& upper, double& lower);

}  // namespace sunrise::cli
