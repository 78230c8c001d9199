// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clock.hpp"

namespace sunrise::ui {
namespace {
constexpr QStringView kDatePrefix = u"Сегодня ";
constexpr QStringView kTimePrefix = u"Время ";
// Qt's format letter for the time zone, and its quote for literal text.
constexpr QChar kZoneLetter = u't';
constexpr QChar kQuote = u'\'';
constexpr QChar kMonthLetter = u'M';
// Three or more month letters in a row name the month instead of numbering it.
constexpr qsizetype kMonthNameLetters = 3;

// Whether the format, outside its quoted text, spells out a month name.
bool namesTheMonth(const QString& format) {
  bool quoted = false;
  qsizetype run = 0;
  for (const QChar c : format) {
    if (c == kQuote) quoted = !quoted;
    run = (!quoted && c == kMonthLetter) ? run + 1 : 0;
    if (run >= kMonthNameLetters) return true;
  }
  return false;
}
}  // namespace

QString withoutZone(const QString& format) {
  QString kept;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == kQuote) quoted = !quoted;
    if (quoted || c != kZoneLetter) {
      kept += c;
      continue;
    }
    // Drop the zone and the blanks that separated it from what came before.
    while (i + 1 < format.size() && format[i + 1] == kZoneLetter) ++i;
    while (!kept.isEmpty() && kept.back().isSpace()) kept.chop(1);
  }
  return kept.trimmed();
}

QString timeFormatWithoutZone(const QLocale& locale) {
  return withoutZone(locale.timeFormat(QLocale::LongFormat));
}

QString dateLine(const QLocale& locale, QDate date) {
  // A month name in another language would stand out in the Russian window.
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  const bool foreignMonth = locale.language() != QLocale::Russian &&
                            namesTheMonth(locale.dateFormat(QLocale::ShortFormat));
  return kDatePrefix.toString() +
         (foreignMonth ? russian : locale).toString(date, QLocale::ShortFormat);
}

QString clockLine(const QLocale& locale, QTime time) {
  return ClockFormat(locale).line(time);
}

ClockFormat::ClockFormat(const QLocale& locale)
    : locale_(locale), timeFormat_(timeFormatWithoutZone(locale)) {}

QString ClockFormat::line(QTime time) const {
  return kTimePrefix.toString() + locale_.toString(time, timeFormat_);
}

}  // namespace sunrise::ui
