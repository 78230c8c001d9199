// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/secondary_window.hpp"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>

namespace sunrise::ui {

void closeOnEscape(QWidget& window) {
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  escape->setObjectName(QStringLiteral("EscapeShortcut"));
  QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

void bringForward(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.show();
  window.raise();
  window.activateWindow();
}

ElidedLine::ElidedLine(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLine::setWholeText(const QString& text) {
  whole_ = text;
  setToolTip(text);
  elide();
}

QSize ElidedLine::minimumSizeHint() const {
  return {0, QLabel::minimumSizeHint().height()};
}

QSize ElidedLine::sizeHint() const {
  return {0, QLabel::sizeHint().height()};
}

void ElidedLine::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLine::elide() {
  setText(fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width()));
}

ReadOnlyTable::ReadOnlyTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  verticalHeader()->hide();
}

void ReadOnlyTable::keyPressEvent(QKeyEvent* event) {
  // Plain Tab never gets here without tab navigation; Ctrl+Tab does, as the
  // way out of widgets that keep Tab for themselves.
  const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
  if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
    const bool back =
        event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
    focusNextPrevChild(!back);
    return;
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace sunrise::ui
