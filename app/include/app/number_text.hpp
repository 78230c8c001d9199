// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the window and the report show them: the shortest form with at
// most 15 significant digits, no trailing zeros, "-" only below zero, and the
// decimal separator of the user's locale (passed in).

#include <cstddef>
#include <string>
#include <string_view>

#include "app/text_buffer.hpp"

namespace sunrise::app {

std::string formatNumber(double value, std::string_view decimalSeparator);
// The same, appended to a text being built.
void appendNumber(std::string& out, double value, std::string_view decimalSeparator);

// The general format of a double takes at most this many bytes, its point
// included; writeNumber needs them and the separator's.
inline constexpr std::size_t kNumberBytes = 32;
constexpr std::size_t numberRoom(std::string_view decimalSeparator) {
  return kNumberBytes + decimalSeparator.size();
}
// Writes the number at p, which has numberRoom() bytes; returns the end.
char* writeNumber(char* p, double value, std::string_view decimalSeparator);

namespace detail {
inline constexpr int kDecimalBase = 10;
inline constexpr int kTwoDigitsBelow = kDecimalBase * kDecimalBase;

// A whole number from 0 to 99, in one or two digits.
inline char* writeTwoDigits(char* p, int value) {
  if (value >= kDecimalBase) *p++ = static_cast<char>('0' + value / kDecimalBase);
  *p++ = static_cast<char>('0' + value % kDecimalBase);
  return p;
}
}  // namespace detail

// Hours, minutes and most durations: a whole number below 100, written here
// without a call; anything else as writeNumber writes it.
inline char* writeSmallNumber(char* p, double value, std::string_view decimalSeparator) {
  if (value >= 0 && value < detail::kTwoDigitsBelow) {
    const int whole = static_cast<int>(value);
    if (whole == value) return detail::writeTwoDigits(p, whole);
  }
  return writeNumber(p, value, decimalSeparator);
}

inline void appendSmallNumber(TextBuffer& out, double value, std::string_view decimalSeparator) {
  char* start = out.room(numberRoom(decimalSeparator));
  out.advance(static_cast<std::size_t>(writeSmallNumber(start, value, decimalSeparator) - start));
}

// The number an optional sign and the digits at the start of a text form, with
// "." as the decimal point; 0 when the text does not start with a number.
double leadingNumber(std::string_view text);

}  // namespace sunrise::app
