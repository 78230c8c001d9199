// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/text_buffer.hpp"

namespace sunrise::text {
namespace {

// The caller passes the decimal separator, and at most 15 significant digits are kept:
// 123456789012345.6 has 16, so it rounds to 123456789012346. From 1e15 on, a whole number no
// longer fits in 15 digits and takes the exponent form.
TEST(NumberText, GeneralFormatWithPassedSeparator) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{5, "5"},           {0, "0"},           {-0.0, "0"},
               {12.5, "12,5"},     {-12.35, "-12,35"}, {2455331.5, "2455331,5"},
               {0.1 + 0.2, "0,3"},  // 15 significant digits
               {18.73, "18,73"},   {-1, "-1"},         {123456789012345.6, "123456789012346"},
               {1e15, "1E+15"}};
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value, ","), c.text) << c.value;
  EXPECT_EQ(formatNumber(12.5, "."), "12.5");
  EXPECT_EQ(formatNumber(12.5, "٫"), "12٫5");  // a multi-byte separator
}

// Reading takes an optional sign, digits and at most one point, and stops at the first character
// that does not fit, so "1.2.3" gives 1.2. Blanks are not skipped and exponents not read: " 5"
// gives 0 and "1e3" gives 1. A text with no digits in front gives 0.
TEST(NumberText, LeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"", 0},     {"-", 0},      {"--", 0},  {"--5", 0},     {"abc", 0},
               {"12", 12},  {"-12", -12},  {"+3", 3},  {"12abc", 12},  {"1.5", 1.5},
               {".5", 0.5}, {"-.5", -0.5}, {"5.", 5},  {"1.2.3", 1.2}, {"00", 0},
               {"0-1", 0},  {"67", 67},    {"1e3", 1}, {" 5", 0}};
  for (const auto& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
  // A double ends near 1.8e308, so 400 digits overflow to infinity.
  EXPECT_EQ(leadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
  // Leading zeros do not make an overflowing number small.
  EXPECT_EQ(leadingNumber("00" + std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(leadingNumber("-0" + std::string(400, '9') + ".5"),
            -std::numeric_limits<double>::infinity());
  // 1e-401 lies below the smallest double above zero, so it underflows to 0.
  EXPECT_EQ(leadingNumber("0." + std::string(400, '0') + "1"), 0);
}

// The definition the fast paths must keep: the general format with 15
// significant digits, its point replaced, its exponent letter upper-case.
std::string generalText(double value, std::string_view separator) {
  std::array<char, kNumberBytes> buffer{};
  // std::to_chars ignores the locale, so the point is a '.' that the loop can look for. It writes
  // no terminating zero; only the returned pointer marks the end.
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                 std::chars_format::general, 15)
                       .ptr;
  std::string text;
  for (const char* c = buffer.data(); c != end; ++c) {
    if (*c == '.') {
      text += separator;
    } else {
      text += *c == 'e' ? 'E' : *c;
    }
  }
  // Negative zero comes out as "-0"; a tiny negative number keeps its digits and exponent, so it
  // is not caught here.
  return text == "-0" ? "0" : text;
}

TEST(NumberText, WritesTheGeneralFormatOfEveryKindOfValue) {
  std::vector<double> values;
  // Whole numbers and hundredths, as the result lines carry them, and their negatives.
  for (int i = -30000; i <= 30000; ++i) {
    values.push_back(i);
    values.push_back(i / 100.0);
    values.push_back(i / 10.0);
  }
  // Julian dates: whole and half days, and hundredths far from zero.
  for (int day = 2400000; day < 2500000; day += 7) {
    values.push_back(day + 0.5);
    values.push_back(day + 0.25);
    values.push_back(day + 0.01);
  }
  // Every length of digits, at its ends, whole and with a half.
  for (double ten = 1; ten <= 1e10; ten *= 10) {
    // These straddle each change in the digit count, such as 9, 10 and 11. The first round also
    // yields 0 and, negated, -0.0.
    for (double value : {ten - 1, ten, ten + 1, ten - 0.5, ten + 0.5}) {
      values.push_back(value);
      values.push_back(-value);
    }
  }
  // 1e13 + 0.5 uses exactly 15 digits, and 999999999999999 is the last whole number written
  // without an exponent.
  for (double big : {9.99999999999e12, 1e13, 1e13 + 0.5, 999999999999999.0, 1e15, 1e16}) {
    values.push_back(big);
    values.push_back(-big);
  }
  // Values next to hundredths, which must not take their short form.
  for (int i = 1; i < 2000; ++i) {
    values.push_back(std::nextafter(i / 100.0, 0.0));
    values.push_back(std::nextafter(i / 100.0, 1e300));
  }
  // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
  std::mt19937_64 random(26);
  for (int i = 0; i < 20000; ++i) {
    double value = 0;
    const std::uint64_t bits = random();
    std::memcpy(&value, &bits, sizeof value);
    // Random bits can also spell an infinity or a NaN, which are left out.
    if (std::isfinite(value)) values.push_back(value);
    // Random bits spread over all exponents and seldom give everyday sizes, so this range is drawn
    // separately.
    values.push_back(std::uniform_real_distribution<double>(-400, 400)(random));
  }
  for (double value : values) {
    ASSERT_EQ(formatNumber(value, ","), generalText(value, ",")) << value;
  }
  EXPECT_EQ(formatNumber(-0.0, ","), "0");
}

TEST(NumberText, ShortFieldTextsReadAsTheGeneralReadingReadsThem) {
  // Every text of up to five characters over digits, signs, a point and a letter.
  constexpr std::string_view kCharacters = "0159-+.a";
  std::vector<std::string> texts{""};
  // Each pass extends only the texts of the previous length, from index from up to to. The end is
  // fixed beforehand because the vector grows meanwhile: 1 text yields 8, those yield 64, and so
  // on to 37449 in all.
  for (std::size_t from = 0, length = 0; length < 5; ++length) {
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i) {
      for (char c : kCharacters) texts.push_back(texts[i] + c);
    }
    from = to;
  }
  for (const std::string& text : texts) {
    const NumberText fast = readNumberText(text);
    const NumberText general = detail::readAnyNumberText(text);
    ASSERT_EQ(fast.value, general.value) << '"' << text << '"';
    // 0 and -0.0 compare equal, so the sign needs its own check.
    ASSERT_EQ(std::signbit(fast.value), std::signbit(general.value)) << '"' << text << '"';
    ASSERT_EQ(fast.whole, general.whole) << '"' << text << '"';
  }
  const struct {
    const char* text;
    bool whole;
  } cases[] = {{"12", true}, {"-7", true},  {"+3", true},   {"0009", true}, {"", false},
               {"-", false}, {"1.", false}, {"1.5", false}, {"12a", false}, {" 1", false}};
  for (const auto& c : cases) EXPECT_EQ(readNumberText(c.text).whole, c.whole) << c.text;
}

TEST(TextBuffer, ShortMovesCopyAsMemmoveDoes) {
  for (std::size_t length = 0; length <= 40; ++length) {
    // The shifts make source and target overlap in both directions, or coincide.
    for (int shift = -3; shift <= 3; ++shift) {
      std::array<char, 64> expected{}, moved{};
      for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<char>('A' + i);
      moved = expected;
      // Starting at 8 leaves room on both sides: the bytes touched lie between 5 and 51 of the 64.
      const std::size_t from = 8, to = static_cast<std::size_t>(8 + shift);
      std::memmove(expected.data() + to, expected.data() + from, length);
      moveBytes(moved.data() + to, moved.data() + from, length);
      // Comparing the whole arrays also catches a byte written outside the target range.
      ASSERT_EQ(moved, expected) << length << " bytes, shift " << shift;
    }
    std::array<char, 64> source{}, copied{}, expected{};
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('a' + i % 26);
    std::memcpy(expected.data() + 3, source.data() + 5, length);
    copyBytes(copied.data() + 3, source.data() + 5, length);
    ASSERT_EQ(copied, expected) << length << " bytes";
  }
}

}  // namespace
}  // namespace sunrise::text
