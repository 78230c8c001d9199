// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/clock_line.hpp"

namespace sunrise::text {

// Builds a clock line with detail::writeClockLine, at the end of a caller's buffer or, through a
// local buffer, as a new string.
void appendClockLine(TextBuffer& out, std::string_view prefix, double hour, double minute,
                     std::string_view decimalSeparator) {
  detail::writeClockLine(out, prefix, hour, minute, decimalSeparator);
}

std::string clockLine(std::string_view prefix, double hour, double minute,
                      std::string_view decimalSeparator) {
  TextBuffer line;
  appendClockLine(line, prefix, hour, minute, decimalSeparator);
  // Copied, because the view points into line's storage, which ends here.
  return std::string(line.view());
}

}  // namespace sunrise::text
