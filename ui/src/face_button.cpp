// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/face_button.hpp"

#include <QPainter>

#include "ui/bevel.hpp"
#include "ui/system_colours.hpp"

namespace sunrise::ui {
namespace {
// The focus mark: a dotted rectangle this far inside the edge.
constexpr int kFocusInset = 4;
// A button that is down shows its text one pixel down and to the right.
constexpr int kPushShift = 1;
}  // namespace

FaceButton::FaceButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  QPalette colours = palette();
  colours.setColor(QPalette::Button, QColor(kAppWorkspaceColour));
  setPalette(colours);
}

void FaceButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  const bool down = isDown();
  painter.fillRect(r, palette().color(QPalette::Button));
  paintBevel(painter, r, classicEdgeColours(), down);

  const int shift = down ? kPushShift : 0;
  painter.setFont(font());
  painter.setPen(QColor(kButtonTextColour));
  painter.drawText(r.translated(shift, shift), Qt::AlignCenter | Qt::TextShowMnemonic, text());
  if (hasFocus()) {
    QPen dotted(QColor(kButtonTextColour), 0, Qt::DotLine);
    painter.setPen(dotted);
    painter.drawRect(r.adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
  }
}

}  // namespace sunrise::ui
