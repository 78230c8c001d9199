// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/placement.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace sunrise::ui {
namespace {

// The left or top edge that keeps [edge, edge + length) inside [first, first +
// room): the start wins where the length is more than the room.
int inside(int edge, int length, int first, int room) {
  // With first 0 and room 1000, edge 900 and length 300 give 700; length 1200 gives -200, which
  // max raises to 0.
  return std::max(first, std::min(edge, first + room - length));
}

QPoint insideOf(QPoint corner, QSize outer, const QRect& free) {
  return {inside(corner.x(), outer.width(), free.left(), free.width()),
          inside(corner.y(), outer.height(), free.top(), free.height())};
}

}  // namespace

QPoint centredIn(QSize outer, const QRect& free) {
  const QPoint corner(free.left() + (free.width() - outer.width()) / 2,
                      free.top() + (free.height() - outer.height()) / 2);
  return insideOf(corner, outer, free);
}

QPoint besideIn(QSize outer, const QRect& anchor, const QRect& free) {
  // Adds the width because QRect::right() is one pixel less than this edge.
  const int right = anchor.left() + anchor.width();
  const int freeRight = free.left() + free.width();
  // Kept when neither side has space: the window then ends at the right edge of the free area and
  // may overlap the anchor.
  int x = freeRight - outer.width();
  if (right + outer.width() <= freeRight) {
    x = right;
  } else if (anchor.left() - outer.width() >= free.left()) {
    // With free space 0 to 1000, width 400 and an anchor from 450 to 750, the right side would
    // need 1150, so x becomes 50.
    x = anchor.left() - outer.width();
  }
  return insideOf(QPoint(x, anchor.top()), outer, free);
}

QSize fittedIn(QSize wanted, const QRect& free) {
  return wanted.boundedTo(free.size());
}

QScreen* screenUnderPointer() {
  // screenAt gives null when the pointer is on no screen.
  if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) return screen;
  return QGuiApplication::primaryScreen();
}

void placeBeside(QWidget& window, QSize wanted, QSize minimum, const QWidget* anchor) {
  const QScreen* screen = anchor ? anchor->screen() : screenUnderPointer();
  if (!screen) {
    window.setMinimumSize(minimum);
    window.resize(wanted);
    return;
  }
  const QRect free = screen->availableGeometry();
  // Client sizes are limited to what remains after the frame allowance, while the position is
  // worked out with the frame included.
  const QRect room = free.marginsRemoved(kFrameAllowance);
  window.setMinimumSize(fittedIn(minimum, room));
  window.resize(fittedIn(wanted, room));
  // Taken after the resize, so it reflects the size the window really got.
  const QSize outer = window.size().grownBy(kFrameAllowance);
  // Without an anchor the rectangle is empty at the top left, and besideIn ends up in that corner.
  const QRect beside = anchor ? anchor->frameGeometry() : QRect(free.topLeft(), QSize());
  window.move(besideIn(outer, beside, free));
}

}  // namespace sunrise::ui
