/*
 * Prints colours, rectangles, points and sizes for GoogleTest, which finds each PrintTo by
 * argument-dependent lookup, so the overloads must stay in their types' namespace; channels go
 * through int so that they print as numbers, not characters.
 */
#pragma once
// Readable failure messages for the caption value types.

#include <ostream>

#include "caption/colour.hpp"
#include "caption/geometry.hpp"

namespace sunrise::caption {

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
