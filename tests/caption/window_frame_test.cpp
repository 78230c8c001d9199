// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption/window_frame.hpp"

#include <gtest/gtest.h>

#include "caption_support.hpp"

namespace sunrise::caption {
namespace {

// The main window's client area with the usual metrics.
TEST(WindowFrame, UsualWindow) {
  const WindowFrame frame = computeWindowFrame(Size{692, 449}, CaptionMetrics{});
  EXPECT_EQ(frame.outer, (Size{700, 476}));
  EXPECT_EQ(frame.clientOrigin, (Point{4, 23}));
  EXPECT_EQ(frame.captionBar, (Rect{0, 0, 700, 23}));
  EXPECT_EQ(frame.caption, (Rect{4, 4, 696, 22}));
}

// The gradient fills the caption's rows exactly: same top, same bottom, and it starts
// at the frame's inner corner.
TEST(WindowFrame, GradientFillsTheCaptionRows) {
  for (const CaptionMetrics& m : {CaptionMetrics{}, sizes(3, 22, 20, 24)}) {
    const WindowFrame frame = computeWindowFrame(Size{692, 449}, m);
    const CaptionGeometry g = computeCaptionGeometry(frame.outer.width, m, true);
    ASSERT_FALSE(g.bands.empty());
    EXPECT_EQ(g.bands.front().rect.left, frame.caption.left);
    EXPECT_EQ(g.bands.front().rect.top, frame.caption.top);
    EXPECT_EQ(g.bands.front().rect.bottom, frame.caption.bottom);
    EXPECT_EQ(frame.captionBar.bottom, frame.clientOrigin.y);
  }
}

TEST(CaptionButtons, UsualWindow) {
  const CaptionButtons b = computeCaptionButtons(700, CaptionMetrics{});
  EXPECT_EQ(b.close, (Rect{678, 6, 694, 20}));
  EXPECT_EQ(b.minimize, (Rect{660, 6, 676, 20}));
}

TEST(CaptionButtons, EachMetricFeedsItsOwnEdge) {
  const CaptionButtons b = computeCaptionButtons(500, sizes(3, 22, 20, 24));
  EXPECT_EQ(b.close, (Rect{477, 3, 495, 23}));
  EXPECT_EQ(b.minimize, (Rect{457, 3, 475, 23}));
}

// The boxes sit right of everything the gradient copy brings to the window, and inside
// the caption's rows.
TEST(CaptionButtons, ClearOfTheGradientAndInsideTheCaption) {
  for (const CaptionMetrics& m : {CaptionMetrics{}, sizes(3, 22, 20, 24)}) {
    for (const int width : {300, 700, 1200}) {
      const CaptionGeometry g = computeCaptionGeometry(width, m, true);
      const CaptionButtons b = computeCaptionButtons(width, m);
      const WindowFrame frame = computeWindowFrame(Size{width - 2 * m.frame, 100}, m);
      EXPECT_GE(b.minimize.left, g.copyOrigin.x + g.copySize.width) << width;
      EXPECT_GE(b.minimize.left, g.text.right) << width;
      EXPECT_LT(b.minimize.right, b.close.left) << width;
      EXPECT_LT(b.close.right, frame.caption.right) << width;
      EXPECT_GE(b.close.top, frame.caption.top) << width;
      EXPECT_LE(b.close.bottom, frame.caption.bottom) << width;
    }
  }
}

}  // namespace
}  // namespace sunrise::caption
