// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's own caption bar: what it paints, and what its boxes and a
// drag do to the window.

#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "caption/colour_table.hpp"
#include "caption/geometry.hpp"
#include "caption/metrics.hpp"
#include "caption/window_frame.hpp"
#include "ui/caption_bar.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using namespace ui::testing;

namespace {

constexpr QChar kEllipsis = u'\u2026';
// A point on the bar over the title, away from the icon and the boxes.
const QPoint kOnTheTitle(300, 12);

// The window is built with the default metrics.
const caption::CaptionMetrics kMetrics;

QColor toQColor(caption::Colour c) {
  return QColor(c.red(), c.green(), c.blue());
}

QPoint centre(const caption::Rect& r) {
  return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

ui::CaptionBar* bar(const WindowFixture& f) {
  return f.find<ui::CaptionBar>(u"CaptionBar"_s);
}

QMenu* systemMenu(const WindowFixture& f) {
  auto* menu = bar(f)->findChild<QMenu*>(u"SystemMenu"_s);
  if (!menu) qFatal("no system menu");
  return menu;
}

// The middle of the caption's icon.
QPoint onTheIcon(const WindowFixture& f) {
  const std::optional<caption::IconPlacement> icon =
      caption::computeCaptionGeometry(f.window.width(), kMetrics, true).icon;
  if (!icon) qFatal("no icon on the caption");
  return QPoint(icon->origin.x + icon->size.width / 2, icon->origin.y + icon->size.height / 2);
}

QAction* menuItem(const WindowFixture& f, QStringView text) {
  for (QAction* action : systemMenu(f)->actions())
    if (action->text() == text) return action;
  qFatal("no item %s", qPrintable(text.toString()));
}

// What the window shows on the screen, after the repaints that are due.
QImage onScreen(WindowFixture& f) {
  QCoreApplication::processEvents();
  return f.window.screen()->grabWindow(f.window.winId()).toImage();
}

void activate(WindowFixture& f, QEvent::Type type) {
  QEvent event(type);
  QApplication::sendEvent(&f.window, &event);
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons held) {
  QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

class CaptionBarTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareTestApplication(); }

  // Every band on the screen in its table entry, black towards the active
  // caption colour while the window is active, towards the inactive one after
  // it loses the activation, and back; the rest of the caption in the flat
  // caption colour.
  void bandsFollowActivation() {
    WindowFixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.window.setWindowTitle(QString());  // no text over the bands
    const caption::CaptionGeometry g =
        caption::computeCaptionGeometry(f.window.width(), kMetrics, true);
    QCOMPARE(g.bandCount, 80);
    const caption::CaptionButtons boxes =
        caption::computeCaptionButtons(f.window.width(), kMetrics);
    const QPoint pastTheGradient(g.copyOrigin.x + g.copySize.width + 1, centre(boxes.close).y());

    const struct {
      QEvent::Type event;
      caption::Colour colour;
      bool active;
    } steps[] = {{QEvent::WindowActivate, kMetrics.activeCaption, true},
                 {QEvent::WindowDeactivate, kMetrics.inactiveCaption, false},
                 {QEvent::WindowActivate, kMetrics.activeCaption, true}};
    for (const auto& step : steps) {
      activate(f, step.event);
      QCOMPARE(bar(f)->showsActive(), step.active);
      const QImage shown = onScreen(f);
      const std::vector<caption::Colour> table =
          caption::buildColourTable(g.bandCount, caption::kBlack, step.colour);
      for (const caption::Band& band : g.bands) {
        const QColor expected = toQColor(table[static_cast<std::size_t>(band.colourIndex)]);
        // Two corners, both clear of the icon.
        for (const QPoint p : {QPoint(band.rect.left, band.rect.top),
                               QPoint(band.rect.right - 1, band.rect.bottom - 1)})
          QVERIFY2(shown.pixelColor(p) == expected,
                   qPrintable(u"band %1 at %2,%3: %4, expected %5"_s.arg(band.colourIndex)
                                  .arg(p.x())
                                  .arg(p.y())
                                  .arg(shown.pixelColor(p).name(), expected.name())));
      }
      QCOMPARE(shown.pixelColor(pastTheGradient), toQColor(step.colour));
    }
  }

  // The caption stops a row above the client area: that row, like the frame's
  // innermost ring, is in the face colour from one side to the other.
  void rowUnderTheCaptionIsTheFaceColour() {
    WindowFixture f;
    const QImage shown = onScreen(f);
    const QColor face = f.window.palette().color(QPalette::Button);
    const caption::WindowFrame frame = caption::computeWindowFrame({692, 449}, kMetrics);
    const int line = frame.caption.bottom;
    QCOMPARE(line, frame.clientOrigin.y - 1);
    const int innerRing = kMetrics.frame - 1;
    for (int x = innerRing; x < frame.outer.width - innerRing; ++x) {
      QCOMPARE(shown.pixelColor(x, line), face);
      QCOMPARE(shown.pixelColor(x, innerRing), face);
    }
    for (int y = innerRing; y < frame.outer.height - innerRing; ++y) {
      QCOMPARE(shown.pixelColor(innerRing, y), face);
      QCOMPARE(shown.pixelColor(frame.outer.width - 1 - innerRing, y), face);
    }
  }

  // The window's icon at (F + 1, F + 1), B - 2 by B' - 2, unscaled.
  void iconIsDrawnUnscaledAtTheLeft() {
    WindowFixture f;
    const caption::CaptionGeometry g =
        caption::computeCaptionGeometry(f.window.width(), kMetrics, true);
    QVERIFY(g.icon);
    const QSize size(g.icon->size.width, g.icon->size.height);
    QCOMPARE(size, QSize(16, 16));
    const QImage icon = f.window.windowIcon().pixmap(size).toImage();
    const QImage shown = onScreen(f);
    int opaque = 0;
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        const QColor pixel = icon.pixelColor(x, y);
        if (pixel.alpha() != 255) continue;
        ++opaque;
        QCOMPARE(shown.pixelColor(g.icon->origin.x + x, g.icon->origin.y + y), pixel);
      }
    }
    QVERIFY(opaque > size.width());
  }

  void captionShowsTheWindowTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the window's title")
        << u"Devuvidizi dedodor \"Зюйдар - 2008\""_s << u"Devuvidizi dedodor \"Зюйдар - 2008\""_s;
    QTest::newRow("leading blanks removed") << u"   Зюйдар  2008 "_s << u"Зюйдар  2008 "_s;
    QTest::newRow("only blanks") << u"    "_s << QString();
  }

  void captionShowsTheWindowTitle() {
    QFETCH(QString, title);
    QFETCH(QString, shown);
    WindowFixture f;
    f.window.setWindowTitle(title);
    QCOMPARE(bar(f)->shownText(), shown);
  }

  void longTitleEndsWithAnEllipsis() {
    WindowFixture f;
    const QString title = u"Devuvidizi dedodor \"Зюйдар - 2008\" "_s.repeated(8);
    f.window.setWindowTitle(title);
    const QString shown = bar(f)->shownText();
    QVERIFY2(shown.endsWith(kEllipsis), qPrintable(shown));
    QVERIFY(shown.size() > 1);
    QVERIFY(title.startsWith(shown.chopped(1)));
    const caption::CaptionGeometry g =
        caption::computeCaptionGeometry(f.window.width(), kMetrics, true);
    QVERIFY(QFontMetrics(bar(f)->titleFont()).horizontalAdvance(shown) <= g.text.width());
    // Cut in the font the bar's painter draws, not a size it never shows.
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(bar(f)->titleFont());
    QCOMPARE(painter.fontInfo().pixelSize(), QFontInfo(bar(f)->titleFont()).pixelSize());
    QCOMPARE(painter.fontInfo().family(), QFontInfo(bar(f)->titleFont()).family());
    // Asked for by the family that draws it, the face the system's title font
    // gives, whether or not that font's own family is installed.
    QCOMPARE(bar(f)->titleFont().family(), QFontInfo(bar(f)->titleFont()).family());
    QCOMPARE(bar(f)->titleFont().family(),
             QFontInfo(ui::captionFont().resolve(QGuiApplication::font())).family());
  }

  // The title in white inside its box, and drawn anew when it changes.
  void titleIsWhite() {
    WindowFixture f;
    const caption::CaptionGeometry g =
        caption::computeCaptionGeometry(f.window.width(), kMetrics, true);
    const QRect strip(QPoint(g.copyOrigin.x, g.copyOrigin.y),
                      QSize(g.copySize.width, g.copySize.height));
    const QRect textBox(QPoint(g.text.left, g.text.top), QSize(g.text.width(), g.text.height()));
    auto whitePixels = [&](const QImage& shown) {
      int inside = 0;
      for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x) {
          if (shown.pixel(x, y) != qRgb(255, 255, 255)) continue;
          if (!textBox.contains(x, y)) return -1;
          ++inside;
        }
      return inside;
    };
    QVERIFY(whitePixels(onScreen(f)) > 0);
    f.window.setWindowTitle(QString());
    QCOMPARE(whitePixels(onScreen(f)), 0);
  }

  void closeBoxCloses() {
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    const caption::CaptionButtons boxes =
        caption::computeCaptionButtons(f.window.width(), kMetrics);
    QTest::mouseClick(bar(f), Qt::LeftButton, {}, centre(boxes.close));
    QCOMPARE(closed.size(), 1);
    QVERIFY(!f.window.isVisible());
  }

  // Pressed on a box and released elsewhere, or with another button: nothing.
  void boxesActOnlyOnALeftClick() {
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    const caption::CaptionButtons boxes =
        caption::computeCaptionButtons(f.window.width(), kMetrics);
    const QPoint close = centre(boxes.close);
    const QImage raised = onScreen(f);
    sendMouse(bar(f), QEvent::MouseButtonPress, close, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(onScreen(f) != raised);  // drawn pushed
    sendMouse(bar(f), QEvent::MouseMove, kOnTheTitle, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(onScreen(f), raised);
    sendMouse(bar(f), QEvent::MouseButtonRelease, kOnTheTitle, Qt::LeftButton, Qt::NoButton);
    QTest::mouseClick(bar(f), Qt::RightButton, {}, close);
    QTest::mouseClick(bar(f), Qt::LeftButton, {}, centre(boxes.minimize) + QPoint(0, 20));
    QCOMPARE(closed.size(), 0);
    QVERIFY(f.window.isVisible());
    QVERIFY(!f.window.isMinimized());
  }

  void minimizeBoxMinimizes() {
    WindowFixture f;
    const caption::CaptionButtons boxes =
        caption::computeCaptionButtons(f.window.width(), kMetrics);
    QTest::mouseClick(bar(f), Qt::LeftButton, {}, centre(boxes.minimize));
    QVERIFY(f.window.isMinimized());
  }

  void altF4Closes() {
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    QWidget* focus = f.field(Field::Year);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F4);
    QCOMPARE(closed.size(), 0);
    QTest::keyClick(focus, Qt::Key_F4, Qt::AltModifier);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!f.window.isVisible());
  }

  // The window's own system menu: its items in order, which of them act, and
  // the key shown beside "Закрыть".
  void systemMenuListsItsItemsAndWhichAct() {
    WindowFixture f;
    struct Item {
      QString text;
      bool enabled;
    };
    const std::vector<Item> expected = {{u"Восстановить"_s, false}, {u"Переместить"_s, true},
                                        {u"Размер"_s, false},       {u"Свернуть"_s, true},
                                        {u"Развернуть"_s, false},   {QString(), true},
                                        {u"Закрыть"_s, true}};
    const QList<QAction*> actions = systemMenu(f)->actions();
    QCOMPARE(actions.size(), qsizetype(expected.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
      const Item& item = expected[static_cast<std::size_t>(i)];
      QCOMPARE(actions[i]->isSeparator(), item.text.isEmpty());
      QCOMPARE(actions[i]->text(), item.text);
      QCOMPARE(actions[i]->isEnabled(), item.enabled);
    }
    QCOMPARE(actions.back()->shortcut().toString(QKeySequence::NativeText), u"Alt+F4"_s);
  }

  // A right click on the caption, a click on its icon, Alt+Space: the menu opens.
  void systemMenuOpens_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("right click on the caption") << 0;
    QTest::newRow("click on the icon") << 1;
    QTest::newRow("Alt+Space") << 2;
  }

  void systemMenuOpens() {
    QFETCH(int, way);
    WindowFixture f;
    QVERIFY(!systemMenu(f)->isVisible());
    if (way == 0)
      sendMouse(bar(f), QEvent::MouseButtonPress, kOnTheTitle, Qt::RightButton, Qt::RightButton);
    if (way == 1)
      sendMouse(bar(f), QEvent::MouseButtonPress, onTheIcon(f), Qt::LeftButton, Qt::LeftButton);
    if (way == 2) {
      QWidget* focus = f.field(Field::Month);
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_Space, Qt::AltModifier);
    }
    QVERIFY(systemMenu(f)->isVisible());
    QVERIFY(f.window.isVisible());
    systemMenu(f)->hide();
  }

  // "Закрыть", and a double click on the icon, close the window as its close box does.
  void systemMenuCloses_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Закрыть") << false;
    QTest::newRow("double click on the icon") << true;
  }

  void systemMenuCloses() {
    QFETCH(bool, doubleClick);
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    if (doubleClick) {
      sendMouse(bar(f), QEvent::MouseButtonPress, onTheIcon(f), Qt::LeftButton, Qt::LeftButton);
      sendMouse(bar(f), QEvent::MouseButtonRelease, onTheIcon(f), Qt::LeftButton, Qt::NoButton);
      sendMouse(bar(f), QEvent::MouseButtonDblClick, onTheIcon(f), Qt::LeftButton, Qt::LeftButton);
    } else {
      menuItem(f, u"Закрыть")->trigger();
    }
    QCOMPARE(closed.size(), 1);
    QVERIFY(!f.window.isVisible());
    QVERIFY(!systemMenu(f)->isVisible());
    QVERIFY(f.presenter.requests.empty());  // no question asked, as for the close box
  }

  // While the menu that a click on the icon opened is up, a second click on the icon
  // comes to the menu; it closes the window too.
  void secondClickOnTheIconCloses() {
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    sendMouse(bar(f), QEvent::MouseButtonPress, onTheIcon(f), Qt::LeftButton, Qt::LeftButton);
    QMenu* menu = systemMenu(f);
    QVERIFY(menu->isVisible());
    const QPoint icon = menu->mapFromGlobal(bar(f)->mapToGlobal(onTheIcon(f)));
    sendMouse(menu, QEvent::MouseButtonDblClick, icon, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    QVERIFY(!f.window.isVisible());
  }

  // "Переместить" is the window's own move, even where the window system
  // could take it: the system's follows a held button and leaves the keys alone.
  void systemMenuMinimizesAndMoves() {
    WindowFixture f;
    std::vector<QWindow*> moved;
    bar(f)->setMoveStarter([&](QWindow& window) {
      moved.push_back(&window);
      return true;
    });
    menuItem(f, u"Переместить")->trigger();
    QCoreApplication::processEvents();
    QVERIFY(moved.empty());
    QTest::keyClick(bar(f), Qt::Key_Escape);
    QVERIFY(!f.window.isMinimized());
    menuItem(f, u"Свернуть")->trigger();
    QVERIFY(f.window.isMinimized());
  }

  // After "Переместить" the arrow keys move the window; Enter puts it down,
  // Esc puts it back where it was before the move.
  void systemMenuMovesByKeys() {
    WindowFixture f;
    QWidget* caption = bar(f);
    menuItem(f, u"Переместить")->trigger();
    QCoreApplication::processEvents();
    const QPoint start = f.window.pos();
    QTest::keyClick(caption, Qt::Key_Right);
    QTest::keyClick(caption, Qt::Key_Right);
    QTest::keyClick(caption, Qt::Key_Down);
    const QPoint moved = f.window.pos();
    QVERIFY(moved.x() > start.x() && moved.y() > start.y());
    QCOMPARE(moved.x() - start.x(), 2 * (moved.y() - start.y()));
    QTest::keyClick(caption, Qt::Key_Return);
    QTest::keyClick(caption, Qt::Key_Left);
    QCOMPARE(f.window.pos(), moved);

    menuItem(f, u"Переместить")->trigger();
    QCoreApplication::processEvents();
    QTest::keyClick(caption, Qt::Key_Up);
    QTest::keyClick(caption, Qt::Key_Left);
    QVERIFY(f.window.pos() != moved);
    QTest::keyClick(caption, Qt::Key_Escape);
    QCOMPARE(f.window.pos(), moved);
    // The move is over: the pointer no longer takes the window along.
    const QPoint pointer = caption->mapFromGlobal(QCursor::pos());
    sendMouse(caption, QEvent::MouseMove, pointer + QPoint(30, 30), Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.window.pos(), moved);
  }

  // "Переместить" lets the window follow the pointer, no button held, until
  // the next click.
  void systemMenuMovesByHand() {
    WindowFixture f;
    menuItem(f, u"Переместить")->trigger();
    QCoreApplication::processEvents();
    const QPoint start = f.window.pos();
    const QPoint step(40, 25);
    const QPoint pointer = bar(f)->mapFromGlobal(QCursor::pos());
    sendMouse(bar(f), QEvent::MouseMove, pointer + step, Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.window.pos(), start + step);
    sendMouse(bar(f), QEvent::MouseButtonPress, pointer, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar(f), QEvent::MouseButtonRelease, pointer, Qt::LeftButton, Qt::NoButton);
    sendMouse(bar(f), QEvent::MouseMove, pointer + step, Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.window.pos(), start + step);
    QVERIFY(f.window.isVisible());
  }

  // A left press on the bar, off the boxes, hands the move to the window system.
  void dragStartsTheSystemMove() {
    WindowFixture f;
    std::vector<QWindow*> moved;
    bar(f)->setMoveStarter([&](QWindow& window) {
      moved.push_back(&window);
      return true;
    });
    const caption::CaptionButtons boxes =
        caption::computeCaptionButtons(f.window.width(), kMetrics);
    QTest::mouseClick(bar(f), Qt::RightButton, {}, kOnTheTitle);
    QTest::mouseClick(bar(f), Qt::LeftButton, {}, centre(boxes.minimize));
    f.window.showNormal();
    QVERIFY(moved.empty());
    const QPoint before = f.window.pos();
    QTest::mousePress(bar(f), Qt::LeftButton, {}, kOnTheTitle);
    QCOMPARE(moved, std::vector<QWindow*>{f.window.windowHandle()});
    // The window system moves it from here on; the bar does not.
    sendMouse(bar(f), QEvent::MouseMove, kOnTheTitle + QPoint(40, 25), Qt::NoButton,
              Qt::LeftButton);
    QCOMPARE(f.window.pos(), before);
    QTest::mouseRelease(bar(f), Qt::LeftButton, {}, kOnTheTitle);
  }

  // Where the window system cannot move windows, the bar follows the pointer
  // itself while the button is held.
  void dragMovesByHandWithoutTheSystem() {
    WindowFixture f;
    bar(f)->setMoveStarter([](QWindow&) { return false; });
    const QPoint start = f.window.pos();
    const QPoint step(40, 25);
    sendMouse(bar(f), QEvent::MouseButtonPress, kOnTheTitle, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar(f), QEvent::MouseMove, kOnTheTitle + step, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(f.window.pos(), start + step);
    // The same place on the bar, which has come along: the pointer stood still.
    sendMouse(bar(f), QEvent::MouseMove, kOnTheTitle, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(f.window.pos(), start + step);
    sendMouse(bar(f), QEvent::MouseButtonRelease, kOnTheTitle, Qt::LeftButton, Qt::NoButton);
    sendMouse(bar(f), QEvent::MouseMove, kOnTheTitle + step, Qt::NoButton, Qt::NoButton);
    QCOMPARE(f.window.pos(), start + step);
  }
};

QTEST_MAIN(CaptionBarTest)
#include "caption_bar_test.moc"
