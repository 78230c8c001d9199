// SPDX-License-Identifier: GPL-3.0-or-later
// The control characters that outside texts are checked for: a path with one
// is refused, a message shows "?" for it, the report shows a space.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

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

// What a message or the report shows: each control character one "?", a
// stray byte of 80 to 9F too (an 8-bit terminal's C1: 9B is CSI), every
// UTF-8 character whole, continuation bytes of 80 to 9F and all.
TEST(WithControlsAs, ShownOncePerControlCharacter) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain", "plain"},
      {"a\nb\tc\x7f", "a?b?c?"},
      {"\xc2\x85NEL", "?NEL"},
      {"red\x9b"
       "31m",
       "red?31m"},
      {"\x80\x9f\xa0", "??\xa0"},
      {"Луна \xd0\x9b", "Луна Л"},
      {"\xe2\x80\x94 \xf0\x9f\x8c\x99", "\xe2\x80\x94 \xf0\x9f\x8c\x99"},
      {"\xe2\x80", "\xe2?"},
      {"\xc2", "\xc2"},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(withControlsAs(text, '?'), shown) << text;
  }
}

}  // namespace
}  // namespace sunrise::text
