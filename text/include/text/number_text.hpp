// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the window and the report show them: the shortest form with at
// most 15 significant digits, no trailing zeros, "-" only below zero, and the
// decimal separator of the user's locale (passed in).

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "text/text_buffer.hpp"

namespace sunrise::text {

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

// "00" to "99", so that two digits are one copy.
inline constexpr auto kDigitPairs = [] {
  std::array<char, 2 * kTwoDigitsBelow> pairs{};
  for (int i = 0; i < kTwoDigitsBelow; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / kDecimalBase);
    pairs[2 * i + 1] = static_cast<char>('0' + i % kDecimalBase);
  }
  return pairs;
}();

// A whole number from 0 to 99 in two digits, "05" for 5.
inline char* writePaddedTwoDigits(char* p, int value) {
  std::memcpy(p, &kDigitPairs[2 * static_cast<std::size_t>(value)], 2);
  return p + 2;
}
// A whole number from 0 to 99, in one or two digits.
inline char* writeOneOrTwoDigits(char* p, int value) {
  if (value >= kDecimalBase) return writePaddedTwoDigits(p, value);
  *p = static_cast<char>('0' + value);
  return p + 1;
}
}  // namespace detail

// Hours, minutes and most durations: a whole number below 100, written here
// without a call; anything else as writeNumber writes it.
inline char* writeSmallNumber(char* p, double value, std::string_view decimalSeparator) {
  if (value >= 0 && value < detail::kTwoDigitsBelow) {
    const int whole = static_cast<int>(value);
    if (whole == value) return detail::writeOneOrTwoDigits(p, whole);
  }
  return writeNumber(p, value, decimalSeparator);
}

inline void appendSmallNumber(TextBuffer& out, double value, std::string_view decimalSeparator) {
  char* start = out.room(numberRoom(decimalSeparator));
  out.advance(static_cast<std::size_t>(writeSmallNumber(start, value, decimalSeparator) - start));
}

// A text's leading number (see leadingNumber), and whether the text holds
// nothing else: an optional sign and at least one digit, no point.
struct NumberText {
  double value = 0;
  bool whole = false;
};

namespace detail {
// readNumberText for any text.
NumberText readAnyNumberText(std::string_view text);
// The most digits of the texts read without a call.
inline constexpr std::size_t kShortNumberDigits = 4;
}  // namespace detail

// Inline for what the fields mostly hold: up to four digits, a minus before
// them in the zone and the twilight altitude.
[[gnu::always_inline]] inline NumberText readNumberText(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::size_t digits = text.size() - (negative ? 1 : 0);
  if (digits - 1 >= detail::kShortNumberDigits) return detail::readAnyNumberText(text);
  constexpr auto kBase = static_cast<unsigned>(detail::kDecimalBase);
  unsigned value = 0;
  for (std::size_t i = text.size() - digits; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit >= kBase) return detail::readAnyNumberText(text);
    value = value * kBase + digit;
  }
  const auto number = static_cast<double>(value);
  return {negative ? -number : number, true};
}

// The number an optional sign and the digits at the start of a text form, with
// "." as the decimal point; 0 when the text does not start with a number.
inline double leadingNumber(std::string_view text) {
  return readNumberText(text).value;
}

}  // namespace sunrise::text
