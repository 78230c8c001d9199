#include "app/number_text.hpp"

#include <cctype>
#include <charconv>
#include <limits>

namespace sunrise::app {
namespace {
constexpr int kSignificantDigits = 15;
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

std::string formatNumber(double value, std::string_view decimalSeparator) {
  if (value == 0) return "0";  // also -0
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                                 kSignificantDigits);
  if (ec != std::errc()) return {};
  std::string text;
  text.reserve(static_cast<std::size_t>(end - buffer) + decimalSeparator.size());
  for (const char* p = buffer; p != end; ++p) {
    if (*p == '.') {
      text += decimalSeparator;
    } else {
      text += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    }
  }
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
