// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands speak UTF-8 std::string; the widgets QString.

#include <QString>
#include <string>
#include <string_view>

namespace sunrise::ui {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text) {
  return text.toStdString();
}

}  // namespace sunrise::ui
