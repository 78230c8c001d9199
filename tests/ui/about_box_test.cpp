// SPDX-License-Identifier: GPL-3.0-or-later
// The about box "spr": its items, the author line centred at each load, "Ok",
// and its close box, which ends the program.

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include "ui/about_box.hpp"
#include "ui/pictures.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using namespace ui::testing;

namespace {

const QString kDescriptionStart =
    u"В данной автономной программе вы сможете вычислить восход и заход Солнца, начало и "
    u"конец гражданских, навигационных и астрономических сумерек, а также ряд других "
    u"параметров. Замечания по работе программы направляйте на сайт Zovoraz ederidar-ezor "
    u"\"Зюйдар\" или на электронный адрес "_s;

// Opens the box as the user does, with the about picture.
ui::AboutBox* openBox(WindowFixture& f) {
  QTest::mouseClick(f.find(form_name::kAboutButton), Qt::LeftButton);
  const QList<ui::AboutBox*> boxes = f.aboutBoxes<ui::AboutBox>();
  ui::AboutBox* open = nullptr;
  for (ui::AboutBox* box : boxes) {
    if (!box->isVisible()) continue;
    if (open) qFatal("two about boxes open");
    open = box;
  }
  if (!open) qFatal("the about box did not open");
  return open;
}

template <class Widget = QWidget>
Widget* item(const QWidget* box, const Part& part) {
  auto* widget = box->findChild<Widget*>(part.name());
  if (!widget) qFatal("no %s in the about box", qPrintable(part.name()));
  return widget;
}

void forgetDiscardedBoxes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The author line stands centred, to the pixel, on the box's outer width as
// known when the box is loaded: without the frame, which the window system adds
// when it shows the box.
void verifyAuthorCentred(const QWidget* box) {
  const QLabel* author = item<QLabel>(box, form_name::kAboutAuthor);
  const double middle = author->x() + author->width() / 2.0;
  QVERIFY2(qAbs(middle - box->width() / 2.0) <= 0.5,
           qPrintable(u"author at %1, %2 wide"_s.arg(author->x()).arg(author->width())));
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareTestApplication(); }

  void boxIsAFixedDialogWithOnlyACloseBox() {
    WindowFixture f;
    ui::AboutBox* box = openBox(f);
    QCOMPARE(box->windowTitle(), u"ЛК \"Зюйдар-2008\""_s);
    QCOMPARE(box->size(), QSize(434, 265));
    QCOMPARE(box->minimumSize(), box->maximumSize());
    const Qt::WindowFlags flags = box->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(box->windowIcon().pixmap(16).toImage(), ui::lifeRingIcon().pixmap(16).toImage());
    QCOMPARE(box->palette().color(QPalette::Window), QColor(180, 180, 180));
    QVERIFY(box->autoFillBackground());
    // Centred as far as the box knows its size when it is loaded: the window
    // system adds its frame later.
    const QRect free = box->screen()->availableGeometry();
    const QMargins frame = box->windowHandle()->frameMargins();
    QVERIFY(qAbs(box->geometry().center().x() - free.center().x()) <= frame.left() + 1);
    QVERIFY(qAbs(box->geometry().center().y() - free.center().y()) <= frame.top() + 1);
  }

  void eachLineHasItsTextPlaceAndFont_data() {
    QTest::addColumn<Part>("part");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("place");  // x < 0: set by the load step
    QTest::addColumn<double>("points");
    QTest::addColumn<QColor>("colour");  // invalid: the default text colour

    const QColor blue(0, 0, 255);
    newRow(form_name::kAboutName) << u"Dirive dadarev i zorari Razozo"_s << QPoint(76, 16) << 14.25
                                  << blue;
    newRow(form_name::kAboutVersion) << u"v 3.7.0"_s << QPoint(200, 40) << 8.25 << blue;
    newRow(form_name::kAboutDescription)
        << kDescriptionStart + QString::fromUtf8(kContactEmail) + u"."_s << QPoint(8, 72) << 12.0
        << QColor();
    newRow(form_name::kAboutAuthor)
        << QString::fromUtf8(kAuthorName) << QPoint(-1, 208) << 12.0 << blue;
  }

  void eachLineHasItsTextPlaceAndFont() {
    QFETCH(Part, part);
    QFETCH(QString, text);
    QFETCH(QPoint, place);
    QFETCH(double, points);
    QFETCH(QColor, colour);
    WindowFixture f;
    const QLabel* label = item<QLabel>(openBox(f), part);
    QCOMPARE(label->text(), text);
    if (place.x() >= 0) QCOMPARE(label->pos(), place);
    QCOMPARE(label->y(), place.y());
    QCOMPARE(label->font().families().value(0), u"Liberation Serif"_s);
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pointSizeF(), points);
    QVERIFY(!label->autoFillBackground());
    if (colour.isValid()) QCOMPARE(label->palette().color(QPalette::WindowText), colour);
  }

  // The description wraps inside its fixed box and fits it; the other lines
  // take the size of their texts.
  void descriptionWrapsInsideItsBox() {
    WindowFixture f;
    const QLabel* description = item<QLabel>(openBox(f), form_name::kAboutDescription);
    QCOMPARE(description->size(), QSize(417, 121));
    QVERIFY(description->wordWrap());
    QVERIFY2(description->heightForWidth(description->width()) <= description->height(),
             qPrintable(QString::number(description->heightForWidth(description->width()))));
  }

  void okButtonStandsBelowWithTheFocus() {
    WindowFixture f;
    ui::AboutBox* box = openBox(f);
    auto* ok = item<QPushButton>(box, form_name::kAboutOk);
    QCOMPARE(ok->text(), u"Ok"_s);
    QCOMPARE(ok->geometry(), QRect(189, 232, 57, 25));
    QCOMPARE(ok->palette().color(QPalette::Button), QColor(171, 171, 171));
    QCOMPARE(box->focusWidget(), ok);
  }

  void centredLineLeavesHalfTheSpareWidthLeft_data() {
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("left");
    QTest::newRow("even") << 434 << 100 << 167;
    QTest::newRow("half, down to even") << 434 << 101 << 166;
    QTest::newRow("half, up to even") << 434 << 103 << 166;
    QTest::newRow("with a frame") << 440 << 100 << 170;
    QTest::newRow("wider than the box") << 434 << 500 << -33;
    QTest::newRow("half below zero, to even") << 434 << 437 << -2;
  }

  void centredLineLeavesHalfTheSpareWidthLeft() {
    QFETCH(int, outer);
    QFETCH(int, label);
    QFETCH(int, left);
    QCOMPARE(ui::centredLabelLeft(outer, label), left);
  }

  void authorLineIsCentredAndStaysWhenShown_data() {
    QTest::addColumn<QString>("author");
    QTest::newRow("short") << u"Ли"_s;
    QTest::newRow("usual") << u"Иван Петров"_s;
    QTest::newRow("wider than the box")
        << u"Капитан дальнего плавания Иван Константинович Петров-Водкин"_s;
  }

  void authorLineIsCentredAndStaysWhenShown() {
    QFETCH(QString, author);
    QWidget mainWindow;
    settings::Settings settings = testSettings(QDir::tempPath());
    settings.authorName = author.toStdString();
    ui::AboutBox box(&mainWindow, settings);
    const QLabel* label = item<QLabel>(&box, form_name::kAboutAuthor);
    QCOMPARE(label->text(), author);
    verifyAuthorCentred(&box);
    // Showing it does not move the line.
    const QPoint loaded = label->pos();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(label->pos(), loaded);
  }

  // "Ok" hides the box and discards it; the next Show loads a new one, with
  // the author line centred again.
  void okThenShowLoadsAFreshBox() {
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    QPointer<ui::AboutBox> first = openBox(f);
    auto* author = item<QLabel>(first, form_name::kAboutAuthor);
    author->move(0, author->y());
    QTest::mouseClick(item(first, form_name::kAboutOk), Qt::LeftButton);
    QVERIFY(!first->isVisible());

    // At once, before the old box is gone.
    QPointer<ui::AboutBox> second = openBox(f);
    QVERIFY(second != first);
    verifyAuthorCentred(second);
    forgetDiscardedBoxes();
    QVERIFY(!first);
    QVERIFY(second && second->isVisible());
    // Enter on the focused "Ok" does the same.
    QPointer<ui::AboutBox> guard = second;
    QTest::keyClick(item(second, form_name::kAboutOk), Qt::Key_Return);
    forgetDiscardedBoxes();
    QVERIFY(!guard);
    QCOMPARE(closed.size(), 0);
    QVERIFY(f.window.isVisible());
  }

  // While the box is open the main window takes input, and the about picture
  // brings the same box.
  void mainWindowStaysUsable() {
    WindowFixture f;
    ui::AboutBox* box = openBox(f);
    QVERIFY(!box->isModal());
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QLineEdit* day = f.field(Field::Day);
    QTest::keyClicks(day, u"15"_s);
    QCOMPARE(day->text(), u"15"_s);
    QCOMPARE(openBox(f), box);
    QCOMPARE(f.aboutBoxes<ui::AboutBox>().size(), 1);
  }

  // Esc puts the box away as "Ok" does; the program goes on.
  void escapePutsTheBoxAway() {
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    QPointer<ui::AboutBox> box = openBox(f);
    QTest::keyClick(item(box, form_name::kAboutOk), Qt::Key_Escape);
    QVERIFY(!box || !box->isVisible());
    forgetDiscardedBoxes();
    QVERIFY(!box);
    QCOMPARE(closed.size(), 0);
    QVERIFY(f.window.isVisible());
  }

  void closeBoxEndsTheProgram_data() {
    QTest::addColumn<bool>("altF4");
    QTest::newRow("close box") << false;
    QTest::newRow("Alt+F4") << true;
  }

  void closeBoxEndsTheProgram() {
    QFETCH(bool, altF4);
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    QPointer<ui::AboutBox> box = openBox(f);
    if (altF4) {
      QTest::keyClick(item(box, form_name::kAboutOk), Qt::Key_F4, Qt::AltModifier);
    } else {
      box->close();
    }
    QCOMPARE(closed.size(), 1);
    QVERIFY(!f.window.isVisible());
    QVERIFY(!box || !box->isVisible());
  }
};

QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
