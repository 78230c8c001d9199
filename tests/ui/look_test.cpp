// The window's look on any desktop: its own light palette under a dark theme,
// and texts that fit their places with whatever fonts the system gives.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "ui/about_box.hpp"
#include "ui/message_box.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using ui::testing::WindowFixture;

namespace {

// The relative luminance of a colour on screen, and the contrast of two.
double luminance(const QColor& colour) {
  auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}
double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A label is transparent: it stands on the nearest parent that fills its background.
QColor backgroundBehind(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->autoFillBackground() || w->isWindow()) return w->palette().color(w->backgroundRole());
  }
  return {};
}

// The text labels of a window, each with the contrast of its text on its background.
void addContrasts(const QWidget& window, const QString& prefix, std::map<QString, double>& out) {
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull() || label->objectName().isEmpty()) continue;
    out[prefix + label->objectName()] =
        contrast(label->palette().color(label->foregroundRole()), backgroundBehind(label));
  }
}

// Every text of the main window after a Calculate, of the about box and of a
// message box, under the given desktop palette.
std::map<QString, double> contrastsUnder(const QPalette& desktop) {
  QApplication::setPalette(desktop);
  std::map<QString, double> contrasts;
  {
    WindowFixture f;
    f.typeWorkedExample();
    f.click(u"Command1"_s);
    addContrasts(f.window, {}, contrasts);
    QTest::mouseClick(f.find(u"Image3"_s), Qt::LeftButton);
    const auto* box = f.window.findChild<ui::AboutBox*>(u"spr"_s);
    if (!box) qFatal("the about box did not open");
    addContrasts(*box, u"spr."_s, contrasts);
    const std::unique_ptr<QMessageBox> message =
        ui::createMessageBox(&f.window, ui::exitQuestion());
    addContrasts(*message, u"message."_s, contrasts);
  }
  QApplication::setPalette(QPalette());
  return contrasts;
}

// A dark desktop: light grey text on dark grey, as dark themes give it.
QPalette darkDesktop() {
  QPalette dark(QColor(0x32, 0x32, 0x32));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(role, QColor(0xd0, 0xd0, 0xd0));
  dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
  return dark;
}

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::testing::prepareTestApplication(); }

  // Under a dark theme every text reads at least as well as on the light
  // desktop the window's colours were chosen for.
  void darkThemeKeepsTheContrast() {
    const std::unique_ptr<QStyle> light(QStyleFactory::create(u"Fusion"_s));
    QVERIFY(light);
    const std::map<QString, double> onLight = contrastsUnder(light->standardPalette());
    const std::map<QString, double> onDark = contrastsUnder(darkDesktop());
    QVERIFY(onLight.count(u"Label1"_s) && onLight.count(u"Label37"_s));
    QVERIFY(onLight.count(u"spr.Label2"_s) && onLight.count(u"message.qt_msgbox_label"_s));
    QCOMPARE(onDark.size(), onLight.size());
    for (const auto& [item, expected] : onLight) {
      const double seen = onDark.at(item);
      QVERIFY2(seen >= expected - 1e-9,
               qPrintable(u"%1: %2 against %3"_s.arg(item).arg(seen).arg(expected)));
    }
  }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
