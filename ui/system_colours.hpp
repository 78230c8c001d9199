#pragma once
// Windows system colours of the original window, mapped to the palette where
// it has a counterpart and to Windows' default values otherwise.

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

// COLOR_APPWORKSPACE has no palette counterpart; Windows' default is light grey.
inline constexpr QRgb kAppWorkspaceColour = 0xABABAB;
// COLOR_ACTIVEBORDER likewise.
inline constexpr QRgb kActiveBorderColour = 0xB4B4B4;

}  // namespace sunrise::ui
