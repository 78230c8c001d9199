// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels' look, shared by the main window and the about box: Times New Roman
// (or what has its widths), bold, at the point sizes the layout's places are
// measured for, in a few plain colours, on the light palette those colours
// were chosen for.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringView>
#include <QWidget>
#include <string_view>

#include "ui/fonts.hpp"
#include "ui/twips.hpp"

class QLabel;

namespace sunrise::ui {

inline constexpr double kLabelPoints = 9.75;
inline constexpr double kLargePoints = 12;
inline constexpr double kSmallPoints = 8.25;

inline constexpr QRgb kBlue = qRgb(0, 0, 255);

// The window's own light palette: grey faces, white fields, black text,
// whatever the desktop's theme. Dialogs of the system keep the system's.
QPalette classicPalette();

inline QFont labelFont(double points, bool italic = false) {
  return windowFont(italic ? Face::ItalicLabel : Face::Label, points);
}

inline void setTextColour(QWidget* widget, QRgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, QColor(colour));
  widget->setPalette(palette);
}

// Sizes the label to its text as adjustSize() would. A plain one-line label is
// measured once; QLabel's own hint lays the text out three times over.
void fitToText(QLabel& label);

// A plain-text label in the given font, named and placed, sized to its text:
// the font comes first, so that the text is laid out once.
QLabel* addLabel(QWidget* parent, std::string_view name, const QString& text, const QFont& font,
                 Place place);

}  // namespace sunrise::ui
