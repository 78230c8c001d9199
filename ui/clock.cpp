#include "ui/clock.hpp"

namespace sunrise::ui {
namespace {
constexpr QStringView kDatePrefix = u"Сегодня ";
constexpr QStringView kTimePrefix = u"Время ";
// Qt's format letter for the time zone, and its quote for literal text.
constexpr QChar kZoneLetter = u't';
constexpr QChar kQuote = u'\'';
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
  return kDatePrefix.toString() + locale.toString(date, QLocale::ShortFormat);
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
