// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A clock line: the prefix, the hour, " час ", the minute padded to two
// digits, " мин".

#include <cstring>
#include <string>
#include <string_view>

#include "text/number_text.hpp"
#include "text/result_texts.hpp"
#include "text/text_buffer.hpp"

namespace sunrise::text {

namespace detail {
inline constexpr double kPaddedMinuteBelow = 10.0;

inline char* copyText(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

// The minute in at least two digits.
[[gnu::always_inline]] inline char* writePaddedMinute(char* p, double minute,
                                                      std::string_view decimalSeparator) {
  // The day's times have whole minutes: both digits in one copy.
  if (minute >= 0 && minute < kTwoDigitsBelow) {
    const int whole = static_cast<int>(minute);
    if (whole == minute) return writePaddedTwoDigits(p, whole);
  }
  if (minute < kPaddedMinuteBelow) *p++ = '0';
  return writeNumber(p, minute, decimalSeparator);
}

// Inlined into each result line, so that its prefix is copied as a constant.
[[gnu::always_inline]] inline void writeClockLine(TextBuffer& out, std::string_view prefix,
                                                  double hour, double minute,
                                                  std::string_view decimalSeparator) {
  // One capacity check for the whole line.
  const std::size_t most = prefix.size() + result_text::kHour.size() + 1 +
                           result_text::kMinute.size() + 2 * numberRoom(decimalSeparator);
  char* const start = out.room(most);
  char* p = copyText(start, prefix);
  p = writeSmallNumber(p, hour, decimalSeparator);
  p = copyText(p, result_text::kHour);
  p = writePaddedMinute(p, minute, decimalSeparator);
  p = copyText(p, result_text::kMinute);
  out.advance(static_cast<std::size_t>(p - start));
}
}  // namespace detail

std::string clockLine(std::string_view prefix, double hour, double minute,
                      std::string_view decimalSeparator);
// The same, appended to a text being built.
void appendClockLine(TextBuffer& out, std::string_view prefix, double hour, double minute,
                     std::string_view decimalSeparator);

}  // namespace sunrise::text
