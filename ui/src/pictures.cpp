// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.hpp"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <algorithm>

#include "ui/picture_store.hpp"

namespace sunrise::ui {
namespace {

// Where the build's drawings are stored with the program.
constexpr QStringView kStore = u":/stored-pictures";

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

QSize naturalSize(QStringView file) {
  const QSize whole = wholePixelSize(file);
  return whole.isEmpty() ? QSvgRenderer(file.toString()).defaultSize() : whole;
}

// The build's drawing of the file at that size, if it stored one.
std::optional<QImage> storedPicture(QStringView file, QSize pixels) {
  if (!file.startsWith(u":/images/")) return std::nullopt;
  QFile store(kStore.toString());
  if (!store.open(QIODevice::ReadOnly)) return std::nullopt;
  QDataStream in(&store);
  in.setVersion(kStoreVersion);
  return readStoredPicture(in, file.mid(file.lastIndexOf(u'/') + 1), pixels);
}

// The picture in an image of the given size in device pixels, shown at the ratio.
QImage picture(QStringView file, QSize pixels, qreal devicePixelRatio) {
  QImage image;
  if (std::optional<QImage> stored = storedPicture(file, pixels)) {
    image = std::move(*stored);
  } else {
    QSvgRenderer renderer(file.toString());
    image = drawPicture(renderer, pixels);
  }
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

QSize pixelSize(QSizeF logicalSize, qreal devicePixelRatio) {
  return (logicalSize * devicePixelRatio).toSize();
}

}  // namespace

QImage drawnPicture(QStringView file, qreal devicePixelRatio) {
  QSvgRenderer renderer(file.toString());
  QImage image = drawPicture(renderer, pixelSize(QSizeF(renderer.defaultSize()), devicePixelRatio));
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

QPixmap loadPicture(QStringView file, qreal devicePixelRatio) {
  return QPixmap::fromImage(
      picture(file, pixelSize(QSizeF(naturalSize(file)), devicePixelRatio), devicePixelRatio));
}

QSize pictureSize(QStringView file, qreal devicePixelRatio) {
  // The size loadPicture's pixmap has, without drawing it: where the root's
  // attributes give whole pixels, the drawing is parsed only when it is shown.
  const QSizeF pixels = pixelSize(QSizeF(naturalSize(file)), devicePixelRatio);
  return (pixels / devicePixelRatio).toSize();
}

QPixmap mirrored(const QPixmap& picture) {
  QImage image = picture.toImage().mirrored(true, false);
  image.setDevicePixelRatio(picture.devicePixelRatio());
  return QPixmap::fromImage(image);
}

QIcon lifeRingIcon() {
  QIcon icon;
  for (int size : {kLargeIconSize, kSmallIconSize})
    icon.addPixmap(QPixmap::fromImage(picture(picture_files::kLifeRing, QSize(size, size), 1)));
  return icon;
}

QCursor pictureCursor(QStringView file, qreal devicePixelRatio) {
  const QPixmap pixmap = loadPicture(file, devicePixelRatio);
  const QSizeF size = pixmap.deviceIndependentSize();
  return QCursor(pixmap, qRound(size.width() / 2), qRound(size.height() / 2));
}

}  // namespace sunrise::ui
