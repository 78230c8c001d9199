// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.hpp"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace sunrise::ui {
namespace {

// The window icon's sizes: large and small icons of the desktop.
constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;

QImage render(QSvgRenderer& renderer, QSizeF logicalSize, qreal devicePixelRatio) {
  QImage image((logicalSize * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
  painter.end();
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

}  // namespace

QPixmap loadPicture(QStringView file, qreal devicePixelRatio) {
  // Each file is parsed once, for its size and its picture.
  QSvgRenderer renderer(file.toString());
  return QPixmap::fromImage(render(renderer, renderer.defaultSize(), devicePixelRatio));
}

QSize pictureSize(QStringView file, qreal devicePixelRatio) {
  // The size loadPicture's pixmap has, without drawing it.
  const QSvgRenderer renderer(file.toString());
  const QSizeF pixels = (QSizeF(renderer.defaultSize()) * devicePixelRatio).toSize();
  return (pixels / devicePixelRatio).toSize();
}

QPixmap mirrored(const QPixmap& picture) {
  QImage image = picture.toImage().mirrored(true, false);
  image.setDevicePixelRatio(picture.devicePixelRatio());
  return QPixmap::fromImage(image);
}

QIcon lifeRingIcon() {
  QSvgRenderer renderer(picture_files::kLifeRing.toString());
  QIcon icon;
  for (int size : {kLargeIconSize, kSmallIconSize})
    icon.addPixmap(QPixmap::fromImage(render(renderer, QSizeF(size, size), 1)));
  return icon;
}

QCursor pictureCursor(QStringView file, qreal devicePixelRatio) {
  const QPixmap pixmap = loadPicture(file, devicePixelRatio);
  const QSizeF size = pixmap.deviceIndependentSize();
  return QCursor(pixmap, qRound(size.width() / 2), qRound(size.height() / 2));
}

}  // namespace sunrise::ui
