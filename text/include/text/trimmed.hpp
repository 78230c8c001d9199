// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text without the blanks at its two ends. Each reader names its blanks:
// a settings line, a route file's field and a command-line argument allow
// different ones.

#include <string_view>

namespace sunrise::text {

inline std::string_view trimmed(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace sunrise::text
