// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the window shows at its start, drawn once by the build
// (sunrise_store_pictures) with the very function the program draws with, and
// stored with the program: the start reads their pixels instead of parsing and
// drawing each SVG. The store holds the natural size of each of the program's
// drawings (a count, then a file name and a size each), then the pictures:
// entries of a file name, a size in device pixels and that many premultiplied
// ARGB32 pixels.

#include <QDataStream>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringView>
#include <QSvgRenderer>
#include <optional>
#include <utility>
#include <vector>

namespace sunrise::ui {

// The window icon's sizes: large and small icons of the desktop.
inline constexpr int kLargeIconSize = 32;
inline constexpr int kSmallIconSize = 16;

inline constexpr QDataStream::Version kStoreVersion = QDataStream::Qt_6_0;

// The drawing filling an image of the given size in device pixels,
// transparent around it.
QImage drawPicture(QSvgRenderer& renderer, QSize pixels);

using StoredSizes = std::vector<std::pair<QString, QSize>>;

inline void writeStoredSizes(QDataStream& out, const StoredSizes& sizes) {
  out << qint32(sizes.size());
  for (const auto& [name, size] : sizes)
    out << name << qint32(size.width()) << qint32(size.height());
}

// The natural size of the drawing of that name, if the store has it. The
// stream is left at the first picture.
inline std::optional<QSize> readStoredSize(QDataStream& in, QStringView name) {
  qint32 count = 0;
  in >> count;
  std::optional<QSize> found;
  for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    QString stored;
    qint32 width = 0;
    qint32 height = 0;
    in >> stored >> width >> height;
    if (!found && stored == name) found = QSize(width, height);
  }
  if (in.status() != QDataStream::Ok) return std::nullopt;
  return found;
}

inline void writeStoredPicture(QDataStream& out, const QString& name, const QImage& image) {
  out << name << qint32(image.width()) << qint32(image.height());
  out.writeRawData(reinterpret_cast<const char*>(image.constBits()),
                   static_cast<int>(image.sizeInBytes()));
}

// The stored picture of that name and size, if the store has it; read from
// the store's start.
inline std::optional<QImage> readStoredPicture(QDataStream& in, QStringView name, QSize pixels) {
  readStoredSize(in, {});
  while (!in.atEnd() && in.status() == QDataStream::Ok) {
    QString stored;
    qint32 width = 0;
    qint32 height = 0;
    in >> stored >> width >> height;
    if (in.status() != QDataStream::Ok || width <= 0 || height <= 0) return std::nullopt;
    // Four bytes a pixel, with no padding at the rows' ends.
    const auto bytes = static_cast<int>(qsizetype(width) * height * qsizetype(sizeof(QRgb)));
    if (stored != name || QSize(width, height) != pixels) {
      if (in.skipRawData(bytes) != bytes) return std::nullopt;
      continue;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.sizeInBytes() != bytes) return std::nullopt;
    if (in.readRawData(reinterpret_cast<char*>(image.bits()), bytes) != bytes) return std::nullopt;
    return image;
  }
  return std::nullopt;
}

}  // namespace sunrise::ui
