// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption/colour_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "caption_support.hpp"

namespace sunrise::caption {
namespace {

constexpr Colour rgb(int r, int g, int b) {
  return Colour::fromRgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                         static_cast<std::uint8_t>(b));
}

TEST(Colour, ChannelsSitInWindowsByteOrder) {
  const Colour c = rgb(0x12, 0x34, 0x56);
  EXPECT_EQ(c.value, 0x563412u);
  EXPECT_EQ(c.red(), 0x12);
  EXPECT_EQ(c.green(), 0x34);
  EXPECT_EQ(c.blue(), 0x56);
}

struct TableCase {
  std::string name;
  int count;
  Colour start;
  Colour end;
  int firstChecked;              // index of expected[0] in the table
  std::vector<Colour> expected;  // consecutive entries from firstChecked
};

void PrintTo(const TableCase& c, std::ostream* os) {
  *os << c.name;
}

class ColourTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(ColourTable, Entries) {
  const TableCase& c = GetParam();
  const std::vector<Colour> table = buildColourTable(c.count, c.start, c.end);
  const int entries = c.count > 0 ? c.count + 1 : 1;
  ASSERT_EQ(table.size(), static_cast<std::size_t>(entries));
  for (std::size_t k = 0; k < c.expected.size(); ++k) {
    const std::size_t i = static_cast<std::size_t>(c.firstChecked) + k;
    EXPECT_EQ(table[i], c.expected[k]) << "entry " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Caption, ColourTable,
    ::testing::Values(
        // Step before store: entry 0 is a step away from black. Green ends at 201 (256/255
        // scaling); blue reaches 256 and is held at 255, also for the undrawn entry 4.
        TableCase{"FourBandsGreenScaledBlueHeld",
                  4,
                  kBlack,
                  rgb(100, 200, 255),
                  0,
                  {rgb(25, 50, 64), rgb(50, 100, 128), rgb(75, 151, 192), rgb(100, 201, 255),
                   rgb(125, 251, 255)}},
        // Red runs 1.25 per step: 2.5 must round to 2 and 7.5 to 8 (halves to even).
        TableCase{"EightBandsHalvesToEven",
                  8,
                  kBlack,
                  rgb(10, 36, 106),
                  0,
                  {rgb(1, 5, 13), rgb(2, 9, 27), rgb(4, 14, 40), rgb(5, 18, 53), rgb(6, 23, 67),
                   rgb(8, 27, 80), rgb(9, 32, 93), rgb(10, 36, 106), rgb(11, 41, 120)}},
        // The usual active caption: the last drawn band is bluer than the system colour.
        TableCase{"ActiveCaptionLastBand", 80, kBlack, rgb(0, 84, 227), 79, {rgb(0, 84, 228)}},
        // Fading down: red and green stop at 0; blue has no lower limit and keeps the low
        // byte of -5.
        TableCase{"FadingClampsRedGreenNotBlue",
                  2,
                  rgb(10, 10, 10),
                  kBlack,
                  0,
                  {rgb(5, 5, 5), rgb(0, 0, 0), rgb(0, 0, 251)}},
        // No bands: no step to take, the single entry is the start colour.
        TableCase{"NoBandsSingleStartEntry", 0, rgb(7, 0, 0), rgb(0, 84, 227), 0, {rgb(7, 0, 0)}},
        TableCase{
            "NegativeCountLikeNoBands", -3, rgb(7, 0, 0), rgb(0, 84, 227), 0, {rgb(7, 0, 0)}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sunrise::caption
