// SPDX-License-Identifier: GPL-3.0-or-later
// The year's menu of the main window: where it opens, the chart window it
// opens, and the year's CSV it saves.

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "chart/year_chart.hpp"
#include "form/window_state.hpp"
#include "settings/load_settings.hpp"
#include "stars/sight_report.hpp"
#include "ui/chart_window.hpp"
#include "ui/height_dialog.hpp"
#include "ui/message_box.hpp"
#include "ui/moon_window.hpp"
#include "ui/pictures.hpp"
#include "ui/placement.hpp"
#include "ui/secondary_window.hpp"
#include "ui/stars_window.hpp"
#include "ui/voyage_window.hpp"
#include "ui/year_menu.hpp"
#include "window_support.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using namespace ui::testing;

namespace {

ui::YearMenu* yearMenu(const WindowFixture& f) {
  return f.find<ui::YearMenu>(u"YearMenu"_s);
}

QAction* action(const WindowFixture& f, const QString& name) {
  auto* item = yearMenu(f)->menu()->findChild<QAction*>(name);
  if (!item) qFatal("no action %s", qPrintable(name));
  return item;
}

// A right click as the platform reports it, at the middle of a widget or at
// a point of it; unhandled, it travels on to the parents.
void rightClick(QWidget* widget, QPoint at = {}) {
  if (at.isNull()) at = widget->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &event);
}

bool menuShown(const WindowFixture& f) {
  const bool shown = yearMenu(f)->menu()->isVisible();
  yearMenu(f)->menu()->hide();
  return shown;
}

QList<ui::StarsWindow*> starsWindows() {
  QList<ui::StarsWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* sky = qobject_cast<ui::StarsWindow*>(widget); sky && sky->isVisible()) {
      windows << sky;
    }
  }
  return windows;
}

QList<ui::MoonWindow*> moonWindows() {
  QList<ui::MoonWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* moon = qobject_cast<ui::MoonWindow*>(widget); moon && moon->isVisible()) {
      windows << moon;
    }
  }
  return windows;
}

QList<ui::ChartWindow*> chartWindows() {
  QList<ui::ChartWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* chart = qobject_cast<ui::ChartWindow*>(widget); chart && chart->isVisible()) {
      windows << chart;
    }
  }
  return windows;
}

QList<ui::VoyageWindow*> voyageWindows() {
  QList<ui::VoyageWindow*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* plan = qobject_cast<ui::VoyageWindow*>(widget); plan && plan->isVisible()) {
      windows << plan;
    }
  }
  return windows;
}

// A key as typed on the keyboard's layout of the day: Cyrillic letters too.
void typeKey(QWidget* widget, const QString& text) {
  QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

// Given the keyboard, as a click on it would. The main window's own
// activation may still be on its way: asked again until this one has it.
void activate(QWidget* window) {
  for (int attempt = 0; attempt < 50 && QApplication::activeWindow() != window; ++attempt) {
    window->activateWindow();
    QTest::qWait(10);
  }
  if (QApplication::activeWindow() != window)
    qFatal("%s not active", qPrintable(window->objectName()));
}

// A route file in dir, which the year menu's file dialog then gives.
QString giveRoute(const WindowFixture& f, const QTemporaryDir& dir, const QByteArray& text) {
  const QString route = dir.filePath(u"route.csv"_s);
  QFile file(route);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("no route file");
  file.write(text);
  file.close();
  yearMenu(f)->setOpenFileChooser([route](QWidget*) { return route; });
  return route;
}

// The voyage table's last column, the ship's position.
constexpr int kPositionColumn = 6;

// A short route whose plan has a few events.
constexpr const char* kShortRoute =
    "time,latitude,longitude,zone\n2011-06-09T21:00Z,59.95,30.3,3\n"
    "2011-06-10T21:00Z,59 57.0 N,030 18.0 E,\n";

// What the window shows besides the result lines, to see that it stays.
QStringList looks(const WindowFixture& f) {
  QStringList state;
  for (std::size_t i = 0; i < form::kPictureCount; ++i) {
    const auto picture = static_cast<Picture>(i);
    state << u"%1 %2"_s.arg(Part(picture).name()).arg(f.shown(picture));
  }
  for (Field field : form::kFieldsInRows) state << f.field(field)->text();
  return state;
}

// The report's records for the fields as the window holds them.
std::string expectedCsv(const WindowFixture& f) {
  const year::YearInput checked = year::checkYearInput(f.window, {});
  const auto year = checked.input
                        ? year::computeYearData(*checked.input, {})
                        : core::OrRefusal<year::YearData>(core::unexpected(checked.input.error()));
  return year::yearCsv(year ? year->days : std::vector<year::DayRecord>{});
}

}  // namespace

class YearMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareTestApplication(); }

  void cleanup() {
    for (ui::ChartWindow* chart : chartWindows()) chart->close();
    for (ui::MoonWindow* moon : moonWindows()) moon->close();
    for (ui::VoyageWindow* plan : voyageWindows()) plan->close();
    for (ui::StarsWindow* sky : starsWindows()) sky->close();
  }

  void opensOnF3TheBackgroundAndTheResultLines() {
    WindowFixture f;
    QCOMPARE(action(f, u"ChartAction"_s)->text(), u"&График светлого времени года…"_s);
    QCOMPARE(action(f, u"CsvAction"_s)->text(), u"&Сохранить год в CSV…"_s);
    QCOMPARE(action(f, u"MoonAction"_s)->text(), u"&Луна…"_s);

    QLineEdit* focus = f.field(Field::Year);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F3);
    QVERIFY(menuShown(f));

    rightClick(f.label(Label::Sunset));
    QVERIFY(menuShown(f));
    rightClick(f.label(Label::TwilightDurations));
    QVERIFY(menuShown(f));
    // A point of the client area that no item covers.
    QPoint empty;
    for (int y = 0; y < f.client()->height() && empty.isNull(); y += 5) {
      for (int x = 0; x < f.client()->width() && empty.isNull(); x += 5) {
        if (!f.client()->childAt(x, y)) empty = QPoint(x, y);
      }
    }
    QVERIFY(!empty.isNull());
    rightClick(f.client(), empty);
    QVERIFY(menuShown(f));

    // The pictures and the status line are no result lines.
    rightClick(f.find(Picture::DayStrip));
    QVERIFY(!menuShown(f));
    f.window.setLabelVisible(Label::ReportStatus, true);
    f.window.setLabelText(Label::ReportStatus, "Желаю удачи!");
    rightClick(f.label(Label::ReportStatus));
    QVERIFY(!menuShown(f));
  }

  // Every command of the menu is reached by F3 and its underlined letter,
  // the about box and the exit question among them.
  void everyItemByKeys_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("chart") << u"ChartAction"_s << u"&График светлого времени года…"_s << u"г"_s;
    QTest::newRow("csv") << u"CsvAction"_s << u"&Сохранить год в CSV…"_s << u"с"_s;
    QTest::newRow("voyage") << u"VoyageAction"_s << u"&План рейса…"_s << u"п"_s;
    QTest::newRow("moon") << u"MoonAction"_s << u"&Луна…"_s << u"л"_s;
    QTest::newRow("gps") << u"GpsAction"_s << u"Позиция по &GPS"_s << u"g"_s;
    QTest::newRow("stars") << u"StarsAction"_s << u"&Звёзды в сумерки…"_s << u"з"_s;
    QTest::newRow("precise") << u"PreciseAction"_s << u"&Точный метод (ERFA)"_s << u"т"_s;
    QTest::newRow("height") << u"HeightAction"_s << u"В&ысота глаза…"_s << u"ы"_s;
    QTest::newRow("moon lines") << u"MoonLinesAction"_s << u"Л&уна в результатах"_s << u"у"_s;
    QTest::newRow("summer") << u"SummerRuleAction"_s << u"Л&етнее время"_s << u"е"_s;
    QTest::newRow("report") << u"ReportAction"_s << u"Годовой &отчёт"_s << u"о"_s;
    QTest::newRow("copy") << u"CopyAction"_s << u"&Копировать результаты\tCtrl+C"_s << u"к"_s;
    QTest::newRow("print") << u"PrintAction"_s << u"Пе&чать результатов…\tCtrl+P"_s << u"ч"_s;
    QTest::newRow("about") << u"AboutAction"_s << u"О п&рограмме…"_s << u"р"_s;
    QTest::newRow("exit") << u"ExitAction"_s << u"&Выход…"_s << u"в"_s;
  }

  void everyItemByKeys() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, key);
    WindowFixture f;
    f.typeWorkedExample();
    yearMenu(f)->setSaveFileChooser(
        [](QWidget*, const QString&, const QString&) { return QString(); });
    yearMenu(f)->setOpenFileChooser([](QWidget*) { return QString(); });
    yearMenu(f)->setHeightChooser(
        [](QWidget*, double, const std::string&) { return std::optional<double>(); });
    int printersAsked = 0;
    f.window.setPrinterChooser([&](QPrinter&, QWidget*) {
      ++printersAsked;
      return false;
    });
    // Where no GPS answers at once.
    yearMenu(f)->setGpsSource("gpsd:127.0.0.1:1", 1);
    QAction* item = action(f, name);
    QCOMPARE(item->text(), text);
    // No two items share a letter: one key press is enough for each.
    QStringList letters;
    for (QAction* other : yearMenu(f)->menu()->actions()) {
      if (other->isSeparator()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(other->text());
      QVERIFY2(!mnemonic.isEmpty(), qPrintable(other->text()));
      QVERIFY2(!letters.contains(mnemonic.toString()), qPrintable(other->text()));
      letters << mnemonic.toString();
    }
    QSignalSpy triggered(item, &QAction::triggered);
    f.field(Field::Year)->setFocus();
    QTest::keyClick(f.field(Field::Year), Qt::Key_F3);
    QMenu* menu = yearMenu(f)->menu();
    QVERIFY(menu->isVisible());
    typeKey(menu, key);
    if (QMenu* submenu = item->menu()) {
      // Its items stand in a menu of their own, which opens.
      QVERIFY(submenu->isVisible());
      submenu->hide();
      menu->hide();
      return;
    }
    QCOMPARE(triggered.size(), 1);
    QVERIFY(!menu->isVisible());
    if (name == u"AboutAction"_s) QVERIFY(f.aboutBox() && f.aboutBox()->isVisible());
    if (name == u"ExitAction"_s) {
      QCOMPARE(f.presenter.requests.size(), std::size_t{1});
      QCOMPARE(f.presenter.requests.front().text, ui::exitQuestion().text);
      QVERIFY(f.window.isVisible());  // answered No
    }
    QCOMPARE(printersAsked, name == u"PrintAction"_s ? 1 : 0);
    if (name == u"ReportAction"_s) {
      QCOMPARE(QDir(f.reportFolder.path()).entryList(QDir::Files).size(), 1);
    }
    if (auto* box = f.aboutBox()) box->close();
  }

  // The menu's choices: the line naming them shows at once below the results
  // and the window grows by it; results on view are computed again, as the
  // one-day form gives them; the default takes the line and the growth away.
  void choicesOfMethodHeightAndMoon() {
    WindowFixture f;
    const QSize base = f.window.size();
    QTemporaryDir config;
    const QString settingsPath = config.filePath(u"Sunrise/sunrise.ini"_s);
    f.window.setSettingStore(
        [path = settingsPath.toStdString()](std::string_view key, std::string_view value) {
          return settings::storeSetting(path, key, value);
        });
    f.typeWorkedExample();
    f.click(form_name::kCalculateButton);
    const QString sunrise = f.text(Label::SunriseOrMessage);
    QVERIFY(!f.shown(Label::Method));
    action(f, u"PreciseAction"_s)->trigger();
    QVERIFY(action(f, u"PreciseAction"_s)->isChecked());
    QCOMPARE(f.text(Label::Method), u"Метод: точный (ERFA), высота глаза 0 м"_s);
    QVERIFY(f.shown(Label::Method));
    QCOMPARE(f.window.width(), base.width());
    QVERIFY(f.window.height() > base.height());
    QCOMPARE(f.text(Label::Culmination), u"Кульминация в 13 час 26 мин"_s);
    double asked = -1;
    std::string separatorGiven;
    yearMenu(f)->setHeightChooser([&](QWidget*, double metres, const std::string& separator) {
      asked = metres;
      separatorGiven = separator;
      return std::optional<double>(25);
    });
    action(f, u"HeightAction"_s)->trigger();
    QCOMPARE(asked, 0.0);
    QCOMPARE(separatorGiven, ui::toUtf8(QLocale().decimalPoint()));
    QCOMPARE(f.window.method().heightOfEye.metres(), 25.0);
    action(f, u"MoonLinesAction"_s)->trigger();
    QCOMPARE(f.text(Label::Method),
             u"Метод: точный (ERFA), высота глаза 25 м; Луна: точный (ERFA)"_s);
    QCOMPARE(f.text(Label::SunriseOrMessage), u"Восход солнца в 5 час 17 мин"_s);
    QVERIFY(f.text(Label::Moon).startsWith(u"Восход Луны в 5 час "_s));
    QVERIFY(f.label(Label::Moon)->y() > f.label(Label::Method)->y());
    const QWidget* button = f.find(form_name::kCalculateButton);
    QVERIFY(button->y() > f.label(Label::Moon)->geometry().bottom());
    QVERIFY(f.client()->geometry().bottom() < f.window.height());
    // The choices are kept in the settings file, and read back from it.
    QFile kept(settingsPath);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    const settings::Settings read = settings::readSettings(kept.readAll().toStdString());
    QVERIFY(read.preciseMethod && read.moonLines);
    QCOMPARE(read.heightOfEyeMetres, 25.0);
    // Copied as the one-day form prints them: the choice's line, the Sun's, the Moon's.
    f.window.copyResults();
    const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(copied.first(), f.text(Label::Method));
    QCOMPARE(copied.at(1), f.text(Label::SunriseOrMessage));
    QCOMPARE(copied.at(copied.size() - 2), u"Луна растущая, освещено 2 %"_s);
    // F1 takes the Moon with the other results; the choice's line stays.
    f.field(Field::Day)->setFocus();
    QTest::keyClick(f.field(Field::Day), Qt::Key_F1);
    QVERIFY(!f.shown(Label::Moon));
    QVERIFY(f.shown(Label::Method));
    f.window.setMethod({});
    QVERIFY(!f.shown(Label::Method));
    QVERIFY(!action(f, u"PreciseAction"_s)->isChecked());
    QVERIFY(!action(f, u"MoonLinesAction"_s)->isChecked());
    QCOMPARE(f.window.size(), base);
    QCOMPARE(button->y(), 376);
    f.click(form_name::kCalculateButton);
    QCOMPARE(f.text(Label::SunriseOrMessage), sunrise);
  }

  // A choice the settings keep shows from the start, its line below the results.
  void choiceFromTheSettingsShowsAtTheStart() {
    WindowFixture plain;
    WindowFixture f({}, [](settings::Settings& s) {
      s.preciseMethod = true;
      s.heightOfEyeMetres = 2.5;
    });
    QVERIFY(f.shown(Label::Method));
    QCOMPARE(f.text(Label::Method), u"Метод: точный (ERFA), высота глаза %1 м"_s.arg(
                                        u"2"_s + QLocale().decimalPoint() + u"5"_s));
    QVERIFY(f.window.height() > plain.window.height());
    QVERIFY(action(f, u"PreciseAction"_s)->isChecked());
    QVERIFY(!action(f, u"MoonLinesAction"_s)->isChecked());
    QCOMPARE(f.window.method(),
             (year::MethodChoice{year::Method::Precise, core::HeightOfEye(2.5), false}));
  }

  // The height's dialog: its field in the window's decimal separator, 0 to 100 m.
  void heightDialogTakesTheSeparator() {
    for (const char* separator : {",", "."}) {
      ui::HeightDialog dialog(2.5, separator);
      QDoubleSpinBox* field = dialog.field();
      const QString shown = u"2"_s + QString::fromLatin1(separator) + u"5 м"_s;
      QCOMPARE(field->text(), shown);
      QCOMPARE(field->minimum(), 0.0);
      QCOMPARE(field->maximum(), 100.0);
      field->selectAll();
      QTest::keyClicks(field, u"12"_s + QString::fromLatin1(separator) + u"5"_s);
      QCOMPARE(dialog.metres(), 12.5);
    }
  }

  // In the Moon's and the voyage's windows Tab (Ctrl+Tab, and their Shift
  // forms back) leaves the table for the button; Escape closes the window.
  void tablesGiveUpTheFocusAndEscapeCloses_data() {
    QTest::addColumn<bool>("voyage");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    for (bool voyage : {false, true}) {
      const char* window = voyage ? "voyage" : "moon";
      QTest::addRow("%s Tab", window) << voyage << int(Qt::Key_Tab) << int(Qt::NoModifier);
      QTest::addRow("%s Ctrl+Tab", window)
          << voyage << int(Qt::Key_Tab) << int(Qt::ControlModifier);
      QTest::addRow("%s Shift+Tab", window)
          << voyage << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
      QTest::addRow("%s Ctrl+Shift+Tab", window)
          << voyage << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
  }

  void tablesGiveUpTheFocusAndEscapeCloses() {
    QFETCH(bool, voyage);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    WindowFixture f;
    f.typeWorkedExample();
    QTemporaryDir dir;
    QWidget* window = nullptr;
    if (voyage) {
      giveRoute(f, dir, kShortRoute);
      action(f, u"VoyageAction"_s)->trigger();
      window = voyageWindows().value(0);
    } else {
      action(f, u"MoonAction"_s)->trigger();
      window = moonWindows().value(0);
    }
    QVERIFY(window);
    activate(window);
    auto* table = window->findChild<QTableWidget*>();
    auto* button = window->findChild<QPushButton*>();
    table->setFocus();
    QVERIFY(table->hasFocus());
    const int rowBefore = table->currentRow();
    QTest::keyClick(table, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(!table->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    QCOMPARE(table->currentRow(), rowBefore);
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == window);
    if (key == Qt::Key_Tab) QCOMPARE(QApplication::focusWidget(), button);

    QPointer<QWidget> guard = window;
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Escape);
    QVERIFY(!guard || !guard->isVisible());
  }

  // A zone put forward inside a ship's day: the first row on the new clock
  // stands out and says so.
  void voyageMarksTheClocksChange() {
    WindowFixture f;
    QTemporaryDir dir;
    giveRoute(f, dir,
              "time,latitude,longitude,zone\n2011-06-09T21:00Z,59.95,30.3,3\n"
              "2011-06-10T06:00Z,59.95,30.3,4\n2011-06-10T21:00Z,59.95,30.3,\n");
    action(f, u"VoyageAction"_s)->trigger();
    ui::VoyageWindow* plan = voyageWindows().value(0);
    QVERIFY(plan);
    QTableWidget* table = plan->table();
    int marked = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
      const bool bold = table->item(r, 0)->font().bold();
      if (!bold) continue;
      ++marked;
      QCOMPARE(table->item(r, 3)->text(), u"→ +4"_s);
      QCOMPARE(table->item(r - 1, 3)->text(), u"+3"_s);
      QCOMPARE(table->item(r, 1)->toolTip(), u"Судовые часы переведены: зона +3 → +4"_s);
    }
    QCOMPARE(marked, 1);
  }

  // At 78° N the Moon stays up for days and down for days: the table says
  // which, where both times are missing.
  void moonAlwaysUpIsNotAlwaysDown() {
    WindowFixture f;
    f.type(inRows({"15", "01", "2025", "78", "00", "N", "15", "00", "E", "1"}));
    action(f, u"MoonAction"_s)->trigger();
    ui::MoonWindow* moon = moonWindows().value(0);
    QVERIFY(moon);
    auto* table = moon->findChild<QTableWidget*>(u"MoonTable"_s);
    QSet<QString> seen;
    for (int r = 0; r < table->rowCount(); ++r) {
      const precise::MoonState state = moon->month()[static_cast<std::size_t>(r)].moon->state;
      const QString rise = table->item(r, 1)->text();
      if (state == precise::MoonState::AlwaysUp) QCOMPARE(rise, u"не заходит"_s);
      if (state == precise::MoonState::AlwaysDown) QCOMPARE(rise, u"не восходит"_s);
      if (state != precise::MoonState::Normal) QCOMPARE(table->item(r, 2)->text(), rise);
      seen << rise;
    }
    QVERIFY(seen.contains(u"не заходит"_s));
    QVERIFY(seen.contains(u"не восходит"_s));
  }

  // The chart, the Moon's table and the voyage's table printed to a PDF file:
  // the heading names what, where, when, how and by which clock.
  void windowsPrintToPdf() {
    WindowFixture f;
    f.typeWorkedExample();
    QTemporaryDir dir;
    giveRoute(f, dir, kShortRoute);

    action(f, u"ChartAction"_s)->trigger();
    ui::ChartWindow* chart = chartWindows().value(0);
    const QString chartPdf = dir.filePath(u"chart.pdf"_s);
    chart->setPrinterChooser(printInto(chartPdf));
    chart->findChild<QPushButton*>(u"ChartPrint"_s)->click();
    PrintedPdf printed = readPdf(chartPdf);
    QCOMPARE(printed.pages, 1);
    for (const QString& said :
         {chart->windowTitle(), u"Место: 55°45′ N 37°37′ E"_s, u"дата: 2010 год"_s,
          u"метод: классический"_s, u"время: поясное, летнее с последнего воскресенья марта"_s})
      QVERIFY2(printed.text.contains(said), qPrintable(said + u" in "_s + printed.text));
    // The months' names, shortened where the fonts make them too wide.
    QVERIFY(printed.text.contains(u"Январь"_s) || printed.text.contains(u"янв фев"_s));

    action(f, u"MoonAction"_s)->trigger();
    ui::MoonWindow* moon = moonWindows().value(0);
    const QString moonPdf = dir.filePath(u"moon.pdf"_s);
    moon->setPrinterChooser(printInto(moonPdf));
    moon->findChild<QPushButton*>(u"MoonPrint"_s)->click();
    printed = readPdf(moonPdf);
    QVERIFY(printed.pages >= 1 && printed.pages <= 2);
    for (const QString& said :
         {u"Луна, 15.05.2010"_s, u"Место: 55°45′ N 37°37′ E"_s, u"дата: 15.05.2010 и его месяц"_s,
          u"метод: Луна по ERFA"_s, u"время: поясное"_s, u"Восход Луны в 5 час 31 мин"_s,
          u"01.05.2010"_s, u"31.05.2010"_s, u"Новолуние"_s})
      QVERIFY2(printed.text.contains(said), qPrintable(said + u" in "_s + printed.text));

    action(f, u"VoyageAction"_s)->trigger();
    ui::VoyageWindow* plan = voyageWindows().value(0);
    const QString planPdf = dir.filePath(u"plan.pdf"_s);
    plan->setPrinterChooser(printInto(planPdf));
    plan->findChild<QPushButton*>(u"VoyagePrint"_s)->click();
    printed = readPdf(planPdf);
    QCOMPARE(printed.pages, 1);
    for (const QString& said :
         {u"План рейса: route.csv"_s, u"дата: 10.06.2011 – 10.06.2011"_s, u"метод: точный (ERFA)"_s,
          u"время: судовое"_s, u"Восход солнца"_s, u"03:39"_s})
      QVERIFY2(printed.text.contains(said), qPrintable(said + u" in "_s + printed.text));
  }

  // «Сохранить рисунок…» writes the chart as PNG or SVG, by the name's suffix.
  void chartSavesItsPicture() {
    WindowFixture f;
    f.typeWorkedExample();
    action(f, u"ChartAction"_s)->trigger();
    ui::ChartWindow* chart = chartWindows().value(0);
    QTemporaryDir dir;
    QString answer;
    chart->setSaveFileChooser([&](QWidget*, const QString&) { return answer; });
    auto* save = chart->findChild<QPushButton*>(u"ChartSave"_s);
    QCOMPARE(save->text(), u"&Сохранить рисунок…"_s);
    for (const char* name : {"chart.png", "chart.svg"}) {
      answer = dir.filePath(QString::fromLatin1(name));
      save->click();
      QCOMPARE(chart->status(), u"Файл записан: "_s + QDir::toNativeSeparators(answer));
      QFile file(answer);
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray bytes = file.readAll();
      QVERIFY(answer.endsWith(u".png"_s) ? bytes.startsWith("\x89PNG") : bytes.contains("<svg"));
    }
    answer = dir.filePath(u"missing/chart.png"_s);
    save->click();
    QVERIFY(chart->status().startsWith(u"Файл не записан: "_s));
  }

  // At the default and the least size the windows allow, in whichever fonts
  // the system has (ctest runs this with DejaVu only too), every column shows
  // its header and its cells whole, with no scrolling sideways.
  void columnsFitAtTheLeastSize() {
    WindowFixture f;
    f.type(inRows({"15", "11", "2025", "55", "45", "N", "37", "37", "E", "3"}));
    QTemporaryDir dir;
    giveRoute(f, dir,
              "time,latitude,longitude,zone\n2011-06-09T21:00Z,59.95,30.3,3\n"
              "2011-06-10T06:00Z,59.95,30.3,4\n2011-06-10T21:00Z,59.95,30.3,\n");
    action(f, u"MoonAction"_s)->trigger();
    action(f, u"VoyageAction"_s)->trigger();
    const QWidgetList windows = {moonWindows().value(0), voyageWindows().value(0)};
    for (QWidget* window : windows) {
      QVERIFY(window);
      for (const QSize size : {window->size(), window->minimumSize()}) {
        window->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        auto* table = window->findChild<ui::ReadOnlyTable*>();
        int total = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
          const int width = table->horizontalHeader()->sectionSize(c);
          const int needed = table->neededWidth(c);
          QVERIFY2(width >= needed,
                   qPrintable(u"%1 column %2 at %3: %4 < %5"_s.arg(window->objectName())
                                  .arg(c)
                                  .arg(size.width())
                                  .arg(width)
                                  .arg(needed)));
          total += width;
        }
        QVERIFY(total <= table->viewport()->width());
        for (QLabel* line : window->findChildren<QLabel*>())
          QVERIFY(line->width() >= line->minimumSizeHint().width());
      }
    }
  }

  void chartClosesOnEscape() {
    WindowFixture f;
    f.typeWorkedExample();
    action(f, u"ChartAction"_s)->trigger();
    ui::ChartWindow* chart = chartWindows().value(0);
    QVERIFY(chart);
    activate(chart);
    QPointer<QWidget> guard = chart;
    QTest::keyClick(chart, Qt::Key_Escape);
    QVERIFY(!guard || !guard->isVisible());
    QVERIFY(chartWindows().isEmpty());
  }

  // A second request for what a window shows brings it forward, minimized or
  // not; only another year or place opens a new one.
  void openWindowIsBroughtForward() {
    WindowFixture f;
    f.typeWorkedExample();
    QTemporaryDir dir;
    giveRoute(f, dir, kShortRoute);
    const std::pair<QString, const char*> kinds[] = {
        {u"ChartAction"_s, "sunrise::ui::ChartWindow"},
        {u"MoonAction"_s, "sunrise::ui::MoonWindow"},
        {u"VoyageAction"_s, "sunrise::ui::VoyageWindow"},
        {u"StarsAction"_s, "sunrise::ui::StarsWindow"}};
    for (const auto& [kind, className] : kinds) {
      const auto shown = [&, className = className] {
        QWidgetList windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
          if (widget->isVisible() && widget->inherits(className)) windows << widget;
        return windows;
      };
      action(f, kind)->trigger();
      QCOMPARE(shown().size(), 1);
      QWidget* first = shown().front();
      first->showMinimized();
      activate(&f.window);
      action(f, kind)->trigger();
      QCOMPARE(shown().size(), 1);
      QCOMPARE(shown().front(), first);
      QVERIFY(!first->isMinimized());
    }
    // Another year: a chart of its own.
    f.field(Field::Year)->setText(u"2011"_s);
    action(f, u"ChartAction"_s)->trigger();
    QCOMPARE(chartWindows().size(), 2);
    for (ui::VoyageWindow* plan : voyageWindows()) plan->close();
  }

  void chartOpensInAWindowOfItsOwn() {
    WindowFixture f;
    f.typeWorkedExample();
    yearMenu(f)->setToday([] { return QDate(2010, 6, 1); });
    const QStringList before = looks(f);
    action(f, u"ChartAction"_s)->trigger();

    const QList<ui::ChartWindow*> charts = chartWindows();
    QCOMPARE(charts.size(), 1);
    ui::ChartWindow* chart = charts.front();
    QVERIFY(chart->isWindow());
    QVERIFY(!chart->isModal());
    QCOMPARE(chart->year().year, 2010);
    QCOMPARE(chart->year().days.size(), 365u);
    QCOMPARE(chart->windowTitle(), chart::chartTitle(chart->year()));
    // The main window keeps its pictures and fields, and stays usable.
    QCOMPARE(looks(f), before);
    QVERIFY(f.window.isEnabled());

    // Whole on the main window's screen, frame and all, and never made
    // larger than the screen lets it be.
    const QRect free = f.window.screen()->availableGeometry();
    QVERIFY(free.contains(QRect(chart->pos(), chart->size().grownBy(ui::kFrameAllowance))));
    QVERIFY(chart->minimumWidth() <= free.width() && chart->minimumHeight() <= free.height());
    QCOMPARE(chart->windowIcon().pixmap(16).toImage(), ui::lifeRingIcon().pixmap(16).toImage());

    // Its picture is the chart's, today marked.
    QVERIFY(QTest::qWaitForWindowExposed(chart));
    const QImage shown = chart->chartView()->grab().toImage();
    const chart::ChartLayout layout(chart->chartView()->size(), 365);
    const int june = 151;  // 1 June
    QCOMPARE(shown.pixel(static_cast<int>(layout.columnCentre(june)),
                         static_cast<int>(layout.hourY(13.0))),
             chart::kTodayColour);
  }

  // The chart's check item adds the Moon's hours to the picture and takes them away.
  void chartsMoonCheckShadesTheNight() {
    WindowFixture f;
    f.typeWorkedExample();
    action(f, u"ChartAction"_s)->trigger();
    ui::ChartWindow* chart = chartWindows().front();
    auto* check = chart->findChild<QCheckBox*>(u"MoonCheck"_s);
    QVERIFY(check && !check->isChecked());
    QVERIFY(!chart->year().days.front().moon);
    const QImage without = chart->chartView()->grab().toImage();
    check->setChecked(true);
    // Computed in its own thread, then shown.
    QTRY_VERIFY(!chart->computingMoon());
    QVERIFY(chart->year().note && chart->year().note->moon);
    QVERIFY(chart->year().days.back().moon);
    QVERIFY(chart->chartView()->grab().toImage() != without);
    check->setChecked(false);
    QVERIFY(!chart->year().note);
    QCOMPARE(chart->chartView()->grab().toImage(), without);
    check->setChecked(true);  // computed once: at once
    QVERIFY(!chart->computingMoon());
    QVERIFY(chart->year().note && chart->year().note->moon);
  }

  // Taken back before its thread is done, the Moon stays away; a window closed
  // meanwhile waits for the thread.
  void chartsMoonTakenBackWhileComputed() {
    WindowFixture f;
    f.typeWorkedExample();
    action(f, u"ChartAction"_s)->trigger();
    ui::ChartWindow* chart = chartWindows().front();
    auto* check = chart->findChild<QCheckBox*>(u"MoonCheck"_s);
    const QImage without = chart->chartView()->grab().toImage();
    check->setChecked(true);
    QVERIFY(chart->computingMoon());
    check->setChecked(false);
    QTRY_VERIFY(!chart->computingMoon());
    QVERIFY(!check->isChecked());
    QVERIFY(!chart->year().note);
    QVERIFY(chart->year().days.back().moon);  // kept for the next time
    QCOMPARE(chart->chartView()->grab().toImage(), without);

    // The same year brings this one forward: another year, another window.
    f.field(Field::Year)->setText(u"2011"_s);
    action(f, u"ChartAction"_s)->trigger();
    QCOMPARE(chartWindows().size(), 2);
    ui::ChartWindow* second =
        chartWindows().back() == chart ? chartWindows().front() : chartWindows().back();
    second->findChild<QCheckBox*>(u"MoonCheck"_s)->setChecked(true);
    QVERIFY(second->computingMoon());
    delete second;
    QCOMPARE(chartWindows().size(), 1);
  }

  // "Луна…": the entered date's Moon lines, its month's table with the date's
  // row current, and the month saved as the year's CSV with the Moon's columns.
  void moonShowsTheDateAndItsMonth() {
    WindowFixture f;
    f.typeWorkedExample();
    const QStringList before = looks(f);
    action(f, u"MoonAction"_s)->trigger();
    QCOMPARE(moonWindows().size(), 1);
    ui::MoonWindow* moon = moonWindows().front();
    QVERIFY(!moon->isModal());
    QCOMPARE(looks(f), before);
    QCOMPARE(moon->findChild<QLabel*>(u"MoonLines"_s)->text(),
             u"Восход Луны в 5 час 31 мин\nЗаход Луны в 23 час 52 мин\n"
             u"Кульминация Луны в 14 час 38 мин\nЛуна растущая, освещено 2 %"_s);
    auto* table = moon->findChild<QTableWidget*>(u"MoonTable"_s);
    QCOMPARE(table->rowCount(), 31);
    QCOMPARE(table->item(0, 0)->text(), u"01.05.2010"_s);
    QCOMPARE(table->currentRow(), 14);
    QCOMPARE(table->item(13, 4)->text(), u"Новолуние"_s);
    QCOMPARE(table->item(15, 2)->text(), u"—"_s);  // no moonset on 16 May

    QTemporaryDir dir;
    QString suggested;
    QString asked;
    const QString answer = dir.filePath(u"moon.csv"_s);
    yearMenu(f)->setSaveFileChooser([&](QWidget*, const QString& title, const QString& name) {
      asked = title;
      suggested = name;
      return answer;
    });
    moon->findChild<QPushButton*>(u"MoonCsvButton"_s)->click();
    QCOMPARE(asked, u"Сохранить месяц Луны в CSV"_s);
    QVERIFY(suggested.endsWith(u"Луна с 01.05.2010.csv"_s));
    QFile file(answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(),
             year::yearCsv(moon->month(), year::MethodChoice{year::Method::Classic, {}, true}));
    QCOMPARE(moon->month().size(), 31u);
    QVERIFY(moon->month()[14].moon);

    // Refused input goes to the first line, and no window opens.
    moon->close();
    f.field(Field::Day)->setText(u"31"_s);
    f.field(Field::Month)->setText(u"4"_s);
    action(f, u"MoonAction"_s)->trigger();
    QVERIFY(moonWindows().isEmpty());
    QCOMPARE(f.text(Label::SunriseOrMessage), u"В апреле 30 дней!"_s);
  }

  // "Звёзды в сумерки…": the two twilights of the entered date and place,
  // each with its heading, table and sketch, saved as the stars form's CSV
  // and as a picture, printed; a refused input goes to the first line.
  void starsShowsBothTwilights() {
    WindowFixture f;
    f.typeWorkedExample();
    const QStringList before = looks(f);
    action(f, u"StarsAction"_s)->trigger();
    QCOMPARE(starsWindows().size(), 1);
    ui::StarsWindow* sky = starsWindows().front();
    QCOMPARE(looks(f), before);
    QCOMPARE(sky->tabs()->count(), 2);
    QCOMPARE(sky->tabs()->tabText(1), u"Вечерние сумерки"_s);
    const core::Observer moscow{55.75, 37 + 37 / 60.0};
    const auto expected = stars::computeSightLists({15, 5, 2010}, moscow, 4, {}, std::nullopt);
    QVERIFY(expected);
    QCOMPARE(stars::sightCsv(sky->lists()), stars::sightCsv(*expected));
    QWidget* evening = sky->tabs()->widget(1);
    const QString heading = evening->findChild<QLabel*>(u"StarsHeading"_s)->text();
    QVERIFY2(heading.startsWith(u"Вечерние сумерки: Солнце от -3° до -9° с 21:54"_s),
             qPrintable(heading));
    QCOMPARE(evening->findChild<QTableWidget*>(u"StarsTable"_s)->rowCount(),
             static_cast<int>(expected->back().bodies.size()));
    QCOMPARE(sky->findChildren<ui::SkySketch*>().size(), 2);

    QTemporaryDir dir;
    QStringList suggested;
    QString answer = dir.filePath(u"sky.csv"_s);
    sky->setSaveFileChooser([&](QWidget*, const QString& name) {
      suggested << name;
      return answer;
    });
    sky->findChild<QPushButton*>(u"StarsSave"_s)->click();
    QFile csv(answer);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    QCOMPARE(csv.readAll().toStdString(), stars::sightCsv(*expected));
    QVERIFY(sky->status().startsWith(u"Файл записан: "_s));
    sky->tabs()->setCurrentIndex(1);
    answer = dir.filePath(u"sky.png"_s);
    sky->findChild<QPushButton*>(u"StarsSavePicture"_s)->click();
    QVERIFY(suggested.back().endsWith(u"Вечерние сумерки.png"_s));
    QImage picture(answer);
    QCOMPARE(picture.size(), QSize(800, 800));

    // Printed: the current twilight's heading, its table, then its sketch.
    auto* printButton = sky->findChild<QPushButton*>(u"StarsPrint"_s);
    QCOMPARE(printButton->text(), u"&Печать…"_s);
    const QString skyPdf = dir.filePath(u"sky.pdf"_s);
    sky->setPrinterChooser(printInto(skyPdf));
    printButton->click();
    const PrintedPdf printed = readPdf(skyPdf);
    QVERIFY(printed.pages >= 1 && printed.pages <= 2);
    const QTableWidget* table = evening->findChild<QTableWidget*>(u"StarsTable"_s);
    for (const QString& said :
         {u"Звёзды в сумерки, 15.05.2010, Вечерние сумерки"_s, u"Место: 55°45′ N 37°37′ E"_s,
          u"дата: 15.05.2010"_s, u"метод: светила по ERFA"_s,
          u"время: поясное, летнее с последнего воскресенья марта"_s, heading.simplified(),
          u"Для обсервации"_s, table->item(0, 1)->text(),
          table->item(table->rowCount() - 1, 1)->text()})
      QVERIFY2(printed.text.contains(said), qPrintable(said + u" in "_s + printed.text));
    QVERIFY(!printed.text.contains(u"Утренние сумерки"_s));

    sky->close();
    f.field(Field::Day)->setText(u"31"_s);
    f.field(Field::Month)->setText(u"4"_s);
    action(f, u"StarsAction"_s)->trigger();
    QVERIFY(starsWindows().isEmpty());
    QCOMPARE(f.text(Label::SunriseOrMessage), u"В апреле 30 дней!"_s);
  }

  void refusedInputGoesToTheSunriseLine() {
    WindowFixture f;
    f.typeWorkedExample();
    f.field(Field::LatitudeDegrees)->setText(u"95"_s);
    const QStringList before = looks(f);
    action(f, u"ChartAction"_s)->trigger();
    QVERIFY(chartWindows().isEmpty());
    QCOMPARE(f.text(Label::SunriseOrMessage), u"Введите правильно широту!"_s);
    // The report's chain would have hidden the pictures; this one does not.
    QCOMPARE(looks(f), before);

    f.field(Field::LatitudeDegrees)->setText(u"55"_s);
    f.field(Field::Day)->setText(u"31"_s);
    f.field(Field::Month)->setText(u"4"_s);
    int asked = 0;
    yearMenu(f)->setSaveFileChooser([&](QWidget*, const QString&, const QString&) {
      ++asked;
      return QString();
    });
    action(f, u"CsvAction"_s)->trigger();
    QCOMPARE(f.text(Label::SunriseOrMessage), u"В апреле 30 дней!"_s);
    QCOMPARE(asked, 0);
  }

  // The CSV, the chart and the Moon follow the panel's choice as the command
  // line's year, chart and --moon do with the same options.
  void yearsOutputsFollowTheChoice() {
    WindowFixture f;
    f.typeWorkedExample();
    const year::MethodChoice chosen{year::Method::Precise, core::HeightOfEye(25), false};
    f.window.setMethod(chosen);
    QTemporaryDir dir;
    const QString answer = dir.filePath(u"year.csv"_s);
    yearMenu(f)->setSaveFileChooser(
        [&](QWidget*, const QString&, const QString&) { return answer; });
    action(f, u"CsvAction"_s)->trigger();
    QFile file(answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const year::YearInput checked = year::checkYearInput(f.window, {});
    QVERIFY(checked.input);
    const auto year = year::computeYearData(*checked.input, {}, chosen);
    QVERIFY(year);
    const QByteArray written = file.readAll();
    QCOMPARE(written.toStdString(), year::yearCsv(year->days, chosen));
    QVERIFY(written.toStdString() != expectedCsv(f));

    action(f, u"ChartAction"_s)->trigger();
    ui::ChartWindow* chart = chartWindows().value(0);
    QVERIFY(chart);
    QCOMPARE(chart->openedFor(), std::optional<year::MethodChoice>(chosen));
    const auto chartYear = chart::computeChartYear(*checked.input, {}, chosen);
    QVERIFY(chartYear);
    QCOMPARE(year::yearCsv(chart->year().days), year::yearCsv(chartYear->days));
    chart->close();
  }

  void csvSavesTheYearsRecords() {
    WindowFixture f;
    f.typeWorkedExample();
    QTemporaryDir dir;
    QString suggested;
    QString asked;
    QString answer = dir.filePath(u"year.csv"_s);
    yearMenu(f)->setSaveFileChooser([&](QWidget*, const QString& title, const QString& name) {
      asked = title;
      suggested = name;
      return answer;
    });
    action(f, u"CsvAction"_s)->trigger();
    QCOMPARE(asked, u"Сохранить год в CSV"_s);
    QVERIFY(suggested.endsWith(u"Восход и заход Солнца с 15.05.2010.csv"_s));
    QFile file(answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), expectedCsv(f));
    QCOMPARE(f.field(Field::SummerHour)->text(), u"1"_s);

    // No file chosen: nothing written, nothing new said.
    const QString said = f.text(kMessageLine);
    QCOMPARE(said, u"Файл записан: "_s + QDir::toNativeSeparators(answer));
    answer.clear();
    action(f, u"CsvAction"_s)->trigger();
    QCOMPARE(f.text(kMessageLine), said);

    // The failure stays in sight: an earlier report's greeting goes on in
    // its own line.
    f.click(Picture::ReportButton);
    auto* timer2 = f.timer(form_name::kGreetingTimer);
    QVERIFY(timer2->isActive());
    answer = dir.filePath(u"missing/year.csv"_s);
    action(f, u"CsvAction"_s)->trigger();
    f.window.greetingTick();
    QVERIFY(f.shown(kMessageLine));
    QVERIFY(f.text(kMessageLine).startsWith(u"Файл не записан: "_s));

    // A pipe is not replaced by a file, nor opened: the window would wait
    // for a reader.
    answer = dir.filePath(u"pipe.csv"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(answer).constData(), S_IRUSR | S_IWUSR), 0);
    action(f, u"CsvAction"_s)->trigger();
    QCOMPARE(f.text(kMessageLine), u"Файл не записан: "_s + QDir::toNativeSeparators(answer));
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(answer).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
  }
  void voyagePlanShowsTheRoutesEventsAndSavesThem() {
    WindowFixture f;
    QTemporaryDir dir;
    const QString route = dir.filePath(u"route.csv"_s);
    auto write = [&](const QByteArray& text) {
      QFile file(route);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(text);
    };
    yearMenu(f)->setOpenFileChooser([&](QWidget*) { return route; });

    // A line that cannot be taken: the file, the line's number and the reason
    // in the message line, the window's decimal comma in its numbers, and
    // what the file should hold at the end.
    const std::pair<QByteArray, QString> refused[] = {
        {"time,latitude,longitude\n2026-06-01T00:00Z,60,30\n2026-06-01T01:00Z,61 01.0 N,30\n",
         u", строка 3: переход от строки 2 со скоростью 61,0 уз, быстрее 60"_s},
        {"time,latitude,longitude\n16.06.2026 14:12,60,30\n",
         u", строка 2: время \"16.06.2026 14:12\" не в форме ISO 8601 с зоной, например "
         u"2026-06-16T14:12Z"_s},
        {"time,latitude,longitude\n2026-06-16T14:12Z,north,30\n",
         u", строка 2: широта \"north\" не прочитана, например 58 30.0 N"_s},
    };
    for (const auto& [text, reason] : refused) {
      write(text);
      action(f, u"VoyageAction"_s)->trigger();
      QVERIFY(f.shown(kMessageLine));
      QVERIFY2(f.text(kMessageLine).startsWith(u"Маршрут не прочитан: "_s),
               qPrintable(f.text(kMessageLine)));
      QVERIFY2(f.text(kMessageLine).endsWith(reason), qPrintable(f.text(kMessageLine)));
      QCOMPARE(f.label(kMessageLine)->toolTip(), QDir::toNativeSeparators(route));
      QVERIFY(f.window.findChild<ui::VoyageWindow*>() == nullptr);
    }

    // A file that cannot be read: the reason in the window's words too.
    for (const auto& [path, reason] :
         {std::pair{dir.path(), u"это не обычный файл"_s},
          std::pair{dir.filePath(u"missing.csv"_s), u"нет такого файла"_s}}) {
      yearMenu(f)->setOpenFileChooser([path = path](QWidget*) { return path; });
      action(f, u"VoyageAction"_s)->trigger();
      QVERIFY2(f.text(kMessageLine).startsWith(u"Маршрут не прочитан: "_s),
               qPrintable(f.text(kMessageLine)));
      QVERIFY2(f.text(kMessageLine).endsWith(u", "_s + reason), qPrintable(f.text(kMessageLine)));
    }
    yearMenu(f)->setOpenFileChooser([&](QWidget*) { return route; });

    write(
        "time,latitude,longitude,zone\n2011-06-09T21:00Z,59.95,30.3,3\n"
        "2011-06-10T21:00Z,59 57.0 N,030 18.0 E,\n");
    action(f, u"VoyageAction"_s)->trigger();
    auto* plan = f.window.findChild<ui::VoyageWindow*>();
    QVERIFY(plan);
    QVERIFY(plan->isVisible());
    // Whole on the main window's screen, with the program's icon.
    QVERIFY(f.window.screen()->availableGeometry().contains(
        QRect(plan->pos(), plan->size().grownBy(ui::kFrameAllowance))));
    QCOMPARE(plan->windowIcon().pixmap(16).toImage(), ui::lifeRingIcon().pixmap(16).toImage());
    // 10 June 2011 at 59 deg 57' N on zone 3: the one-day form's times, in
    // time order, each on its ship's day.
    QTableWidget* table = plan->table();
    QCOMPARE(table->columnCount(), 7);
    QStringList heads;
    for (int c = 0; c < table->columnCount(); ++c) heads << table->horizontalHeaderItem(c)->text();
    QCOMPARE(heads, QStringList({u"Судовые сутки"_s, u"Событие"_s, u"Судовое время"_s, u"Зона"_s,
                                 u"UTC"_s, u"Азимут"_s, u"Место"_s}));
    QStringList events;
    for (int r = 0; r < table->rowCount(); ++r) {
      QCOMPARE(table->item(r, 0)->text(), u"10.06.2011"_s);
      events << table->item(r, 1)->text() + u" "_s + table->item(r, 2)->text();
    }
    QVERIFY2(events.contains(u"Кульминация 12:58"_s), qPrintable(events.join(u"; "_s)));
    QVERIFY(events.contains(u"Восход солнца 03:39"_s));
    // The Moon's beside them, as the one-day form's --moon gives them.
    QVERIFY2(events.contains(u"Восход Луны 15:03"_s), qPrintable(events.join(u"; "_s)));
    QVERIFY(events.contains(u"Заход Луны 01:04"_s));
    QVERIFY(events.contains(u"Кульминация Луны 20:17"_s));
    QCOMPARE(table->item(0, kPositionColumn)->text(), u"59°57,0′ N 030°18,0′ E"_s);
    // Zone, UTC and the azimuth of a rise, with the window's comma.
    for (int r = 0; r < table->rowCount(); ++r) {
      QCOMPARE(table->item(r, 3)->text(), u"+3"_s);
      if (table->item(r, 1)->text() != u"Восход солнца"_s) continue;
      QCOMPARE(table->item(r, 4)->text(), u"10.06 00:39"_s);
      QVERIFY2(QRegularExpression(u"^\\d+,\\d°$"_s).match(table->item(r, 5)->text()).hasMatch(),
               qPrintable(table->item(r, 5)->text()));
    }

    const QString saved = dir.filePath(u"plan.csv"_s);
    plan->setSaveFileChooser([&](QWidget*, const QString&) { return saved; });
    plan->saveCsv();
    QCOMPARE(plan->status(), u"Файл записан: "_s + QDir::toNativeSeparators(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("utc,ship_time,utc_offset,event,"));
    plan->setSaveFileChooser(
        [&](QWidget*, const QString&) { return dir.filePath(u"no/plan.csv"_s); });
    plan->saveCsv();
    QVERIFY(plan->status().startsWith(u"Файл не записан: "_s));

    // A deep folder's path is cut in the middle; the window keeps its width.
    const QString deep = dir.filePath(QString(100, u'д') + u"/"_s + QString(100, u'е'));
    QVERIFY(QDir().mkpath(deep));
    const int width = plan->width();
    plan->setSaveFileChooser([&](QWidget*, const QString&) { return deep + u"/plan.csv"_s; });
    plan->saveCsv();
    QApplication::processEvents();
    QCOMPARE(plan->width(), width);
    auto* line = plan->findChild<QLabel*>(u"VoyageStatus"_s);
    QVERIFY(line->text().contains(u'…'));
    QVERIFY(line->text().startsWith(u"Файл записан: "_s));
    QVERIFY(line->text().endsWith(u"plan.csv"_s));
    QCOMPARE(line->toolTip(), plan->status());
    QVERIFY(line->geometry().right() < plan->width());
    plan->close();
  }

  // A chart plotter's GPX route: refused with its XML line and the reason, or
  // its events where the ship is.
  void voyagePlanTakesTheChartPlottersGpx() {
    WindowFixture f;
    QTemporaryDir dir;
    const QString route = dir.filePath(u"route.gpx"_s);
    auto write = [&](const QByteArray& extensions) {
      QFile file(route);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(
          "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
          "xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:opencpn=\"http://www.opencpn.org\">\n"
          "<rte><extensions>" +
          extensions +
          "</extensions>\n<rtept lat=\"59.95\" lon=\"30.3\"/>\n"
          "<rtept lat=\"60.2\" lon=\"30.3\"/></rte></gpx>\n");
    };
    yearMenu(f)->setOpenFileChooser([&](QWidget*) { return route; });
    write("<opencpn:planned_departure>2011-06-09T21:00:00Z</opencpn:planned_departure>");
    action(f, u"VoyageAction"_s)->trigger();
    QVERIFY2(
        f.text(kMessageLine).contains(u"строка 3: нет плановой скорости перехода от строки 4"_s),
        qPrintable(f.text(kMessageLine)));
    QVERIFY(f.window.findChild<ui::VoyageWindow*>() == nullptr);

    write(
        "<opencpn:planned_departure>2011-06-09T21:00:00Z</opencpn:planned_departure>"
        "<opencpn:planned_speed>1</opencpn:planned_speed>");
    action(f, u"VoyageAction"_s)->trigger();
    auto* plan = f.window.findChild<ui::VoyageWindow*>();
    QVERIFY(plan);
    QTableWidget* table = plan->table();
    QVERIFY(table->rowCount() > 3);
    // Due north at a knot from 59°57′ N.
    QVERIFY2(table->item(0, kPositionColumn)->text().startsWith(u"59°58,1′ N 030°18,0′ E"_s),
             qPrintable(table->item(0, kPositionColumn)->text()));
    // Saved back for the chart plotter: the events as waypoints.
    const QString marks = dir.filePath(u"marks.gpx"_s);
    QString suggested;
    plan->setSaveFileChooser([&](QWidget*, const QString& name) {
      suggested = name;
      return marks;
    });
    plan->findChild<QPushButton*>(u"VoyageSaveGpx"_s)->click();
    QCOMPARE(suggested, dir.filePath(u"route — план рейса.gpx"_s));
    QCOMPARE(plan->status(), u"Файл записан: "_s + QDir::toNativeSeparators(marks));
    QFile file(marks);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(written.count("<wpt "), table->rowCount());
    QVERIFY(written.contains("<name>Восход солнца</name>"));
    plan->close();
  }

  // «Позиция по GPS»: the chart plotter's NMEA on a loopback socket fills the
  // date and the position to the minute, the exact position in the fields'
  // tooltips, without holding the window; a void fix is told.
  void gpsPositionFillsTheDateAndPlace() {
    WindowFixture f;
    f.typeWorkedExample();
    QTcpServer plotter;
    QVERIFY(plotter.listen(QHostAddress::LocalHost));
    QByteArray sentences;
    connect(&plotter, &QTcpServer::newConnection, &plotter, [&] {
      QTcpSocket* c = plotter.nextPendingConnection();
      c->write(sentences);
    });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    auto rmc = [&now](const char* status) {
      const QByteArray body = "GPRMC," + now.toString(u"HHmmss.00"_s).toLatin1() + "," + status +
                              ",3352.560,S,15112.730,E,0.0,0.0," +
                              now.toString(u"ddMMyy"_s).toLatin1() + ",,,A";
      char sum = 0;
      for (char c : body) sum = static_cast<char>(sum ^ c);
      return "$" + body + "*" +
             QByteArray::number(static_cast<uchar>(sum), 16).toUpper().rightJustified(2, '0') +
             "\r\n";
    };
    yearMenu(f)->setGpsSource("nmea:tcp:127.0.0.1:" + std::to_string(plotter.serverPort()), 5);

    sentences = rmc("V") + rmc("A");
    action(f, u"GpsAction"_s)->trigger();
    QVERIFY(yearMenu(f)->waitingForGps());
    QTRY_VERIFY_WITH_TIMEOUT(!yearMenu(f)->waitingForGps(), 10000);
    // The worked example's zone 3 and summer hour 1 give the date.
    const QDate date = now.addSecs(4 * 3600).date();
    QCOMPARE(f.field(Field::Day)->text(), QString::number(date.day()));
    QCOMPARE(f.field(Field::Month)->text(), QString::number(date.month()));
    QCOMPARE(f.field(Field::Year)->text(), QString::number(date.year()));
    // 33°52.56′ S 151°12.73′ E: whole minutes.
    QCOMPARE(f.field(Field::LatitudeDegrees)->text(), u"33"_s);
    QCOMPARE(f.field(Field::LatitudeMinutes)->text(), u"53"_s);
    QCOMPARE(f.field(Field::LatitudeLetter)->text(), u"S"_s);
    QCOMPARE(f.field(Field::LongitudeDegrees)->text(), u"151"_s);
    QCOMPARE(f.field(Field::LongitudeMinutes)->text(), u"13"_s);
    QCOMPARE(f.field(Field::LongitudeLetter)->text(), u"E"_s);
    QVERIFY2(f.field(Field::LatitudeMinutes)->toolTip().contains(u"33°52,6′ S 151°12,7′ E"_s),
             qPrintable(f.field(Field::LatitudeMinutes)->toolTip()));
    // Typed over, the exact position is gone.
    QTest::keyClick(f.field(Field::LatitudeMinutes), Qt::Key_Backspace);
    QVERIFY(f.field(Field::LongitudeDegrees)->toolTip().isEmpty());

    sentences = rmc("V");
    yearMenu(f)->setGpsSource("nmea:tcp:127.0.0.1:" + std::to_string(plotter.serverPort()), 1);
    action(f, u"GpsAction"_s)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!yearMenu(f)->waitingForGps(), 10000);
    QCOMPARE(f.text(kMessageLine), u"Нет данных о месте от GPS"_s);
    QVERIFY2(f.label(kMessageLine)->toolTip().contains(u"without a fix"_s),
             qPrintable(f.label(kMessageLine)->toolTip()));
    QCOMPARE(f.field(Field::LongitudeDegrees)->text(), u"151"_s);
  }

  // A save that succeeds says where the file went, and takes the place of an
  // earlier failure; a line cut to the window's width has the whole path in
  // its tooltip.
  void savedFileSaysWhere() {
    WindowFixture f;
    f.typeWorkedExample();
    QTemporaryDir dir;
    QString answer = dir.filePath(u"missing/year.csv"_s);
    yearMenu(f)->setSaveFileChooser(
        [&](QWidget*, const QString&, const QString&) { return answer; });
    action(f, u"CsvAction"_s)->trigger();
    QVERIFY(f.text(kMessageLine).startsWith(u"Файл не записан: "_s));

    answer = dir.filePath(u"year.csv"_s);
    action(f, u"CsvAction"_s)->trigger();
    QLabel* status = f.label(kMessageLine);
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), u"Файл записан: "_s + QDir::toNativeSeparators(answer));
    QCOMPARE(status->toolTip(), QDir::toNativeSeparators(answer));
    QVERIFY(QFile::exists(answer));

    const QString deep = dir.filePath(QString(60, u'к') + u"/"_s + QString(60, u'л'));
    QVERIFY(QDir().mkpath(deep));
    answer = deep + u"/year.csv"_s;
    action(f, u"CsvAction"_s)->trigger();
    QVERIFY(status->text().startsWith(u"Файл записан: "_s));
    QVERIFY(status->text().endsWith(u"/year.csv"_s));
    QVERIFY(status->text().contains(u'…'));
    QVERIFY(status->x() + status->width() <= f.client()->width());
    QCOMPARE(status->toolTip(), QDir::toNativeSeparators(answer));

    // The next command takes the line and its tooltip away.
    f.click(form_name::kCalculateButton);
    QVERIFY(status->toolTip().isEmpty());
    QVERIFY(!status->isVisible());
  }
};

QTEST_MAIN(YearMenuTest)
#include "year_menu_test.moc"
