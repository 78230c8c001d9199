// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label or picture that reports mouse presses and clicks.

#include <QLabel>
#include <QPixmap>
#include <functional>

namespace sunrise::ui {

class PressableLabel final : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

  // A picture that starts hidden is drawn when it is first shown: the start
  // does not rasterise what nobody sees yet.
  void setPixmapWhenShown(std::function<QPixmap()> draw) { draw_ = std::move(draw); }

 signals:
  // Any mouse button went down over it.
  void pressed();
  // The left button went down and came up again over it.
  void clicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool leftDown_ = false;
  std::function<QPixmap()> draw_;
};

}  // namespace sunrise::ui
