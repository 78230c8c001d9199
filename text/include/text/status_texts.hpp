// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The status line's texts that more than one layer writes.

#include <string_view>

namespace sunrise::text {

// Starts the status line's message about an unknown rule; the name follows.
inline constexpr std::string_view kUnknownRuleText = "Неизвестное правило летнего времени: ";

}  // namespace sunrise::text
