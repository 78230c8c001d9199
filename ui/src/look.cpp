// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/look.hpp"

#include <QLabel>

#include "ui/text.hpp"

namespace sunrise::ui {

QLabel* addLabel(QWidget* parent, std::string_view name, const QString& text, double points,
                 Place place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(toQString(name));
  label->setTextFormat(Qt::PlainText);
  label->setFont(labelFont(points));
  label->move(pixels(place.left), pixels(place.top));
  label->adjustSize();
  return label;
}

}  // namespace sunrise::ui
