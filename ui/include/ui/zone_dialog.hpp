// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time zone of the year's clock, chosen from the database's names: a
// line that filters the list as one types, the arrows and Page keys moving
// in the list from that line, Enter taking the current name.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace sunrise::ui {

class ZoneDialog final : public QDialog {
  Q_OBJECT

 public:
  // The names to choose from; the current one is the list's current row.
  ZoneDialog(const QStringList& names, const QString& current, QWidget* parent);

  // The name of the list's current row; empty where no name is shown.
  QString chosenZone() const;
  QLineEdit* filterLine() const { return filter_; }
  QListWidget* list() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyFilter(const QString& text);

  QLineEdit* filter_ = nullptr;
  QListWidget* list_ = nullptr;
};

// Whether the filter's text picks the name: each of its words, a blank read
// as "_", within the name, whatever the letter case ("new york" picks
// America/New_York, "moscow" Europe/Moscow).
bool zoneNameMatches(const QString& name, const QString& filter);

}  // namespace sunrise::ui
