// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_window.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QThread>
#include <QVBoxLayout>
#include <memory>
#include <vector>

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

ChartWindow::~ChartWindow() {
  // The thread works on its own copy of the days; it only has to end first.
  if (moonThread_) moonThread_->wait();
}

void ChartWindow::computeMoon() {
  if (moonThread_) return;
  auto days = std::make_shared<std::vector<year::DayRecord>>(year_.days);
  auto computed = std::make_shared<bool>(false);
  const double latitude = year_.latitude;
  const double longitude = year_.longitude;
  const double height = chosenNote_ ? chosenNote_->heightOfEyeMetres : 0.0;
  moonThread_ = QThread::create(
      [=] { *computed = year::addMoonRecords(*days, latitude, longitude, height); });
  moonThread_->setParent(this);
  connect(moonThread_, &QThread::finished, this, [this, days, computed] {
    moonThread_->deleteLater();
    moonThread_ = nullptr;
    if (*computed) {
      year_.days = std::move(*days);
      moonComputed_ = true;
      setMoonShown(moonBox_->isChecked());
    } else {
      moonBox_->setChecked(false);
    }
  });
  moonThread_->start();
}

void ChartWindow::setMoonShown(bool shown) {
  if (shown && !moonComputed_) {
    computeMoon();
    return;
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
