// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's few settings. Plain values: the window and the command-line
// tool load them (QSettings) and pass them in; no layer reads them globally.

#include <string>
#include <string_view>
#include <vector>

#include "core/observer.hpp"

namespace sunrise::settings {

// The method's names in the settings file.
inline constexpr std::string_view kClassicMethod = "classic";
inline constexpr std::string_view kPreciseMethod = "precise";
// The heights of eye the window takes, metres.
inline constexpr double kLowestEye = 0;
inline constexpr double kHighestEye = core::kMaxHeightOfEyeMetres;

// The summer-time rule of a settings file without one: the last Sundays of
// March and October, by the name the clock's rules know it.
inline constexpr std::string_view kDefaultSummerRule = "last-sundays";

struct Settings {
  std::string authorName = "Автор программы";        // about box, report's last line
  std::string contactEmail = "author@example.org";   // about box, notice block tooltip
  std::string clubSiteBase = "https://example.org";  // scheme and host, no trailing slash
  std::string reportFolder;  // the loader supplies the platform default; empty: nowhere
  // The report's and the year menu's summer time: "last-sundays", "none" or a time zone's name.
  std::string summerRule{kDefaultSummerRule};
  // The ship's GPS: gpsd on this computer unless another source is named.
  std::string gpsSource = "gpsd";
  // The window's panel, chart, CSV, Moon and voyage: the precise method
  // instead of the program's algorithm, the eye's height above the sea, and
  // the Moon's lines after the Sun's.
  bool preciseMethod = false;
  double heightOfEyeMetres = 0;
  bool moonLines = false;
  // "Key=value" of each value the loader did not take, its default standing.
  std::vector<std::string> rejected{};
};

}  // namespace sunrise::settings
