// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells when a watched widget has had its first paint: the start-up's end, for
// the program's start and for the bare window it is measured against.

#include <QEvent>
#include <QObject>

namespace sunrise::ui {

class FirstPaint final : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace sunrise::ui
