// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button drawn the classic way whatever the Qt style: a solid face in the
// application-workspace colour and a raised bevel that sinks while it is down.

#include <QPushButton>

namespace sunrise::ui {

class FaceButton final : public QPushButton {
  Q_OBJECT

 public:
  FaceButton(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace sunrise::ui
