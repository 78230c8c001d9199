// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch form: one command a line on standard input, the window state
// after each on standard output.

#include <cstddef>
#include <string>

#include "common.hpp"

namespace sunrise::cli {

// The longest line read, in bytes before its line end; a longer one is
// refused as malformed without being held.
inline constexpr std::size_t kMaxBatchLineBytes = 64 * 1024;

int runBatch(const std::string& decimalSeparator, const SettingsOverrides& overrides,
             const files::WriteHooks& hooks = {});

}  // namespace sunrise::cli
