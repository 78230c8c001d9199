#include "app/number_text.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace sunrise::app {
namespace {
constexpr int kSignificantDigits = 15;
// Below 10^15 fifteen significant digits write a whole number as its digits.
constexpr double kPlainDigitsBelow = 1e15;
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

void appendNumber(std::string& out, double value, std::string_view decimalSeparator) {
  char buffer[32];
  if (value == std::trunc(value) && std::fabs(value) < kPlainDigitsBelow) {
    // Whole numbers (every hour, minute and duration) need no float formatting;
    // also turns -0 into 0.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
    out.append(buffer, written.ptr);
    return;
  }
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                 kSignificantDigits);
  if (ec != std::errc()) return;
  for (const char* p = buffer; p != end; ++p) {
    if (*p == '.') {
      out += decimalSeparator;
    } else {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
  }
}

std::string formatNumber(double value, std::string_view decimalSeparator) {
  std::string text;
  appendNumber(text, value, decimalSeparator);
  return text;
}

double leadingNumber(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t start = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  std::size_t digits = i - start;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    digits = i - start - 1;
  }
  if (digits == 0) return 0;
  double value = 0;
  if (std::from_chars(text.data() + start, text.data() + i, value).ec ==
      std::errc::result_out_of_range) {
    // Too many digits before the point overflow; a long run of zeros after it underflows.
    const bool large = start < text.size() && isDigit(text[start]) && text[start] != '0';
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

}  // namespace sunrise::app
