// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's chart in a window of its own, next to the main window and not
// modal. It shows the year it was opened for; new entries need a new one. Its
// check item "Луна" shades the Moon's hours over the night, computed once when
// first asked for, in a thread of its own: the window stays responsive the
// fraction of a second the year's Moon takes. Below the chart, in the window's own colours, the
// picture is saved as PNG or SVG and printed.

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>

#include "chart/year_chart.hpp"
#include "ui/printing.hpp"

class QCheckBox;
class QThread;

namespace sunrise::ui {

class ElidedLine;

class ChartWindow final : public QWidget {
  Q_OBJECT

 public:
  // Asks where to save the picture, given a suggested name; empty for none.
  using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

  ChartWindow(chart::ChartYear year, std::optional<QDate> today, QWidget* parent);
  ~ChartWindow() override;

  const chart::ChartYear& year() const { return year_; }
  // The method as the window was opened with, whatever its Moon check says now.
  const std::optional<year::MethodChoice>& openedFor() const { return chosenNote_; }
  // Shown at once when computed; otherwise once its thread has computed it.
  void setMoonShown(bool shown);
  bool computingMoon() const { return moonThread_ != nullptr; }
  // The chart's own area, without the controls below it.
  QWidget* chartView() const { return view_; }

  void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
  void setPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
  // The clock the days were computed on, for the printed heading.
  void setClockWords(QString words) { clockWords_ = std::move(words); }
  // The save's outcome, whole.
  QString status() const;

  void savePicture();
  void print();

 private:
  void computeMoon();
  PrintHeading heading() const;

  chart::ChartYear year_;
  std::optional<QDate> today_;
  std::optional<year::MethodChoice> chosenNote_;  // as opened
  bool moonComputed_ = false;
  QWidget* view_ = nullptr;
  QCheckBox* moonBox_ = nullptr;
  QThread* moonThread_ = nullptr;  // while the Moon is computed
  ElidedLine* status_ = nullptr;
  SaveFileChooser chooseFile_;
  PrinterChooser choosePrinter_ = choosePrinterWithDialog;
  QString clockWords_;
};

}  // namespace sunrise::ui
