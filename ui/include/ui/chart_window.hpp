// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's chart in a window of its own, next to the main window and not
// modal. It shows the year it was opened for; new entries need a new one.

#include <QDate>
#include <QWidget>
#include <optional>

#include "chart/year_chart.hpp"

namespace sunrise::ui {

class ChartWindow final : public QWidget {
  Q_OBJECT

 public:
  ChartWindow(chart::ChartYear year, std::optional<QDate> today, QWidget* parent);

  const chart::ChartYear& year() const { return year_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  chart::ChartYear year_;
  std::optional<QDate> today_;
};

}  // namespace sunrise::ui
