// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart_window.hpp"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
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

QString chooseWithDialog(QWidget* parent, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить рисунок"), suggested,
                                      QStringLiteral("PNG (*.png);;SVG (*.svg)"));
}

// The chart itself, painted to its own size.
class ChartView final : public QWidget {
 public:
  ChartView(const chart::ChartYear& year, const std::optional<QDate>& today, QWidget* parent)
      : QWidget(parent), year_(year), today_(today) {
    setObjectName(QStringLiteral("ChartView"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    chart::paintYearChart(painter, size(), year_, today_);
  }

 private:
  // References to the window's own members, not copies: once setMoonShown has changed year_, an
  // update() is enough for the next paint to show it. A temporary must not be passed in.
  const chart::ChartYear& year_;
  const std::optional<QDate>& today_;
};

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here; year_ has
// to come first, because chosenNote_ and moonComputed_ read it after the parameter has been moved
// from. chosenNote_ keeps the note as it was given, so that switching the Moon off can bring it
// back.
ChartWindow::ChartWindow(chart::ChartYear year, std::optional<QDate> today, QWidget* parent)
    : QWidget(parent, Qt::Window),
      year_(std::move(year)),
      today_(today),
      chosenNote_(year_.note),
      moonComputed_(year_.note && year_.note->moon),
      chooseFile_(chooseWithDialog) {
  setObjectName(QStringLiteral("ChartWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(chart::chartTitle(year_));
  view_ = new ChartView(year_, today_, this);
  moonBox_ = new QCheckBox(QStringLiteral("&Луна"), this);
  moonBox_->setObjectName(QStringLiteral("MoonCheck"));
  // Set before the connection below, so that the starting state does not run setMoonShown.
  moonBox_->setChecked(moonComputed_);
  connect(moonBox_, &QCheckBox::toggled, this, &ChartWindow::setMoonShown);
  auto* save = new QPushButton(QStringLiteral("&Сохранить рисунок…"), this);
  save->setObjectName(QStringLiteral("ChartSave"));
  connect(save, &QPushButton::clicked, this, &ChartWindow::savePicture);
  auto* printButton = new QPushButton(QStringLiteral("&Печать…"), this);
  printButton->setObjectName(QStringLiteral("ChartPrint"));
  connect(printButton, &QPushButton::clicked, this, &ChartWindow::print);
  status_ = new ElidedLine(this);
  status_->setObjectName(QStringLiteral("ChartStatus"));

  // The controls stand on the window's own background, not on the chart's
  // white, so that a dark theme's light text stays legible.
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(save);
  bottom->addWidget(printButton);
  bottom->addWidget(status_, 1);
  bottom->addWidget(moonBox_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, layout->contentsMargins().bottom());
  layout->addWidget(view_, 1);
  // The outer layout has no side margins, so the chart reaches the edges; a widget with its own
  // layout gives the row of controls the style's margins back.
  auto* margins = new QWidget(this);
  margins->setLayout(bottom);
  layout->addWidget(margins);

  setWindowIcon(lifeRingIcon());
  placeBeside(*this, kChartWindowSize, kChartWindowMinimum, parent);
  closeOnEscape(*this);
}

// Destroying a QThread that still runs aborts the program, and this one is a child of the window,
// so closing blocks until the computation has ended.
ChartWindow::~ChartWindow() {
  // The thread works on its own copy of the days; it only has to end first.
  if (moonThread_) moonThread_->wait();
}

void ChartWindow::computeMoon() {
  // One computation at a time: a tick made while it runs needs no second one, since the box is
  // read again at the end.
  if (moonThread_) return;
  // The worker fills a copy, which leaves year_.days free for painting meanwhile. Both lambdas
  // share its ownership, so it lives as long as either needs it.
  auto days = std::make_shared<std::vector<year::DayRecord>>(year_.days);
  auto computed = std::make_shared<bool>(false);
  const core::Observer observer{year_.latitude, year_.longitude,
                                chosenNote_ ? chosenNote_->heightOfEye : core::HeightOfEye{}};
  moonThread_ =
      QThread::create([=] { *computed = year::addMoonRecords(*days, observer).has_value(); });
  moonThread_->setParent(this);
  // With the window as context the lambda runs in the window's thread, after the worker's function
  // has returned, so the results need no lock.
  connect(moonThread_, &QThread::finished, this, [this, days, computed] {
    moonThread_->deleteLater();
    moonThread_ = nullptr;
    if (*computed) {
      year_.days = std::move(*days);
      moonComputed_ = true;
      // The box may have been unticked while the thread ran. The days are kept then, and the next
      // tick shows the Moon without computing.
      setMoonShown(moonBox_->isChecked());
    } else {
      // Unticking emits toggled and so ends in setMoonShown(false). moonComputed_ stays false, and
      // the next tick tries again.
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
    // Going back to the given note leaves an absent one absent. The flag is cleared as well, since
    // the window may have been opened with the Moon on.
    year_.note = chosenNote_;
    if (chosenNote_) year_.note->moon = false;
  }
  // For calls that do not come from the box. setChecked emits toggled and enters this method once
  // more with the same value; that call finds the box in step and goes no deeper.
  if (moonBox_->isChecked() != (shown && moonComputed_))
    moonBox_->setChecked(shown && moonComputed_);
  view_->update();
}

QString ChartWindow::status() const {
  return status_->wholeText();
}

void ChartWindow::savePicture() {
  const QString suggested = QDir::home().filePath(windowTitle() + QStringLiteral(".png"));
  const QString path = chooseFile_(this, suggested);
  // A cancelled dialog gives an empty path; the status line keeps its text.
  if (path.isEmpty()) return;
  // A name without a picture's suffix is saved as PNG.
  const QString file = chart::isChartFileName(path) ? path : path + QStringLiteral(".png");
  status_->tellSaved(chart::writeChartFile(file, year_, today_).has_value(), file);
}

PrintHeading ChartWindow::heading() const {
  QString method = QStringLiteral("классический");
  if (year_.note && year_.note->method == year::Method::Precise)
    method = QStringLiteral("точный (ERFA)");
  if (year_.note && year_.note->heightOfEye.metres() > 0)
    method += QStringLiteral(", высота глаза %1 м").arg(year_.note->heightOfEye.metres());
  return {windowTitle(), positionWords(year_.latitude, year_.longitude),
          QString::number(year_.year, 'f', 0) + QStringLiteral(" год"), method, clockWords_};
}

void ChartWindow::print() {
  printPicture(this, choosePrinter_, heading(), [this](QPainter& painter, QSize size) {
    chart::paintYearChart(painter, size, year_, today_);
  });
}

}  // namespace sunrise::ui
