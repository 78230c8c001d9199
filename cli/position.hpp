// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --position: today's date and the ship's position from its GPS, typed into
// the one-day form's and year's arguments as the window's fields take them.

#include <string>

#include "human.hpp"

namespace sunrise::cli {

inline constexpr std::string_view kPositionOption = "--position";
inline constexpr double kMaxGpsTimeoutSeconds = 600;

// Waits for a fix from the source: fills the place's date (on the clock of
// its zone and summer hour, or of --tz), latitude and longitude to the whole
// minute, and gives the line naming the fix for the text form; without a fix
// the message on standard error and false (exit status kExitRejected).
bool takePosition(const std::string& source, double timeoutSeconds, HumanArguments& place,
                  const std::string& decimalSeparator, std::string& fixLine);

}  // namespace sunrise::cli
