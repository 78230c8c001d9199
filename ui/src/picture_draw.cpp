// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPainter>

#include "ui/picture_store.hpp"

namespace sunrise::ui {

// Stretches the drawing over the whole image. The transparent fill must come before painting,
// since a new QImage holds uninitialised pixels.
QImage drawPicture(QSvgRenderer& renderer, QSize pixels) {
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
  painter.end();
  return image;
}

}  // namespace sunrise::ui
