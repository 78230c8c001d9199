// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's menu of the main window, opened by F3 or by a right click on
// the window's background or a result line: the chart of the year in a
// window of its own, and the year's records saved as CSV.

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

#include "app/window_state.hpp"

class QAction;
class QMenu;

namespace sunrise::ui {

class YearMenu final : public QObject {
  Q_OBJECT

 public:
  // Asks where to save, given a suggested name; empty for no file.
  using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
  using Today = std::function<QDate()>;

  // The background's own right clicks, and those of the result lines, open
  // the menu; the fields are read from the window state, and the input
  // chain's messages go into its sunrise line.
  YearMenu(QWidget& window, app::WindowState& state, QWidget& background,
           std::vector<QWidget*> resultLines);

  void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
  void setToday(Today today) { today_ = std::move(today); }

  QMenu* menu() const { return menu_; }
  // At the pointer when it is over the window, else at the background's middle.
  void popup();
  void popup(const QPoint& globalPosition);

  void showChart();
  void saveCsv();

 signals:
  // The CSV file at path could not be written.
  void notWritten(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  app::WindowState& state_;
  QWidget& background_;
  std::vector<QWidget*> resultLines_;
  QMenu* menu_ = nullptr;
  SaveFileChooser chooseFile_;
  Today today_;
};

}  // namespace sunrise::ui
