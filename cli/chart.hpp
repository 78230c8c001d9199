// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sunrise-cli chart: the year of the date as a picture in a file.

#include <string>

#include "human.hpp"

namespace sunrise::cli {

// Writes FILE.svg or FILE.png; exit status 2 for a refused input or another
// suffix, 3 when the file could not be written.
int runChart(const HumanArguments& args, const std::string& output,
             const std::optional<year::MethodChoice>& method = std::nullopt,
             const files::WriteHooks& hooks = {});

}  // namespace sunrise::cli
