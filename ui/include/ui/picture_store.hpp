// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the window shows at its start, drawn once by the build
// (sunrise_store_pictures) with the very function the program draws with, and
// stored with the program: the start reads their pixels instead of parsing and
// drawing each SVG. The store holds entries of a file name, a size in device
// pixels and that many premultiplied ARGB32 pixels.

#include <QDataStream>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringView>
#include <QSvgRenderer>
#include <optional>

namespace sunrise::ui {

// The window icon's sizes: large and small icons of the desktop.
inline constexpr int kLargeIconSize = 32;
inline constexpr int kSmallIconSize = 16;

inline constexpr QDataStream::Version kStoreVersion = QDataStream::Qt_6_0;

// The drawing filling an image of the given size in device pixels,
// transparent around it.
QImage drawPicture(QSvgRenderer& renderer, QSize pixels);

inline void writeStoredPicture(QDataStream& out, const QString& name, const QImage& image) {
  out << name << qint32(image.width()) << qint32(image.height());
  out.writeRawData(reinterpret_cast<const char*>(image.constBits()),
                   static_cast<int>(image.sizeInBytes()));
}

// The stored picture of that name and size, if the store has it.
inline std::optional<QImage> readStoredPicture(QDataStream& in, QStringView name, QSize pixels) {
  while (!in.atEnd() && in.status() == QDataStream::Ok) {
    QString stored;
    qint32 width = 0;
    qint32 height = 0;
    in >> stored >> width >> height;
    if (in.status() != QDataStream::Ok || width <= 0 || height <= 0) return std::nullopt;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    const auto bytes = static_cast<int>(image.sizeInBytes());
    if (stored != name || QSize(width, height) != pixels) {
      if (in.skipRawData(bytes) != bytes) return std::nullopt;
      continue;
    }
    if (in.readRawData(reinterpret_cast<char*>(image.bits()), bytes) != bytes) return std::nullopt;
    return image;
  }
  return std::nullopt;
}

}  // namespace sunrise::ui
