// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printing.hpp"

#include <QAbstractTextDocumentLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

#include "ui/text.hpp"
#include "year/human_lines.hpp"

namespace sunrise::ui {
namespace {

// Prints texts, tables and pictures under a common heading, and puts positions and clocks into
// words for it. Both print functions set up a high-resolution printer and let the given chooser
// confirm or change it; they return false without printing when it refuses. printLines gathers
// everything into one HTML document, which Qt splits into pages, while printPicture paints
// straight onto the page, the heading first and the caller's drawing in the room below.
constexpr double kMinutesPerDegree = 60.0;
constexpr int kHeadingPoints = 12;
// The chart is drawn in the screen's pixels; the page has its own resolution.
constexpr double kScreenDotsPerInch = 96.0;

// The sign is told by the letter alone, and zero takes the positive one. degreeDigits is the least
// number of digits, filled up with zeros; 0 adds none. So 59.93 with N and S gives 59°56′ N.
QString angle(double value, int degreeDigits, QChar positive, QChar negative) {
  const double magnitude = std::fabs(value);
  int degrees = static_cast<int>(magnitude);
  int minutes = static_cast<int>(std::lround((magnitude - degrees) * kMinutesPerDegree));
  // Rounding can reach a full degree: 59.995 leaves 59.7 minutes, which round to 60 and would read
  // 59°60′. The carry makes it 60°00′.
  if (minutes == static_cast<int>(kMinutesPerDegree)) {
    ++degrees;
    minutes = 0;
  }
  return QStringLiteral("%1°%2′ %3")
      .arg(degrees, degreeDigits, 10, QLatin1Char('0'))
      .arg(minutes, 2, 10, QLatin1Char('0'))
      .arg(value < 0 ? negative : positive);
}

// An element of the printed document holding a plain text.
QString element(QStringView tag, const QString& text) {
  // Both values go in by one arg call, so a percent sign and digit inside the text are not taken
  // for a place to fill.
  return QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
}

QString headingHtml(const PrintHeading& heading) {
  return QStringLiteral("<h3>%1</h3><p>%2</p>")
      .arg(heading.title.toHtmlEscaped(), headingLine(heading).toHtmlEscaped());
}

}  // namespace

bool choosePrinterWithDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

QString headingLine(const PrintHeading& heading) {
  QStringList parts;
  // The order here is the order on paper.
  const std::pair<QStringView, const QString*> named[] = {{u"место", &heading.place},
                                                          {u"дата", &heading.date},
                                                          {u"метод", &heading.method},
                                                          {u"время", &heading.clock}};
  for (const auto& [name, value] : named) {
    // An empty part is left out together with its name, so no bare name or doubled semicolon is
    // printed.
    if (!value->isEmpty()) parts << name.toString() + QStringLiteral(": ") + *value;
  }
  QString line = parts.join(QStringLiteral("; "));
  // The names are in lower case since any of them may come first: without a place the line starts
  // with "Дата". An empty line has no first letter to index.
  if (!line.isEmpty()) line[0] = line[0].toUpper();
  return line;
}

QString positionWords(double latitude, double longitude) {
  // 55.75 and 37.6 give 55°45′ N 37°36′ E.
  return angle(latitude, 0, u'N', u'S') + QLatin1Char(' ') + angle(longitude, 0, u'E', u'W');
}

QString clockWords(const core::DayClock& clock) {
  return toQString(year::clockWords(clock));
}

// The table may be null and the picture a null image; each is then left out, and pictureOnScreen
// matters only with a picture.
bool printLines(QWidget* parent, const PrinterChooser& choose, const PrintHeading& heading,
                const QStringList& lines, const QTableWidget* table, const QImage& picture,
                QSize pictureOnScreen) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(heading.title);
  if (!choose(printer, parent)) return false;
  QString html = headingHtml(heading);
  for (const QString& line : lines) html += element(u"p", line);
  if (table) {
    QString head;
    for (int c = 0; c < table->columnCount(); ++c) {
      // A header or cell never set has no item. An empty cell takes its place, or the later ones
      // would slide a column to the left.
      const QTableWidgetItem* item = table->horizontalHeaderItem(c);
      head += element(u"th", item ? item->text() : QString());
    }
    QString rows;
    for (int r = 0; r < table->rowCount(); ++r) {
      QString row;
      for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(r, c);
        row += element(u"td", item ? item->text() : QString());
      }
      rows += QStringLiteral("<tr>%1</tr>").arg(row);
    }
    html += QStringLiteral(
                "<table border='1' cellspacing='0' cellpadding='3'><thead><tr>%1</tr></thead>"
                "%2</table>")
                .arg(head, rows);
  }
  QTextDocument document;
  if (!picture.isNull()) {
    const QUrl name(QStringLiteral("picture"));
    // The image is stored under the name that the img tag refers to, before setHtml lays the text
    // out. The tag's width and height fix the printed size however many pixels the image has, so a
    // finer image prints sharper, not larger.
    document.addResource(QTextDocument::ImageResource, name, picture);
    html += QStringLiteral("<p><img src='%1' width='%2' height='%3'></p>")
                .arg(name.toString())
                .arg(pictureOnScreen.width())
                .arg(pictureOnScreen.height());
  }
  document.setHtml(html);
  document.print(&printer);
  return true;
}

bool printPicture(QWidget* parent, const PrinterChooser& choose, const PrintHeading& heading,
                  const std::function<void(QPainter& painter, QSize size)>& paint) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(heading.title);
  // Set before the chooser runs, so that it starts from landscape and can still change it.
  printer.setPageOrientation(QPageLayout::Landscape);
  if (!choose(printer, parent)) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // The painter's origin is already the corner of the printable area, so only the size of this
  // rectangle is used.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRect area(QPoint(0, 0), page.size());
  QTextDocument head;
  head.setDefaultFont(QFont(QString(), kHeadingPoints));
  head.setHtml(headingHtml(heading));
  head.setTextWidth(area.width());
  head.drawContents(&painter);
  const int top = static_cast<int>(std::ceil(head.size().height()));
  // The picture in screen pixels, scaled to the page's width.
  const QSize room(area.width(), area.height() - top);
  // At 1200 dots per inch the scale is 12.5, so a room 10000 dots wide is offered to paint as 800
  // pixels. Scaling the painter by the same factor makes those 800 fill the room.
  const double scale = printer.resolution() / kScreenDotsPerInch;
  const QSize size(static_cast<int>(room.width() / scale), static_cast<int>(room.height() / scale));
  painter.translate(0, top);
  painter.scale(scale, scale);
  paint(painter, size);
  painter.end();
  return true;
}

}  // namespace sunrise::ui
