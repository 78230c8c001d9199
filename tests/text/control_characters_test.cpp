// SPDX-License-Identifier: GPL-3.0-or-later
// The control characters that outside texts are checked for: a path with one
// is refused, a message shows "?" for it, the report shows a space.

#include <gtest/gtest.h>

#include <string_view>

#include "text/control_characters.hpp"

namespace sunrise::text {
namespace {

using namespace std::string_view_literals;

struct FrontCase {
  const char* name;
  std::string_view text;
  std::size_t length;
};

class ControlLength : public ::testing::TestWithParam<FrontCase> {};

TEST_P(ControlLength, AtTheFront) {
  EXPECT_EQ(controlLength(GetParam().text), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ControlLength,
    ::testing::Values(FrontCase{"Empty", ""sv, 0}, FrontCase{"Nul", "\0a"sv, 1},
                      FrontCase{"UnitSeparator", "\x1f"sv, 1}, FrontCase{"Space", " "sv, 0},
                      FrontCase{"Tilde", "~"sv, 0}, FrontCase{"Delete", "\x7f"sv, 1},
                      FrontCase{"FirstC1", "\xc2\x80"sv, 2}, FrontCase{"LastC1", "\xc2\x9f"sv, 2},
                      FrontCase{"NoBreakSpace", "\xc2\xa0"sv, 0},
                      FrontCase{"LoneC1Lead", "\xc2"sv, 0},
                      FrontCase{"CyrillicA", "\xd0\x90"sv, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HasControlCharacter, AnywhereInTheText) {
  EXPECT_FALSE(hasControlCharacter("~/Отчёты/2011"));
  EXPECT_TRUE(hasControlCharacter("~/Sunrise\0/x"sv));
  EXPECT_TRUE(hasControlCharacter("/tmp/a\nb"));
  EXPECT_TRUE(hasControlCharacter("/tmp/\xc2\x85"));  // NEL
  EXPECT_FALSE(isAsciiControl('\x80'));               // a byte of a longer sequence, not C0
}

}  // namespace
}  // namespace sunrise::text
