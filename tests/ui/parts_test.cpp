// SPDX-License-Identifier: GPL-3.0-or-later
// The window's smaller parts: the greeting count, the clock format, the
// keyboard layer, the single-instance lock and the message boxes.

#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <system_error>
#include <thread>

#include "settings/load_settings.hpp"
#include "ui/clock.hpp"
#include "ui/first_paint.hpp"
#include "ui/greeting.hpp"
#include "ui/input_rules.hpp"
#include "ui/instance_lock.hpp"
#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/pictures.hpp"
#include "ui/placement.hpp"
#include "ui/program.hpp"
#include "ui/work_beside.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;

namespace {
ui::ProgramSetup setupWithLock(const QString& lockPath, const QString& folder) {
  return {
      lockPath, ui::testing::testSettings(folder), [](const QUrl&) { return true; }, folder, {}};
}

// Counts its paints.
class PaintCount final : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The texts are sorted because the order of a message box's buttons depends on the platform's
// style; expected lists must therefore be written in sorted order.
QStringList buttonTexts(const QMessageBox& box) {
  QStringList texts;
  for (const QAbstractButton* button : box.buttons()) texts << button->text();
  texts.sort();
  return texts;
}
}  // namespace

// QtTest calls the private slots as tests, with initTestCase before the others. A helper or type
// that is not a test has to stay out of the slots section, as Runtime does.
class PartsTest : public QObject {
  Q_OBJECT

  // What stands at the runtime folder's place in lockFolder.
  enum class Runtime {
    // A folder with mode 0700, the one case in which the lock is expected inside it.
    Usable,
    Unset,
    // The folder exists with mode 0700, but it is handed over as the bare name "run".
    Relative,
    Missing,
    File,
    // Mode 0777. The next two take the bits apart: group alone is 0770, others alone 0703, so a
    // check that looks at only one of them fails a row.
    OthersMayWrite,
    GroupMayWrite,
    WorldMayWrite,
    // Mode 0500: private to the user, but no file can be created in it.
    NotWritable
  };

 private slots:
  // Test mode points QStandardPaths at separate locations, so the tests leave the user's own
  // settings and data alone.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The README's pictures: a file garbled on its way into the repository
  // (a text edit run over it) no longer decodes.
  void docsPicturesDecode_data() {
    QTest::addColumn<QString>("path");
    const QDir docs(QStringLiteral(SUNRISE_DOCS_DIR));
    const QStringList names = docs.entryList({QStringLiteral("*.png")}, QDir::Files);
    // Without this check a wrong folder would give an empty table and no picture would be looked
    // at.
    QVERIFY(!names.isEmpty());
    for (const QString& name : names) QTest::newRow(qPrintable(name)) << docs.filePath(name);
  }
  void docsPicturesDecode() {
    QFETCH(QString, path);
    // QImage loads and decodes in its constructor and is null when either fails, so a missing file
    // fails here as well as a garbled one.
    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
  }

  // The start's watch is told once, when the window's first exposure has been
  // painted through to its children, and of idles only after that.
  void firstPaintIsToldOnceAfterTheChildrenArePainted() {
    QWidget window;
    window.resize(40, 30);
    auto* child = new PaintCount(&window);
    child->resize(10, 10);
    int painted = 0;
    int idles = 0;
    // The two snapshots start at -1, a value neither comparison below accepts, so they pass only
    // if the callback really set them.
    int childPaintsThen = -1;
    int idlesThen = -1;
    QEventLoop loop;
    window.show();
    // The window is shown first because windowHandle() is null until the native window exists. The
    // callbacks hold references to the locals above; watch is declared after them and so is
    // destroyed before them.
    ui::FirstPaint watch(*window.windowHandle(), {[&] {
                                                    ++painted;
                                                    childPaintsThen = child->paints;
                                                    idlesThen = idles;
                                                  },
                                                  [&] {
                                                    ++idles;
                                                    // Quitting matters only while loop.exec() runs; an
                                                    // idle reported during the wait for the first paint
                                                    // finds the loop not running, and exec() then waits
                                                    // for the next one.
                                                    loop.quit();
                                                  }});
    QTRY_COMPARE(painted, 1);
    // Until the event loop is about to wait.
    loop.exec();
    QVERIFY(idles > 0);
    // The child had been painted exactly once when the callback ran, and no idle had been reported
    // by then.
    QCOMPARE(childPaintsThen, 1);
    QCOMPARE(idlesThen, 0);
    // Hiding and showing brings a second exposure. The test waits for the child's next paint,
    // since before it an unchanged count of painted would prove nothing.
    window.hide();
    window.show();
    QTRY_VERIFY(child->paints > 1);
    QCOMPARE(painted, 1);
  }

  // The work runs in its own thread where one can be made, and on the
  // caller's where none can (a process limit, no memory for its stack).
  void workRunsBesideWhereAThreadCanBeMadeElseHere() {
    std::thread::id ranOn;
    const std::function<void()> work = [&ranOn] { ranOn = std::this_thread::get_id(); };
    ui::WorkBeside beside(work);
    // ranOn is written by the other thread, so it may be read only after join() has returned.
    beside.join();
    QVERIFY(beside.ranBeside());
    QVERIFY(ranOn != std::this_thread::get_id());

    // A default id belongs to no running thread, so the comparison below cannot pass on what the
    // first run left.
    ranOn = {};
    // The second argument takes the place of the thread maker and throws std::system_error, as the
    // std::jthread constructor does when the system refuses a thread.
    ui::WorkBeside here(work, [](const std::function<void()>&) -> std::jthread {
      throw std::system_error(EAGAIN, std::generic_category());
    });
    // No join comes first: by the end of the constructor the work must already have run on this
    // thread. The join() afterwards checks that calling it without a thread does no harm.
    QVERIFY(!here.ranBeside());
    QCOMPARE(ranOn, std::this_thread::get_id());
    here.join();
  }

  void greetingShowsThenHidesThenEmptiesItsLine() {
    ui::GreetingCounter counter;
    struct Expected {
      bool show, hide, empty;
    };
    // One row per tick of a fresh counter: the first shows the greeting, the second hides it and
    // stops, the third and fourth do nothing, and from the fifth on the line is emptied at each
    // tick.
    const Expected ticks[] = {{true, false, false},  {false, true, false}, {false, false, false},
                              {false, false, false}, {false, false, true}, {false, false, true}};
    for (const Expected& e : ticks) {
      const ui::GreetingStep step = counter.tick();
      QCOMPARE(step.showGreeting, e.show);
      QCOMPARE(step.hideAndStop, e.hide);
      QCOMPARE(step.emptyLine, e.empty);
    }
  }

  // After about nine hours of ticking the count stops at its top and the
  // line keeps being emptied.
  void greetingStopsAtItsLargestCount() {
    // Starting one below the top, the first tick reaches kLargest and the next two must stay
    // there. A count that went on or wrapped to a small number could show the greeting again.
    ui::GreetingCounter counter(ui::GreetingCounter::kLargest - 1);
    for (int i = 0; i < 3; ++i) {
      const ui::GreetingStep step = counter.tick();
      QCOMPARE(counter.count(), ui::GreetingCounter::kLargest);
      QVERIFY(step.emptyLine);
      QVERIFY(!step.showGreeting);
      QVERIFY(!step.hideAndStop);
    }
  }

  void timeFormatLosesItsZone_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // In a Qt time format an unquoted t stands for the time zone. The blank that parted it from
    // the rest goes too, whether the zone is last or first, while text in quotes is literal and
    // must survive.
    QTest::newRow("zone last") << u"HH:mm:ss t"_s << u"HH:mm:ss"_s;
    QTest::newRow("AM/PM kept") << u"h:mm:ss AP t"_s << u"h:mm:ss AP"_s;
    QTest::newRow("zone first") << u"t HH:mm:ss"_s << u"HH:mm:ss"_s;
    QTest::newRow("long zone") << u"HH:mm:ss tttt"_s << u"HH:mm:ss"_s;
    QTest::newRow("quoted t kept") << u"HH:mm:ss 'at' t"_s << u"HH:mm:ss 'at'"_s;
    QTest::newRow("no zone") << u"HH:mm:ss"_s << u"HH:mm:ss"_s;
  }

  void timeFormatLosesItsZone() {
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(ui::withoutZone(format), expected);
  }

  void clockLineFollowsTheUsersTimeFormat_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << u"Время 14:05:09"_s;
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << u"Время 14:05:09"_s;
    // The same 14:05:09 on a twelve-hour clock. U+202F is the narrow no-break space that newer
    // locale data puts before PM.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << u"Время 2:05:09\u202fPM"_s;
  }

  void clockLineFollowsTheUsersTimeFormat() {
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QString line = ui::clockLine(locale, QTime(14, 5, 9));
    // CLDR versions differ in the blank before PM.
    line.replace(u' ', u'\u202f').replace(0, 5, u"Время"_s);
    // The expected text gets the same treatment as the line, because the replacement also changes
    // the ordinary blank after the first word.
    expected.replace(u' ', u'\u202f').replace(0, 5, u"Время"_s);
    QCOMPARE(line, expected);
    QCOMPARE(ui::dateLine(QLocale(QLocale::Russian, QLocale::Russia), QDate(2010, 5, 15)),
             u"Сегодня 15.05.2010"_s);
  }

  // A short format that names the month gives way to the Russian one; a format
  // of digits stays the user's.
  void dateLineKeepsADigitsFormatElseTheRussianOne_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    // Day 22 cannot be a month, so a swapped day and month would show in each row. The C locale's
    // short format names the month and gives way to the Russian format; the German and American
    // ones are digits and keep their own order and two-digit year.
    QTest::newRow("C: month name") << QLocale::c() << u"Сегодня 22.12.2026"_s;
    QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << u"Сегодня 22.12.2026"_s;
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << u"Сегодня 22.12.26"_s;
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << u"Сегодня 12/22/26"_s;
  }

  void dateLineKeepsADigitsFormatElseTheRussianOne() {
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(ui::dateLine(locale, QDate(2026, 12, 22)), expected);
  }

  void russianLettersMapToTheLatinOnTheSameKey() {
    // Both strings list 26 small and then 26 capital letters key by key, so position links them:
    // the first pair is й and q, the last Ь and M. A letter added to one needs its partner at the
    // same place in the other.
    const QString russian = u"йцукенгшщзфывапролдячсмитьЙЦУКЕНГШЩЗФЫВАПРОЛДЯЧСМИТЬ"_s;
    const QString latin = u"qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM"_s;
    QString mapped;
    for (QChar c : russian) mapped += QChar(ui::latinOnSameKey(c.unicode()));
    QCOMPARE(mapped, latin);
    // Keys without a Latin letter, digits and Latin letters stay as they are.
    for (QChar c : u"хъжэбюё1-nN"_s) QCOMPARE(QChar(ui::latinOnSameKey(c.unicode())), c);
  }

  // A second copy says so and ends; the first is untouched and keeps its lock.
  void secondCopySaysSoAndEnds() {
    QTemporaryDir folder;
    const QString lockPath = QDir(folder.path()).filePath(u"sunrise.lock"_s);
    ui::testing::RecordingPresenter presenter;
    const auto first = ui::Program::start(setupWithLock(lockPath, folder.path()), presenter);
    QVERIFY(first);
    QVERIFY(presenter.requests.empty());
    // The running window, put away under other windows, comes forward.
    first->window().show();
    // Minimized on purpose, so that the check after the second start can tell that the window was
    // brought back.
    first->window().showMinimized();
    QVERIFY(first->window().isMinimized());

    const auto second = ui::Program::start(setupWithLock(lockPath, folder.path()), presenter);
    // start() gives back nothing when another copy holds the lock; the caller learns the reason
    // only from the presenter's request.
    QVERIFY(!second);
    QCOMPARE(presenter.requests.size(), std::size_t{1});
    const ui::MessageRequest& box = presenter.requests.front();
    QCOMPARE(box.text, u"Гром и молния!\nПрограмма уже на борту!"_s);
    QCOMPARE(box.title, u"ЛК \"Зюйдар-2008\""_s);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, ui::MessageButtons::Ok);
    QCOMPARE(QApplication::topLevelWidgets().count(&first->window()), 1);
    QVERIFY(QFile::exists(lockPath));
    // Polled, because the window's change of state may need the event loop to run after the second
    // start has returned.
    QTRY_VERIFY(!first->window().isMinimized());
    QVERIFY(first->window().isVisible());
    first->window().hide();
  }

  void windowStartsCentred() {
    QTemporaryDir folder;
    ui::testing::RecordingPresenter presenter;
    const auto program = ui::Program::start(
        setupWithLock(QDir(folder.path()).filePath(u"sunrise.lock"_s), folder.path()), presenter);
    QVERIFY(program);
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect window(program->window().pos(), program->window().size());
    // One pixel of slack allows for integer halving when the window's and the screen's sizes
    // differ by an odd number.
    QVERIFY(qAbs(window.center().x() - free.center().x()) <= 1);
    QVERIFY(qAbs(window.center().y() - free.center().y()) <= 1);
    // start() places the window but leaves showing it to the caller, so it is in position before
    // it first appears.
    QVERIFY(!program->window().isVisible());
  }

  // A window opens whole on the free area where it fits, its caption on it
  // where it does not, and beside the main window where there is room.
  void windowIsCentredOrPlacedBesideItsAnchor_data() {
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("anchor");  // empty: centred
    QTest::addColumn<QRect>("free");
    QTest::addColumn<QPoint>("expected");
    const QSize window(700, 476);
    const QRect screen(0, 0, 1024, 768);
    // The margins are halved: (1024 - 700) / 2 = 162 and (768 - 476) / 2 = 146. The next row adds
    // the free area's own corner: 1280 + (1920 - 700) / 2 = 1890 and 28 + (1052 - 476) / 2 = 316.
    QTest::newRow("centred") << window << QRect() << screen << QPoint(162, 146);
    QTest::newRow("second screen below a panel")
        << window << QRect() << QRect(1280, 28, 1920, 1052) << QPoint(1890, 316);
    // Where the window is larger than the free area the margin would be negative, and the position
    // is held at the area's edge so the caption stays reachable. Each axis is judged alone: in the
    // next row x is held at 0 while y is still centred, (900 - 476) / 2 = 212.
    QTest::newRow("2x on 1280x900") << window << QRect() << QRect(0, 0, 640, 450) << QPoint(0, 0);
    QTest::newRow("too narrow only")
        << window << QRect() << QRect(0, 0, 600, 900) << QPoint(0, 212);
    // The right side is tried first: the anchor ends at 100 + 300 = 400, and 400 + 500 = 900 fits
    // within 1024. The top follows the anchor's top.
    const QSize chart(500, 400);
    QTest::newRow("right of it") << chart << QRect(100, 100, 300, 200) << screen
                                 << QPoint(400, 100);
    // On the right 900 + 500 would pass 1024, so the chart goes left, at 600 - 500 = 100.
    QTest::newRow("left of it") << chart << QRect(600, 100, 300, 200) << screen << QPoint(100, 100);
    // Neither side has room: 700 + 500 is over 1024 and 300 - 500 is below 0. The chart then
    // covers the anchor, pushed against the right edge at 1024 - 500 = 524.
    QTest::newRow("over it, to the right")
        << chart << QRect(300, 100, 400, 200) << screen << QPoint(524, 100);
    // Exactly the room on one side: there, not on the other side.
    QTest::newRow("exactly fits right of it")
        << chart << QRect(500, 100, 24, 200) << screen << QPoint(524, 100);
    // The right would need 600 + 500 = 1100, while the left has exactly 500, which puts the chart
    // at 0. A strict comparison would wrongly turn this side down.
    QTest::newRow("exactly fits left of it")
        << chart << QRect(500, 100, 100, 200) << screen << QPoint(0, 100);
    // Level with the anchor the chart would end at 600 + 400 = 1000, below the screen, so it is
    // lifted to 768 - 400 = 368.
    QTest::newRow("raised off the bottom")
        << chart << QRect(100, 600, 300, 100) << screen << QPoint(400, 368);
    QTest::newRow("larger than the screen")
        << QSize(1100, 800) << QRect(100, 100, 300, 200) << screen << QPoint(0, 0);
  }

  void windowIsCentredOrPlacedBesideItsAnchor() {
    QFETCH(QSize, outer);
    QFETCH(QRect, anchor);
    QFETCH(QRect, free);
    QFETCH(QPoint, expected);
    QCOMPARE(anchor.isEmpty() ? ui::centredIn(outer, free) : ui::besideIn(outer, anchor, free),
             expected);
  }

  // A settings file that was not read: the status line names it, says why
  // and that the defaults stand, until the next command.
  void unreadSettingsFileIsNamedWithWhyAndTheDefaultsStand() {
    QTemporaryDir folder;
    ui::testing::RecordingPresenter presenter;
    ui::ProgramSetup setup =
        setupWithLock(QDir(folder.path()).filePath(u"sunrise.lock"_s), folder.path());
    // The outcome of reading the file is put in by hand, so the test needs no real pipe and does
    // not depend on /s.ini existing.
    setup.settingsFile = {"/s.ini", settings::NotRead::Fifo, 0};
    const auto program = ui::Program::start(setup, presenter);
    QVERIFY(program);
    const auto* line = program->window().findChild<QLabel*>(ui::testing::kMessageLine.name());
    QCOMPARE(line->text(), u"Настройки по умолчанию, не прочитан (канал, не файл): /s.ini"_s);
    QVERIFY(!line->isHidden());
    // The notice goes to the status line only; a start with unread settings must not stop at a
    // message box.
    QVERIFY(presenter.requests.empty());
  }

  // Values the settings did not take are named, their defaults standing.
  void settingsValuesRejected() {
    QTemporaryDir folder;
    ui::testing::RecordingPresenter presenter;
    ui::ProgramSetup setup =
        setupWithLock(QDir(folder.path()).filePath(u"sunrise.lock"_s), folder.path());
    // This replaces the test settings altogether. Both values are refused, and the message lists
    // them as key and value in the order of the text.
    setup.settings = settings::readSettings("Method=fast\nHeightOfEye=200\n");
    const auto program = ui::Program::start(setup, presenter);
    QVERIFY(program);
    const auto* line = program->window().findChild<QLabel*>(ui::testing::kMessageLine.name());
    QCOMPARE(line->text(), u"Не принято, взято по умолчанию: Method=fast, HeightOfEye=200"_s);
    QVERIFY(!line->isHidden());
  }

  void lockIsFreedAtTheEnd() {
    QTemporaryDir folder;
    const QString lockPath = QDir(folder.path()).filePath(u"sunrise.lock"_s);
    ui::testing::RecordingPresenter presenter;
    // Once the first copy has ended, the next start succeeds.
    { QVERIFY(ui::Program::start(setupWithLock(lockPath, folder.path()), presenter)); }
    // The first program was a temporary that died within its own statement and gave up the lock
    // there. Were it still held, this start would return nothing and record a request.
    QVERIFY(ui::Program::start(setupWithLock(lockPath, folder.path()), presenter));
    QVERIFY(presenter.requests.empty());
  }

  // A copy that has run for hours still holds the lock.
  void longRunningCopyKeepsTheLock() {
    QTemporaryDir folder;
    const QString lockPath = QDir(folder.path()).filePath(u"sunrise.lock"_s);
    ui::InstanceLock first(lockPath);
    QVERIFY(first.acquire());
    QFile file(lockPath);
    // ReadWrite keeps the contents; WriteOnly alone would truncate the file and wipe out what the
    // lock recorded about its owner.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The file is made five hours old, so a lock judged stale by its file's age would be taken
    // from its living owner and the second acquire() would succeed.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-5 * 3600),
                             QFileDevice::FileModificationTime));
    file.close();
    ui::InstanceLock second(lockPath);
    QVERIFY(!second.acquire());
    QVERIFY(first.isHeld());
  }

  // A copy that crashed left its lock file behind; its owner is gone.
  void crashedCopyDoesNotBlock() {
    QTemporaryDir folder;
    const QString lockPath = QDir(folder.path()).filePath(u"sunrise.lock"_s);
    QProcess gone;
    gone.start(u"true"_s, {});
    QVERIFY(gone.waitForStarted());
    // The id has to be read while the process is known, since QProcess reports 0 once it has
    // finished. Waiting for the end then makes it the id of a process that is gone.
    const qint64 deadPid = gone.processId();
    QVERIFY(gone.waitForFinished());
    QFile file(lockPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Process id, application name and host name on a line each, the way QLockFile begins its
    // files. This machine's own host name makes the id one that can be looked up here.
    file.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() +
               '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    file.close();
    ui::InstanceLock lock(lockPath);
    QVERIFY(lock.acquire());
  }

  // A lock file that no running copy holds is taken over, whatever it holds.
  void lockFileLeftBehindIsTakenOver_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the bytes contain a zero, at which the constructor without a
    // length would stop.
    QTest::newRow("garbage") << QByteArray("\xff\xfe\0not a lock", 14);
    // The id is that of this running test, so a check of the id alone would take the owner for
    // alive; only the host name tells that it belongs elsewhere.
    QTest::newRow("another host") << QByteArray::number(QCoreApplication::applicationPid()) +
                                         "\nsunrise\nfar.example\n";
  }

  void lockFileLeftBehindIsTakenOver() {
    QFETCH(QByteArray, contents);
    QTemporaryDir folder;
    const QString lockPath = QDir(folder.path()).filePath(u"sunrise.lock"_s);
    QFile file(lockPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    ui::testing::RecordingPresenter presenter;
    const auto first = ui::Program::start(setupWithLock(lockPath, folder.path()), presenter);
    QVERIFY(first);
    QVERIFY(presenter.requests.empty());
    // Taken over, it keeps the next copy out.
    QVERIFY(!ui::Program::start(setupWithLock(lockPath, folder.path()), presenter));
  }

  // No place for the lock: the program starts all the same.
  void lockThatCannotBePlaced_data() {
    QTest::addColumn<QString>("below");  // the lock's path below a fresh folder
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("a folder in its place") << u"sunrise.lock"_s << true;
    QTest::newRow("a missing folder") << u"missing/sunrise.lock"_s << false;
    QTest::newRow("no place at all") << QString() << false;
  }

  void lockThatCannotBePlaced() {
    QFETCH(QString, below);
    QFETCH(bool, folderInItsPlace);
    QTemporaryDir folder;
    const QString lockPath = below.isEmpty() ? QString() : QDir(folder.path()).filePath(below);
    // A folder already bearing the lock's name keeps a file from being created there.
    if (folderInItsPlace) QVERIFY(QDir().mkdir(lockPath));
    ui::testing::RecordingPresenter presenter;
    QVERIFY(ui::Program::start(setupWithLock(lockPath, folder.path()), presenter));
    // A lock that cannot be placed must not be mistaken for one held by another copy, which would
    // bring up the warning box.
    QVERIFY(presenter.requests.empty());
  }

  // The runtime folder when it is usable, else this user's own folder below
  // the temporary one, made with mode 0700.
  void lockGoesToTheRuntimeFolderOnlyWhenItIsUsable_data() {
    QTest::addColumn<int>("runtime");
    QTest::addColumn<bool>("inRuntime");
    QTest::newRow("usable") << int(Runtime::Usable) << true;
    QTest::newRow("unset") << int(Runtime::Unset) << false;
    QTest::newRow("relative") << int(Runtime::Relative) << false;
    QTest::newRow("missing") << int(Runtime::Missing) << false;
    QTest::newRow("a file") << int(Runtime::File) << false;
    QTest::newRow("others may write") << int(Runtime::OthersMayWrite) << false;
    QTest::newRow("its group may write") << int(Runtime::GroupMayWrite) << false;
    QTest::newRow("the world may write") << int(Runtime::WorldMayWrite) << false;
    QTest::newRow("not writable") << int(Runtime::NotWritable) << false;
  }

  void lockGoesToTheRuntimeFolderOnlyWhenItIsUsable() {
    QFETCH(int, runtime);
    QFETCH(bool, inRuntime);
    QTemporaryDir base;
    const QString runFolder = QDir(base.path()).filePath(u"run"_s);
    const QString temporary = QDir(base.path()).filePath(u"tmp"_s);
    QVERIFY(QDir().mkdir(temporary));
    QString given = runFolder;
    // chmod sets the exact bits after mkdir, whose own result is narrowed by the umask; without it
    // the rows with group or world access might not get the mode they test.
    auto makeRunFolder = [&](mode_t mode) {
      QVERIFY(QDir().mkdir(runFolder));
      QCOMPARE(::chmod(QFile::encodeName(runFolder).constData(), mode), 0);
    };
    switch (static_cast<Runtime>(runtime)) {
      case Runtime::Usable:
        makeRunFolder(S_IRWXU);
        break;
      case Runtime::Unset:
        given.clear();
        break;
      case Runtime::Relative:
        makeRunFolder(S_IRWXU);
        given = u"run"_s;
        break;
      case Runtime::Missing:
        break;
      case Runtime::File:
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement.
        QVERIFY(QFile(runFolder).open(QIODevice::WriteOnly));
        break;
      case Runtime::OthersMayWrite:
        makeRunFolder(S_IRWXU | S_IRWXG | S_IRWXO);
        break;
      case Runtime::GroupMayWrite:
        makeRunFolder(S_IRWXU | S_IRWXG);
        break;
      case Runtime::WorldMayWrite:
        makeRunFolder(S_IRWXU | S_IWOTH | S_IXOTH);
        break;
      case Runtime::NotWritable:
        makeRunFolder(S_IRUSR | S_IXUSR);
        break;
    }
    // The name carries the effective user id, for example sunrise-1000, so users sharing a
    // temporary folder get separate ones.
    const QString userFolder =
        QDir(temporary).filePath(u"sunrise-"_s + QString::number(::geteuid()));
    // Only the temporary folder exists so far; the user's folder below it has to be made by this
    // call when the runtime folder is turned down.
    const QString path = ui::instanceLockPath(given, temporary);
    QCOMPARE(path, QDir(inRuntime ? runFolder : userFolder).filePath(u"sunrise.lock"_s));
    if (!inRuntime) {
      // lstat does not follow links, so a symbolic link in the folder's place would fail the
      // S_ISDIR check.
      struct stat status {};
      QCOMPARE(::lstat(QFile::encodeName(userFolder).constData(), &status), 0);
      QVERIFY(S_ISDIR(status.st_mode));
      // With the file type masked out the rest must equal 0700 exactly; a further permission,
      // set-id or sticky bit fails the test.
      QCOMPARE(status.st_mode & ~S_IFMT, mode_t{S_IRWXU});
    }
    ui::InstanceLock lock(path);
    QVERIFY(lock.acquire());
    QVERIFY(lock.isHeld());
    ::chmod(QFile::encodeName(runFolder).constData(), S_IRWXU);  // so that it can be removed
  }

  // Neither folder will do: the program starts without a lock, and none
  // lands in the current folder.
  void noLockInTheCurrentFolder() {
    QTemporaryDir base;
    // A plain file named tmp stands where the temporary folder should be, so no user folder can be
    // made below it.
    QVERIFY(QFile(QDir(base.path()).filePath(u"tmp"_s)).open(QIODevice::WriteOnly));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temporary = qgetenv("TMPDIR");
    const QString current = QDir::currentPath();
    // The guard also runs when a failed check returns early, so later tests get their folder and
    // environment back. Declared after base, it runs before base is removed and so moves out of
    // that folder first.
    const auto restore = qScopeGuard([&] {
      QDir::setCurrent(current);
      qputenv("XDG_RUNTIME_DIR", runtime);
      qputenv("TMPDIR", temporary);
    });
    // The current folder becomes the empty base, where a lock under a bare or relative name would
    // land and show up in the listing at the end.
    QVERIFY(QDir::setCurrent(base.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir(base.path()).filePath(u"missing"_s)));
    qputenv("TMPDIR", QFile::encodeName(QDir(base.path()).filePath(u"tmp"_s)));
    ui::testing::RecordingPresenter presenter;
    QVERIFY(
        ui::Program::start(setupWithLock(ui::defaultInstanceLockPath(), base.path()), presenter));
    QVERIFY(presenter.requests.empty());
    QCOMPARE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"tmp"_s});
  }

  void messageBoxesAreRussianWithTheProgramsIcon() {
    const auto warning =
        ui::createMessageBox(nullptr, ui::warningMessage(u"Карамба!", u"В году 12 месяцев!"));
    QCOMPARE(warning->windowTitle(), u"ЛК \"Зюйдар-2008\""_s);
    QCOMPARE(warning->text(), u"Карамба!\nВ году 12 месяцев!"_s);
    QCOMPARE(warning->icon(), QMessageBox::Warning);
    QCOMPARE(buttonTexts(*warning), QStringList{u"OK"_s});

    const auto question = ui::createMessageBox(nullptr, ui::exitQuestion());
    QCOMPARE(question->text(), u"Хотите сойти с борта ?"_s);
    // With no owner, as a second copy's box, the program's icon all the same.
    for (const QMessageBox* box : {warning.get(), question.get()})
      QCOMPARE(box->windowIcon().pixmap(16).toImage(), ui::lifeRingIcon().pixmap(16).toImage());
    QCOMPARE(question->icon(), QMessageBox::Question);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    QCOMPARE(buttonTexts(*question), (QStringList{u"Да"_s, u"Нет"_s}));
  }

  // The real presenter reports the button the user pressed.
  void presenterReturnsTheAnswerOfTheButtonPressed_data() {
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Да") << u"Да"_s << true;
    QTest::newRow("Нет") << u"Нет"_s << false;
  }

  void presenterReturnsTheAnswerOfTheButtonPressed() {
    QFETCH(QString, press);
    QFETCH(bool, yes);
    // present() blocks until the box is answered, so the click is queued beforehand and fires from
    // the box's own event loop. The row's text has to match a button's exactly, or nothing closes
    // the box.
    QTimer::singleShot(0, [press] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (QAbstractButton* button : box->buttons())
        if (button->text() == press) button->click();
    });
    ui::QtMessagePresenter presenter;
    QCOMPARE(presenter.present(nullptr, ui::exitQuestion()), yes);
  }
};

// QTEST_MAIN supplies main() with an application object and runs the class. The moc file is
// included after it because a class with Q_OBJECT defined in a .cpp file needs its generated code
// in the same translation unit.
QTEST_MAIN(PartsTest)
#include "parts_test.moc"
