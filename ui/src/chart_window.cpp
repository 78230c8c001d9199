// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_window.hpp"

#include <QPainter>

#include "ui/pictures.hpp"
#include "ui/placement.hpp"

namespace sunrise::ui {
namespace {

// Fits a 1024 × 768 screen with the main window's caption and a taskbar.
constexpr QSize kChartWindowSize{960, 620};
constexpr QSize kChartWindowMinimum{640, 420};

}  // namespace

ChartWindow::ChartWindow(chart::ChartYear year, std::optional<QDate> today, QWidget* parent)
    : QWidget(parent, Qt::Window), year_(std::move(year)), today_(today) {
  setObjectName(QStringLiteral("ChartWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(chart::chartTitle(year_));
  setWindowIcon(lifeRingIcon());
  placeBeside(*this, kChartWindowSize, kChartWindowMinimum, parent);
}

void ChartWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  chart::paintYearChart(painter, size(), year_, today_);
}

}  // namespace sunrise::ui
