// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's windows open: on the screen that holds the pointer or
// the main window, inside its free area (without panels), whatever the scale.
// Rectangles and sizes are the windows' outer ones, frames included.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace sunrise::ui {

// The room a window manager's frame takes around a window, allowed for
// before the window is shown and its frame known.
inline constexpr QMargins kFrameAllowance{8, 32, 8, 8};

// Centred on the free area; a window larger than it keeps its top-left
// corner, and so its caption, inside.
QPoint centredIn(QSize outer, const QRect& free);

// Beside the anchor, top edges level: to its right where the window fits
// there, else to its left, else as far right as the free area goes; then
// inside the free area as centredIn keeps it.
QPoint besideIn(QSize outer, const QRect& anchor, const QRect& free);

// The wanted size, or less where the free area is smaller.
QSize fittedIn(QSize wanted, const QRect& free);

// The screen under the pointer, or the primary one; null without screens.
QScreen* screenUnderPointer();

// A window of the program's own beside the anchor (the main window), on its
// screen: as large as wanted and at least as large as minimum where the
// screen has room for them, frame and all, and whole on the screen.
void placeBeside(QWidget& window, QSize wanted, QSize minimum, const QWidget* anchor);

}  // namespace sunrise::ui
