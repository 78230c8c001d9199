// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a whole: its items, keys, pictures, timers and the two
// commands started from it.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include "app/window_state.hpp"
#include "caption/metrics.hpp"
#include "ui/caption_bar.hpp"
#include "ui/clock.hpp"
#include "ui/look.hpp"
#include "ui/pictures.hpp"
#include "ui/year_menu.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using ui::testing::WindowFixture;

namespace {

const QStringList kResultLines = {
    u"Label1"_s, u"Label23"_s, u"Label8"_s, u"Label9"_s, u"Label12"_s, u"Label13"_s, u"Label14"_s,
    u"Label2"_s, u"Label3"_s,  u"Label4"_s, u"Label5"_s, u"Label6"_s,  u"Label7"_s,  u"Label37"_s};
const QStringList kFields = {u"Text1"_s, u"Text2"_s,  u"Text3"_s,  u"Text4"_s,
                             u"Text5"_s, u"Text6"_s,  u"Text7"_s,  u"Text8"_s,
                             u"Text9"_s, u"Text10"_s, u"Text11"_s, u"Text12"_s};

// 21 June 2010 in Moscow: nautical twilight all night, a twilight regime.
void typeTwilightNight(WindowFixture& f) {
  f.typeWorkedExample("21", "06");
}

QStringList fieldTexts(const WindowFixture& f) {
  QStringList texts;
  for (const QString& name : kFields) texts << f.field(name)->text();
  return texts;
}

QImage cursorImage(const QWidget* widget) {
  return widget->cursor().pixmap().toImage();
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::testing::prepareTestApplication(); }

  void frame() {
    WindowFixture f;
    QCOMPARE(f.window.objectName(), u"Form1"_s);
    QCOMPARE(f.window.windowTitle(), u"Devuvidizi dedodor \"Зюйдар - 2008\""_s);
    // The client area keeps its size under the window's own caption bar, inside
    // a frame as wide as the caption's offset.
    QCOMPARE(f.client()->geometry(), QRect(4, 23, 692, 449));
    QCOMPARE(f.window.size(), QSize(700, 476));
    QCOMPARE(f.window.minimumSize(), f.window.maximumSize());
    QCOMPARE(f.find(u"CaptionBar"_s)->geometry(), QRect(0, 0, 700, 23));
    const Qt::WindowFlags flags = f.window.windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    const QList<QSize> iconSizes = f.window.windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    QVERIFY(iconSizes.contains(QSize(16, 16)));
  }

  // Every item at its place (twips / 15), the fixed ones at their size.
  void places_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");  // invalid: sized to its text

    const QSize field(33, 19);
    const struct {
      const char* name;
      int left, top;
    } fields[] = {{"Text1", 336, 64},  {"Text2", 480, 64},   {"Text3", 632, 64},
                  {"Text4", 336, 88},  {"Text7", 480, 88},   {"Text9", 632, 88},
                  {"Text5", 336, 112}, {"Text8", 480, 112},  {"Text10", 632, 112},
                  {"Text6", 336, 136}, {"Text11", 480, 136}, {"Text12", 632, 136}};
    for (const auto& item : fields)
      QTest::newRow(item.name) << QString::fromLatin1(item.name) << QPoint(item.left, item.top)
                               << field;
    QTest::newRow("Command1") << u"Command1"_s << QPoint(306, 376) << QSize(81, 25);

    const struct {
      const char* name;
      int left, top, width, height;
    } pictures[] = {{"Image1", 64, 272, 560, 36},   {"Image2", 64, 272, 560, 36},
                    {"Image7", 440, 232, 217, 138}, {"Image8", 520, 192, 43, 31},
                    {"Image9", 520, 192, 43, 31},   {"Image3", 16, 400, 50, 43},
                    {"Image6", 8, 400, 60, 38},     {"Image4", 632, 400, 50, 43},
                    {"Image5", 624, 400, 60, 38},   {"Image10", 0, 0, 90, 120}};
    for (const auto& item : pictures)
      QTest::newRow(item.name) << QString::fromLatin1(item.name) << QPoint(item.left, item.top)
                               << QSize(item.width, item.height);

    const struct {
      const char* name;
      int left, top;
    } labels[] = {
        {"Label15", 195, 16},  {"Label16", 16, 65},  {"Label17", 280, 65},  {"Label18", 416, 65},
        {"Label19", 592, 65},  {"Label20", 16, 89},  {"Label21", 264, 89},  {"Label22", 408, 89},
        {"Label27", 584, 89},  {"Label24", 16, 112}, {"Label25", 264, 112}, {"Label26", 408, 112},
        {"Label28", 584, 112}, {"Label29", 16, 136}, {"Label35", 264, 136}, {"Label34", 376, 136},
        {"Label36", 560, 136}, {"Label1", 48, 200},  {"Label23", 48, 222},  {"Label8", 48, 245},
        {"Label9", 48, 267},   {"Label12", 48, 290}, {"Label13", 48, 312},  {"Label14", 48, 335},
        {"Label2", 376, 200},  {"Label3", 376, 222}, {"Label4", 376, 245},  {"Label5", 376, 267},
        {"Label6", 376, 290},  {"Label7", 376, 312}, {"Label37", 376, 335}, {"Label38", 16, 232},
        {"Label11", 88, 384},  {"Label10", 472, 384}};
    for (const auto& item : labels)
      QTest::newRow(item.name) << QString::fromLatin1(item.name) << QPoint(item.left, item.top)
                               << QSize();
  }

  void places() {
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    WindowFixture f;
    const QWidget* item = f.find(name);
    QCOMPARE(item->pos(), place);
    if (size.isValid()) QCOMPARE(item->size(), size);
  }

  // Static captions fit before the item that follows them on their row.
  void captionsDoNotOverlap() {
    WindowFixture f;
    const std::pair<const char*, const char*> rows[] = {
        {"Label16", "Label17"}, {"Label17", "Text1"},    {"Label18", "Text2"},
        {"Label19", "Text3"},   {"Label20", "Label21"},  {"Label21", "Text4"},
        {"Label22", "Text7"},   {"Label27", "Text9"},    {"Label24", "Label25"},
        {"Label25", "Text5"},   {"Label26", "Text8"},    {"Label28", "Text10"},
        {"Label29", "Label35"}, {"Label35", "Text6"},    {"Label34", "Text11"},
        {"Label36", "Text12"},  {"Label11", "Command1"}, {"Command1", "Label10"}};
    for (const auto& [left, right] : rows) {
      const QWidget* a = f.find(QString::fromLatin1(left));
      const QWidget* b = f.find(QString::fromLatin1(right));
      QVERIFY2(a->geometry().right() < b->x(), qPrintable(QString::fromLatin1(left)));
    }
    f.window.clockTick();
    QVERIFY(f.find(u"Label10"_s)->geometry().right() < f.find(u"Image4"_s)->x());
  }

  void looks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");  // invalid: the default text colour

    const QColor darkBlue(0, 0, 192), navy(0, 0, 128), veryDarkRed(64, 0, 0), blue(0, 0, 255),
        teal(0, 128, 128);
    QTest::newRow("Label15") << u"Label15"_s << 15.75 << true << blue;
    QTest::newRow("Label16") << u"Label16"_s << 9.75 << false << QColor();
    QTest::newRow("Label20") << u"Label20"_s << 9.75 << false << QColor();
    QTest::newRow("Label36") << u"Label36"_s << 9.75 << false << QColor();
    QTest::newRow("Label1") << u"Label1"_s << 9.75 << false << darkBlue;
    QTest::newRow("Label23") << u"Label23"_s << 9.75 << false << darkBlue;
    for (const char* name : {"Label8", "Label9", "Label12", "Label13", "Label14"})
      QTest::newRow(name) << QString::fromLatin1(name) << 9.75 << false << navy;
    for (const char* name : {"Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label37"})
      QTest::newRow(name) << QString::fromLatin1(name) << 9.75 << false << veryDarkRed;
    QTest::newRow("Label38") << u"Label38"_s << 12.0 << true << blue;
    QTest::newRow("Label10") << u"Label10"_s << 12.0 << false << teal;
    QTest::newRow("Label11") << u"Label11"_s << 12.0 << false << teal;
    QTest::newRow("Command1") << u"Command1"_s << 9.75 << false << QColor();
  }

  void looks() {
    QFETCH(QString, name);
    QFETCH(double, points);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    WindowFixture f;
    const QWidget* item = f.find(name);
    QCOMPARE(item->font().families(), (QStringList{u"Liberation Serif"_s, u"Times New Roman"_s}));
    QVERIFY(item->font().bold());
    QCOMPARE(item->font().italic(), italic);
    QCOMPARE(item->font().pointSizeF(), points);
    if (colour.isValid()) QCOMPARE(item->palette().color(QPalette::WindowText), colour);
  }

  void surfaces() {
    // A system whose button face differs from its window colour: the window
    // keeps the face of its own light palette.
    const QPalette system = QApplication::palette();
    const QColor buttonFace(212, 208, 200);
    QPalette distinct = system;
    distinct.setColor(QPalette::Button, buttonFace);
    distinct.setColor(QPalette::Window, QColor(255, 255, 255));
    QApplication::setPalette(distinct);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(system); });
    WindowFixture f;
    const QPalette window = f.window.palette();
    QCOMPARE(window.color(QPalette::Window), ui::classicPalette().color(QPalette::Button));
    QVERIFY(f.window.autoFillBackground());
    // Labels are transparent, except the status line in the window colour.
    QVERIFY(!f.label(u"Label1"_s)->autoFillBackground());
    QLabel* status = f.label(u"Label38"_s);
    QVERIFY(status->autoFillBackground());
    QCOMPARE(status->palette().color(QPalette::Window), window.color(QPalette::Window));
    // The button in the Windows application-workspace grey.
    QCOMPARE(f.find(u"Command1"_s)->palette().color(QPalette::Button), QColor(171, 171, 171));
  }

  // "Вычислить" and the about box's "Ok": a solid face in the workspace grey with
  // a raised edge that sinks while the button is down, whatever the Qt style.
  void buttonFaces_data() {
    QTest::addColumn<bool>("inAboutBox");
    QTest::newRow("Вычислить") << false;
    QTest::newRow("Ok") << true;
  }

  void buttonFaces() {
    QFETCH(bool, inAboutBox);
    WindowFixture f;
    QWidget* owner = &f.window;
    if (inAboutBox) {
      QTest::mouseClick(f.find(u"Image3"_s), Qt::LeftButton);
      owner = f.window.findChild<QDialog*>(u"spr"_s);
      QVERIFY(owner && owner->isVisible());
    }
    auto* button = owner->findChild<QPushButton*>(u"Command1"_s);
    QVERIFY(button);
    const QColor face(171, 171, 171);
    const QColor highlight(255, 255, 255);
    const QColor darkShadow(105, 105, 105);
    for (const bool down : {false, true}) {
      button->setDown(down);
      QImage first;
      for (const char* styleName : {"Fusion", "Windows"}) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        QVERIFY(style);
        button->setStyle(style.get());
        const QImage image = button->grab().toImage();
        button->setStyle(nullptr);
        const QPoint last(image.width() - 1, image.height() - 1);
        QCOMPARE(image.pixelColor(2, 2), face);
        QCOMPARE(image.pixelColor(0, 0), down ? darkShadow : highlight);
        QCOMPARE(image.pixelColor(last), down ? highlight : darkShadow);
        if (first.isNull()) {
          first = image;
        } else {
          QCOMPARE(image, first);
        }
      }
    }
    button->setDown(false);
  }

  void initialState() {
    const QDate before = QDate::currentDate();
    WindowFixture f;
    const QDate after = QDate::currentDate();  // the start may cross midnight
    for (const QString& name : kFields)
      QCOMPARE(f.field(name)->text(), name == u"Text12"_s ? u"-6"_s : QString());
    for (const char* name : {"Image1", "Image3", "Image4", "Image8"})
      QVERIFY2(f.shown(QString::fromLatin1(name)), name);
    for (const char* name :
         {"Image2", "Image5", "Image6", "Image7", "Image9", "Image10", "Label38"})
      QVERIFY2(!f.shown(QString::fromLatin1(name)), name);
    for (const QString& name : kResultLines) QCOMPARE(f.text(name), QString());
    QCOMPARE(f.text(u"Label10"_s), QString());
    // The Russian short date format.
    const QString today = f.text(u"Label11"_s);
    QVERIFY2(today == u"Сегодня "_s + before.toString(u"dd.MM.yyyy"_s) ||
                 today == u"Сегодня "_s + after.toString(u"dd.MM.yyyy"_s),
             qPrintable(today));
    QCOMPARE(f.label(u"Label37"_s)->toolTip(),
             u"Продолжительность сумерек гражданских/навигационных/астрономических в минутах"_s);
    QCOMPARE(f.window.focusWidget(), f.find(u"Text1"_s));
    auto* command = f.find<QPushButton>(u"Command1"_s);
    QCOMPARE(command->text(), u"Вычислить"_s);
    QVERIFY(!command->isDefault());
    QVERIFY(!command->autoDefault());
    const auto* timer1 = f.window.findChild<QTimer*>(u"Timer1"_s);
    const auto* timer2 = f.window.findChild<QTimer*>(u"Timer2"_s);
    QVERIFY(timer1 && timer2);
    QVERIFY(timer1->isActive());
    QVERIFY(!timer2->isActive());
    QCOMPARE(timer1->interval(), 1000);
    QCOMPARE(timer2->interval(), 1000);
  }

  void toolTipsAndPointers_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("pointer");  // "ring", "envelope" or "" for the normal one

    QTest::newRow("Label20") << u"Label20"_s
                             << u"Зайдите в Зюйдар на страничку с координатами городов!"_s
                             << u"ring"_s;
    QTest::newRow("Label29")
        << u"Label29"_s
        << u"Введите № часового пояса, летнее время 1 час и поправку высоты Солнца для сумерек -7 или -6"_s
        << QString();
    QTest::newRow("Label35") << u"Label35"_s << u"Номер часового пояса"_s << QString();
    QTest::newRow("Label34") << u"Label34"_s << u"Летом +1 к № часового пояса"_s << QString();
    QTest::newRow("Label36") << u"Label36"_s
                             << u"Для расчета сумерек можно ввести -7 или -6 градусов"_s
                             << QString();
    QTest::newRow("Label12") << u"Label12"_s << u"Склонение на момент восхода Солнца"_s
                             << QString();
    QTest::newRow("Label14") << u"Label14"_s
                             << u"Юлианская дата на полдень Гринвича и порядковый день в году"_s
                             << QString();
    QTest::newRow("Label1") << u"Label1"_s << QString() << QString();
    QTest::newRow("Command1") << u"Command1"_s << QString() << u"ring"_s;
    QTest::newRow("Image8") << u"Image8"_s << u"Расчет данных до конца года с записью в файл"_s
                            << u"ring"_s;
    QTest::newRow("Image9") << u"Image9"_s << QString() << QString();
    QTest::newRow("Image3") << u"Image3"_s << u"Справка \"О программе\""_s << u"ring"_s;
    QTest::newRow("Image4") << u"Image4"_s << u"Сход с борта"_s << u"ring"_s;
    QTest::newRow("author") << u"Label33"_s << u"E-mail автора программы: navigator@club.example"_s
                            << u"envelope"_s;
  }

  void toolTipsAndPointers() {
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QFETCH(QString, pointer);
    WindowFixture f;
    const QWidget* item = f.find(name);
    QCOMPARE(item->toolTip(), toolTip);
    if (pointer.isEmpty()) {
      QVERIFY(!item->testAttribute(Qt::WA_SetCursor));
      return;
    }
    QCOMPARE(item->cursor().shape(), Qt::BitmapCursor);
    const QStringView file =
        pointer == u"ring"_s ? ui::picture_files::kLifeRing : ui::picture_files::kEnvelope;
    QCOMPARE(cursorImage(item),
             ui::pictureCursor(file, f.window.devicePixelRatioF()).pixmap().toImage());
  }

  void notice() {
    WindowFixture f;
    QLabel* author = f.label(u"Label33"_s);
    QVERIFY(author->text().contains(QString::fromUtf8(ui::testing::kAuthorName)));
    QVERIFY(author->text().startsWith(u"© "_s));
    for (const char* name : {"Label30", "Label31", "Label32", "Label33"}) {
      const QRect place = f.find(QString::fromLatin1(name))->geometry();
      QVERIFY2(f.client()->rect().contains(place), name);
      for (const char* neighbour : {"Image3", "Image4", "Command1", "Label10", "Label11"})
        QVERIFY2(!place.intersects(f.find(QString::fromLatin1(neighbour))->geometry()), name);
    }
  }

  void pictures() {
    WindowFixture f;
    const qreal ratio = f.window.devicePixelRatioF();
    // A picture hidden at the start is drawn when first shown, at the size it
    // had from the start.
    auto image = [&](const char* name) {
      QLabel* picture = f.label(QString::fromLatin1(name));
      const QSize before = picture->size();
      picture->show();
      if (picture->size() != before) qFatal("%s changed its size when shown", name);
      return picture->pixmap().toImage();
    };
    using namespace ui::picture_files;
    const QImage seagull = ui::loadPicture(kSeagull, ratio).toImage();
    QCOMPARE(f.label(u"Image9"_s)->size(), seagull.deviceIndependentSize().toSize());
    QCOMPARE(image("Image8"), seagull);
    QCOMPARE(image("Image9"), seagull.mirrored(true, false));
    QVERIFY(image("Image9") != seagull);
    const QImage fish = ui::loadPicture(kFish, ratio).toImage();
    QCOMPARE(image("Image3"), fish);
    QCOMPARE(image("Image4"), fish.mirrored(true, false));
    const QImage jaws = ui::loadPicture(kJaws, ratio).toImage();
    QCOMPARE(image("Image6"), jaws);
    QCOMPARE(image("Image5"), jaws.mirrored(true, false));
    // Transparent around the drawing.
    QCOMPARE(qAlpha(seagull.pixel(0, 0)), 0);
  }

  void tabOrder() {
    WindowFixture f;
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(QApplication::focusWidget(), f.find(u"Text1"_s));
    const QStringList expected = {u"Text2"_s,  u"Text3"_s,  u"Text4"_s, u"Command1"_s, u"Text5"_s,
                                  u"Text6"_s,  u"Text7"_s,  u"Text8"_s, u"Text9"_s,    u"Text10"_s,
                                  u"Text11"_s, u"Text12"_s, u"Text1"_s};
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
  }

  // "Вычислить" with the worked example, read back from the labels.
  void calculateWorkedExample() {
    WindowFixture f;
    f.typeWorkedExample();
    f.click(u"Command1"_s);
    const std::pair<const char*, const char*> expected[] = {
        {"Label1", "Восход солнца в 5 час 19 мин"},
        {"Label23", "Заход солнца в 21 час 34 мин"},
        {"Label8", "Долгота дня 16 час 15 мин"},
        {"Label9", "Кульминация в 13 час 27 мин"},
        {"Label12", "Склонение Солнца 18,73 град"},
        {"Label13", "Азимут восхода N 55,21 град E"},
        {"Label14", "Юлианская дата 2455331,5 ( 135 )"},
        {"Label2", "Начало гражданских сумерек в 4 час 30 мин"},
        {"Label3", "Конец гражданских сумерек в 22 час 23 мин"},
        {"Label4", "Начало навигационных сумерек в 3 час 14 мин"},
        {"Label5", "Конец навигационных сумерек в 23 час 39 мин"},
        {"Label6", "Астрономические сумерки всю ночь!"},
        {"Label7", " "},
        {"Label37", "Продолжительность сумерек  49 / 76"}};
    for (const auto& [name, text] : expected)
      QCOMPARE(f.text(QString::fromLatin1(name)), QString::fromUtf8(text));
    QCOMPARE(f.label(u"Label37"_s)->toolTip(),
             u"Продолжительность гражданских / навигационных сумерек"_s);
    // Labels grow with their texts.
    QLabel* sunrise = f.label(u"Label1"_s);
    QVERIFY(sunrise->width() >= sunrise->sizeHint().width());
    // The report picture moves up out of the way; the day strip goes.
    QCOMPARE(f.find(u"Image8"_s)->y(), 8);
    QCOMPARE(f.find(u"Image9"_s)->y(), 8);
    QVERIFY(!f.shown(u"Image1"_s));
    // The entered fields stay as typed; the zone letter field too.
    QCOMPARE(f.field(u"Text9"_s)->text(), u"N"_s);
  }

  void inputErrorGoesToLabel1() {
    WindowFixture f;
    f.click(u"Command1"_s);
    QCOMPARE(f.text(u"Label1"_s), u"Вы ввели неполные данные!"_s);
    QCOMPARE(f.field(u"Text8"_s)->text(), u"00"_s);
    QVERIFY(f.presenter.requests.empty());
  }

  void f1ClearsResults() {
    WindowFixture f;
    typeTwilightNight(f);
    f.click(u"Command1"_s);
    QCOMPARE(f.text(u"Label2"_s), u"Сумеречная ночь!"_s);
    QVERIFY(f.shown(u"Image7"_s));
    QVERIFY(f.shown(u"Image9"_s));
    const QString toolTip = f.label(u"Label37"_s)->toolTip();
    const QStringList fields = fieldTexts(f);

    QLineEdit* focus = f.field(u"Text5"_s);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F1);
    for (const QString& name : kResultLines) QCOMPARE(f.text(name), QString());
    QVERIFY(f.shown(u"Image1"_s));
    QVERIFY(f.shown(u"Image8"_s));
    QVERIFY(!f.shown(u"Image2"_s));
    QVERIFY(!f.shown(u"Image9"_s));
    QVERIFY(f.shown(u"Image7"_s));
    QCOMPARE(f.find(u"Image8"_s)->y(), 8);
    QCOMPARE(f.label(u"Label37"_s)->toolTip(), toolTip);
    QCOMPARE(fieldTexts(f), fields);
  }

  void f10ShowsPortraitWhileHeld_data() {
    QTest::addColumn<QString>("focus");
    for (const char* name : {"Text1", "Text6", "Text12", "Command1"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }

  void f10ShowsPortraitWhileHeld() {
    QFETCH(QString, focus);
    WindowFixture f;
    QWidget* target = f.find(focus);
    target->setFocus();
    QTest::keyPress(target, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(f.shown(u"Image10"_s));
    QCOMPARE(f.client()->childAt(10, 10), f.find(u"Image10"_s));
    // Holding the key repeats it; the portrait stays.
    QKeyEvent repeatedUp(QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(target, &repeatedUp);
    QVERIFY(f.shown(u"Image10"_s));
    QTest::keyRelease(target, Qt::Key_F10);
    QVERIFY(!f.shown(u"Image10"_s));
  }

  void image9TurnsBack() {
    WindowFixture f;
    typeTwilightNight(f);
    f.click(u"Command1"_s);
    QVERIFY(f.shown(u"Image9"_s));
    QVERIFY(!f.shown(u"Image8"_s));
    f.click(u"Image9"_s);
    QVERIFY(!f.shown(u"Image9"_s));
    QVERIFY(f.shown(u"Image8"_s));
  }

  void aboutPicture_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
  }

  void aboutPicture() {
    QFETCH(Qt::MouseButton, button);
    WindowFixture f;
    QWidget* about = f.find(u"Image3"_s);
    for (int round = 0; round < 2; ++round) {
      QTest::mousePress(about, button);
      QVERIFY(!f.shown(u"Image3"_s));
      QVERIFY(f.shown(u"Image6"_s));
      QTest::mouseRelease(about, button);
      QVERIFY(f.shown(u"Image3"_s));
      QVERIFY(!f.shown(u"Image6"_s));
      const QList<QDialog*> boxes = f.window.findChildren<QDialog*>(u"spr"_s);
      QCOMPARE(boxes.size(), 1);  // a second click brings the same box
      QVERIFY(boxes.front()->isVisible());
      QVERIFY(!boxes.front()->isModal());
    }
    QVERIFY(f.presenter.requests.empty());
  }

  void exitPicture_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("yes");
    QTest::newRow("left, No") << Qt::LeftButton << false;
    QTest::newRow("right, No") << Qt::RightButton << false;
    QTest::newRow("left, Yes") << Qt::LeftButton << true;
    QTest::newRow("middle, Yes") << Qt::MiddleButton << true;
  }

  void exitPicture() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, yes);
    WindowFixture f;
    f.presenter.answerYes = yes;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    QWidget* exit = f.find(u"Image4"_s);
    QTest::mousePress(exit, button);
    QVERIFY(!f.shown(u"Image4"_s));
    QVERIFY(f.shown(u"Image5"_s));
    QVERIFY(f.presenter.requests.empty());
    QTest::mouseRelease(exit, button);
    QVERIFY(f.shown(u"Image4"_s));
    QVERIFY(!f.shown(u"Image5"_s));

    QCOMPARE(f.presenter.requests.size(), std::size_t{1});
    const ui::MessageRequest& question = f.presenter.requests.front();
    QCOMPARE(question.text, u"Хотите сойти с борта ?"_s);
    QCOMPARE(question.title, u"ЛК \"Зюйдар-2008\""_s);
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons, ui::MessageButtons::YesNo);
    QCOMPARE(closed.size(), yes ? 1 : 0);
    QCOMPARE(f.window.isVisible(), !yes);
  }

  // The about box and the message boxes are dialogs of the main window with a
  // caption and a close box only; a message box shows its whole title.
  void secondaryWindows_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("about box") << 0;
    QTest::newRow("warning") << 1;
    QTest::newRow("exit question") << 2;
  }

  void secondaryWindows() {
    QFETCH(int, which);
    WindowFixture f;
    std::unique_ptr<QMessageBox> message;
    QWidget* box = nullptr;
    if (which == 0) {
      QTest::mouseClick(f.find(u"Image3"_s), Qt::LeftButton);
      box = f.window.findChild<QDialog*>(u"spr"_s);
    } else {
      message = ui::createMessageBox(
          &f.window,
          which == 1 ? ui::warningMessage(u"Карамба!", u"В году 12 месяцев!") : ui::exitQuestion());
      message->show();
      box = message.get();
    }
    QVERIFY(box && box->isVisible());
    const Qt::WindowFlags flags = box->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    for (Qt::WindowType absent : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint})
      QVERIFY(!flags.testFlag(absent));
    QCOMPARE(box->windowHandle()->transientParent(), f.window.windowHandle());
    if (message) {
      const caption::CaptionMetrics metrics;
      const int title = QFontMetrics(ui::captionFont()).horizontalAdvance(message->windowTitle());
      QVERIFY2(box->width() >= title + 2 * metrics.frame + 4 * metrics.buttonWidth,
               qPrintable(u"%1 wide, the title %2"_s.arg(box->width()).arg(title)));
    }
  }

  // The window system minimizing the window (as openbox does with the owner of a
  // dialog minimized from its own frame) brings it back while a dialog is open;
  // otherwise, and through the window's own box, it stays minimized.
  void minimizedWithItsDialog_data() {
    QTest::addColumn<bool>("aboutBoxOpen");
    QTest::addColumn<bool>("byTheWindowSystem");
    QTest::addColumn<bool>("staysMinimized");
    QTest::newRow("about box, window system") << true << true << false;
    QTest::newRow("about box, own box") << true << false << true;
    QTest::newRow("alone, window system") << false << true << true;
  }

  void minimizedWithItsDialog() {
    QFETCH(bool, aboutBoxOpen);
    QFETCH(bool, byTheWindowSystem);
    QFETCH(bool, staysMinimized);
    WindowFixture f;
    if (aboutBoxOpen) QTest::mouseClick(f.find(u"Image3"_s), Qt::LeftButton);
    if (byTheWindowSystem) {
      // As the window system reports it, past the widget.
      f.window.windowHandle()->setWindowStates(Qt::WindowMinimized);
    } else {
      f.window.showMinimized();
    }
    QTRY_VERIFY(f.window.isMinimized() || !staysMinimized);
    QTest::qWait(50);
    QCOMPARE(f.window.isMinimized(), staysMinimized);
    if (aboutBoxOpen) QVERIFY(f.window.findChild<QDialog*>(u"spr"_s)->isVisible());
  }

  void closingTakesTheAboutBoxAlong() {
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    QTest::mouseClick(f.find(u"Image3"_s), Qt::LeftButton);
    QPointer<QDialog> box = f.window.findChild<QDialog*>(u"spr"_s);
    QVERIFY(box && box->isVisible());
    QVERIFY(f.window.close());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!box || !box->isVisible());
  }

  // Timer2's ticks as the report's two enablings meet them.
  void greetingSequence() {
    WindowFixture f;
    app::WindowState& state = f.window;
    auto* timer2 = f.window.findChild<QTimer*>(u"Timer2"_s);
    QLabel* status = f.label(u"Label38"_s);
    const QString waiting = u"Подождите, пожалуйста! Ведутся расчеты и запись в файл!"_s;
    const QString finished = u"Расчеты закончены и произведена их запись в файл! "_s;

    state.setLabelVisible(app::Label::ReportStatus, true);
    state.setLabelText(app::Label::ReportStatus, waiting.toStdString());
    state.enableGreetingTimer();
    QVERIFY(timer2->isActive());
    f.window.greetingTick();  // 1
    QCOMPARE(status->text(), u"Желаю удачи!"_s);
    QVERIFY(!status->isHidden());
    f.window.greetingTick();  // 2
    QVERIFY(status->isHidden());
    QVERIFY(!timer2->isActive());

    state.setLabelText(app::Label::ReportStatus, finished.toStdString());
    state.enableGreetingTimer();
    f.window.greetingTick();  // 3
    f.window.greetingTick();  // 4
    QCOMPARE(status->text(), finished);
    QVERIFY(timer2->isActive());
    f.window.greetingTick();  // 5
    QCOMPARE(status->text(), QString());
    QVERIFY(timer2->isActive());

    state.setLabelVisible(app::Label::ReportStatus, true);
    state.setLabelText(app::Label::ReportStatus, waiting.toStdString());
    f.window.greetingTick();
    QCOMPARE(status->text(), QString());
    QVERIFY(!status->isHidden());
  }

  // The timers are wired to their ticks.
  void timersTick() {
    WindowFixture f;
    auto* timer1 = f.window.findChild<QTimer*>(u"Timer1"_s);
    auto* timer2 = f.window.findChild<QTimer*>(u"Timer2"_s);
    QLabel* clock = f.label(u"Label10"_s);
    QLabel* status = f.label(u"Label38"_s);
    QCOMPARE(clock->text(), QString());
    timer1->setInterval(1);
    timer2->setInterval(1);
    status->show();
    f.window.enableGreetingTimer();
    QTRY_VERIFY(!clock->text().isEmpty());
    QTRY_VERIFY(!timer2->isActive());
    QVERIFY(status->isHidden());
    QCOMPARE(status->text(), u"Желаю удачи!"_s);
  }

  void clockLine() {
    WindowFixture f;
    f.window.clockTick();
    const QString line = f.text(u"Label10"_s);
    QVERIFY2(QRegularExpression(u"^Время \\d{1,2}:\\d\\d:\\d\\d$"_s).match(line).hasMatch(),
             qPrintable(line));
  }

  // The report from its picture: a short run into a temporary folder, with
  // "Вычислить" clicked while the report lets events through.
  void reportFromThePicture() {
    WindowFixture f;
    f.typeWorkedExample("20", "12", "");
    bool clickedDuringRun = false;
    QTimer::singleShot(0, &f.window, [&] {
      clickedDuringRun = f.label(u"Label38"_s)->isVisible();
      f.click(u"Command1"_s);
      f.click(u"Image8"_s);
    });
    f.click(u"Image8"_s);

    QVERIFY(clickedDuringRun);
    QCOMPARE(f.text(u"Label38"_s), u"Расчеты закончены и произведена их запись в файл! "_s);
    // The click during the run was refused: no result line came in between.
    QCOMPARE(f.text(u"Label1"_s), QString());
    QCOMPARE(f.field(u"Text11"_s)->text(), QString());
    QVERIFY(f.window.findChild<QTimer*>(u"Timer2"_s)->isActive());
    const QStringList files = QDir(f.reportFolder.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile written(QDir(f.reportFolder.path()).filePath(files.front()));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.size() > 0);
  }

  // A report that cannot write its file: the message stays until the next
  // command, elided in the middle of the path; the greeting waits for a
  // report that succeeds.
  void failedReportStaysInSight() {
    WindowFixture f;
    const QString folder = f.reportFolder.path();
    // A file where the report folder should be.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
    f.typeWorkedExample("20", "12");
    f.click(u"Image8"_s);

    QLabel* status = f.label(u"Label38"_s);
    auto* timer2 = f.window.findChild<QTimer*>(u"Timer2"_s);
    const QString message = u"Файл не записан: "_s;
    const QString name = u"Восход и заход Солнца с 20.12.2010 на широте 55,75.html"_s;
    const QString whole = message + folder + u"/"_s + name;
    const QString line = status->text();
    QVERIFY2(status->fontMetrics().horizontalAdvance(whole) > f.client()->width(),
             "the whole line would fit: nothing to elide");
    QVERIFY2(line.startsWith(message + folder.left(4)), qPrintable(line));
    QVERIFY2(line.endsWith(name), qPrintable(line));
    QVERIFY2(line.contains(u'\u2026'), qPrintable(line));
    QVERIFY(status->isVisible());
    QVERIFY(status->geometry().right() < f.client()->width());
    QVERIFY(!timer2->isActive());

    f.click(u"Command1"_s);
    QCOMPARE(status->text(), QString());

    // Once the file can be written, the greeting follows the report.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkdir(folder));
    f.click(u"Image8"_s);
    QCOMPARE(status->text(), u"Расчеты закончены и произведена их запись в файл! "_s);
    QVERIFY(timer2->isActive());
    f.window.greetingTick();
    QCOMPARE(status->text(), u"Желаю удачи!"_s);
  }

  // The settings' summer-time rule: a name nobody knows stops the report and
  // the year's menu with a line that names it; "none" keeps the typed hour
  // all year, where the last Sundays would switch it on 28 March 2010.
  void summerRuleFromSettings() {
    {
      WindowFixture f({}, [](app::Settings& s) { s.summerRule = "Mars/Olympus_Mons"; });
      f.typeWorkedExample("20", "03");
      const QString message = u"Неизвестное правило летнего времени: Mars/Olympus_Mons"_s;
      f.click(u"Image8"_s);
      QCOMPARE(f.text(u"Label38"_s), message);
      QVERIFY(f.label(u"Label38"_s)->isVisible());
      QVERIFY(QDir(f.reportFolder.path()).entryList(QDir::Files).isEmpty());
      QCOMPARE(f.field(u"Text11"_s)->text(), u"1"_s);
      f.click(u"Command1"_s);
      QCOMPARE(f.text(u"Label38"_s), QString());
      f.window.findChild<ui::YearMenu*>(u"YearMenu"_s)->saveCsv();
      QCOMPARE(f.text(u"Label38"_s), message);
    }
    for (const char* rule : {"last-sundays", "none"}) {
      WindowFixture f({}, [rule](app::Settings& s) { s.summerRule = rule; });
      f.typeWorkedExample("27", "03", "");
      f.click(u"Image8"_s);
      const QStringList files = QDir(f.reportFolder.path()).entryList(QDir::Files);
      QCOMPARE(files.size(), 1);
      QFile written(QDir(f.reportFolder.path()).filePath(files.front()));
      QVERIFY(written.open(QIODevice::ReadOnly));
      // The sunrise cell of 28 March: "7 ч" in summer time, "6 ч" without.
      const QByteArray hour = QByteArray(rule) == "none" ? "6" : "7";
      QVERIFY2(written.readAll().contains("28.03.2010</td><td><h3>" + hour + " \xf7"), rule);
    }
  }

  void coordinatesLink() {
    WindowFixture f;
    const QString path = QDir(f.shortcutFolder.path()).filePath(u"TEMP.URL"_s);
    const QByteArray expected = "[InternetShortcut]\r\nURL=https://club.example/nav/koord2.php\r\n";
    for (int click = 1; click <= 2; ++click) {
      f.click(u"Label20"_s);
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), expected);  // rewritten, never grown
      QCOMPARE(f.opened.size(), std::size_t(click));
      QCOMPARE(f.opened.back(), QUrl(u"https://club.example/nav/koord2.php"_s));
    }
  }

  void coordinatesLinkWithoutWritableFolder() {
    QTemporaryDir base;
    const QString missing = QDir(base.path()).filePath(u"missing"_s);
    WindowFixture f(missing);
    f.click(u"Label20"_s);
    QVERIFY(!QFile::exists(QDir(missing).filePath(u"TEMP.URL"_s)));
    QCOMPARE(f.opened.size(), std::size_t{1});
    QVERIFY(f.presenter.requests.empty());
  }

  // Without a browser the status line says so, with the address, and keeps
  // it: the greeting of an earlier report does not empty it.
  void coordinatesLinkWithoutBrowser() {
    WindowFixture f;
    f.typeWorkedExample("30", "12");
    f.click(u"Image8"_s);
    auto* timer2 = f.window.findChild<QTimer*>(u"Timer2"_s);
    QVERIFY(timer2->isActive());
    f.browserFound = false;
    f.click(u"Label20"_s);
    QCOMPARE(f.opened.size(), std::size_t{1});
    QVERIFY(f.shown(u"Label38"_s));
    QCOMPARE(f.text(u"Label38"_s),
             u"Не найден браузер для страницы: https://club.example/nav/koord2.php"_s);
    QVERIFY(!timer2->isActive());
    QVERIFY(f.presenter.requests.empty());
  }

  // A club site setting that makes no web page's address opens nothing and
  // writes no shortcut: it would reach the browser's launcher as an option,
  // open another program, or add a line to the shortcut file.
  void coordinatesLinkRefusesOtherAddresses_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("shown");
    QTest::newRow("option") << u"--remote-debugging-port=9222"_s
                            << u"--remote-debugging-port=9222/nav/koord2.php"_s;
    QTest::newRow("short option") << u"-P"_s << u"-P/nav/koord2.php"_s;
    QTest::newRow("local file") << u"file:///etc/passwd?"_s
                                << u"file:///etc/passwd?/nav/koord2.php"_s;
    QTest::newRow("mail") << u"mailto:a@b.example?x="_s
                          << u"mailto:a@b.example?x=/nav/koord2.php"_s;
    QTest::newRow("second line") << u"https://club.example\r\nIconFile=/etc/x"_s
                                 << u"https://club.example??IconFile=/etc/x/nav/koord2.php"_s;
    QTest::newRow("blank") << u"https://club example"_s << u"https://club example/nav/koord2.php"_s;
    QTest::newRow("no host") << u"https://"_s << u"https:///nav/koord2.php"_s;
    QTest::newRow("other scheme") << u"ftp://club.example"_s
                                  << u"ftp://club.example/nav/koord2.php"_s;
  }

  void coordinatesLinkRefusesOtherAddresses() {
    QFETCH(QString, base);
    QFETCH(QString, shown);
    WindowFixture f({}, [&base](app::Settings& s) { s.clubSiteBase = base.toStdString(); });
    f.click(u"Label20"_s);
    QVERIFY(f.opened.empty());
    QVERIFY(!QFile::exists(QDir(f.shortcutFolder.path()).filePath(u"TEMP.URL"_s)));
    QVERIFY(f.shown(u"Label38"_s));
    QCOMPARE(f.text(u"Label38"_s), u"Неверный адрес страницы: "_s + shown);
    QVERIFY(f.presenter.requests.empty());
  }

  // The author's tooltip shows the contact address as written, markup and all;
  // as rich text an <img> would be loaded from wherever it points.
  void authorToolTipIsPlainText() {
    const QString address = u"a@b.example <img src=/dev/zero> <b>x</b>"_s;
    WindowFixture f({}, [&address](app::Settings& s) { s.contactEmail = address.toStdString(); });
    const QString tip = f.find(u"Label33"_s)->toolTip();
    QTextDocument shown;
    shown.setHtml(tip);
    QVERIFY(Qt::mightBeRichText(tip));
    QCOMPARE(shown.toPlainText(), u"E-mail автора программы: "_s + address);
    QVERIFY(!shown.toHtml().contains(u"<img"_s));
  }

  // A press whose release goes to another window (a menu opened meanwhile)
  // acts on nothing, then or on a later click.
  void pressReleasedElsewhereDoesNothing() {
    WindowFixture f;
    QWidget elsewhere;
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
    for (const char* picture : {"Image4", "Image3"}) {
      QTest::mousePress(f.find(QString::fromLatin1(picture)), Qt::LeftButton);
      QTest::mouseRelease(&elsewhere, Qt::LeftButton);
      QVERIFY(f.shown(QString::fromLatin1(picture)));
      QTest::mouseClick(f.client(), Qt::LeftButton, {}, QPoint(200, 250));
    }
    QVERIFY(f.presenter.requests.empty());
    QVERIFY(f.window.findChildren<QDialog*>(u"spr"_s).isEmpty());
  }

  // The shortcut file goes into the user's own folders, never beside the program.
  void shortcutFolderIsTheUsers() {
    const QString folder = ui::shortcutFolder();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QVERIFY2(runtime.isEmpty() ? folder == cache : folder.startsWith(runtime + u'/'),
             qPrintable(folder));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QDir(folder) != QDir(QCoreApplication::applicationDirPath()));
  }
};

QTEST_MAIN(WindowTest)
#include "window_test.moc"
