// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the twelve input fields: a single-line field whose typed characters
// pass the keyboard layer and the field's key filter before they go in.

#include <QLineEdit>
#include <string_view>

#include "form/window_state.hpp"

namespace sunrise::ui {

class InputField final : public QLineEdit {
  Q_OBJECT

 public:
  InputField(form::Field field, QWidget* parent);

  form::Field field() const { return field_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  form::Field field_;
  std::string_view allowed_;
};

}  // namespace sunrise::ui
