// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing through Qt's print dialog, to a printer or a PDF file: a heading
// that names the place, the date, the method and the clock, then the lines,
// a table or a picture.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/day_clock.hpp"

class QPainter;
class QPrinter;
class QTableWidget;
class QWidget;

namespace sunrise::ui {

// Sets up the printer, Qt's print dialog by default; false when nothing is
// to be printed.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
bool choosePrinterWithDialog(QPrinter& printer, QWidget* parent);

struct PrintHeading {
  QString title;  // what is printed
  QString place, date, method, clock;
};

// "Место: …; дата: …; метод: …; время: …", each part given.
QString headingLine(const PrintHeading& heading);

// A position as the chart's title gives it: 55°45′ N 37°37′ E.
QString positionWords(double latitude, double longitude);
// The clock of the year's commands in words.
QString clockWords(const core::DayClock& clock);

// The heading, the lines, then the table's header and cells, each cell as
// written (no markup), then the picture, if any, at its screen size; pages
// as many as they need.
bool printLines(QWidget* parent, const PrinterChooser& choose, const PrintHeading& heading,
                const QStringList& lines, const QTableWidget* table = nullptr,
                const QImage& picture = {}, QSize pictureOnScreen = {});

// The heading, then the picture painted into the rest of one page.
bool printPicture(QWidget* parent, const PrinterChooser& choose, const PrintHeading& heading,
                  const std::function<void(QPainter& painter, QSize size)>& paint);

}  // namespace sunrise::ui
