// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the windows the main window opens beside itself share: Escape puts
// them away, a second request brings the open one forward, and their tables
// are read, not walked: Tab leaves them.

#include <QTableWidget>

class QKeyEvent;

namespace sunrise::ui {

// Escape closes the window, whichever of its controls has the focus.
void closeOnEscape(QWidget& window);

// Shown as it was before it was minimized, on top and active.
void bringForward(QWidget& window);

// A table of results: nothing in it is edited, and Tab, Ctrl+Tab and their
// Shift forms move on to the window's next control instead of the next cell.
class ReadOnlyTable final : public QTableWidget {
  Q_OBJECT

 public:
  ReadOnlyTable(int rows, int columns, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace sunrise::ui
