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

// COLOR_APPWORKSPACE has no palette counterpart; Windows' default is light grey.
inline constexpr QRgb kAppWorkspaceColour = 0xABABAB;
// COLOR_ACTIVEBORDER likewise.
inline constexpr QRgb kActiveBorderColour = 0xB4B4B4;

}  // namespace sunrise::ui
