#pragma once
// Numbers as the window and the report show them: the shortest form with at
// most 15 significant digits, no trailing zeros, "-" only below zero, and the
// decimal separator of the user's locale (passed in).

#include <string>
#include <string_view>

#include "app/text_buffer.hpp"

namespace sunrise::app {

std::string formatNumber(double value, std::string_view decimalSeparator);
// The same, appended to a text being built.
void appendNumber(std::string& out, double value, std::string_view decimalSeparator);
void appendNumber(TextBuffer& out, double value, std::string_view decimalSeparator);

namespace detail {
inline constexpr double kTwoDigitsBelow = 100.0;
inline constexpr int kDecimalBase = 10;
}  // namespace detail

// Hours, minutes and most durations: a whole number below 100, written here
// without a call; anything else as appendNumber writes it.
inline void appendSmallNumber(TextBuffer& out, double value, std::string_view decimalSeparator) {
  if (value >= 0 && value < detail::kTwoDigitsBelow) {
    const int whole = static_cast<int>(value);
    if (whole == value) {
      char* p = out.room(2);
      const bool twoDigits = whole >= detail::kDecimalBase;
      if (twoDigits) *p++ = static_cast<char>('0' + whole / detail::kDecimalBase);
      *p = static_cast<char>('0' + whole % detail::kDecimalBase);
      out.advance(twoDigits ? 2 : 1);
      return;
    }
  }
  appendNumber(out, value, decimalSeparator);
}

// The number an optional sign and the digits at the start of a text form, with
// "." as the decimal point; 0 when the text does not start with a number.
double leadingNumber(std::string_view text);

}  // namespace sunrise::app
