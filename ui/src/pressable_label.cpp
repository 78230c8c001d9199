// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pressable_label.hpp"

#include <QMouseEvent>

namespace sunrise::ui {

// A press of any button signals at once, while a click needs a left press and then a left release
// inside the label; accepting both events keeps them from the parent.
void PressableLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) leftDown_ = true;
  event->accept();
  emit pressed();
}

void PressableLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = event->button() == Qt::LeftButton && leftDown_ &&
                     rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) leftDown_ = false;
  event->accept();
  if (click) emit clicked();
}

void PressableLabel::showEvent(QShowEvent* event) {
  // The picture is drawn only at the first show; clearing draw_ keeps later shows from repeating
  // it.
  if (draw_) {
    setPixmap(draw_());
    draw_ = nullptr;
  }
  QLabel::showEvent(event);
}

}  // namespace sunrise::ui
