// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/look.hpp"

#include <QLabel>
#include <QStyle>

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

void fitToText(QLabel& label) {
  // As adjustSize(): the style may still give the label its font.
  label.ensurePolished();
  // An empty label is sized by QLabel as a blank character, which needs no layout.
  const bool plain = !label.text().isEmpty() && label.textFormat() == Qt::PlainText &&
                     !label.wordWrap() && label.margin() == 0 && label.indent() <= 0 &&
                     label.frameWidth() == 0 && label.contentsMargins().isNull() &&
                     label.minimumSize().isNull() && label.buddy() == nullptr;
  if (!plain) {
    label.adjustSize();
    return;
  }
  // As QLabel measures its hint: in a wide box, not centred (centring rounds).
  constexpr int kHintBox = 2000;
  const auto flags =
      QStyle::visualAlignment(label.text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
                              label.alignment()) &
      ~(Qt::AlignVCenter | Qt::AlignHCenter);
  label.resize(
      label.fontMetrics().boundingRect(0, 0, kHintBox, kHintBox, flags, label.text()).size());
}

QLabel* addLabel(QWidget* parent, std::string_view name, const QString& text, const QFont& font,
                 Place place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(toQString(name));
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->move(pixels(place.left), pixels(place.top));
  fitToText(*label);
  return label;
}

}  // namespace sunrise::ui
