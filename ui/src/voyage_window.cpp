// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/voyage_window.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "files/whole_file.hpp"
#include "gpx/event_marks.hpp"
#include "report/annual_report.hpp"
#include "ui/pictures.hpp"
#include "ui/placement.hpp"
#include "ui/secondary_window.hpp"
#include "ui/text.hpp"

namespace sunrise::ui {
namespace {

constexpr QSize kWindowSize{720, 560};
constexpr QSize kWindowMinimum{480, 320};
const QStringList kColumns = {QStringLiteral("Судовые сутки"), QStringLiteral("Событие"),
                              QStringLiteral("Судовое время"), QStringLiteral("Место")};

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
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("План рейса: ") + QFileInfo(routePath).fileName());

  const std::vector<voyage::VoyageRow> rows = voyage::voyageRows(records_, decimalSeparator);
  table_ =
      new ReadOnlyTable(static_cast<int>(rows.size()), static_cast<int>(kColumns.size()), this);
  table_->setObjectName(QStringLiteral("VoyageTable"));
  table_->setHorizontalHeaderLabels(kColumns);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const voyage::VoyageRow& row = rows[static_cast<std::size_t>(r)];
    int c = 0;
    for (const std::string* cell : {&row.shipDay, &row.event, &row.shipTime, &row.position}) {
      table_->setItem(r, c++, new QTableWidgetItem(toQString(*cell)));
    }
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setStretchLastSection(true);

  auto* save = new QPushButton(QStringLiteral("Сохранить в CSV…"), this);
  save->setObjectName(QStringLiteral("VoyageSave"));
  connect(save, &QPushButton::clicked, this, &VoyageWindow::saveCsv);
  auto* saveMarks = new QPushButton(QStringLiteral("Сохранить в GPX…"), this);
  saveMarks->setObjectName(QStringLiteral("VoyageSaveGpx"));
  connect(saveMarks, &QPushButton::clicked, this, &VoyageWindow::saveGpx);
  status_ = new ElidedLine(this);
  status_->setObjectName(QStringLiteral("VoyageStatus"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(save);
  bottom->addWidget(saveMarks);
  bottom->addWidget(status_, 1);
  layout->addLayout(bottom);
  setWindowIcon(lifeRingIcon());
  placeBeside(*this, kWindowSize, kWindowMinimum, parent);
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

void VoyageWindow::save(const QString& suffix, const std::string& bytes) {
  const QFileInfo route(routePath_);
  const QString suggested =
      route.dir().filePath(route.completeBaseName() + QStringLiteral(" — план рейса.") + suffix);
  const QString path = chooseFile_(this, suggested);
  if (path.isEmpty()) return;
  const QString shown = QDir::toNativeSeparators(path);
  if (files::writeWholeFile(path, QByteArrayView(bytes)).written) {
    status_->setWholeText(QStringLiteral("Файл записан: ") + shown);
  } else {
    status_->setWholeText(toQString(report::kNotWrittenText) + shown);
  }
}

}  // namespace sunrise::ui
