// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bevel.hpp"

#include <QPainter>

namespace sunrise::ui {

void paintEdgeRing(QPainter& painter, const QRect& r, const QColor& topLeft,
                   const QColor& bottomRight) {
  // The top and left strips stop one pixel short, so the top right and bottom left corners take
  // bottomRight: in a 10 x 10 rectangle at 0,0 the top strip covers x 0 to 8 and the right one x
  // 9.
  painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void paintBevel(QPainter& painter, const QRect& r, const EdgeColours& edge, bool sunk) {
  const QRect inner = r.adjusted(1, 1, -1, -1);
  if (sunk) {
    // Sunk puts the dark pair at the top and left.
    paintEdgeRing(painter, r, edge.darkShadow, edge.highlight);
    paintEdgeRing(painter, inner, edge.shadow, edge.light);
  } else {
    paintEdgeRing(painter, r, edge.highlight, edge.darkShadow);
    paintEdgeRing(painter, inner, edge.light, edge.shadow);
  }
}

}  // namespace sunrise::ui
