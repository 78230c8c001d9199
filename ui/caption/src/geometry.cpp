// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption/geometry.hpp"

#include <cstddef>

namespace sunrise::caption {
namespace {

// Minimise, maximise and close share the caption's right end with the gradient.
constexpr int kCaptionButtonCount = 3;
// The gradient runs this far under the space kept for the buttons.
constexpr int kButtonAreaOverlap = 6;
// Nominal band width; the real step is the gradient width shared out evenly.
constexpr int kNominalBandWidth = 8;
// The gradient, text and copy stop one row above the caption's bottom edge.
constexpr int kBottomTrim = 1;
// The icon is drawn one pixel inside its button-sized cell on every side.
constexpr int kIconInset = 1;
// Gap between the icon cell and the text box.
constexpr int kIconTextGap = 2;
// Text padding inside its box, from the left edge.
constexpr int kTextLeftPadding = 2;
// The text box ends this far before the end of the band sweep (F + W + s).
constexpr int kTextRightInset = 10;
// The copied strip ends this far before the end of the band sweep.
constexpr int kCopyRightInset = 8;
// The excluded rectangle's right edge is the copied strip's width plus this, taken as
// a coordinate as it is.
constexpr int kExcludedWidthExtra = 2;
// Likewise its bottom edge: the copied strip's height plus this.
constexpr int kExcludedHeightExtra = 4;

}  // namespace

CaptionGeometry computeCaptionGeometry(int windowWidth, const CaptionMetrics& metrics,
                                       bool hasIcon) {
  const int f = metrics.frame;
  const int top = f;
  const int bottom = f + metrics.captionHeight - kBottomTrim;

  CaptionGeometry g;
  g.gradientWidth =
      windowWidth - 2 * f - kCaptionButtonCount * metrics.buttonWidth + kButtonAreaOverlap;
  // A negative width divides to a negative count; it has no bands either.
  g.bandCount = g.gradientWidth >= kNominalBandWidth ? g.gradientWidth / kNominalBandWidth : 0;
  g.bandStep = g.bandCount > 0 ? g.gradientWidth / g.bandCount : 0;

  const int gradientEnd = f + g.gradientWidth;
  g.bands.reserve(static_cast<std::size_t>(g.bandCount));
  for (int i = 0; i < g.bandCount; ++i) {
    const int left = f + g.bandStep * i;
    // The last band takes up the remainder of the integer division.
    const int right = i == g.bandCount - 1 ? gradientEnd : left + g.bandStep;
    g.bands.push_back({Rect{left, top, right, bottom}, i});
  }

  int textBoxLeft = f;
  if (hasIcon) {
    g.icon = IconPlacement{
        Point{f + kIconInset, f + kIconInset},
        Size{metrics.buttonWidth - 2 * kIconInset, metrics.buttonHeight - 2 * kIconInset}};
    textBoxLeft = f + metrics.buttonWidth + kIconTextGap;
  }

  const int sweepEnd = gradientEnd + g.bandStep;
  g.text = Rect{textBoxLeft + kTextLeftPadding, top, sweepEnd - kTextRightInset, bottom};

  g.copyOrigin = Point{f, f};
  g.copySize = Size{sweepEnd - kCopyRightInset - f, bottom - top};

  g.excluded =
      Rect{f, f, g.copySize.width + kExcludedWidthExtra, g.copySize.height + kExcludedHeightExtra};
  return g;
}

}  // namespace sunrise::caption
