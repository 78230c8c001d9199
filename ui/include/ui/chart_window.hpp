// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's chart in a window of its own, next to the main window and not
// modal. It shows the year it was opened for; new entries need a new one. Its
// check item "Луна" shades the Moon's hours over the night, computed once when
// first asked for.

#include <QDate>
#include <QWidget>
#include <optional>

#include "chart/year_chart.hpp"

class QCheckBox;

namespace sunrise::ui {

class ChartWindow final : public QWidget {
  Q_OBJECT

 public:
  ChartWindow(chart::ChartYear year, std::optional<QDate> today, QWidget* parent);

  const chart::ChartYear& year() const { return year_; }
  // The method as the window was opened with, whatever its Moon check says now.
  const std::optional<year::MethodChoice>& openedFor() const { return chosenNote_; }
  void setMoonShown(bool shown);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  chart::ChartYear year_;
  std::optional<QDate> today_;
  std::optional<year::MethodChoice> chosenNote_;  // as opened
  bool moonComputed_ = false;
  QCheckBox* moonBox_ = nullptr;
};

}  // namespace sunrise::ui
