// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSvgRenderer>

#include "ui/picture_store.hpp"

namespace sunrise::ui {
namespace {

// Where the build's drawings are stored with the program.
constexpr QStringView kStore = u":/stored-pictures";

// What the build's store says of one of the program's own drawings, read
// from the store's start by read(stream, the drawing's name); none for any
// other file.
template <class Read>
auto fromStore(QStringView file, Read read) -> decltype(read(std::declval<QDataStream&>(), file)) {
  if (!file.startsWith(u":/images/")) return std::nullopt;
  QFile store(kStore.toString());
  if (!store.open(QIODevice::ReadOnly)) return std::nullopt;
  QDataStream in(&store);
  in.setVersion(kStoreVersion);
  return read(in, file.mid(file.lastIndexOf(u'/') + 1));
}

// As the build noted it for the program's own drawings, else as the drawing says.
QSize naturalSize(QStringView file) {
  if (const std::optional<QSize> size = fromStore(file, readStoredSize)) return *size;
  return QSvgRenderer(file.toString()).defaultSize();
}

// The build's drawing of the file at that size, if it stored one.
std::optional<QImage> storedPicture(QStringView file, QSize pixels) {
  return fromStore(file, [pixels](QDataStream& in, QStringView name) {
    return readStoredPicture(in, name, pixels);
  });
}

QImage shownAt(QImage image, qreal devicePixelRatio) {
  image.setDevicePixelRatio(devicePixelRatio);
  return image;
}

// The picture in an image of the given size in device pixels, shown at the ratio.
QImage picture(QStringView file, QSize pixels, qreal devicePixelRatio) {
  if (std::optional<QImage> stored = storedPicture(file, pixels))
    return shownAt(std::move(*stored), devicePixelRatio);
  QSvgRenderer renderer(file.toString());
  return shownAt(drawPicture(renderer, pixels), devicePixelRatio);
}

QSize pixelSize(QSizeF logicalSize, qreal devicePixelRatio) {
  return (logicalSize * devicePixelRatio).toSize();
}

}  // namespace

QImage drawnPicture(QStringView file, qreal devicePixelRatio) {
  QSvgRenderer renderer(file.toString());
  return shownAt(drawPicture(renderer, pixelSize(QSizeF(renderer.defaultSize()), devicePixelRatio)),
                 devicePixelRatio);
}

QPixmap loadPicture(QStringView file, qreal devicePixelRatio) {
  return QPixmap::fromImage(
      picture(file, pixelSize(QSizeF(naturalSize(file)), devicePixelRatio), devicePixelRatio));
}

QSize pictureSize(QStringView file, qreal devicePixelRatio) {
  // The size loadPicture's pixmap has, without drawing it: the program's own
  // drawings are parsed only when they are shown.
  const QSizeF pixels = pixelSize(QSizeF(naturalSize(file)), devicePixelRatio);
  return (pixels / devicePixelRatio).toSize();
}

QPixmap mirrored(const QPixmap& picture) {
  QImage image = picture.toImage().mirrored(true, false);
  image.setDevicePixelRatio(picture.devicePixelRatio());
  return QPixmap::fromImage(image);
}

QIcon lifeRingIcon() {
  // Drawn once a run where the program has made it the application's icon.
  if (QIcon shown = QGuiApplication::windowIcon(); !shown.isNull()) return shown;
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
