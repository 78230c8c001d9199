// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon of the entered date and its month in a window of its own: the
// one-day form's Moon lines above, the month's table (date, rise, set,
// transit, phase) below, and a button that saves the month's records as CSV.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/printing.hpp"
#include "year/year_data.hpp"

class QLabel;
class QTableWidget;

namespace sunrise::ui {

class MoonWindow final : public QWidget {
  Q_OBJECT

 public:
  // Saves the month's records; the window passes itself as the dialog's parent.
  using Save = std::function<void(QWidget* parent, const std::vector<year::DayRecord>& month)>;

  // The entered day's row is the table's current one.
  MoonWindow(const QString& title, const std::vector<std::string>& enteredLines,
             std::vector<year::DayRecord> month, int enteredDay, Save save, QWidget* parent);

  const std::vector<year::DayRecord>& month() const { return month_; }

  // The clock its times are in, in a line below the entered date's.
  void setClockLine(const QString& line);
  void setPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
  // The place and the clock for the printed heading; the title names the date.
  void setPrintHeading(PrintHeading heading) { heading_ = std::move(heading); }
  void print();

 private:
  std::vector<year::DayRecord> month_;
  Save save_;
  QStringList enteredLines_;
  PrintHeading heading_;
  PrinterChooser choosePrinter_ = choosePrinterWithDialog;
  QTableWidget* table_ = nullptr;
  QLabel* clockLine_ = nullptr;
};

}  // namespace sunrise::ui
