#pragma once
// The commands speak UTF-8 std::string; the widgets QString.

#include <QString>
#include <QTextDocument>
#include <string>
#include <string_view>

namespace sunrise::ui {

inline QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text) {
  return text.toStdString();
}

// A tooltip that shows an outside text as written. Qt takes a tooltip that
// looks like markup for rich text, and would load whatever an <img> names.
inline QString plainToolTip(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

}  // namespace sunrise::ui
