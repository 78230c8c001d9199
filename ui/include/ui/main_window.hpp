// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1, the program's one working window. It is the window state that the
// Calculate command and the annual report read and write, and it wires the
// fields, pictures, keys and timers to them.

#include <QCursor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "caption/metrics.hpp"
#include "form/calculate.hpp"
#include "form/window_state.hpp"
#include "report/annual_report.hpp"
#include "settings/settings.hpp"
#include "ui/clock.hpp"
#include "ui/coordinates_link.hpp"
#include "ui/greeting.hpp"
#include "ui/printing.hpp"
#include "ui/twips.hpp"
#include "year/method.hpp"
#include "zones/time_zone.hpp"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace sunrise::ui {

class AboutBox;
class CaptionBar;
class InputField;
class MessagePresenter;
class PressableLabel;
class YearMenu;

class MainWindow final : public QWidget, public form::WindowState {
  Q_OBJECT

 public:
  // shortcutFolder receives the coordinates link's shortcut file (shortcutFolder()).
  MainWindow(const settings::Settings& settings, MessagePresenter& presenter, UrlOpener openUrl,
             QString shortcutFolder, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Writes one key of the user's settings file; false when it was not written.
  using SettingStore = std::function<bool(std::string_view key, std::string_view value)>;
  void setSettingStore(SettingStore store) { storeSetting_ = std::move(store); }
  // The summer-time rule of the year's commands from now on, in the settings'
  // words, kept in the settings file; refused while the report runs.
  void setSummerRule(const std::string& rule);

  std::string fieldText(form::Field field) const override;
  void setFieldText(form::Field field, std::string_view text) override;
  std::string labelText(form::Label label) const override;
  void setLabelText(form::Label label, std::string_view text) override;
  void setLabelToolTip(form::Label label, std::string_view text) override;
  void setLabelVisible(form::Label label, bool visible) override;
  void setPictureVisible(form::Picture picture, bool visible) override;
  void setPictureTopTwips(form::Picture picture, int twips) override;
  void enableGreetingTimer() override;

  // The method, height of eye and Moon of the panel and the year's menu: the
  // line naming them shows at once, and results on view are computed again.
  void setMethod(const year::MethodChoice& method);
  const year::MethodChoice& method() const { return method_; }
  // The Calculate button's command.
  void calculate();

  // A message and the path or address it names (its control characters shown
  // as '?') in the message line, up to the window's edge, the whole of what
  // it names in the tooltip; kept until the next command, or for ten seconds.
  void keepPathLine(QStringView message, const QString& subject);
  // The same with a text after the path, which is never cut.
  void keepPathLine(QStringView message, const QString& subject, const QString& tail);

  // The result lines that hold text, top to bottom, the left column first.
  QStringList resultLines() const;
  // Ctrl+C and the menu's item: the result lines as plain text.
  void copyResults();
  // The day's results through the print dialog, under a heading.
  void printResults();
  void setPrinterChooser(PrinterChooser chooser) { choosePrinter_ = std::move(chooser); }

  // Timer1's tick: the clock line.
  void clockTick();
  // Timer2's tick: the greeting after a report.
  void greetingTick();

 signals:
  // The window has been closed; the program ends with it.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class PressedPicture { None, About, Exit };

  void buildCaptions();
  void buildInputs();
  void buildResults();
  void buildPictures();
  void buildNotice();
  void setTabOrder();
  // The year's menu also reaches the report, the about box and the exit question.
  void addWindowCommands();

  // A label of the client area in the labels' usual size.
  QLabel* addLabel(std::string_view name, const QString& text, Place place);
  QLabel* addLabel(std::string_view name, const QString& text, Place place, const QFont& font);
  PressableLabel* addPicture(std::string_view name, const QPixmap& pixmap, Place place,
                             bool visible);
  PressableLabel* addHiddenPicture(std::string_view name, QSize size, std::function<QPixmap()> draw,
                                   Place place);

  void checkRange(form::Field field);
  // The lines below the results and the window's height that holds them.
  void placeBelowResults();
  // The chosen values that differ from the stored ones, into the settings file.
  void storeMethod(const year::MethodChoice& method);
  void handleShortcut(const QKeyEvent& event);
  bool isFirstKeyReceiver(const QObject* receiver) const;
  bool belongsHere(const QObject* receiver) const;
  void clearResults();
  // The next command begins: the last one's message goes.
  void clearMessage();
  void runReport();
  // The report's choices the window makes: the head's line of its clock.
  report::ReportOptions reportOptions() const;
  // The «По поясу …» line after a Calculate: the chosen zone's hours on the
  // entered date where they are not the typed ones.
  void showZoneHours(bool calculated);
  // The status line's text, and no tooltip of an earlier line.
  void setStatusText(const QString& text);
  // A press whose release went elsewhere (a menu opened meanwhile): the
  // picture comes back up and does nothing.
  void cancelPress();
  void openCoordinatesPage();
  void pressPicture(PressedPicture picture);
  void releasePicture();
  // The about picture's release. The box is not modal.
  void showAboutBox();
  void askToLeave();

  InputField* field(form::Field f) const { return fields_[static_cast<std::size_t>(f)]; }
  QLabel* label(form::Label l) const { return labels_[static_cast<std::size_t>(l)]; }
  PressableLabel* picture(form::Picture p) const { return pictures_[static_cast<std::size_t>(p)]; }

  settings::Settings settings_;
  MessagePresenter& presenter_;
  UrlOpener openUrl_;
  QString shortcutFolder_;
  // The settings' summer-time rule for the report and the year's menu; the
  // context's clock points into it.
  zones::SummerRule summerRule_;
  form::CommandContext context_;
  year::MethodChoice method_;
  // The last Calculate left results in the panel, which a new choice recomputes.
  bool resultsShown_ = false;
  // What stands below the band of the lines below the results, at its place without the band.
  std::vector<std::pair<QWidget*, int>> belowBand_;
  GreetingCounter greeting_;
  ClockFormat clockFormat_{QLocale()};
  PressedPicture pressed_ = PressedPicture::None;

  // The caption's colours and sizes; the frame and the client area follow from them.
  caption::CaptionMetrics captionMetrics_;
  CaptionBar* captionBar_ = nullptr;
  QWidget* client_ = nullptr;  // the items' parent, placed below the caption bar

  QCursor lifeRingCursor_;
  QCursor envelopeCursor_;
  std::array<InputField*, form::kFieldCount> fields_{};
  std::array<QLabel*, form::kLabelCount> labels_{};
  std::array<PressableLabel*, form::kPictureCount> pictures_{};
  QPushButton* calculateButton_ = nullptr;
  QLabel* clock_ = nullptr;                 // clock
  QLabel* today_ = nullptr;                 // today's date
  PressableLabel* aboutButton_ = nullptr;   // about
  PressableLabel* exitButton_ = nullptr;    // exit
  PressableLabel* exitPressed_ = nullptr;   // exit, pressed
  PressableLabel* aboutPressed_ = nullptr;  // about, pressed
  PressableLabel* portrait_ = nullptr;      // portrait while F10 is held
  QTimer* clockTimer_ = nullptr;
  QTimer* greetingTimer_ = nullptr;
  QLabel* messageLine_ = nullptr;  // saving, route and link messages
  QTimer* messageTimer_ = nullptr;
  PrinterChooser choosePrinter_ = choosePrinterWithDialog;
  QPointer<AboutBox> aboutBox_;
  YearMenu* yearMenu_ = nullptr;  // F3 and the right clicks
  QLabel* zoneHoursLine_ = nullptr;
  SettingStore storeSetting_;
};

}  // namespace sunrise::ui
