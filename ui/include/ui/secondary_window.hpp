// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows the main window opens beside itself share: Escape puts
// them away, a second request brings the open one forward, and their tables
// are read, not walked: Tab leaves them.

#include <QLabel>
#include <QTableWidget>

class QKeyEvent;

namespace sunrise::ui {

// Escape closes the window, whichever of its controls has the focus.
void closeOnEscape(QWidget& window);

// Shown as it was before it was minimized, on top and active.
void bringForward(QWidget& window);

// A line whose text, a path most often, is cut in the middle to the width
// the window gives it, never widening the window; the whole text is its
// tooltip.
class ElidedLine final : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLine(QWidget* parent);

  void setWholeText(const QString& text);
  // Where a file went ("Файл записан: "), or that it was not written, and its path.
  void tellSaved(bool written, const QString& path);
  const QString& wholeText() const { return whole_; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();

  QString whole_;
};

// A table of results: nothing in it is edited, and Tab, Ctrl+Tab and their
// Shift forms move on to the window's next control instead of the next cell.
class ReadOnlyTable final : public QTableWidget {
  Q_OBJECT

 public:
  ReadOnlyTable(int rows, int columns, QWidget* parent);

  // Every column as wide as its header and cells, then the width they take
  // together with the frame and a vertical scroll bar.
  int fitColumns();
  // What a column needs to show its header and every cell whole.
  int neededWidth(int column) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The window's size, and its least one, widened so that the table shows
// every column whole in the fonts it has; then placed beside the anchor.
void placeFitting(QWidget& window, ReadOnlyTable& table, QSize wanted, QSize minimum,
                  const QWidget* anchor);

}  // namespace sunrise::ui
