// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/moon_window.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/pictures.hpp"
#include "ui/placement.hpp"
#include "ui/secondary_window.hpp"
#include "year/human_lines.hpp"
#include "year/year_format.hpp"

namespace sunrise::ui {
namespace {

// Shows a month of Moon data as a table, one row per day, with the entered data above it and
// buttons for CSV and printing below. The constructor takes over the month's records and turns
// each into five cell texts through the small helpers here. It hands the window to placeFitting
// last, as the width is measured from the filled cells. The CSV button passes the records on to
// the save callback, while printing reads the finished table and the entered lines.
constexpr QSize kMoonWindowSize{560, 640};
constexpr QSize kMoonWindowMinimum{420, 320};
// A time the date has not.
constexpr QStringView kNoTime = u"—";

// ColumnCount stands last and so equals the number of columns, 5. The header labels and the cells
// array in the constructor must keep this order.
enum Column { Date, Rise, Set, Transit, Phase, ColumnCount };

QString paddedTwoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A Moon that neither rises nor sets all day says which: over the horizon or under it.
QString noEvent(precise::MoonState state) {
  switch (state) {
    case precise::MoonState::AlwaysUp:
      return QStringLiteral("не заходит");
    case precise::MoonState::AlwaysDown:
      return QStringLiteral("не восходит");
    case precise::MoonState::Normal:
      break;
  }
  // A Normal state ends up here, so its missing rise or set is shown as the dash.
  return kNoTime.toString();
}

// The caller chooses the text for a missing time: noEvent's words for rise and set, the dash for
// the transit. A reading of 7 hours and 5 minutes gives 07:05.
QString clock(const std::optional<core::ClockReading>& t,
              const QString& none = kNoTime.toString()) {
  if (!t) return none;
  return paddedTwoDigits(t->hour) + QLatin1Char(':') + paddedTwoDigits(t->minute);
}

// Day 3 of month 7 in 2024 gives 03.07.2024; the fixed format with no decimals keeps the year a
// whole number without an exponent.
QString date(const year::DayRecord& r) {
  return paddedTwoDigits(r.day) + QLatin1Char('.') + paddedTwoDigits(r.month) + QLatin1Char('.') +
         QString::number(r.year, 'f', 0);
}

// The phase as the one-day form's last Moon line gives it.
QString phase(const year::MoonRecord& moon) {
  const std::vector<std::string> lines = year::moonLines(moon, year::kRecordDecimalPoint);
  return lines.empty() ? QString() : QString::fromStdString(lines.back());
}

}  // namespace

// An empty line hides the label, so that the layout keeps no room for it.
void MoonWindow::setClockLine(const QString& line) {
  clockLine_->setText(line);
  clockLine_->setVisible(!line.isEmpty());
}

MoonWindow::MoonWindow(const QString& title, const std::vector<std::string>& enteredLines,
                       std::vector<year::DayRecord> month, int enteredDay, Save save,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), month_(std::move(month)), save_(std::move(save)) {
  setObjectName(QStringLiteral("MoonWindow"));
  // Closing deletes the window, so it must be made with new, and a pointer to it must not be used
  // after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setWindowIcon(lifeRingIcon());

  for (const std::string& line : enteredLines) enteredLines_ << QString::fromStdString(line);
  auto* entered = new QLabel(enteredLines_.join(QLatin1Char('\n')), this);
  entered->setObjectName(QStringLiteral("MoonLines"));
  clockLine_ = new QLabel(this);
  clockLine_->setObjectName(QStringLiteral("MoonClock"));
  clockLine_->setWordWrap(true);
  clockLine_->hide();

  auto* table = new ReadOnlyTable(static_cast<int>(month_.size()), ColumnCount, this);
  table->setObjectName(QStringLiteral("MoonTable"));
  table->setHorizontalHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Восход"),
                                    QStringLiteral("Заход"), QStringLiteral("Кульминация"),
                                    QStringLiteral("Фаза")});
  table->horizontalHeader()->setStretchLastSection(true);
  for (int row = 0; row < static_cast<int>(month_.size()); ++row) {
    const year::DayRecord& r = month_[static_cast<std::size_t>(row)];
    // A day without a Moon record is shown from a default one, so that the rows still match month_
    // one to one.
    const year::MoonRecord moon = r.moon.value_or(year::MoonRecord{});
    const QString none = noEvent(moon.state);
    const QString cells[ColumnCount] = {date(r), clock(moon.rise, none), clock(moon.set, none),
                                        clock(moon.transit), phase(moon)};
    for (int column = 0; column < ColumnCount; ++column) {
      table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Only the day of the month is compared, so the records have to be of a single month for one
    // row to be selected.
    if (r.day == enteredDay) table->selectRow(row);
  }

  auto* csv = new QPushButton(QStringLiteral("&Сохранить месяц в CSV…"), this);
  csv->setObjectName(QStringLiteral("MoonCsvButton"));
  connect(csv, &QPushButton::clicked, this, [this] { save_(this, month_); });
  auto* printButton = new QPushButton(QStringLiteral("&Печать…"), this);
  printButton->setObjectName(QStringLiteral("MoonPrint"));
  connect(printButton, &QPushButton::clicked, this, &MoonWindow::print);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(csv);
  buttons->addWidget(printButton);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(entered);
  layout->addWidget(clockLine_);
  layout->addWidget(table, 1);
  layout->addLayout(buttons);
  // The layout must be set by now: placeFitting adds its margins to the table's width.
  placeFitting(*this, *table, kMoonWindowSize, kMoonWindowMinimum, parent);
  closeOnEscape(*this);
  table_ = table;
}

void MoonWindow::print() {
  // The title goes into a copy, so heading_ stays as it was set.
  PrintHeading heading = heading_;
  heading.title = windowTitle();
  printLines(this, choosePrinter_, heading, enteredLines_, table_);
}

}  // namespace sunrise::ui
