// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_window.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/pictures.hpp"
#include "ui/placement.hpp"
#include "ui/secondary_window.hpp"
#include "year/precise_days.hpp"

namespace sunrise::ui {
namespace {

// Fits a 1024 × 768 screen with the main window's caption and a taskbar.
constexpr QSize kChartWindowSize{960, 620};
constexpr QSize kChartWindowMinimum{640, 420};
// The check item sits in the blank corner under the legend.
constexpr int kCornerMargin = 12;

}  // namespace

ChartWindow::ChartWindow(chart::ChartYear year, std::optional<QDate> today, QWidget* parent)
    : QWidget(parent, Qt::Window),
      year_(std::move(year)),
      today_(today),
      chosenNote_(year_.note),
      moonComputed_(year_.note && year_.note->moon) {
  setObjectName(QStringLiteral("ChartWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(chart::chartTitle(year_));
  moonBox_ = new QCheckBox(QStringLiteral("Луна"), this);
  moonBox_->setObjectName(QStringLiteral("MoonCheck"));
  moonBox_->setChecked(moonComputed_);
  connect(moonBox_, &QCheckBox::toggled, this, &ChartWindow::setMoonShown);
  auto* corner = new QHBoxLayout;
  corner->addStretch();
  corner->addWidget(moonBox_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kCornerMargin, kCornerMargin, kCornerMargin, kCornerMargin);
  layout->addStretch();
  layout->addLayout(corner);

  setWindowIcon(lifeRingIcon());
  placeBeside(*this, kChartWindowSize, kChartWindowMinimum, parent);
  closeOnEscape(*this);
}

void ChartWindow::setMoonShown(bool shown) {
  if (shown && !moonComputed_) {
    const double height = chosenNote_ ? chosenNote_->heightOfEyeMetres : 0.0;
    moonComputed_ = year::addMoonRecords(year_.days, year_.latitude, year_.longitude, height);
  }
  if (shown && moonComputed_) {
    year::MethodChoice note = chosenNote_.value_or(year::MethodChoice{});
    note.moon = true;
    year_.note = note;
  } else {
    year_.note = chosenNote_;
    if (chosenNote_) year_.note->moon = false;
  }
  if (moonBox_->isChecked() != (shown && moonComputed_))
    moonBox_->setChecked(shown && moonComputed_);
  update();
}

void ChartWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  chart::paintYearChart(painter, size(), year_, today_);
}

}  // namespace sunrise::ui
