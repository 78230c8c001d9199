// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of the real window under the offscreen platform: random keys in
// random fields, clicks on every clickable item, F1 and F10, and annual
// reports into a temporary folder. It must not crash or hang, every report
// file must hold complete documents, and memory must not grow by more than
// the limit. Prints both memory figures.
//
//   window_soak [KEYSTROKES] [SEED]

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "form/form_names.hpp"
#include "settings/settings.hpp"
#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/text.hpp"

namespace {

namespace form = sunrise::form;
namespace form_name = sunrise::form::form_name;
using sunrise::form::Field;
using sunrise::form::Picture;
using sunrise::ui::MainWindow;
using sunrise::ui::MessagePresenter;
using sunrise::ui::MessageRequest;

constexpr long kDefaultKeystrokes = 20000;
constexpr unsigned kDefaultSeed = 20261222;
// The limit is 10240 KiB, and it applies only to growth after the warm-up in main. Growth of
// exactly 10240 KiB still passes.
constexpr long kMaxGrowthKib = 10 * 1024;
// AddressSanitizer keeps freed memory in quarantine: its growth says nothing.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUNRISE_SOAK_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(SUNRISE_SOAK_UNDER_ASAN)
// With the check off, both memory figures are still read and printed; only the exit code ignores
// them.
constexpr bool kCheckMemory = false;
#else
constexpr bool kCheckMemory = true;
#endif
constexpr int kReportEvery = 2000;  // keystrokes between report runs
// 97 shares no factor with 500 or 2000, so clicks keep shifting against the F10, F1 and report
// steps. A default run of 20000 keystrokes makes 206 calls to clickAnything.
constexpr int kClickEvery = 97;     // keystrokes between clicks

// Counts the boxes instead of keeping them, so that the soak itself stays flat.
class CountingPresenter final : public MessagePresenter {
 public:
  // Returns at once without opening anything, so no box can hold up the run waiting for an answer.
  bool present(QWidget*, const MessageRequest&) override {
    ++shown;
    return false;  // "Нет" to the exit question
  }
  long shown = 0;
};

// Takes the VmRSS line from Linux's /proc: for "VmRSS:   51234 kB", mid(6) drops the label,
// trimmed the padding, and the split leaves 51234. A result of -1 means that no figure could be
// read.
long residentKib() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
  }
  return -1;
}

// Finds a descendant by object name and type, and gives null when none matches both. The default
// QWidget fits a widget of any class, enough for clicking; field() asks for a QLineEdit because
// its callers select and type text.
template <class Widget = QWidget>
Widget* part(MainWindow& window, std::string_view formName) {
  return window.findChild<Widget*>(sunrise::ui::toQString(formName));
}
QLineEdit* field(MainWindow& window, Field field) {
  return part<QLineEdit>(window, form::fieldName(field));
}
QWidget* picture(MainWindow& window, Picture picture) {
  return part(window, form::pictureName(picture));
}

// main looks at text only when key is Qt::Key_unknown; for the other keys it passes on key and
// modifiers alone.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

Key randomKey(std::mt19937& random) {
  static const QString typed = QStringLiteral("0123456789-nsewNSEWxq.,тыуцЙ ");
  static const Key special[] = {
      {Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")},
      {Qt::Key_Delete, Qt::NoModifier, {}},
      {Qt::Key_Left, Qt::NoModifier, {}},
      {Qt::Key_Right, Qt::NoModifier, {}},
      {Qt::Key_Home, Qt::NoModifier, {}},
      {Qt::Key_End, Qt::NoModifier, {}},
      {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
      {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")},
      {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")},
      {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")},
      {Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03")},
      {Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18")},
      {Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")},
      {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")},
  };
  // One draw covers both tables, so each character and each special key is equally likely. With 29
  // characters and 14 special keys the inclusive range is 0 to 42: 28 is the space, 29 is
  // Backspace and 42 is Ctrl+A. The sizes are taken from the tables, so either can grow without a
  // change here.
  std::uniform_int_distribution<int> pick(0, typed.size() + int(std::size(special)) - 1);
  const int i = pick(random);
  if (i >= typed.size()) return special[i - typed.size()];
  const QChar c = typed[i];
  // Qt::Key_unknown marks a typed character, which tells main to build the key events itself from
  // the text.
  return {Qt::Key_unknown, Qt::NoModifier, QString(c)};
}

// A valid entry that the report accepts, so that every run writes a file.
void typeReportEntry(MainWindow& window, std::mt19937& random, int run) {
  // Days stop at 28 so that the date exists in every month. Each run has a year of its own, run 3
  // entering 2003. The braces evaluate the draws from top to bottom, so reordering the entries
  // changes what a given seed types.
  const std::pair<Field, QString> entries[] = {
      {Field::Day, QString::number(1 + int(random() % 28))},
      {Field::Month, QString::number(1 + int(random() % 12))},
      {Field::Year, QString::number(2000 + run)},
      {Field::LatitudeDegrees, QString::number(int(random() % 80))},
      {Field::LatitudeMinutes, QString::number(int(random() % 60))},
      {Field::LatitudeLetter, random() % 2 ? QStringLiteral("N") : QStringLiteral("S")},
      {Field::LongitudeDegrees, QStringLiteral("30")},
      {Field::LongitudeMinutes, QStringLiteral("0")},
      {Field::LongitudeLetter, QStringLiteral("E")},
      {Field::ZoneNumber, QStringLiteral("2")},
      {Field::SummerHour, QString()},
      {Field::TwilightAltitude, QStringLiteral("-6")}};
  for (const auto& [which, text] : entries) {
    QLineEdit* input = field(window, which);
    input->setFocus();
    // Random keys may have left anything in the field, so it is emptied first. An empty text, as
    // for SummerHour, then types nothing and leaves the field blank.
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
  }
}

void clickAnything(MainWindow& window, std::mt19937& random) {
  static const std::string_view items[] = {form_name::kCalculateButton,
                                           form::pictureName(Picture::ReportButton),
                                           form::pictureName(Picture::ReportStandIn),
                                           form_name::kAboutButton,
                                           form_name::kExitButton,
                                           form_name::kCoordinatesLink};
  auto* item = part(window, items[random() % std::size(items)]);
  // A missing or hidden item uses up the turn without a click. The mouse button is then not drawn
  // either, so the later random sequence depends on what the window was showing.
  if (!item || item->isHidden()) return;
  const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  QTest::mouseClick(item, buttons[random() % 3]);
  // Put an about box away again with its own button, as a user would.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top != &window && top->isVisible() &&
        top->objectName() == sunrise::ui::toQString(form_name::kAboutBox)) {
      if (auto* ok = top->findChild<QPushButton*>()) QTest::mouseClick(ok, Qt::LeftButton);
    }
  }
}

// Complete documents only: as many ends as starts, and the file ends with one.
bool complete(const QByteArray& bytes) {
  // Two documents in one file give counts of 2 and 2 and pass if the file ends with the closing
  // tag and CRLF. A file cut off inside the second has 2 starts to 1 end and fails.
  return !bytes.isEmpty() && bytes.count("<html>") == bytes.count("</html>") &&
         bytes.endsWith("</html>\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Text that atol cannot read as a number counts as 0, which skips the loop and leaves only the
  // warm-up report to judge.
  const long keystrokes = argc > 1 ? std::atol(argv[1]) : kDefaultKeystrokes;
  const unsigned seed = argc > 2 ? unsigned(std::atol(argv[2])) : kDefaultSeed;
  std::mt19937 random(seed);

  // The folders, the presenter and the link counter are declared before the window, so they
  // outlive it; the folders are deleted when main returns.
  QTemporaryDir programFolder;
  QTemporaryDir reportFolder;
  sunrise::settings::Settings settings;
  settings.reportFolder = (reportFolder.path() + QLatin1Char('/')).toStdString();
  CountingPresenter presenter;
  long opened = 0;
  MainWindow window(
      settings, presenter, [&](const QUrl&) { return ++opened, true; }, programFolder.path());
  window.show();
  // Exit code 2 means the window never appeared; 1 is kept for a failed check at the end.
  if (!QTest::qWaitForWindowExposed(&window)) return 2;

  // Warm up every path once before the first reading.
  typeReportEntry(window, random, 0);
  QTest::mouseClick(part(window, form_name::kCalculateButton), Qt::LeftButton);
  QTest::mouseClick(picture(window, Picture::ReportButton), Qt::LeftButton);
  // Read after the warm-up so that memory allocated once on first use is not taken for growth.
  const long startKib = residentKib();

  // The warm-up was run 0. Each later run passes the old count as its number, so the first in the
  // loop enters 2001, and a default run ends with reports at 11.
  int reports = 1;
  for (long i = 1; i <= keystrokes; ++i) {
    // The cast relies on the Field values running from 0 to kFieldCount - 1 without gaps.
    QLineEdit* input = field(window, static_cast<Field>(random() % form::kFieldCount));
    input->setFocus();
    const Key key = randomKey(random);
    if (key.key == Qt::Key_unknown) {
      // Any character, Cyrillic too, as a keyboard layout delivers it.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key.text);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key.text);
      // sendEvent delivers before it returns and does not take ownership, so both events can live
      // on the stack.
      QApplication::sendEvent(input, &press);
      QApplication::sendEvent(input, &release);
    } else {
      QTest::keyClick(input, key.key, key.modifiers);
    }
    if (i % kClickEvery == 0) clickAnything(window, random);
    if (i % 500 == 0) {
      QTest::keyPress(input, Qt::Key_F10);
      QTest::keyRelease(input, Qt::Key_F10);
      QTest::keyClick(input, Qt::Key_F1);
    }
    if (i % kReportEvery == 0) {
      typeReportEntry(window, random, reports++);
      QWidget* report = picture(window, Picture::ReportButton);
      if (report->isHidden())
        QTest::mouseClick(picture(window, Picture::ReportStandIn), Qt::LeftButton);
      QTest::mouseClick(report, Qt::LeftButton);
    }
  }
  // Events still queued are handled before the final reading.
  QApplication::processEvents();
  const long endKib = residentKib();

  int files = 0;
  int broken = 0;
  for (const QFileInfo& info : QDir(reportFolder.path()).entryInfoList(QDir::Files)) {
    QFile file(info.absoluteFilePath());
    // A file that cannot be opened yields no bytes, so complete() rejects it and it counts as
    // broken.
    file.open(QIODevice::ReadOnly);
    ++files;
    if (!complete(file.readAll())) {
      ++broken;
      std::fprintf(stderr, "incomplete report: %s\n", qPrintable(info.fileName()));
    }
  }
  std::printf(
      "keystrokes %ld, seed %u, report runs %d, report files %d (incomplete %d), "
      "message boxes %ld, links opened %ld\n",
      keystrokes, seed, reports, files, broken, presenter.shown, opened);
  std::printf("resident memory: start %ld KiB, end %ld KiB, growth %ld KiB (limit %ld KiB)\n",
              startKib, endKib, endKib - startKib, kMaxGrowthKib);
  // At least one file is required, since an empty folder would otherwise pass with nothing broken.
  const bool ok =
      files >= 1 && broken == 0 && (!kCheckMemory || endKib - startKib <= kMaxGrowthKib);
  return ok ? 0 : 1;
}
