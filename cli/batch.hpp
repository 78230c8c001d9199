// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch form: one command a line on standard input, the window state
// after each on standard output.

#include <string>

#include "common.hpp"

namespace sunrise::cli {

int runBatch(const std::string& decimalSeparator, const SettingsOverrides& overrides);

}  // namespace sunrise::cli
