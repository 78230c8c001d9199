// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's menu of the main window, opened by F3 or by a right click on
// the window's background or a result line: the chart of the year in a
// window of its own, the year's records saved as CSV, the voyage plan of a
// route file, the Moon of the entered date and its month, the date and
// position from the ship's GPS, and the sky at the entered date's twilights;
// and the choice of method, height of eye and the Moon that these and the
// panel follow.

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/day_clock.hpp"
#include "form/observer_input.hpp"
#include "form/window_state.hpp"
#include "year/method.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"

class QAction;
class QMenu;

namespace sunrise::ui {

class YearMenu final : public QObject {
  Q_OBJECT

 public:
  // Asks where to save, under the dialog's title and given a suggested name;
  // empty for no file.
  using SaveFileChooser =
      std::function<QString(QWidget* parent, const QString& title, const QString& suggested)>;
  using Today = std::function<QDate()>;
  // Asks which route file to open; empty for none.
  using OpenFileChooser = std::function<QString(QWidget* parent)>;
  // Asks the height of eye, metres, shown with the separator; none when cancelled.
  using HeightChooser = std::function<std::optional<double>(QWidget* parent, double metres,
                                                            const std::string& decimalSeparator)>;
  // Asks which time zone keeps the year's clock, the current one offered
  // first; empty for none.
  using ZoneChooser = std::function<QString(QWidget* parent, const QString& current)>;

  // The background's own right clicks, and those of the result lines, open
  // the menu; the fields are read from the window state, and the input
  // chain's messages go into its sunrise line.
  YearMenu(QWidget& window, form::WindowState& state, QWidget& background,
           std::vector<QWidget*> resultLines);

  void setSaveFileChooser(SaveFileChooser chooser) { chooseFile_ = std::move(chooser); }
  void setToday(Today today) { today_ = std::move(today); }
  void setOpenFileChooser(OpenFileChooser chooser) { chooseRoute_ = std::move(chooser); }
  void setHeightChooser(HeightChooser chooser) { chooseHeight_ = std::move(chooser); }
  // The method the menu's commands compute with, its items checked to match.
  void setMethod(const year::MethodChoice& method);
  const year::MethodChoice& method() const { return method_; }
  void setZoneChooser(ZoneChooser chooser) { chooseZone_ = std::move(chooser); }
  // The separator of the numbers that the voyage window shows.
  void setDecimalSeparator(std::string separator) { separator_ = std::move(separator); }
  // The clock of the year's days, from the settings' summer-time rule; the
  // summer-time items show which it is.
  void setClock(const core::DayClock& clock);
  // Where «Позиция по GPS» asks (the GpsSource setting), and how long.
  void setGpsSource(std::string source, double timeoutSeconds) {
    gpsSource_ = std::move(source);
    gpsTimeoutSeconds_ = timeoutSeconds;
  }

  QMenu* menu() const { return menu_; }
  // At the pointer when it is over the window, else at the background's middle.
  void popup();
  void popup(const QPoint& globalPosition);

  void showChart();
  void saveCsv();
  void openVoyage();
  void showMoon();
  // The menu's three choices: each tells methodChosen the whole new choice.
  void choosePrecise(bool precise);
  void chooseHeightOfEye();
  void chooseMoonLines(bool moon);
  // Asks the GPS in the background; the fields take the fix when it comes.
  void takeGpsPosition();
  bool waitingForGps() const { return waitingForGps_; }
  // The sky at the entered date's twilights, where the fields put the observer.
  void showStars();
  // The summer-time items: the last Sundays, none, or a time zone asked for.
  void chooseRule(core::ClockRule rule);

 signals:
  // The navigator chose another method, height of eye or Moon.
  void methodChosen(const year::MethodChoice& method);
  // The CSV file at path could not be written.
  void notWritten(const QString& path);
  // The route file at path could not be taken: why is the line and the
  // reason, or the file's own problem.
  void routeNotRead(const QString& why, const QString& path);
  // The CSV file at path holds the year now.
  void written(const QString& path);
  // The settings name a summer-time rule nobody knows; nothing was computed.
  void unknownRule(const QString& name);
  // The user chose this summer-time rule, in the words the settings keep.
  void ruleChosen(const std::string& rule);
  // The date and position fields hold the GPS's fix now; exact is the
  // position to the tenth of a minute.
  void gpsPositionTaken(const QString& exact);
  // No fix came from the GPS; why says what happened.
  void noGpsPosition(const QString& why);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The year's chain on the fields; on a refusal, its message or unknownRule.
  std::optional<form::ObserverInput> checkedYearInput();
  // Asks where, then writes the records as CSV; notWritten when it failed.
  void saveRecords(QWidget* parent, const std::vector<year::DayRecord>& records,
                   const QString& title, const QString& suggested,
                   const std::optional<year::MethodChoice>& note);

  QWidget& window_;
  form::WindowState& state_;
  QWidget& background_;
  std::vector<QWidget*> resultLines_;
  QMenu* menu_ = nullptr;
  SaveFileChooser chooseFile_;
  Today today_;
  OpenFileChooser chooseRoute_;
  HeightChooser chooseHeight_;
  year::MethodChoice method_{};
  QAction* precise_ = nullptr;
  QAction* moonLines_ = nullptr;
  ZoneChooser chooseZone_;
  QAction* lastSundaysItem_ = nullptr;
  QAction* noSummerItem_ = nullptr;
  QAction* zoneItem_ = nullptr;
  std::string separator_ = ",";
  core::DayClock clock_{};
  std::string gpsSource_ = "gpsd";
  double gpsTimeoutSeconds_ = 0;
  bool waitingForGps_ = false;
};

}  // namespace sunrise::ui
