// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The height of eye in metres, asked in a small dialog of the year's menu.

#include <QDialog>
#include <optional>
#include <string_view>

class QDoubleSpinBox;

namespace sunrise::ui {

inline constexpr QStringView kHeightDialogTitle = u"Высота глаза";
inline constexpr QStringView kHeightDialogPrompt =
    u"Высота глаза над уровнем моря, м (от 0 до 100):";

class HeightDialog final : public QDialog {
  Q_OBJECT

 public:
  // The field shows metres with the given decimal separator, and takes them so.
  HeightDialog(double metres, std::string_view decimalSeparator, QWidget* parent = nullptr);

  double metres() const;
  QDoubleSpinBox* field() const { return field_; }

 private:
  QDoubleSpinBox* field_ = nullptr;
};

// The height chosen, or none when the dialog was cancelled.
std::optional<double> askHeightOfEye(QWidget* parent, double metres,
                                     std::string_view decimalSeparator);

}  // namespace sunrise::ui
