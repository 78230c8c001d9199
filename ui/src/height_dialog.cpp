// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/height_dialog.hpp"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/settings.hpp"
#include "ui/message_box.hpp"

namespace sunrise::ui {
namespace {

// Tenths of a metre: the dip changes by a few seconds of arc between them.
constexpr int kDecimals = 1;
// The arrows move by half a metre from the value at hand, so a typed 2.3 steps to 2.8.
constexpr double kStepMetres = 0.5;

// A locale whose numbers have the separator: the spin box reads and writes by its locale.
QLocale separatorLocale(std::string_view separator) {
  // Only a comma selects the Russian locale; for other separators the C locale gives a point, as
  // in 1.5.
  QLocale locale = separator == "," ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
  // Thousands separators are neither written nor accepted, so a stray one cannot pass as part of a
  // number.
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

}  // namespace

HeightDialog::HeightDialog(double metres, std::string_view decimalSeparator, QWidget* parent)
    : QDialog(parent, kSecondaryWindowFlags) {
  setObjectName(QStringLiteral("HeightDialog"));
  setWindowTitle(kHeightDialogTitle.toString());
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(kHeightDialogPrompt.toString(), this);
  layout->addWidget(prompt);
  field_ = new QDoubleSpinBox(this);
  field_->setObjectName(QStringLiteral("HeightField"));
  field_->setLocale(separatorLocale(decimalSeparator));
  field_->setRange(settings::kLowestEye, settings::kHighestEye);
  field_->setDecimals(kDecimals);
  field_->setSingleStep(kStepMetres);
  field_->setSuffix(QStringLiteral(" м"));
  // Comes after the range and the decimals, because setValue clamps and rounds by them: 2.34 is
  // held as 2.3, and a height outside the limits becomes the nearer limit.
  field_->setValue(metres);
  // Typing then replaces the old height; the suffix is not part of the selection.
  field_->selectAll();
  prompt->setBuddy(field_);
  layout->addWidget(field_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Holds the dialog at its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

double HeightDialog::metres() const {
  return field_->value();
}

// Blocks until the dialog closes. Cancel and Esc give nullopt, which keeps them apart from an
// accepted height of zero.
std::optional<double> askHeightOfEye(QWidget* parent, double metres,
                                     std::string_view decimalSeparator) {
  HeightDialog dialog(metres, decimalSeparator, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.metres();
}

}  // namespace sunrise::ui
