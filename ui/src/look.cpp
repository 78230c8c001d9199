// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/look.hpp"

#include <QLabel>

#include "ui/text.hpp"

namespace sunrise::ui {
namespace {

struct RoleColour {
  QPalette::ColorRole role;
  QRgb colour;
};

constexpr QRgb kFace = qRgb(0xef, 0xef, 0xef);
constexpr QRgb kWhite = qRgb(0xff, 0xff, 0xff);
constexpr QRgb kBlack = qRgb(0, 0, 0);
// Half-transparent black, the hint text of an empty field.
constexpr QRgb kPlaceholder = qRgba(0, 0, 0, 0x80);

constexpr RoleColour kEnabledColours[] = {
    {QPalette::WindowText, kBlack},
    {QPalette::Button, kFace},
    {QPalette::Light, kWhite},
    {QPalette::Midlight, qRgb(0xca, 0xca, 0xca)},
    {QPalette::Dark, qRgb(0x9f, 0x9f, 0x9f)},
    {QPalette::Mid, qRgb(0xb8, 0xb8, 0xb8)},
    {QPalette::Text, kBlack},
    {QPalette::BrightText, kWhite},
    {QPalette::ButtonText, kBlack},
    {QPalette::Base, kWhite},
    {QPalette::Window, kFace},
    {QPalette::Shadow, qRgb(0x76, 0x76, 0x76)},
    {QPalette::Highlight, qRgb(0x30, 0x8c, 0xc6)},
    {QPalette::HighlightedText, kWhite},
    {QPalette::Link, qRgb(0, 0, 0xff)},
    {QPalette::LinkVisited, qRgb(0xff, 0, 0xff)},
    {QPalette::AlternateBase, qRgb(0xf7, 0xf7, 0xf7)},
    {QPalette::ToolTipBase, qRgb(0xff, 0xff, 0xdc)},
    {QPalette::ToolTipText, kBlack},
    {QPalette::PlaceholderText, kPlaceholder},
};

// What a disabled item shows instead: greyed text, fields in the face colour.
constexpr QRgb kGreyedText = qRgb(0xbe, 0xbe, 0xbe);
constexpr RoleColour kDisabledColours[] = {
    {QPalette::WindowText, kGreyedText},
    {QPalette::Text, kGreyedText},
    {QPalette::ButtonText, kGreyedText},
    {QPalette::Dark, kGreyedText},
    {QPalette::Base, kFace},
    {QPalette::Shadow, qRgb(0xb1, 0xb1, 0xb1)},
    {QPalette::Highlight, qRgb(0x91, 0x91, 0x91)},
};

}  // namespace

QPalette classicPalette() {
  QPalette palette;
  for (const RoleColour& entry : kEnabledColours)
    palette.setColor(entry.role, QColor::fromRgba(entry.colour));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  palette.setColor(QPalette::Accent, palette.color(QPalette::Highlight));
#endif
  for (const RoleColour& entry : kDisabledColours)
    palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgba(entry.colour));
  return palette;
}

QLabel* addLabel(QWidget* parent, std::string_view name, const QString& text, double points,
                 Place place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(toQString(name));
  label->setTextFormat(Qt::PlainText);
  label->setFont(labelFont(points));
  label->move(pixels(place.left), pixels(place.top));
  label->adjustSize();
  return label;
}

}  // namespace sunrise::ui
