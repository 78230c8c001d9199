// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's pictures, drawn as SVG and built into the program. Each is
// shown at its natural size with its transparency.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringView>

namespace sunrise::ui {

namespace picture_files {
inline constexpr QStringView kStripDay = u":/images/strip-day.svg";
inline constexpr QStringView kStripNight = u":/images/strip-night.svg";
inline constexpr QStringView kPenguins = u":/images/penguins.svg";
inline constexpr QStringView kSeagull = u":/images/seagull.svg";
inline constexpr QStringView kFish = u":/images/fish.svg";
inline constexpr QStringView kJaws = u":/images/jaws.svg";
inline constexpr QStringView kPortrait = u":/images/portrait.svg";
inline constexpr QStringView kLifeRing = u":/images/lifering.svg";
inline constexpr QStringView kEnvelope = u":/images/envelope.svg";
}  // namespace picture_files

// The picture at its natural size, sharp at the given device pixel ratio.
QPixmap loadPicture(QStringView file, qreal devicePixelRatio);
// The same drawn from the SVG itself, never from the build's store.
QImage drawnPicture(QStringView file, qreal devicePixelRatio);
// The size, in device-independent pixels, of loadPicture's picture of the file.
QSize pictureSize(QStringView file, qreal devicePixelRatio);
// The same picture turned left to right.
QPixmap mirrored(const QPixmap& picture);

// The life ring at the two icon sizes: the application's icon once the program
// has set it.
QIcon lifeRingIcon();

// A pointer made of a picture, its hot spot in the middle.
QCursor pictureCursor(QStringView file, qreal devicePixelRatio);

}  // namespace sunrise::ui
