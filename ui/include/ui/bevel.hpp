// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The classic three-dimensional edge of buttons and frames.

#include <QColor>
#include <QRect>

#include "ui/system_colours.hpp"

class QPainter;

namespace sunrise::ui {

// One ring of an edge, one pixel wide: topLeft along the top and left side,
// bottomRight along the bottom and right, which own the corners they meet.
void paintEdgeRing(QPainter& painter, const QRect& r, const QColor& topLeft,
                   const QColor& bottomRight);

// A button's two rings: raised, lit from the top left; sunk, the other way round.
void paintBevel(QPainter& painter, const QRect& r, const EdgeColours& edge, bool sunk);

}  // namespace sunrise::ui
