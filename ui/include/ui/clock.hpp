// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The date and clock lines of the main window, in the user's formats.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace sunrise::ui {

// A time format without its zone name (and the blanks before it).
QString withoutZone(const QString& timeFormat);
// The locale's long time format (hours, minutes, seconds) without the zone name.
QString timeFormatWithoutZone(const QLocale& locale);

// "Сегодня " and the date in the locale's short format; in the Russian one
// when the locale's would name the month in another language.
QString dateLine(const QLocale& locale, QDate date);
// "Время " and the time of day.
QString clockLine(const QLocale& locale, QTime time);

// The clock line with the locale's format worked out once, for the tick.
class ClockFormat {
 public:
  explicit ClockFormat(const QLocale& locale);
  QString line(QTime time) const;

 private:
  QLocale locale_;
  QString timeFormat_;
};

}  // namespace sunrise::ui
