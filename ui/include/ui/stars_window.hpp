// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sky at the day's twilights in a window of its own: for the morning and
// the evening the sight window, the bodies' table (Hc, Zn, magnitude, the
// best sets) and a sketch of the sky (a circle of azimuths with altitude
// rings, the bodies by magnitude, the best sets marked); savable as CSV and
// as a picture, and printed.

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "stars/sight_report.hpp"
#include "ui/printing.hpp"

class QLabel;
class QPainter;
class QTabWidget;
class QTableWidget;

namespace sunrise::ui {

// The sky of one list, north up and east to the right, the zenith in the
// middle and the horizon at the rim.
class SkySketch final : public QWidget {
  Q_OBJECT

 public:
  SkySketch(const stars::SightList& list, QWidget* parent);
  // Draws into rect, as on the screen so in a saved picture.
  static void draw(QPainter& painter, const QRectF& rect, const stars::SightList& list);
  QSize sizeHint() const override { return {380, 380}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const stars::SightList& list_;
};

class StarsWindow final : public QWidget {
  Q_OBJECT

 public:
  // Asks where to save, given a suggested name; empty for no file.
  using SaveFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

  StarsWindow(const QString& title, std::vector<stars::SightList> lists,
              const stars::SightOptions& options, std::string_view decimalSeparator,
              QWidget* parent);

  void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
  void setPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }
  // The place, the date and the clock for the printed heading.
  void setPrintHeading(PrintHeading heading) { heading_ = std::move(heading); }
  const std::vector<stars::SightList>& lists() const { return lists_; }
  QTabWidget* tabs() const { return tabs_; }
  QString status() const;

  void saveCsv();
  // The current twilight's sketch as a PNG picture.
  void savePicture();
  // The current twilight's heading, table and sketch.
  void print();

 private:
  void save(const QString& suggestedName, const QByteArray& bytes);
  QImage sketchImage(std::size_t list, int side) const;

  std::vector<stars::SightList> lists_;
  QString title_;
  // Each list's heading and table, none where it has no bodies.
  QStringList headings_;
  std::vector<QTableWidget*> tables_;
  QTabWidget* tabs_ = nullptr;
  QLabel* status_ = nullptr;
  SaveFileChooser chooseFile_;
  PrintHeading heading_;
  PrinterChooser choosePrinter_ = choosePrinterWithDialog;
};

}  // namespace sunrise::ui
