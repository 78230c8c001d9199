// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number_text.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace sunrise::text {
namespace {
using detail::kDecimalBase;

constexpr int kSignificantDigits = 15;
// Below 10^15 fifteen significant digits write a whole number as its digits.
constexpr double kPlainDigitsBelow = 1e15;
// Hundredths below 10^13 have at most fifteen significant digits, and a double
// that is the nearest one to such a decimal prints back as exactly that decimal.
constexpr double kHundredthsBelow = 1e13;
constexpr double kHundredthsPerUnit = 100.0;
constexpr long long kHundredthsPerUnitInt = 100;
constexpr double kHalf = 0.5;
// A run of at most this many digits is a whole number that a double holds exactly.
constexpr std::size_t kExactDigits = 15;
// Whole numbers below 10^8 are written two digits at a time.
constexpr long long kPairedDigitsBelow = 100'000'000;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits of a whole number below 10^8 (the Julian day has seven), two at a time.
// Its number of digits, below 10^8, in three comparisons.
std::size_t digitCount(std::uint32_t value) {
  constexpr std::uint32_t k2 = 100, k3 = 1'000, k4 = 10'000, k6 = 1'000'000;
  constexpr std::uint32_t k7 = 10'000'000, k5 = 100'000;
  if (value >= k4) {
    if (value >= k6) return value >= k7 ? 8 : 7;
    return value >= k5 ? 6 : 5;
  }
  if (value >= k2) return value >= k3 ? 4 : 3;
  return value >= static_cast<std::uint32_t>(kDecimalBase) ? 2 : 1;
}

char* writeDigits(char* p, std::uint32_t value) {
  const std::size_t length = digitCount(value);
  char* const end = p + length;
  char* q = end;
  constexpr std::uint32_t kPair = detail::kTwoDigitsBelow;
  while (value >= kPair) {
    q -= 2;
    std::memcpy(q, &detail::kDigitPairs[2 * (value % kPair)], 2);
    value /= kPair;
  }
  // What is left, one or two digits, leads.
  detail::writeOneOrTwoDigits(p, static_cast<int>(value));
  return end;
}

[[gnu::always_inline]] inline char* writeWhole(char* p, long long value) {
  // Hours, minutes and most durations take one or two digits.
  if (value >= 0 && value < detail::kTwoDigitsBelow) {
    return detail::writeOneOrTwoDigits(p, static_cast<int>(value));
  }
  if (value >= 0 && value < kPairedDigitsBelow) {
    return writeDigits(p, static_cast<std::uint32_t>(value));
  }
  return std::to_chars(p, p + kNumberBytes, value).ptr;
}

char* writeSeparator(char* p, std::string_view decimalSeparator) {
  // Mostly one byte, "," or ".".
  if (decimalSeparator.size() == 1) {
    *p = decimalSeparator.front();
    return p + 1;
  }
  std::memcpy(p, decimalSeparator.data(), decimalSeparator.size());
  return p + decimalSeparator.size();
}

// Values rounded to hundredths (declination, azimuth, the Julian date's half
// day), written as the general format would; null for any other value.
char* writeHundredths(char* p, double value, std::string_view decimalSeparator) {
  if (!(std::fabs(value) < kHundredthsBelow)) return nullptr;
  // Rounded half away from zero, which may miss the nearest by one where
  // adding the half rounds; the round trip below refuses any miss.
  const double hundredths = value * kHundredthsPerUnit;
  const auto scaled =
      static_cast<long long>(hundredths < 0 ? hundredths - kHalf : hundredths + kHalf);
  if (static_cast<double>(scaled) / kHundredthsPerUnit != value) return nullptr;
  const long long magnitude = scaled < 0 ? -scaled : scaled;
  if (scaled < 0) *p++ = '-';
  p = writeWhole(p, magnitude / kHundredthsPerUnitInt);
  p = writeSeparator(p, decimalSeparator);
  const long long fraction = magnitude % kHundredthsPerUnitInt;
  *p++ = static_cast<char>('0' + fraction / kDecimalBase);
  if (fraction % kDecimalBase != 0) *p++ = static_cast<char>('0' + fraction % kDecimalBase);
  return p;
}

// The general format, apart from the paths above so that they need no buffer.
[[gnu::noinline]] char* writeGeneral(char* p, double value, std::string_view decimalSeparator) {
  char buffer[kNumberBytes];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                 kSignificantDigits);
  if (ec != std::errc()) return p;
  for (const char* c = buffer; c != end; ++c) {
    if (*c == '.') {
      p = writeSeparator(p, decimalSeparator);
    } else {
      *p++ = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
  }
  return p;
}

}  // namespace

char* writeNumber(char* p, double value, std::string_view decimalSeparator) {
  if (std::fabs(value) < kPlainDigitsBelow) {
    // Whole numbers (every hour, minute and duration) need no float formatting;
    // also turns -0 into 0.
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) return writeWhole(p, whole);
  }
  if (char* end = writeHundredths(p, value, decimalSeparator)) return end;
  return writeGeneral(p, value, decimalSeparator);
}

void appendNumber(std::string& out, double value, std::string_view decimalSeparator) {
  const std::size_t start = out.size();
  out.resize(start + numberRoom(decimalSeparator));
  char* end = writeNumber(out.data() + start, value, decimalSeparator);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string formatNumber(double value, std::string_view decimalSeparator) {
  std::string text;
  appendNumber(text, value, decimalSeparator);
  return text;
}

namespace {
// The general reading of the digits from start, a point at end among them;
// apart from the common case, so that the digits-only path stays small.
[[gnu::noinline]] double readDecimal(std::string_view text, std::size_t start, std::size_t end,
                                     bool point, bool negative) {
  std::size_t i = end;
  std::size_t digits = i - start;
  if (point) {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    digits = i - start - 1;
  }
  if (digits == 0) return 0;
  double value = 0;
  if (std::from_chars(text.data() + start, text.data() + i, value).ec ==
      std::errc::result_out_of_range) {
    // Too many digits before the point overflow, leading zeros or not; a long
    // run of zeros after it underflows.
    const bool large = std::any_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                                   text.begin() + static_cast<std::ptrdiff_t>(end),
                                   [](char c) { return c != '0'; });
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}
}  // namespace

NumberText detail::readAnyNumberText(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t start = i;
  long long whole = 0;  // the digits so far, while a double holds them exactly
  for (; i < text.size() && isDigit(text[i]); ++i) {
    if (i - start < kExactDigits) whole = whole * kDecimalBase + (text[i] - '0');
  }
  const std::size_t digits = i - start;
  const bool onlyDigits = digits > 0 && i == text.size();
  const bool point = i < text.size() && text[i] == '.';
  if (!point && digits > 0 && digits <= kExactDigits) {
    // Digits only: the whole number is exact, as the general reading gives it.
    const auto value = static_cast<double>(whole);
    return {negative ? -value : value, onlyDigits};
  }
  return {readDecimal(text, start, i, point, negative), onlyDigits};
}

}  // namespace sunrise::text
