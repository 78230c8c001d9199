// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label or picture that reports mouse presses and clicks.

#include <QLabel>

namespace sunrise::ui {

class PressableLabel final : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  // Any mouse button went down over it.
  void pressed();
  // The left button went down and came up again over it.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool leftDown_ = false;
};

}  // namespace sunrise::ui
