// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The voyage plan in a window of its own: every event of the route in time
// order (ship's day, event, ship's time, position), savable as CSV and as
// GPX waypoints.

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/printing.hpp"
#include "ui/secondary_window.hpp"
#include "voyage/voyage.hpp"

class QTableWidget;

namespace sunrise::ui {

class VoyageWindow final : public QWidget {
  Q_OBJECT

 public:
  // Asks where to save, given a suggested name; empty for no file.
  using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

  VoyageWindow(const QString& routePath, std::vector<voyage::VoyageRecord> records,
               std::string_view decimalSeparator, QWidget* parent);

  void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
  QTableWidget* table() const { return table_; }
  const QString& routePath() const { return routePath_; }
  const std::vector<voyage::VoyageRecord>& records() const { return records_; }
  QString status() const;

  void saveCsv();
  // The events as GPX waypoints, for the chart plotter.
  void saveGpx();
  void setPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
  void print();

 private:
  // Asks where, suggesting the route's name with the suffix, and writes the
  // file whole; the status line says how it went.
  void save(const QString& suffix, const std::string& bytes);

  QString routePath_;
  std::vector<voyage::VoyageRecord> records_;
  std::string separator_;
  ReadOnlyTable* table_ = nullptr;
  ElidedLine* status_ = nullptr;
  SaveFileChooser chooseFile_;
  PrinterChooser choosePrinter_ = choosePrinterWithDialog;
};

}  // namespace sunrise::ui
