// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows system colours the window is drawn in, mapped to the palette
// where it has a counterpart and to Windows' default values otherwise.

#include <QColor>
#include <QPalette>

namespace sunrise::ui {

// COLOR_BTNFACE: the palette's button colour.
inline QColor buttonFaceColour(const QPalette& palette) {
  return palette.color(QPalette::Button);
}
// COLOR_BTNTEXT: the glyphs on the caption buttons.
inline QColor buttonTextColour(const QPalette& palette) {
  return palette.color(QPalette::ButtonText);
}

// The four colours of a raised or sunken 3D edge: COLOR_3DHILIGHT, COLOR_3DLIGHT,
// COLOR_3DSHADOW and COLOR_3DDKSHADOW, lightest to darkest.
struct EdgeColours {
  QColor highlight;
  QColor light;
  QColor shadow;
  QColor darkShadow;
};
inline EdgeColours edgeColours(const QPalette& palette) {
  return {palette.color(QPalette::Light), palette.color(QPalette::Midlight),
          palette.color(QPalette::Dark), palette.color(QPalette::Shadow)};
}

// The same four as Windows' defaults, for what must look alike on every Qt style.
inline EdgeColours classicEdgeColours() {
  return {QColor(255, 255, 255), QColor(227, 227, 227), QColor(160, 160, 160),
          QColor(105, 105, 105)};
}
// COLOR_BTNTEXT, Windows' default.
inline constexpr QRgb kButtonTextColour = 0x000000;

// COLOR_APPWORKSPACE has no palette counterpart; Windows' default is light grey.
inline constexpr QRgb kAppWorkspaceColour = 0xABABAB;
// COLOR_ACTIVEBORDER likewise.
inline constexpr QRgb kActiveBorderColour = 0xB4B4B4;

}  // namespace sunrise::ui
