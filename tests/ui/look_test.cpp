// SPDX-License-Identifier: GPL-3.0-or-later
// The window's look on any desktop: its own light palette under a dark theme,
// and texts that fit their places with whatever fonts the system gives.

#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "form/field_rules.hpp"
#include "ui/about_box.hpp"
#include "ui/input_field.hpp"
#include "ui/look.hpp"
#include "ui/message_box.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using namespace ui::testing;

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
    f.click(form_name::kCalculateButton);
    addContrasts(f.window, {}, contrasts);
    QTest::mouseClick(f.find(form_name::kAboutButton), Qt::LeftButton);
    const auto* box = f.aboutBox<ui::AboutBox>();
    if (!box) qFatal("the about box did not open");
    addContrasts(*box, u"about."_s, contrasts);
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

// 15 March 2010 at 55°45' N 37°37' E, zone 3: every twilight in the evening's two-digit hours.
const Entries kMarch = inRows({"15", "03", "2010", "55", "45", "N", "37", "37", "E", "3"});

Entries changed(Entries entries, std::initializer_list<std::pair<Field, const char*>> edits) {
  for (const auto& [field, text] : edits)
    for (auto& [entered, value] : entries)
      if (entered == field) value = text;
  return entries;
}

struct Placed {
  QString name;
  QRect place;
};

// Each visible text of a window stays inside it and clear of the fields, the
// buttons and the pictures that act as buttons, and of the other texts; each
// field holds its widest text and each button its caption.
void verifyTextsFit(const QWidget& area) {
  std::vector<Placed> texts;
  std::vector<Placed> obstacles;
  for (const QLabel* label : area.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->parentWidget() != &area) continue;
    if (!label->pixmap().isNull()) {
      // The decorations lie under the texts; a pressable picture has its pointer.
      if (label->cursor().shape() == Qt::BitmapCursor)
        obstacles.push_back({label->objectName(), label->geometry()});
      continue;
    }
    if (label->text().isEmpty()) continue;
    if (label->wordWrap()) {
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
               qPrintable(label->objectName()));
    }
    texts.push_back({label->objectName(), label->geometry()});
  }
  for (const ui::InputField* field : area.findChildren<ui::InputField*>())
    obstacles.push_back({field->objectName(), field->geometry()});
  for (const QPushButton* button : area.findChildren<QPushButton*>())
    obstacles.push_back({button->objectName(), button->geometry()});
  const QRect whole = area.rect();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Placed& text = texts[i];
    QVERIFY2(whole.contains(text.place), qPrintable(u"%1 at %2..%3 of %4"_s.arg(text.name)
                                                        .arg(text.place.left())
                                                        .arg(text.place.right())
                                                        .arg(whole.width())));
    std::vector<Placed> others = obstacles;
    others.insert(others.end(), texts.begin() + static_cast<std::ptrdiff_t>(i) + 1, texts.end());
    for (const Placed& other : others) {
      QVERIFY2(!text.place.intersects(other.place),
               qPrintable(u"%1 runs into %2"_s.arg(text.name, other.name)));
    }
  }
  for (const ui::InputField* field : area.findChildren<ui::InputField*>()) {
    // The widest text the field takes, in the room inside its frame.
    constexpr int kLongestZone = 3;  // "-12"
    const int length = form::maxLength(field->field()).value_or(kLongestZone);
    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
    const QRect inside = field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field);
    constexpr int kQtTextMargin = 2;  // QLineEdit keeps it on either side of its text
    int widest = 0;
    for (const char c : form::admittedCharacters(field->field()))
      widest = std::max(widest, field->fontMetrics().horizontalAdvance(QString(length, QChar(c))));
    QVERIFY2(
        widest <= inside.width() - 2 * kQtTextMargin,
        qPrintable(u"%1: %2 in %3"_s.arg(field->objectName()).arg(widest).arg(inside.width())));
  }
  for (const QPushButton* button : area.findChildren<QPushButton*>()) {
    constexpr int kEdges = 2 * 2;  // the raised edge on either side
    QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->width() - kEdges,
             qPrintable(button->text()));
  }
}

}  // namespace

class LookTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { prepareTestApplication(); }

  // Under a dark theme every text reads at least as well as on the light
  // desktop the window's colours were chosen for.
  void darkThemeKeepsTheContrast() {
    const std::unique_ptr<QStyle> light(QStyleFactory::create(u"Fusion"_s));
    QVERIFY(light);
    const std::map<QString, double> onLight = contrastsUnder(light->standardPalette());
    const std::map<QString, double> onDark = contrastsUnder(darkDesktop());
    QVERIFY(onLight.count(Part(Label::SunriseOrMessage).name()) &&
            onLight.count(Part(Label::TwilightDurations).name()));
    QVERIFY(onLight.count(u"about."_s + Part(form_name::kAboutDescription).name()) &&
            onLight.count(u"message.qt_msgbox_label"_s));
    QCOMPARE(onDark.size(), onLight.size());
    for (const auto& [item, expected] : onLight) {
      const double seen = onDark.at(item);
      QVERIFY2(seen >= expected - 1e-9,
               qPrintable(u"%1: %2 against %3"_s.arg(item).arg(seen).arg(expected)));
    }
  }

  // The system's own dialogs, the file dialog among them, keep the desktop's
  // palette although the main window owns them.
  void systemDialogsKeepTheDesktopsPalette() {
    const QPalette dark = darkDesktop();
    QApplication::setPalette(dark);
    {
      WindowFixture f;
      QFileDialog dialog(&f.window);
      dialog.setOption(QFileDialog::DontUseNativeDialog);
      QCOMPARE(dialog.palette().color(QPalette::Window), dark.color(QPalette::Window));
      QVERIFY(f.window.palette().color(QPalette::Window) != dark.color(QPalette::Window));
    }
    QApplication::setPalette(QPalette());
  }

  // Every text fits its place with the fonts the system has, whatever they
  // are: the result lines of several days, the about box.
  void textsFit_data() {
    QTest::addColumn<Entries>("entries");
    QTest::newRow("every twilight") << kMarch;
    QTest::newRow("all-night twilight")
        << changed(kMarch, {{Field::Month, "05"}, {Field::SummerHour, "1"}});
    QTest::newRow("white nights") << changed(
        kMarch, {{Field::Month, "06"}, {Field::LatitudeDegrees, "62"}});
    QTest::newRow("polar night") << changed(kMarch,
                                            {{Field::Month, "12"}, {Field::LatitudeDegrees, "75"}});
    QTest::newRow("polar day") << changed(kMarch,
                                          {{Field::Month, "06"}, {Field::LatitudeDegrees, "75"}});
    QTest::newRow("zone far off") << changed(kMarch, {{Field::ZoneNumber, "12"}});
    QTest::newRow("wrong zone") << changed(kMarch, {{Field::ZoneNumber, "-11"}});
    QTest::newRow("no longitude") << changed(
        kMarch, {{Field::LongitudeDegrees, ""}, {Field::LongitudeMinutes, ""}});
  }

  void textsFit() {
    QFETCH(Entries, entries);
    WindowFixture f;
    f.type(entries);
    f.click(form_name::kCalculateButton);
    verifyTextsFit(*f.client());
    QTest::mouseClick(f.find(form_name::kAboutButton), Qt::LeftButton);
    const auto* box = f.aboutBox<ui::AboutBox>();
    QVERIFY(box);
    verifyTextsFit(*box);
  }

  void labelsFitAsAdjusted_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QString>("styleSheet");
    const QFont label = ui::labelFont(ui::kLabelPoints);
    const QFont italic = ui::labelFont(ui::kLargePoints, true);
    const QFont small = ui::labelFont(ui::kSmallPoints);
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("Russian") << u"Введите долготу"_s << label << left << false << QString();
    QTest::newRow("italic Latin") << u"Dirive dadarev"_s << italic << left << false << QString();
    QTest::newRow("digits") << u"12:07:59"_s << small << left << false << QString();
    QTest::newRow("empty") << QString() << italic << left << false << QString();
    QTest::newRow("trailing blanks") << u"сумерки   "_s << label << left << false << QString();
    QTest::newRow("right to left") << u"שלום עולם"_s << label << left << false << QString();
    QTest::newRow("centred") << u"Восход Солнца"_s << italic << int(Qt::AlignCenter) << false
                             << QString();
    QTest::newRow("right") << u"закат"_s << small << int(Qt::AlignRight | Qt::AlignTop) << false
                           << QString();
    QTest::newRow("two lines") << u"Введите\nпоправки"_s << label << left << false << QString();
    QTest::newRow("wrapped") << u"Для расчета сумерек можно ввести -7 или -6 градусов"_s << label
                             << left << true << QString();
    // The style gives the font only as it polishes the label.
    QTest::newRow("styled") << u"Заход солнца"_s << label << left << false
                            << u"QLabel { font-size: 20px }"_s;
  }

  // Measured once, a label takes the size QLabel's own hint gives it.
  void labelsFitAsAdjusted() {
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);
    QFETCH(QString, styleSheet);
    QLabel fitted;
    QLabel adjusted;
    for (QLabel* label : {&fitted, &adjusted}) {
      label->setTextFormat(Qt::PlainText);
      label->setFont(font);
      label->setAlignment(Qt::Alignment(alignment));
      label->setWordWrap(wordWrap);
      label->setStyleSheet(styleSheet);
      label->setText(text);
    }
    ui::fitToText(fitted);
    adjusted.adjustSize();
    QCOMPARE(fitted.size(), adjusted.size());
  }

  // Under the fonts the test is run with, the window takes Liberation by name
  // alone, or names the face whose widths it shares too and condenses what
  // stands in for both.
  void windowTakesLiberationOrCondensesItsStandIn() {
    WindowFixture f;
    const QFontInfo label(f.label(form_name::kDatePrompt)->font());
    const QFontInfo field(f.field(Field::Day)->font());
    const QString expected = qEnvironmentVariable("SUNRISE_EXPECTED_FONTS");
    if (expected.isEmpty()) QSKIP("the fonts of this system are not known");
    QCOMPARE(label.family() + u", "_s + field.family(), expected);
    const bool standIn = !label.family().startsWith(u"Liberation"_s);
    const QStringList labelFamilies{u"Liberation Serif"_s, u"Times New Roman"_s};
    const QStringList fieldFamilies{u"Liberation Sans"_s, u"Arial"_s};
    for (const auto& [font, families] :
         {std::pair{f.label(form_name::kDatePrompt)->font(), labelFamilies},
          std::pair{f.field(Field::Day)->font(), fieldFamilies}}) {
      const int stretch = font.stretch();
      QCOMPARE(stretch > QFont::AnyStretch && stretch < QFont::Unstretched, standIn);
      QCOMPARE(font.families(), standIn ? families : families.mid(0, 1));
    }
  }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
