// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption/geometry.hpp"

#include <gtest/gtest.h>

#include <string>

#include "caption_support.hpp"

namespace sunrise::caption {
namespace {

// The usual main window: 698 px wide, classic metrics, with an icon.
class UsualWindow : public ::testing::Test {
 protected:
  static constexpr int kWindowWidth = 698;
  // The arguments of sizes() are frame, caption height, button width and button height; the last
  // one asks for an icon.
  const CaptionGeometry g = computeCaptionGeometry(kWindowWidth, sizes(4, 19, 18, 18), true);
};

// 642 / 8 gives 80 whole bands, and 642 / 80 gives a step of 8 with 2 px left over.
TEST_F(UsualWindow, BandCountAndStep) {
  EXPECT_EQ(g.gradientWidth, 642);
  EXPECT_EQ(g.bandCount, 80);
  EXPECT_EQ(g.bandStep, 8);
  EXPECT_EQ(g.bands.size(), 80u);
}

TEST_F(UsualWindow, BandsAreEightWideAndTheLastEndsAtTheGradientEnd) {
  // Stops at band 78, which spans 628 to 636. Band 79 is checked separately because it also takes
  // the 2 left-over pixels: 636 to 646 is 10 wide, and 646 is the frame's 4 plus 642.
  for (int i = 0; i <= 78; ++i) {
    const Band& band = g.bands[static_cast<std::size_t>(i)];
    EXPECT_EQ(band.rect, (Rect{4 + 8 * i, 4, 12 + 8 * i, 22})) << "band " << i;
    EXPECT_EQ(band.colourIndex, i);
  }
  EXPECT_EQ(g.bands.back().rect, (Rect{636, 4, 646, 22}));
  EXPECT_EQ(g.bands.back().colourIndex, 79);
}

// The icon lies 1 px inside the frame's corner and is 2 px smaller than a button each way. The
// text ends 2 px before the gradient does, at 644 against 646.
TEST_F(UsualWindow, IconTextCopyAndExclusion) {
  ASSERT_TRUE(g.icon.has_value());
  EXPECT_EQ(g.icon->origin, (Point{5, 5}));
  EXPECT_EQ(g.icon->size, (Size{16, 16}));
  EXPECT_EQ(g.text, (Rect{26, 4, 644, 22}));
  EXPECT_EQ(g.copyOrigin, (Point{4, 4}));
  EXPECT_EQ(g.copySize, (Size{642, 18}));
  EXPECT_EQ(g.excluded, (Rect{4, 4, 644, 22}));
}

// Only the left edge of the text moves, from 26 to 6, which is the frame plus 2; bands and copy
// keep the values they have with an icon.
TEST(CaptionGeometry, WithoutIconTheTextStartsAtTheFrame) {
  const CaptionGeometry g = computeCaptionGeometry(698, sizes(4, 19, 18, 18), false);
  EXPECT_FALSE(g.icon.has_value());
  EXPECT_EQ(g.text, (Rect{6, 4, 644, 22}));
  EXPECT_EQ(g.bands.size(), 80u);
  EXPECT_EQ(g.copySize, (Size{642, 18}));
}

// Distinct F, C, B and B' so that swapping any two of them shows.
TEST(CaptionGeometry, EachMetricFeedsItsOwnEdge) {
  const CaptionGeometry g = computeCaptionGeometry(500, sizes(3, 22, 20, 24), true);
  EXPECT_EQ(g.gradientWidth, 440);
  EXPECT_EQ(g.bandCount, 55);
  EXPECT_EQ(g.bandStep, 8);
  EXPECT_EQ(g.bands.front().rect, (Rect{3, 3, 11, 24}));
  // 440 divides evenly into 55 bands of 8, so here the last band is no wider than the others.
  EXPECT_EQ(g.bands.back().rect, (Rect{435, 3, 443, 24}));
  ASSERT_TRUE(g.icon.has_value());
  EXPECT_EQ(g.icon->origin, (Point{4, 4}));
  EXPECT_EQ(g.icon->size, (Size{18, 22}));
  EXPECT_EQ(g.text, (Rect{27, 3, 441, 24}));
  EXPECT_EQ(g.copyOrigin, (Point{3, 3}));
  EXPECT_EQ(g.copySize, (Size{440, 21}));
  // With the usual metrics this rectangle shares its right and bottom edges with the text. Here
  // they differ, 442 and 25 against 441 and 24, so a mix-up of the two shows.
  EXPECT_EQ(g.excluded, (Rect{3, 3, 442, 25}));
}

// One window width and the split expected from it. Where no band fits, count and step are both 0,
// while the gradient width keeps its computed value, even a negative one.
struct WidthCase {
  std::string name;
  int windowWidth;
  int gradientWidth;
  int bandCount;
  int bandStep;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
  *os << c.name;
}

class BandSplit : public ::testing::TestWithParam<WidthCase> {};

// Whatever the width, the bands tile [F, F + W) without gaps: all s wide but the last,
// which takes the remainder of W / N.
TEST_P(BandSplit, BandsTileTheGradient) {
  const WidthCase& c = GetParam();
  constexpr int kFrame = 4;
  const CaptionGeometry g = computeCaptionGeometry(c.windowWidth, sizes(kFrame, 19, 18, 18), true);
  EXPECT_EQ(g.gradientWidth, c.gradientWidth);
  EXPECT_EQ(g.bandCount, c.bandCount);
  EXPECT_EQ(g.bandStep, c.bandStep);
  // Fatal on purpose: the checks below make sense only for the expected number of bands.
  ASSERT_EQ(g.bands.size(), static_cast<std::size_t>(c.bandCount));
  // Without bands there is nothing to tile, and back() on an empty vector is undefined.
  if (g.bands.empty()) return;
  // Carries the right edge of the previous band, so a gap or an overlap shows up as a wrong left
  // edge.
  int expectedLeft = kFrame;
  for (std::size_t i = 0; i < g.bands.size(); ++i) {
    const Rect& r = g.bands[i].rect;
    EXPECT_EQ(r.left, expectedLeft) << "band " << i;
    // The last band is exempt from the step: with W = 645, 79 bands of 8 cover 632 and the last is
    // 13 wide. Its end is checked after the loop.
    if (i + 1 < g.bands.size()) {
      EXPECT_EQ(r.width(), c.bandStep) << "band " << i;
    }
    expectedLeft = r.right;
  }
  EXPECT_EQ(g.bands.back().rect.right, kFrame + c.gradientWidth);
}

// Window width = W + 2F + 3B - 6 = W + 56 with the usual metrics.
INSTANTIATE_TEST_SUITE_P(Caption, BandSplit,
                         ::testing::Values(WidthCase{"Usual", 698, 642, 80, 8},
                                           WidthCase{"RemainderToLastBand", 701, 645, 80, 8},
                                           WidthCase{"StepWiderThanEight", 119, 63, 7, 9},
                                           WidthCase{"SingleBand", 64, 8, 1, 8},
                                           WidthCase{"JustTooNarrow", 63, 7, 0, 0},
                                           WidthCase{"NegativeGradientWidth", 0, -56, 0, 0}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                           // GoogleTest builds the test's name from this, so the names must be
                           // unique and hold only letters, digits and underscores.
                           return info.param.name;
                         });

// A window of 63 leaves a gradient width of 7, one short of a single band. Text and copy must then
// be empty as well, with or without an icon.
TEST(CaptionGeometry, TooNarrowForBandsLeavesNothingToDraw) {
  for (const bool hasIcon : {true, false}) {
    const CaptionGeometry g = computeCaptionGeometry(63, sizes(4, 19, 18, 18), hasIcon);
    EXPECT_TRUE(g.bands.empty());
    EXPECT_TRUE(g.text.isEmpty()) << "icon " << hasIcon;
    EXPECT_TRUE(g.copySize.isEmpty()) << "icon " << hasIcon;
  }
}

}  // namespace
}  // namespace sunrise::caption
