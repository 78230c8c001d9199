// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's chart in a window of its own, next to the main window and not
// modal. It shows the year it was opened for; new entries need a new one. Its
// check item "Луна" shades the Moon's hours over the night, computed once when
// first asked for, in a thread of its own: the window stays responsive the
// fraction of a second the year's Moon takes.

#include <QDate>
#include <QWidget>
#include <optional>

#include "chart/year_chart.hpp"

class QCheckBox;
class QThread;

namespace sunrise::ui {

class ChartWindow final : public QWidget {
  Q_OBJECT

 public:
  ChartWindow(chart::ChartYear year, std::optional<QDate> today, QWidget* parent);
  ~ChartWindow() override;

  const chart::ChartYear& year() const { return year_; }
  // The method as the window was opened with, whatever its Moon check says now.
  const std::optional<year::MethodChoice>& openedFor() const { return chosenNote_; }
  // Shown at once when computed; otherwise once its thread has computed it.
  void setMoonShown(bool shown);
  bool computingMoon() const { return moonThread_ != nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void computeMoon();

  chart::ChartYear year_;
  std::optional<QDate> today_;
  std::optional<year::MethodChoice> chosenNote_;  // as opened
  bool moonComputed_ = false;
  QCheckBox* moonBox_ = nullptr;
  QThread* moonThread_ = nullptr;  // while the Moon is computed
};

}  // namespace sunrise::ui
