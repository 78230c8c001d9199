// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sunrise::app {
namespace {

// Numbers are shortened to 15 significant digits. 0.1 + 0.2 is 0.30000000000000004 as a double and
// shows as 0,3; 123456789012345.6 has 16 digits and loses its fraction. 1e15 would need 16 digits
// before the separator, so it switches to an exponent. Negative zero must not show its sign.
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

// Reads one optional sign, digits and at most one point, and stops at the first character that
// does not fit: "1.2.3" gives 1.2 and "1e3" gives 1. If no number starts at the first character,
// as in "--5" or " 5", the result is 0.
TEST(NumberText, LeadingNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"", 0},     {"-", 0},      {"--", 0},  {"--5", 0},     {"abc", 0},
               {"12", 12},  {"-12", -12},  {"+3", 3},  {"12abc", 12},  {"1.5", 1.5},
               {".5", 0.5}, {"-.5", -0.5}, {"5.", 5},  {"1.2.3", 1.2}, {"00", 0},
               {"0-1", 0},  {"67", 67},    {"1e3", 1}, {" 5", 0}};
  for (const auto& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << '"' << c.text << '"';
  // 400 digits are beyond the largest double, about 1.8e308, so the result is infinity and later
  // range checks can still refuse it.
  EXPECT_EQ(leadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
  // Leading zeros do not make an overflowing number small.
  EXPECT_EQ(leadingNumber("00" + std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(leadingNumber("-0" + std::string(400, '9') + ".5"),
            -std::numeric_limits<double>::infinity());
  // The opposite end: 1e-401 is below the smallest positive double and becomes 0, not infinity.
  EXPECT_EQ(leadingNumber("0." + std::string(400, '0') + "1"), 0);
}

}  // namespace
}  // namespace sunrise::app
