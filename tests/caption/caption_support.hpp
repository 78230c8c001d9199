// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the caption tests share: metrics of given sizes, and readable
// failure messages for the caption value types.

#include <ostream>

#include "caption/colour.hpp"
#include "caption/geometry.hpp"
#include "caption/metrics.hpp"

namespace sunrise::caption {

inline CaptionMetrics sizes(int frame, int caption, int buttonWidth, int buttonHeight) {
  CaptionMetrics m;
  m.frame = frame;
  m.captionHeight = caption;
  m.buttonWidth = buttonWidth;
  m.buttonHeight = buttonHeight;
  return m;
}

inline void PrintTo(Colour c, std::ostream* os) {
  *os << "RGB(" << int{c.red()} << ", " << int{c.green()} << ", " << int{c.blue()} << ")";
}
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(Point p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}
inline void PrintTo(Size s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

}  // namespace sunrise::caption
