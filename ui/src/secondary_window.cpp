// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/secondary_window.hpp"

#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

#include "report/annual_report.hpp"
#include "ui/placement.hpp"
#include "ui/text.hpp"

namespace sunrise::ui {

// Gives the program's windows their shared behaviour: closing on Escape, coming to the front, a
// line of text that shortens itself and a table for reading only. ElidedLine keeps the full text
// apart from the shown one and cuts it anew whenever the text or the width changes. placeFitting
// widens a window to its table's columns, so the table must be filled and the layout set before it
// is called.
void closeOnEscape(QWidget& window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  escape->setObjectName(QStringLiteral("EscapeShortcut"));
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

void bringForward(QWidget& window) {
  // show alone would leave a minimized window minimized.
  if (window.isMinimized()) window.showNormal();
  window.show();
  window.raise();
  window.activateWindow();
}

ElidedLine::ElidedLine(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // With the zero width in the size hints this lets the layout squeeze the line freely; a long
  // path would otherwise widen the window.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLine::setWholeText(const QString& text) {
  whole_ = text;
  setToolTip(text);
  elide();
}

void ElidedLine::tellSaved(bool written, const QString& path) {
  const QString said =
      written ? QStringLiteral("Файл записан: ") : toQString(report::kNotWrittenText);
  setWholeText(said + QDir::toNativeSeparators(path));
}

QSize ElidedLine::minimumSizeHint() const {
  return {0, QLabel::minimumSizeHint().height()};
}

QSize ElidedLine::sizeHint() const {
  return {0, QLabel::sizeHint().height()};
}

// The cut starts from whole_ and not from the shown text, so a widened line gets its words back.
void ElidedLine::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLine::elide() {
  // Cutting the middle keeps both the start of the message and the file name at the end of a path.
  setText(fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width()));
}

ReadOnlyTable::ReadOnlyTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  verticalHeader()->hide();
}

// The scroll bar is counted whether it shows or not. Columns of 60 and 50 with a frame of 1 and a
// bar of 16 need 128.
int ReadOnlyTable::fitColumns() {
  resizeColumnsToContents();
  int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  for (int c = 0; c < columnCount(); ++c) width += horizontalHeader()->sectionSize(c);
  return width;
}

int ReadOnlyTable::neededWidth(int column) const {
  return std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
}

void placeFitting(QWidget& window, ReadOnlyTable& table, QSize wanted, QSize minimum,
                  const QWidget* anchor) {
  int least = table.fitColumns();
  if (const QLayout* layout = window.layout()) {
    const QMargins margins = layout->contentsMargins();
    // The other widgets in the layout may need more width than the table.
    least = std::max(least + margins.left() + margins.right(), layout->minimumSize().width());
  }
  // The minimum is raised first, as the wanted width must not fall below it. With 420 and 560
  // given, a need of 500 makes them 500 and 560, and a need of 600 makes both 600.
  minimum.setWidth(std::max(minimum.width(), least));
  wanted.setWidth(std::max(wanted.width(), minimum.width()));
  placeBeside(window, wanted, minimum, anchor);
}

void ReadOnlyTable::keyPressEvent(QKeyEvent* event) {
  // Plain Tab never gets here without tab navigation; Ctrl+Tab does, as the
  // way out of widgets that keep Tab for themselves.
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
    // Shift+Tab may arrive as Backtab or as Tab with Shift held; both go back.
    const bool back =
        event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
    focusNextPrevChild(!back);
    return;
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace sunrise::ui
