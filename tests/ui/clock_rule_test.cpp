// SPDX-License-Identifier: GPL-3.0-or-later
// The year's clock chosen in the window: the summer-time items of the year's
// menu, the zone dialog's filter, the year's outputs on the chosen clock, and
// the line that tells where the chosen zone's hours are not the typed ones.

#include <iconv.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "chart/year_chart.hpp"
#include "ui/chart_window.hpp"
#include "ui/moon_window.hpp"
#include "ui/year_menu.hpp"
#include "ui/zone_dialog.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using namespace ui::testing;
using form::Picture;

namespace {

const Part kZoneHoursLine{u"ZoneHoursLine"_s};

ui::YearMenu* yearMenu(const WindowFixture& f) {
  return f.find<ui::YearMenu>(u"YearMenu"_s);
}

QAction* action(const WindowFixture& f, const QString& name) {
  auto* item = yearMenu(f)->menu()->findChild<QAction*>(name);
  if (!item) qFatal("no action %s", qPrintable(name));
  return item;
}

void typeKey(QWidget* widget, const QString& text) {
  QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

// Moscow on the date, zone 3 and the summer hour typed.
void typeMoscow(WindowFixture& f, const char* day, const char* month, const char* summerHour) {
  f.type(inRows({day, month, "2026", "55", "45", "N", "37", "37", "E", "3"}));
  if (*summerHour) f.type({{form::Field::SummerHour, summerHour}});
}

// The year's CSV as «Сохранить год в CSV…» writes it.
QString savedCsv(WindowFixture& f) {
  QTemporaryDir dir;
  const QString path = dir.filePath(u"year.csv"_s);
  yearMenu(f)->setSaveFileChooser([&](QWidget*, const QString&, const QString&) { return path; });
  action(f, u"CsvAction"_s)->trigger();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The CSV's line of a date, from its date to its sunrise.
QString csvDay(const QString& csv, const QString& date) {
  for (const QString& line : csv.split(u'\n')) {
    if (line.startsWith(date)) return line.section(u',', 0, 2);
  }
  return {};
}

// The report's Windows-1251 as text.
QString fromWindows1251(const QByteArray& bytes) {
  iconv_t converter = iconv_open("UTF-8", "WINDOWS-1251");
  if (converter == reinterpret_cast<iconv_t>(-1)) qFatal("no Windows-1251 in iconv");
  std::string out(static_cast<std::size_t>(bytes.size()) * 3, '\0');
  char* in = const_cast<char*>(bytes.constData());
  std::size_t inLeft = static_cast<std::size_t>(bytes.size());
  char* next = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(converter, &in, &inLeft, &next, &outLeft);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1)) qFatal("not Windows-1251");
  out.resize(out.size() - outLeft);
  return QString::fromStdString(out);
}

class ClockRuleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareTestApplication(); }

  // The summer-time items by keys: F3, «Летнее время», then each item; the
  // zone's item asks for the zone, and the chosen rule goes into the settings.
  void rulesChosenByKeys() {
    WindowFixture f;
    typeMoscow(f, "01", "01", "1");
    std::vector<std::pair<std::string, std::string>> stored;
    f.window.setSettingStore([&](std::string_view key, std::string_view value) {
      stored.emplace_back(key, value);
      return true;
    });
    QStringList offered;
    QString answer = u"Europe/Moscow"_s;
    yearMenu(f)->setZoneChooser([&](QWidget*, const QString& current) {
      offered << current;
      return answer;
    });
    auto* rules = yearMenu(f)->menu()->findChild<QMenu*>(u"SummerRuleMenu"_s);
    QVERIFY(rules);
    QCOMPARE(rules->title(), u"Л&етнее время"_s);
    const auto choose = [&](const QString& key) {
      f.field(form::Field::Year)->setFocus();
      QTest::keyClick(f.field(form::Field::Year), Qt::Key_F3);
      typeKey(yearMenu(f)->menu(), u"е"_s);
      if (!rules->isVisible()) return false;
      typeKey(rules, key);
      return !yearMenu(f)->menu()->isVisible();
    };
    QVERIFY(action(f, u"LastSundaysAction"_s)->isChecked());

    QVERIFY(choose(u"з"_s));
    QCOMPARE(offered, QStringList{QString()});
    QVERIFY(action(f, u"ZoneAction"_s)->isChecked());
    QCOMPARE(action(f, u"ZoneAction"_s)->text(), u"По &зоне Europe/Moscow…"_s);
    QVERIFY(choose(u"н"_s));
    QVERIFY(action(f, u"NoSummerAction"_s)->isChecked());
    // The dialog cancelled: the rule that stood stays, and nothing is stored.
    answer.clear();
    QVERIFY(choose(u"з"_s));
    QVERIFY(action(f, u"NoSummerAction"_s)->isChecked());
    QVERIFY(!action(f, u"ZoneAction"_s)->isChecked());
    QVERIFY(choose(u"п"_s));
    QVERIFY(action(f, u"LastSundaysAction"_s)->isChecked());
    using Stored = std::vector<std::pair<std::string, std::string>>;
    QCOMPARE(stored, (Stored{{"SummerRule", "tz:Europe/Moscow"},
                             {"SummerRule", "none"},
                             {"SummerRule", "last-sundays"}}));

    // A file that could not be written is told; the rule holds for this run.
    f.window.setSettingStore([](std::string_view, std::string_view) { return false; });
    answer = u"Asia/Kolkata"_s;
    QVERIFY(choose(u"з"_s));
    QCOMPARE(offered.back(), QString());
    QCOMPARE(f.text(kMessageLine), u"Настройка не записана: SummerRule=tz:Asia/Kolkata"_s);
    QVERIFY(action(f, u"ZoneAction"_s)->isChecked());
    answer = u"Europe/Moscow"_s;
    QVERIFY(choose(u"з"_s));
    QCOMPARE(offered.back(), u"Asia/Kolkata"_s);
  }

  // Moscow keeps UTC+3 all year: with its zone the year's outputs give
  // 21 June's sunrise at 3:44 whatever the summer field holds; the last
  // Sundays, and the typed summer hour all year, an hour later, and both
  // keep the typed summer hour on 15 January until a switch.
  void yearOutputsOnTheChosenClock_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<QString>("june");
    QTest::addColumn<QString>("january");
    QTest::newRow("last Sundays") << u"last-sundays"_s << false << u"2026-06-21,4,04:44"_s
                                  << u"2026-01-15,4,09:50"_s;
    QTest::newRow("none") << u"none"_s << false << u"2026-06-21,4,04:44"_s
                          << u"2026-01-15,4,09:50"_s;
    QTest::newRow("zone in the settings")
        << u"tz:Europe/Moscow"_s << false << u"2026-06-21,3,03:44"_s << u"2026-01-15,3,08:50"_s;
    QTest::newRow("zone from the menu")
        << u"tz:Europe/Moscow"_s << true << u"2026-06-21,3,03:44"_s << u"2026-01-15,3,08:50"_s;
    // The zone's summer hour over the typed zone: Moscow has none.
    QTest::newRow("zone's summer hour")
        << u"Europe/Moscow"_s << false << u"2026-06-21,3,03:44"_s << u"2026-01-15,3,08:50"_s;
  }
  void yearOutputsOnTheChosenClock() {
    QFETCH(QString, rule);
    QFETCH(bool, fromMenu);
    QFETCH(QString, june);
    QFETCH(QString, january);
    WindowFixture f({}, [&](settings::Settings& s) {
      if (!fromMenu) s.summerRule = rule.toStdString();
    });
    if (fromMenu) {
      yearMenu(f)->setZoneChooser([](QWidget*, const QString&) { return u"Europe/Moscow"_s; });
      action(f, u"ZoneAction"_s)->trigger();
    }
    typeMoscow(f, "15", "01", "1");
    const QString csv = savedCsv(f);
    QCOMPARE(csvDay(csv, u"2026-06-21"_s), june);
    QCOMPARE(csvDay(csv, u"2026-01-15"_s), january);

    action(f, u"ChartAction"_s)->trigger();
    ui::ChartWindow* chart = f.window.findChild<ui::ChartWindow*>();
    QVERIFY(chart);
    const auto& days = chart->year().days;
    const auto midsummer = std::find_if(days.begin(), days.end(), [](const year::DayRecord& d) {
      return d.month == 6 && d.day == 21;
    });
    QVERIFY(midsummer != days.end());
    QCOMPARE(midsummer->zoneTotal, june.section(u',', 1, 1).toDouble());
    chart->close();
  }

  // The Calculate keeps the typed zone and summer hour; the line below the
  // left column gives the chosen zone's where they are not the same.
  void zoneHoursLineWhereTheyDiffer_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("summerHour");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("precise");
    const QString moscow = u"По поясу Europe/Moscow: № пояса 3, летнее время 0"_s;
    const QString berlin = u"По поясу Europe/Berlin: № пояса 1, летнее время 1"_s;
    QTest::newRow("Moscow as typed")
        << u"tz:Europe/Moscow"_s << u"21"_s << u"06"_s << u""_s << QString() << false;
    QTest::newRow("Moscow, summer typed")
        << u"tz:Europe/Moscow"_s << u"21"_s << u"06"_s << u"1"_s << moscow << false;
    QTest::newRow("Moscow's summer hour, typed")
        << u"Europe/Moscow"_s << u"21"_s << u"06"_s << u"1"_s << moscow << false;
    // Zone 3 typed: Berlin's zone 1 differs in winter too.
    QTest::newRow("Berlin in June")
        << u"tz:Europe/Berlin"_s << u"21"_s << u"06"_s << u"1"_s << berlin << false;
    QTest::newRow("Berlin in January")
        << u"tz:Europe/Berlin"_s << u"15"_s << u"01"_s << u""_s
        << u"По поясу Europe/Berlin: № пояса 1, летнее время 0"_s << false;
    QTest::newRow("India's half hour")
        << u"tz:Asia/Kolkata"_s << u"15"_s << u"01"_s << u""_s
        << u"По поясу Asia/Kolkata: № пояса 5,5, летнее время 0"_s << false;
    QTest::newRow("no zone") << u"last-sundays"_s << u"21"_s << u"06"_s << u"1"_s << QString()
                             << false;
    QTest::newRow("none") << u"none"_s << u"21"_s << u"06"_s << u""_s << QString() << false;
    // The precise method's panel and the Moon's lines keep the typed clock too.
    QTest::newRow("Moscow, summer typed, precise with the Moon")
        << u"tz:Europe/Moscow"_s << u"21"_s << u"06"_s << u"1"_s << moscow << true;
    QTest::newRow("Berlin in January, precise with the Moon")
        << u"tz:Europe/Berlin"_s << u"15"_s << u"01"_s << u""_s
        << u"По поясу Europe/Berlin: № пояса 1, летнее время 0"_s << true;
  }
  void zoneHoursLineWhereTheyDiffer() {
    QFETCH(QString, rule);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, summerHour);
    QFETCH(QString, line);
    QFETCH(bool, precise);
    const auto method = [&](settings::Settings& s) {
      s.preciseMethod = precise;
      s.moonLines = precise;
    };
    WindowFixture typed({}, method);
    WindowFixture f({}, [&](settings::Settings& s) {
      method(s);
      s.summerRule = rule.toStdString();
    });
    for (WindowFixture* w : {&typed, &f}) {
      typeMoscow(*w, qPrintable(day), qPrintable(month), qPrintable(summerHour));
      w->click(form::form_name::kCalculateButton);
    }
    QCOMPARE(f.text(kZoneHoursLine), line);
    // The panel as under the default rule: the typed clock.
    for (form::Label l : form::kResultLabels) QCOMPARE(f.text(l), typed.text(l));
    QCOMPARE(f.text(form::Label::Moon), typed.text(form::Label::Moon));
    if (precise) QVERIFY(f.text(form::Label::Moon).contains(u"Луны"_s));
    // F1 empties the results and the line with them.
    if (!line.isEmpty()) {
      f.field(form::Field::Day)->setFocus();
      QTest::keyClick(f.field(form::Field::Day), Qt::Key_F1);
      QCOMPARE(f.text(kZoneHoursLine), QString());
      f.click(form::form_name::kCalculateButton);
      QCOMPARE(f.text(kZoneHoursLine), line);
    }
    // A refused Calculate leaves no line of another date behind.
    f.field(form::Field::Day)->clear();
    f.click(form::form_name::kCalculateButton);
    QCOMPARE(f.text(kZoneHoursLine), QString());
  }

  // The window's report on the chosen clock, its head naming it: Moscow
  // from 21 June 2026 with the summer hour 1 typed.
  void reportOnTheChosenClock_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("midsummer");
    const QString typed = u"<tr><td><h3>21.06.2026</td><td><h3>4 ч 44 м </td>"_s;
    const QString moscow = u"<tr><td><h3>21.06.2026</td><td><h3>3 ч 44 м </td>"_s;
    const QString position = u"<br>Долгота 37 град. 37 мин.  E\r\n"_s;
    QTest::newRow("last Sundays") << u"last-sundays"_s << position + u"</font>"_s << typed;
    QTest::newRow("none") << u"none"_s
                          << position + u"<br>Время: № пояса 3, летнее время 1 весь год\r\n"_s
                          << typed;
    QTest::newRow("zone") << u"tz:Europe/Moscow"_s
                          << position +
                                 u"<br>Часовой пояс Europe/Moscow: № пояса 3, летнее время 0\r\n"_s
                          << moscow;
    QTest::newRow("zone's summer hour")
        << u"Europe/Moscow"_s
        << position + u"<br>Время: № пояса 3, летнее время по зоне Europe/Moscow\r\n"_s << moscow;
  }
  void reportOnTheChosenClock() {
    QFETCH(QString, rule);
    QFETCH(QString, head);
    QFETCH(QString, midsummer);
    WindowFixture f({}, [&](settings::Settings& s) { s.summerRule = rule.toStdString(); });
    typeMoscow(f, "21", "06", "1");
    f.click(Picture::ReportButton);
    const QStringList files = QDir(f.reportFolder.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile written(QDir(f.reportFolder.path()).filePath(files.front()));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString report = fromWindows1251(written.readAll());
    QVERIFY2(report.contains(head), qPrintable(report.left(900)));
    QVERIFY(report.contains(midsummer));
  }

  // The window's report follows the method chosen in F3, as `sunrise-cli
  // report --tz Europe/Moscow --precise --height-of-eye 25` does, and its head
  // names it after the zone.
  void reportTakesTheChosenMethod() {
    WindowFixture f({}, [](settings::Settings& s) {
      s.summerRule = "tz:Europe/Moscow";
      s.preciseMethod = true;
      s.heightOfEyeMetres = 25;
    });
    typeMoscow(f, "21", "06", "");
    f.click(Picture::ReportButton);
    const QStringList files = QDir(f.reportFolder.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile written(QDir(f.reportFolder.path()).filePath(files.front()));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString report = fromWindows1251(written.readAll());
    const QString head =
        u"<br>Долгота 37 град. 37 мин.  E\r\n"
        u"<br>Часовой пояс Europe/Moscow: № пояса 3, летнее время 0\r\n"
        u"<br>Метод: точный (ERFA), высота глаза 25 м\r\n</font>"_s;
    QVERIFY2(report.contains(head), qPrintable(report.left(900)));
    QVERIFY(report.contains(u"<tr><td><h3>21.06.2026</td><td><h3>3 ч 43 м </td>"_s));
  }

  // The Moon's window and the chart's subtitle name the clock their times are in.
  void windowsNameTheirClock_data() {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("moon");
    QTest::addColumn<QString>("chart");
    QTest::newRow("last Sundays")
        << u"last-sundays"_s
        << u"Время: поясное, летнее с последнего воскресенья марта по последнее воскресенье "
           u"октября"_s
        << u"Время по часам: поясное время UTC+3, летнее время UTC+4"_s;
    QTest::newRow("none") << u"none"_s << u"Время: поясное с летним часом, как введены"_s
                          << u"Время по часам: летнее время UTC+4"_s;
    QTest::newRow("zone") << u"tz:Europe/Moscow"_s << u"Время: зоны Europe/Moscow"_s
                          << u"Время по часам зоны Europe/Moscow: поясное время UTC+3"_s;
    QTest::newRow("zone's summer hour")
        << u"Europe/Berlin"_s << u"Время: поясное, летнее по зоне Europe/Berlin"_s
        << u"Время по часам, летнее по зоне Europe/Berlin: поясное время UTC+3, летнее время "
           u"UTC+4"_s;
  }
  void windowsNameTheirClock() {
    QFETCH(QString, rule);
    QFETCH(QString, moon);
    QFETCH(QString, chart);
    WindowFixture f({}, [&](settings::Settings& s) { s.summerRule = rule.toStdString(); });
    typeMoscow(f, "15", "05", "1");
    action(f, u"MoonAction"_s)->trigger();
    auto* moonWindow = f.window.findChild<ui::MoonWindow*>();
    QVERIFY(moonWindow);
    QCOMPARE(moonWindow->findChild<QLabel*>(u"MoonClock"_s)->text(), moon);
    moonWindow->close();

    action(f, u"ChartAction"_s)->trigger();
    auto* chartWindow = f.window.findChild<ui::ChartWindow*>();
    QVERIFY(chartWindow);
    QCOMPARE(chart::chartSubtitle(chartWindow->year()), chart);
    chartWindow->close();
  }

  // The zone dialog from the keyboard: typing filters the names, each word
  // anywhere and a blank for "_", the arrows move among those shown, Enter
  // takes the current one; where none is shown none can be taken.
  void zoneDialogFilters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("nothing typed") << u""_s << 1 << kNames << u"Europe/Berlin"_s;
    QTest::newRow("a city") << u"moscow"_s << 0 << QStringList{u"Europe/Moscow"_s}
                            << u"Europe/Moscow"_s;
    QTest::newRow("a blank for _")
        << u"new york"_s << 0 << QStringList{u"America/New_York"_s} << u"America/New_York"_s;
    QTest::newRow("an area, then down")
        << u"EUROPE/"_s << 1 << QStringList{u"Europe/Berlin"_s, u"Europe/Moscow"_s}
        << u"Europe/Moscow"_s;
    QTest::newRow("down past the last")
        << u"europe"_s << 5 << QStringList{u"Europe/Berlin"_s, u"Europe/Moscow"_s}
        << u"Europe/Moscow"_s;
    QTest::newRow("none") << u"mars"_s << 1 << QStringList{} << QString();
  }
  void zoneDialogFilters() {
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(QStringList, shown);
    QFETCH(QString, chosen);
    ui::ZoneDialog dialog(kNames, u"Asia/Kolkata"_s, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.chosenZone(), u"Asia/Kolkata"_s);
    QTest::keyClicks(dialog.filterLine(), typed);
    QStringList visible;
    for (int row = 0; row < dialog.list()->count(); ++row) {
      if (!dialog.list()->item(row)->isHidden()) visible << dialog.list()->item(row)->text();
    }
    QCOMPARE(visible, shown);
    // The current name stays while shown; else the first shown is current.
    if (typed.isEmpty()) QCOMPARE(dialog.chosenZone(), u"Asia/Kolkata"_s);
    for (int i = 0; i < downs; ++i) QTest::keyClick(dialog.filterLine(), Qt::Key_Down);
    QCOMPARE(dialog.chosenZone(), chosen);
    QCOMPARE(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled(),
             !chosen.isEmpty());
    QTest::keyClick(dialog.filterLine(), Qt::Key_Return);
    QCOMPARE(dialog.result(), chosen.isEmpty() ? 0 : int(QDialog::Accepted));
    QCOMPARE(dialog.isVisible(), chosen.isEmpty());
  }

 private:
  const QStringList kNames{u"America/New_York"_s, u"Asia/Kolkata"_s, u"Europe/Berlin"_s,
                           u"Europe/Moscow"_s};
};

}  // namespace

QTEST_MAIN(ClockRuleTest)
#include "clock_rule_test.moc"
