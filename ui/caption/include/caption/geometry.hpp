// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout of the gradient caption, in window coordinates (pixels, origin at the
// window's outer top-left corner). Rectangles have exclusive right and bottom edges.

#include <optional>
#include <vector>

#include "caption/metrics.hpp"

namespace sunrise::caption {

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;   // exclusive
  int bottom = 0;  // exclusive
  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool isEmpty() const { return right <= left || bottom <= top; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Band {
  Rect rect;
  int colourIndex = 0;  // entry of the colour table filling this band
};

struct IconPlacement {
  Point origin;
  Size size;
};

struct CaptionGeometry {
  int gradientWidth = 0;  // W, pixels; below 8 there are no bands
  int bandCount = 0;      // N, >= 0; the colour table needs N + 1 entries
  int bandStep = 0;       // s, pixels; 0 when there are no bands
  std::vector<Band> bands;
  std::optional<IconPlacement> icon;  // absent when the window has no icon
  Rect text;                          // caption text box; may be empty for very narrow windows
  Point copyOrigin;                   // same point in the off-screen strip and in the window
  Size copySize;  // the one copy to the screen; may be empty for very narrow windows
  Rect excluded;  // kept out of the standard non-client painting afterwards
};

// windowWidth: outer window width in pixels (any value; a narrow window just gets no
// bands and empty boxes). metrics: only the sizes are used.
CaptionGeometry computeCaptionGeometry(int windowWidth, const CaptionMetrics& metrics,
                                       bool hasIcon);

}  // namespace sunrise::caption
