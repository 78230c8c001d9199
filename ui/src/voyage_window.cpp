// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/voyage_window.hpp"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>
#include <cmath>

#include "files/whole_file.hpp"
#include "gpx/event_marks.hpp"
#include "ui/pictures.hpp"
#include "ui/placement.hpp"
#include "ui/secondary_window.hpp"
#include "ui/text.hpp"

namespace sunrise::ui {
namespace {

// Shows a computed voyage plan as a table, one row for each record, and lets the user save it as
// CSV or GPX or print it. The constructor turns the records into cell texts once. Saving goes back
// to the kept records, so the files do not depend on the texts of the table, while printing takes
// the table itself. Both kinds of saving end in one function that suggests a name, asks for the
// path and tells the outcome in the status line.
constexpr QSize kWindowSize{720, 560};
constexpr QSize kWindowMinimum{480, 320};
// The order must match kColumns and the cells array in the constructor. ColumnCount stands last so
// that its value is the number of real columns.
enum Column { ShipDay, Event, ShipTime, Zone, Utc, Azimuth, Position, ColumnCount };
const QStringList kColumns = {QStringLiteral("Судовые сутки"), QStringLiteral("Событие"),
                              QStringLiteral("Судовое время"), QStringLiteral("Зона"),
                              QStringLiteral("UTC"),           QStringLiteral("Азимут"),
                              QStringLiteral("Место")};
constexpr double kMinutesPerDay = 1440;
constexpr qint64 kSecondsPerMinute = 60;
// Day 0 of the modified Julian days.
const QDateTime kMjdEpoch(QDate(1858, 11, 17), QTime(0, 0), QTimeZone::utc());

QString withSeparator(QString number, std::string_view separator) {
  return number.replace(QLatin1Char('.'), toQString(separator));
}

// Hours ahead of UT: +3, 0, -5, +5,5.
QString zoneText(double hours, std::string_view separator) {
  // The default format drops trailing zeros: 3.0 gives 3, while 5.5 keeps its half. A negative
  // number brings its own minus.
  const QString number = withSeparator(QString::number(hours), separator);
  return hours > 0 ? QLatin1Char('+') + number : number;
}

QString utcText(double mjd) {
  // Rounded to the nearest minute first, because the HH:mm format would just cut the seconds off:
  // 0.4999 of a day is 719.856 minutes and shows as 12:00, not 11:59.
  const auto minutes = static_cast<qint64>(std::llround(mjd * kMinutesPerDay));
  return kMjdEpoch.addSecs(minutes * kSecondsPerMinute).toString(QStringLiteral("dd.MM HH:mm"));
}

QString azimuthText(const std::optional<double>& azimuth, std::string_view separator) {
  if (!azimuth) return {};
  return withSeparator(QString::number(*azimuth, 'f', 1), separator) + QStringLiteral("°");
}

// The dialog's title and filter follow the kind of file suggested.
QString chooseWithDialog(QWidget* parent, const QString& suggested) {
  const bool gpx = suggested.endsWith(QStringLiteral(".gpx"));
  return QFileDialog::getSaveFileName(
      parent,
      gpx ? QStringLiteral("Сохранить план рейса в GPX")
          : QStringLiteral("Сохранить план рейса в CSV"),
      suggested, gpx ? QStringLiteral("GPX (*.gpx)") : QStringLiteral("CSV (*.csv)"));
}

}  // namespace

VoyageWindow::VoyageWindow(const QString& routePath, std::vector<voyage::VoyageRecord> records,
                           std::string_view decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window),
      routePath_(routePath),
      records_(std::move(records)),
      separator_(decimalSeparator),
      chooseFile_(chooseWithDialog) {
  setObjectName(QStringLiteral("VoyageWindow"));
  // Closing the window also deletes it, so a pointer to it must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("План рейса: ") + QFileInfo(routePath).fileName());

  // Taken from records_, since the parameter has already been moved from. Row r belongs to record
  // r: the loop below takes ready texts from the one and raw numbers from the other.
  const std::vector<voyage::VoyageRow> rows = voyage::voyageRows(records_, decimalSeparator);
  table_ =
      new ReadOnlyTable(static_cast<int>(rows.size()), static_cast<int>(kColumns.size()), this);
  table_->setObjectName(QStringLiteral("VoyageTable"));
  table_->setHorizontalHeaderLabels(kColumns);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const voyage::VoyageRow& row = rows[static_cast<std::size_t>(r)];
    const voyage::VoyageRecord& record = records_[static_cast<std::size_t>(r)];
    const QString cells[ColumnCount] = {
        toQString(row.shipDay),  toQString(row.event),
        toQString(row.shipTime), zoneText(record.zoneTotal, decimalSeparator),
        utcText(record.mjdUtc),  azimuthText(record.azimuth, decimalSeparator),
        toQString(row.position)};
    for (int c = 0; c < ColumnCount; ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    // Where the ship's clock has been put to another zone since the event before.
    if (r > 0 && records_[static_cast<std::size_t>(r - 1)].zoneTotal != record.zoneTotal) {
      // For a change from 3 to 4 hours the tooltip ends in "+3 → +4", the whole row turns bold and
      // the zone cell reads "→ +4". The first row has nothing before it and is never marked.
      const QString note =
          QStringLiteral("Судовые часы переведены: зона %1 → %2")
              .arg(zoneText(records_[static_cast<std::size_t>(r - 1)].zoneTotal, decimalSeparator),
                   cells[Zone]);
      for (int c = 0; c < ColumnCount; ++c) {
        // The items were put in just above; before that, item() would return null.
        QTableWidgetItem* item = table_->item(r, c);
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        item->setToolTip(note);
      }
      table_->item(r, Zone)->setText(QStringLiteral("→ ") + cells[Zone]);
    }
  }
  table_->horizontalHeader()->setStretchLastSection(true);

  auto* save = new QPushButton(QStringLiteral("&Сохранить в CSV…"), this);
  save->setObjectName(QStringLiteral("VoyageSave"));
  connect(save, &QPushButton::clicked, this, &VoyageWindow::saveCsv);
  auto* saveMarks = new QPushButton(QStringLiteral("Сохранить в &GPX…"), this);
  saveMarks->setObjectName(QStringLiteral("VoyageSaveGpx"));
  connect(saveMarks, &QPushButton::clicked, this, &VoyageWindow::saveGpx);
  auto* printButton = new QPushButton(QStringLiteral("&Печать…"), this);
  printButton->setObjectName(QStringLiteral("VoyagePrint"));
  connect(printButton, &QPushButton::clicked, this, &VoyageWindow::print);
  status_ = new ElidedLine(this);
  status_->setObjectName(QStringLiteral("VoyageStatus"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(save);
  bottom->addWidget(saveMarks);
  bottom->addWidget(printButton);
  bottom->addWidget(status_, 1);
  layout->addLayout(bottom);
  setWindowIcon(lifeRingIcon());
  placeFitting(*this, *table_, kWindowSize, kWindowMinimum, parent);
  closeOnEscape(*this);
}

QString VoyageWindow::status() const {
  return status_->wholeText();
}

void VoyageWindow::saveCsv() {
  save(QStringLiteral("csv"), voyage::voyageCsv(records_));
}

void VoyageWindow::saveGpx() {
  save(QStringLiteral("gpx"), gpx::voyageGpx(records_, separator_));
}

// For the route trip.csv and the suffix csv this suggests "trip — план рейса.csv" in the route's
// own folder. Only the last extension is dropped, so north.leg.csv keeps "north.leg".
void VoyageWindow::save(const QString& suffix, const std::string& bytes) {
  const QFileInfo route(routePath_);
  const QString suggested =
      route.dir().filePath(route.completeBaseName() + QStringLiteral(" — план рейса.") + suffix);
  const QString path = chooseFile_(this, suggested);
  // An empty path means that no file was chosen; the status line keeps what it said.
  if (path.isEmpty()) return;
  status_->tellSaved(files::writeWholeFile(path, QByteArrayView(bytes)).has_value(), path);
}

void VoyageWindow::print() {
  PrintHeading heading;
  heading.title = windowTitle();
  heading.place = QStringLiteral("по маршруту, где судно в момент события");
  // An empty table has no items to read the days from, so the heading then goes without a date. A
  // plan within one day shows that day at both ends.
  if (table_->rowCount() > 0) {
    heading.date = table_->item(0, ShipDay)->text() + QStringLiteral(" – ") +
                   table_->item(table_->rowCount() - 1, ShipDay)->text();
  }
  heading.method = QStringLiteral("точный (ERFA)");
  heading.clock = QStringLiteral("судовое, зона в столбце «Зона»");
  printLines(this, choosePrinter_, heading, {}, table_);
}

}  // namespace sunrise::ui
