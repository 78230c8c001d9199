// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.hpp"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>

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

// The width and height of the drawing's root element where both are whole
// numbers of pixels, which is then its natural size; empty otherwise.
QSize wholePixelSize(QStringView file) {
  QFile source(file.toString());
  if (!source.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&source);
  if (!xml.readNextStartElement() || xml.name() != u"svg") return {};
  auto pixels = [&](QLatin1StringView name) {
    QStringView value = xml.attributes().value(name);
    if (value.endsWith(u"px")) value.chop(2);
    const bool whole = !value.isEmpty() &&
                       std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
    bool ok = false;
    const int number = whole ? value.toInt(&ok) : 0;
    return ok ? number : 0;
  };
  return QSize(pixels(QLatin1StringView("width")), pixels(QLatin1StringView("height")));
}

}  // namespace

QPixmap loadPicture(QStringView file, qreal devicePixelRatio) {
  // Each file is parsed once, for its size and its picture.
  QSvgRenderer renderer(file.toString());
  return QPixmap::fromImage(render(renderer, renderer.defaultSize(), devicePixelRatio));
}

QSize pictureSize(QStringView file, qreal devicePixelRatio) {
  // The size loadPicture's pixmap has, without drawing it: read from the
  // root's attributes where they are whole pixels, so the drawing is parsed
  // only when it is shown.
  QSize natural = wholePixelSize(file);
  if (natural.isEmpty()) natural = QSvgRenderer(file.toString()).defaultSize();
  const QSizeF pixels = (QSizeF(natural) * devicePixelRatio).toSize();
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
