// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's few settings. Plain values: the window and the command-line
// tool load them (QSettings) and pass them in; no layer reads them globally.

#include <string>

#include "app/day_clock.hpp"

namespace sunrise::app {

struct Settings {
  std::string authorName = "Автор программы";        // about box, report's last line
  std::string contactEmail = "author@example.org";   // about box, notice block tooltip
  std::string clubSiteBase = "https://example.org";  // scheme and host, no trailing slash
  std::string reportFolder;  // the loader supplies the platform default; empty: nowhere
  // The report's and the year menu's summer time: "last-sundays", "none" or a time zone's name.
  std::string summerRule{kLastSundaysRule};
};

}  // namespace sunrise::app
