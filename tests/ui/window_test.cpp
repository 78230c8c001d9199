// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a whole: its items, keys, pictures, timers and the two
// commands started from it.

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include "caption/metrics.hpp"
#include "form/window_state.hpp"
#include "support/desk_support.hpp"
#include "ui/caption_bar.hpp"
#include "ui/clock.hpp"
#include "ui/look.hpp"
#include "ui/picture_store.hpp"
#include "ui/pictures.hpp"
#include "ui/year_menu.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using namespace ui::testing;

namespace {

// 21 June 2010 in Moscow: nautical twilight all night, a twilight regime.
void typeTwilightNight(WindowFixture& f) {
  f.typeWorkedExample("21", "06");
}

// Takes the texts in row order, so two snapshots of the same window can be compared as plain
// lists. f1ClearsResults takes one before the key and one after it to show that no field changed.
QStringList fieldTexts(const WindowFixture& f) {
  QStringList texts;
  for (Field field : form::kFieldsInRows) texts << f.field(field)->text();
  return texts;
}

// QImage compares by pixels with operator==, which QPixmap does not offer, so cursor pictures go
// through an image before they are compared.
QImage cursorImage(const QWidget* widget) {
  return widget->cursor().pixmap().toImage();
}

}  // namespace

// Qt Test runs each private slot as a test, in the order of declaration, and calls a slot once per
// row where one named with _data stands beside it. Tests that need a window build their own
// WindowFixture, so typed fields, timers and open boxes do not carry over. The application palette
// and the clipboard belong to the whole process, so a test that changes the palette must put it
// back. QVERIFY and QCOMPARE return from the slot on failure, so cleanup placed after them may be
// skipped.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this slot once before the first test, so the application is prepared before any
  // window exists.
  void initTestCase() { prepareTestApplication(); }

  void windowIsAFixedFrameUnderItsOwnCaption() {
    WindowFixture f;
    QCOMPARE(f.window.windowTitle(), u"Devuvidizi dedodor \"Зюйдар - 2008\""_s);
    // The client area keeps its size under the window's own caption bar, inside
    // a frame as wide as the caption's offset.
    QCOMPARE(f.client()->geometry(), QRect(4, 23, 692, 449));
    // The outer size follows from the client area: 4 + 692 + 4 = 700 across, and 23 + 449 + 4 =
    // 476 down, the caption standing above and the frame on the other three sides. Changing the
    // frame or the caption height means changing these numbers together.
    QCOMPARE(f.window.size(), QSize(700, 476));
    // Equal minimum and maximum sizes are what keep the window from being resized.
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

  // The form's own names, the Qt object names of the window's parts: each on
  // one part only. The other tests name the parts by what they hold.
  void eachFormNameNamesOnePart() {
    WindowFixture f;
    // Each of the three arrays is read by position: entry i must be the name of the enumerator
    // with value i. Text1 therefore belongs to the first Field, and Label23 to the second Label.
    // Reordering an enum without reordering its array here makes the name comparison below fail.
    const char* const fields[] = {"Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
                                  "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
    const char* const labels[] = {"Label1",  "Label23", "Label8",  "Label9",  "Label12", "Label13",
                                  "Label14", "Label2",  "Label3",  "Label4",  "Label5",  "Label6",
                                  "Label7",  "Label37", "Label38", "Label39", "Label40", "Label41"};
    const char* const pictures[] = {"Image1", "Image2", "Image7", "Image8", "Image9"};
    // This catches an array that is too short or too long at compile time, which keeps the loops
    // below inside their bounds. It says nothing about the order; the comparison of names does
    // that.
    static_assert(std::size(fields) == form::kFieldCount &&
                  std::size(labels) == form::kLabelCount &&
                  std::size(pictures) == form::kPictureCount);
    // Part can be built from a Field, a Label, a Picture or one of the form_name strings, so one
    // list can hold the enumerated parts and the window's remaining ones and a single loop checks
    // them all.
    std::vector<std::pair<const char*, Part>> names;
    for (std::size_t i = 0; i < form::kFieldCount; ++i)
      names.emplace_back(fields[i], static_cast<Field>(i));
    for (std::size_t i = 0; i < form::kLabelCount; ++i)
      names.emplace_back(labels[i], static_cast<Label>(i));
    for (std::size_t i = 0; i < form::kPictureCount; ++i)
      names.emplace_back(pictures[i], static_cast<Picture>(i));
    const std::pair<const char*, std::string_view> windowOnly[] = {
        {"Command1", form_name::kCalculateButton},
        {"Label10", form_name::kClock},
        {"Label11", form_name::kToday},
        {"Label15", form_name::kTitle},
        {"Label16", form_name::kDatePrompt},
        {"Label17", form_name::kDayCaption},
        {"Label18", form_name::kMonthCaption},
        {"Label19", form_name::kYearCaption},
        {"Label20", form_name::kCoordinatesLink},
        {"Label21", form_name::kLatitudeDegreesCaption},
        {"Label22", form_name::kLatitudeMinutesCaption},
        {"Label24", form_name::kLongitudePrompt},
        {"Label25", form_name::kLongitudeDegreesCaption},
        {"Label26", form_name::kLongitudeMinutesCaption},
        {"Label27", form_name::kLatitudeLetterCaption},
        {"Label28", form_name::kLongitudeLetterCaption},
        {"Label29", form_name::kCorrectionsPrompt},
        {"Label30", form_name::kNoticeProgram},
        {"Label31", form_name::kNoticeName},
        {"Label32", form_name::kNoticeVersion},
        {"Label33", form_name::kNoticeAuthor},
        {"Label34", form_name::kSummerHourCaption},
        {"Label35", form_name::kZoneCaption},
        {"Label36", form_name::kTwilightAltitudeCaption},
        {"Image3", form_name::kAboutButton},
        {"Image4", form_name::kExitButton},
        {"Image5", form_name::kExitPressed},
        {"Image6", form_name::kAboutPressed},
        {"Image10", form_name::kPortrait},
        {"Timer1", form_name::kClockTimer},
        {"Timer2", form_name::kGreetingTimer}};
    for (const auto& [name, part] : windowOnly) names.emplace_back(name, part);
    QCOMPARE(f.window.objectName(), u"Form1"_s);
    QCOMPARE(Part(form_name::kMainWindow).name(), u"Form1"_s);
    // Runs before the about box is opened. That box has parts called Label1 to Label4 and Command1
    // as well, and findChildren searches the whole tree below the window, so a box hanging under
    // the window would push those counts to two.
    for (const auto& [name, part] : names) {
      QCOMPARE(part.name(), QString::fromLatin1(name));
      QCOMPARE(f.window.findChildren<QObject*>(part.name()).size(), 1);
    }

    QTest::mouseClick(f.find(form_name::kAboutButton), Qt::LeftButton);
    QDialog* box = f.aboutBox();
    QVERIFY(box);
    QCOMPARE(box->objectName(), u"spr"_s);
    const std::pair<const char*, std::string_view> inTheBox[] = {
        {"Label1", form_name::kAboutName},
        {"Label2", form_name::kAboutDescription},
        {"Label3", form_name::kAboutAuthor},
        {"Label4", form_name::kAboutVersion},
        {"Command1", form_name::kAboutOk}};
    // The search starts at the box, not at the window, because these names are used in both:
    // Command1 is the Calculate button there and the Ok button here.
    for (const auto& [name, formName] : inTheBox) {
      QCOMPARE(Part(formName).name(), QString::fromLatin1(name));
      QCOMPARE(box->findChildren<QObject*>(Part(formName).name()).size(), 1);
    }
  }

  // Every item at its place (twips / 15), the fixed ones at their size.
  void eachPartStandsInItsPlace_data() {
    QTest::addColumn<Part>("part");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size");  // invalid: sized to its text

    const QSize fieldSize(33, 19);
    // Three columns of fields at 336, 480 and 632, four rows 24 pixels apart from 64 to 136. In
    // the form's units the first column is 336 * 15 = 5040 twips.
    const struct {
      Field field;
      int left, top;
    } fields[] = {{Field::Day, 336, 64},
                  {Field::Month, 480, 64},
                  {Field::Year, 632, 64},
                  {Field::LatitudeDegrees, 336, 88},
                  {Field::LatitudeMinutes, 480, 88},
                  {Field::LatitudeLetter, 632, 88},
                  {Field::LongitudeDegrees, 336, 112},
                  {Field::LongitudeMinutes, 480, 112},
                  {Field::LongitudeLetter, 632, 112},
                  {Field::ZoneNumber, 336, 136},
                  {Field::SummerHour, 480, 136},
                  {Field::TwilightAltitude, 632, 136}};
    for (const auto& item : fields) newRow(item.field) << QPoint(item.left, item.top) << fieldSize;
    newRow(form_name::kCalculateButton) << QPoint(306, 376) << QSize(81, 25);

    // Pictures that take turns share a place, so swapping them is a matter of showing one and
    // hiding the other: both strips stand at 64, 272 and both report pictures at 520, 192. The
    // pressed pictures are 10 pixels wider than the ones they replace and start 8 pixels further
    // left.
    const struct {
      Part part;
      int left, top, width, height;
    } pictures[] = {
        {Picture::DayStrip, 64, 272, 560, 36},         {Picture::NightStrip, 64, 272, 560, 36},
        {Picture::TwilightRegime, 440, 232, 217, 138}, {Picture::ReportButton, 520, 192, 43, 31},
        {Picture::ReportStandIn, 520, 192, 43, 31},    {form_name::kAboutButton, 16, 400, 50, 43},
        {form_name::kAboutPressed, 8, 400, 60, 38},    {form_name::kExitButton, 632, 400, 50, 43},
        {form_name::kExitPressed, 624, 400, 60, 38},   {form_name::kPortrait, 0, 0, 90, 120}};
    for (const auto& item : pictures)
      newRow(item.part) << QPoint(item.left, item.top) << QSize(item.width, item.height);

    const struct {
      Part part;
      int left, top;
    } labels[] = {{form_name::kTitle, 195, 16},
                  {form_name::kDatePrompt, 16, 65},
                  {form_name::kDayCaption, 280, 65},
                  {form_name::kMonthCaption, 416, 65},
                  {form_name::kYearCaption, 592, 65},
                  {form_name::kCoordinatesLink, 16, 89},
                  {form_name::kLatitudeDegreesCaption, 264, 89},
                  {form_name::kLatitudeMinutesCaption, 408, 89},
                  {form_name::kLatitudeLetterCaption, 584, 89},
                  {form_name::kLongitudePrompt, 16, 112},
                  {form_name::kLongitudeDegreesCaption, 264, 112},
                  {form_name::kLongitudeMinutesCaption, 408, 112},
                  {form_name::kLongitudeLetterCaption, 584, 112},
                  {form_name::kCorrectionsPrompt, 16, 136},
                  {form_name::kZoneCaption, 264, 136},
                  {form_name::kSummerHourCaption, 376, 136},
                  {form_name::kTwilightAltitudeCaption, 560, 136},
                  {Label::SunriseOrMessage, 48, 200},
                  {Label::Sunset, 48, 222},
                  {Label::DayLength, 48, 245},
                  {Label::Culmination, 48, 267},
                  {Label::SunriseDeclination, 48, 290},
                  {Label::SunriseAzimuth, 48, 312},
                  {Label::JulianDate, 48, 335},
                  {Label::CivilDawn, 376, 200},
                  {Label::CivilDusk, 376, 222},
                  {Label::NauticalDawn, 376, 245},
                  {Label::NauticalDusk, 376, 267},
                  {Label::AstronomicalDawn, 376, 290},
                  {Label::AstronomicalDusk, 376, 312},
                  {Label::TwilightDurations, 376, 335},
                  {Label::ReportStatus, 16, 232},
                  {form_name::kToday, 88, 384},
                  {form_name::kClock, 472, 384}};
    // A default QSize is -1 by -1 and so invalid; the test reads that as "do not check the size",
    // since a label's width depends on its text and font.
    for (const auto& item : labels) newRow(item.part) << QPoint(item.left, item.top) << QSize();
  }

  void eachPartStandsInItsPlace() {
    QFETCH(Part, part);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    WindowFixture f;
    const QWidget* item = f.find(part);
    // pos() is relative to the parent widget, so the expected places are counted from the client
    // area's corner and not from the outer frame.
    QCOMPARE(item->pos(), place);
    if (size.isValid()) QCOMPARE(item->size(), size);
  }

  // Static captions fit before the item that follows them on their row.
  void captionsDoNotOverlap() {
    WindowFixture f;
    const std::pair<Part, Part> rows[] = {
        {form_name::kDatePrompt, form_name::kDayCaption},
        {form_name::kDayCaption, Field::Day},
        {form_name::kMonthCaption, Field::Month},
        {form_name::kYearCaption, Field::Year},
        {form_name::kCoordinatesLink, form_name::kLatitudeDegreesCaption},
        {form_name::kLatitudeDegreesCaption, Field::LatitudeDegrees},
        {form_name::kLatitudeMinutesCaption, Field::LatitudeMinutes},
        {form_name::kLatitudeLetterCaption, Field::LatitudeLetter},
        {form_name::kLongitudePrompt, form_name::kLongitudeDegreesCaption},
        {form_name::kLongitudeDegreesCaption, Field::LongitudeDegrees},
        {form_name::kLongitudeMinutesCaption, Field::LongitudeMinutes},
        {form_name::kLongitudeLetterCaption, Field::LongitudeLetter},
        {form_name::kCorrectionsPrompt, form_name::kZoneCaption},
        {form_name::kZoneCaption, Field::ZoneNumber},
        {form_name::kSummerHourCaption, Field::SummerHour},
        {form_name::kTwilightAltitudeCaption, Field::TwilightAltitude},
        {form_name::kToday, form_name::kCalculateButton},
        {form_name::kCalculateButton, form_name::kClock}};
    for (const auto& [left, right] : rows) {
      const QWidget* a = f.find(left);
      const QWidget* b = f.find(right);
      // QRect::right() is x + width - 1, the last column inside the rectangle, so touching items
      // pass. The day caption at 280 may be up to 56 pixels wide: 280 + 56 - 1 = 335, just before
      // the field at 336.
      QVERIFY2(a->geometry().right() < b->x(), qPrintable(left.name()));
    }
    // The clock label is empty until its first tick, and an empty label would pass whatever the
    // font. Ticking by hand gives it a real line to measure; from 472 it has 160 pixels before the
    // exit picture at 632.
    f.window.clockTick();
    QVERIFY(f.find(form_name::kClock)->geometry().right() < f.find(form_name::kExitButton)->x());
  }

  void eachLabelHasItsFontAndColour_data() {
    QTest::addColumn<Part>("part");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("colour");  // invalid: the default text colour

    const QColor darkBlue(0, 0, 192), navy(0, 0, 128), veryDarkRed(64, 0, 0), blue(0, 0, 255),
        teal(0, 128, 128);
    newRow(form_name::kTitle) << 15.75 << true << blue;
    newRow(form_name::kDatePrompt) << 9.75 << false << QColor();
    newRow(form_name::kCoordinatesLink) << 9.75 << false << QColor();
    newRow(form_name::kTwilightAltitudeCaption) << 9.75 << false << QColor();
    newRow(Label::SunriseOrMessage) << 9.75 << false << darkBlue;
    newRow(Label::Sunset) << 9.75 << false << darkBlue;
    for (Label label : {Label::DayLength, Label::Culmination, Label::SunriseDeclination,
                        Label::SunriseAzimuth, Label::JulianDate})
      newRow(label) << 9.75 << false << navy;
    for (Label label :
         {Label::CivilDawn, Label::CivilDusk, Label::NauticalDawn, Label::NauticalDusk,
          Label::AstronomicalDawn, Label::AstronomicalDusk, Label::TwilightDurations})
      newRow(label) << 9.75 << false << veryDarkRed;
    newRow(Label::ReportStatus) << 12.0 << true << blue;
    newRow(form_name::kClock) << 12.0 << false << teal;
    newRow(form_name::kToday) << 12.0 << false << teal;
    newRow(form_name::kCalculateButton) << 9.75 << false << QColor();
  }

  void eachLabelHasItsFontAndColour() {
    QFETCH(Part, part);
    QFETCH(double, points);
    QFETCH(bool, italic);
    QFETCH(QColor, colour);
    WindowFixture f;
    const QWidget* item = f.find(part);
    // value(0) gives an empty string for an empty family list, so a font without families fails
    // the comparison instead of reading past the list's end.
    QCOMPARE(item->font().families().value(0), u"Liberation Serif"_s);
    QVERIFY(item->font().bold());
    QCOMPARE(item->font().italic(), italic);
    // The font has to be set in points: pointSizeF() returns -1 for a font sized in pixels.
    // QCOMPARE compares doubles with a small tolerance, so 9.75 need not match to the last bit.
    QCOMPARE(item->font().pointSizeF(), points);
    if (colour.isValid()) QCOMPARE(item->palette().color(QPalette::WindowText), colour);
  }

  // The palette is changed before the window is built, so the window meets it in its constructor
  // as it would on such a system. The background must then be the button face of classicPalette(),
  // whatever the system's two colours are.
  void windowKeepsItsOwnFacesUnderAnotherPalette() {
    // A system whose button face differs from its window colour: the window
    // keeps the face of its own light palette.
    const QPalette system = QApplication::palette();
    const QColor buttonFace(212, 208, 200);
    QPalette distinct = system;
    distinct.setColor(QPalette::Button, buttonFace);
    distinct.setColor(QPalette::Window, QColor(255, 255, 255));
    QApplication::setPalette(distinct);
    // The application palette is shared by the whole process. The guard restores it even when a
    // check below fails and returns early; a plain line at the end would be skipped then and later
    // tests would run under the changed colours.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(system); });
    WindowFixture f;
    const QPalette window = f.window.palette();
    QCOMPARE(window.color(QPalette::Window), ui::classicPalette().color(QPalette::Button));
    QVERIFY(f.window.autoFillBackground());
    // Labels are transparent, except the status line in the window colour.
    QVERIFY(!f.label(Label::SunriseOrMessage)->autoFillBackground());
    QLabel* status = f.label(Label::ReportStatus);
    QVERIFY(status->autoFillBackground());
    QCOMPARE(status->palette().color(QPalette::Window), window.color(QPalette::Window));
    // The button in the Windows application-workspace grey.
    QCOMPARE(f.find(form_name::kCalculateButton)->palette().color(QPalette::Button),
             QColor(171, 171, 171));
  }

  // "Вычислить" and the about box's "Ok": a solid face in the workspace grey with
  // a raised edge that sinks while the button is down, whatever the Qt style.
  void buttonsDrawTheirBevelInEveryStyle_data() {
    QTest::addColumn<bool>("inAboutBox");
    QTest::newRow("Вычислить") << false;
    QTest::newRow("Ok") << true;
  }

  void buttonsDrawTheirBevelInEveryStyle() {
    QFETCH(bool, inAboutBox);
    WindowFixture f;
    // Both buttons have the object name Command1, so the row chooses the window to search in as
    // well as the name. The about box has to be opened first, by a click on its picture, before
    // its button can be looked up.
    QWidget* owner = &f.window;
    if (inAboutBox) {
      QTest::mouseClick(f.find(form_name::kAboutButton), Qt::LeftButton);
      owner = f.aboutBox();
      QVERIFY(owner && owner->isVisible());
    }
    auto* button = owner->findChild<QPushButton*>(
        Part(inAboutBox ? form_name::kAboutOk : form_name::kCalculateButton).name());
    QVERIFY(button);
    const QColor face(171, 171, 171);
    const QColor highlight(255, 255, 255);
    const QColor darkShadow(105, 105, 105);
    for (const bool down : {false, true}) {
      // setDown() changes the look without emitting pressed() or clicked(), so no calculation runs
      // and the about box stays open while the button is drawn.
      button->setDown(down);
      // Starts empty for each state, so the second style is compared with the first in the same
      // state: raised with raised, sunken with sunken.
      QImage first;
      for (const char* styleName : {"Fusion", "Windows"}) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        QVERIFY(style);
        button->setStyle(style.get());
        const QImage image = button->grab().toImage();
        // setStyle() does not take ownership, and the style dies at the end of this turn of the
        // loop. It is taken off the button before the checks, because a failing check returns at
        // once and would leave the button pointing at a destroyed style.
        button->setStyle(nullptr);
        const QPoint last(image.width() - 1, image.height() - 1);
        // Pixel 2, 2 must already be the face, so the edge is at most two pixels wide. The two
        // corners show the direction of the light: white at the top left and dark at the bottom
        // right while raised, the other way round while down.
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

  void windowStartsEmptyWithTheDefaultTwilight() {
    const QDate before = QDate::currentDate();
    WindowFixture f;
    const QDate after = QDate::currentDate();  // the start may cross midnight
    // The twilight altitude is the one field with a value at the start; the other fields must be
    // empty, not zero.
    for (Field field : form::kFieldsInRows)
      QCOMPARE(f.field(field)->text(), field == Field::TwilightAltitude ? u"-6"_s : QString());
    for (const Part& part : {Part(Picture::DayStrip), Part(form_name::kAboutButton),
                             Part(form_name::kExitButton), Part(Picture::ReportButton)})
      QVERIFY2(f.shown(part), qPrintable(part.name()));
    for (const Part& part :
         {Part(Picture::NightStrip), Part(form_name::kExitPressed), Part(form_name::kAboutPressed),
          Part(Picture::TwilightRegime), Part(Picture::ReportStandIn), Part(form_name::kPortrait),
          Part(Label::ReportStatus)})
      QVERIFY2(!f.shown(part), qPrintable(part.name()));
    for (Label label : form::kResultLabels) QCOMPARE(f.text(label), QString());
    // The clock's text is written by clockTick(). The timer has run for less than its first second
    // and no event loop has turned in this test, so the line is still empty.
    QCOMPARE(f.text(form_name::kClock), QString());
    // The Russian short date format.
    const QString today = f.text(form_name::kToday);
    QVERIFY2(today == u"Сегодня "_s + before.toString(u"dd.MM.yyyy"_s) ||
                 today == u"Сегодня "_s + after.toString(u"dd.MM.yyyy"_s),
             qPrintable(today));
    QCOMPARE(f.label(Label::TwilightDurations)->toolTip(),
             u"Продолжительность сумерек гражданских/навигационных/астрономических в минутах"_s);
    // Asks the window for its own focus widget, which is known even while the window is not
    // active. QApplication::focusWidget() would need an active window, as the tab order test does.
    QCOMPARE(f.window.focusWidget(), f.find(Field::Day));
    auto* command = f.find<QPushButton>(form_name::kCalculateButton);
    QCOMPARE(command->text(), u"Вычислить"_s);
    QVERIFY(!command->isDefault());
    QVERIFY(!command->autoDefault());
    const auto* timer1 = f.timer(form_name::kClockTimer);
    const auto* timer2 = f.timer(form_name::kGreetingTimer);
    QVERIFY(timer1 && timer2);
    // The clock timer runs from the start. The greeting timer has the same interval but waits for
    // enableGreetingTimer(), which a report leads to.
    QVERIFY(timer1->isActive());
    QVERIFY(!timer2->isActive());
    QCOMPARE(timer1->interval(), 1000);
    QCOMPARE(timer2->interval(), 1000);
  }

  void partsShowTheirToolTipsAndPointers_data() {
    QTest::addColumn<Part>("part");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("pointer");  // "ring", "envelope" or "" for the normal one

    newRow(form_name::kCoordinatesLink)
        << u"Зайдите в Зюйдар на страничку с координатами городов!"_s << u"ring"_s;
    newRow(form_name::kCorrectionsPrompt)
        << u"Введите № часового пояса, летнее время 1 час и поправку высоты Солнца для сумерек -7 или -6"_s
        << QString();
    newRow(form_name::kZoneCaption) << u"Номер часового пояса"_s << QString();
    newRow(form_name::kSummerHourCaption) << u"Летом +1 к № часового пояса"_s << QString();
    newRow(form_name::kTwilightAltitudeCaption)
        << u"Для расчета сумерек можно ввести -7 или -6 градусов"_s << QString();
    newRow(Label::SunriseDeclination) << u"Склонение на момент восхода Солнца"_s << QString();
    newRow(Label::JulianDate) << u"Юлианская дата на полдень Гринвича и порядковый день в году"_s
                              << QString();
    newRow(Label::SunriseOrMessage) << QString() << QString();
    newRow(form_name::kCalculateButton) << QString() << u"ring"_s;
    newRow(Picture::ReportButton) << u"Расчет данных до конца года с записью в файл"_s << u"ring"_s;
    newRow(Picture::ReportStandIn) << QString() << QString();
    newRow(form_name::kAboutButton) << u"Справка \"О программе\""_s << u"ring"_s;
    newRow(form_name::kExitButton) << u"Сход с борта"_s << u"ring"_s;
    newRow(form_name::kNoticeAuthor)
        << u"E-mail автора программы: navigator@club.example"_s << u"envelope"_s;
  }

  void partsShowTheirToolTipsAndPointers() {
    QFETCH(Part, part);
    QFETCH(QString, toolTip);
    QFETCH(QString, pointer);
    WindowFixture f;
    const QWidget* item = f.find(part);
    QCOMPARE(item->toolTip(), toolTip);
    // Without WA_SetCursor the item has no pointer of its own and takes its parent's. There is no
    // picture to compare in that case, so the row ends here.
    if (pointer.isEmpty()) {
      QVERIFY(!item->testAttribute(Qt::WA_SetCursor));
      return;
    }
    // Checked before the picture: a standard pointer has no pixmap, and the image comparison would
    // then report a less telling difference.
    QCOMPARE(item->cursor().shape(), Qt::BitmapCursor);
    const QStringView file =
        pointer == u"ring"_s ? ui::picture_files::kLifeRing : ui::picture_files::kEnvelope;
    // The expected cursor is drawn for the window's own pixel ratio; at another ratio the images
    // would have other sizes and could not be equal.
    QCOMPARE(cursorImage(item),
             ui::pictureCursor(file, f.window.devicePixelRatioF()).pixmap().toImage());
  }

  void noticeLinesStayInsideTheClientArea() {
    WindowFixture f;
    QLabel* author = f.label(form_name::kNoticeAuthor);
    QVERIFY(author->text().contains(QString::fromUtf8(kAuthorName)));
    QVERIFY(author->text().startsWith(u"© "_s));
    // Each of the four notice lines is checked against the client area and against five
    // neighbours. Their sizes come from text and font, so a longer notice or another font can
    // break this without any change of place.
    for (std::string_view line : {form_name::kNoticeProgram, form_name::kNoticeName,
                                  form_name::kNoticeVersion, form_name::kNoticeAuthor}) {
      const QRect place = f.find(line)->geometry();
      const QByteArray name = Part(line).name().toLatin1();
      QVERIFY2(f.client()->rect().contains(place), name);
      for (std::string_view neighbour :
           {form_name::kAboutButton, form_name::kExitButton, form_name::kCalculateButton,
            form_name::kClock, form_name::kToday})
        QVERIFY2(!place.intersects(f.find(neighbour)->geometry()), name);
    }
  }

  void hiddenPicturesAreDrawnAtTheirSizeWhenShown() {
    WindowFixture f;
    const qreal ratio = f.window.devicePixelRatioF();
    // A picture hidden at the start is drawn when first shown, at the size it
    // had from the start.
    auto image = [&](const Part& part) {
      // Shows the part first and takes its pixmap afterwards, because a part hidden at the start
      // may have no drawing yet. The size is noted before show(), so a placeholder of the wrong
      // size is caught even when the drawing itself is right.
      QLabel* picture = f.label(part);
      const QSize before = picture->size();
      picture->show();
      if (picture->size() != before)
        qFatal("%s changed its size when shown", qPrintable(part.name()));
      return picture->pixmap().toImage();
    };
    using namespace ui::picture_files;
    const QImage seagull = ui::loadPicture(kSeagull, ratio).toImage();
    QCOMPARE(f.label(Picture::ReportStandIn)->size(), seagull.deviceIndependentSize().toSize());
    QCOMPARE(image(Picture::ReportButton), seagull);
    QCOMPARE(image(Picture::ReportStandIn), seagull.mirrored(true, false));
    // Shows that the seagull is not symmetrical. If it were, the mirrored comparison above would
    // pass for an unmirrored picture too.
    QVERIFY(image(Picture::ReportStandIn) != seagull);
    const QImage fish = ui::loadPicture(kFish, ratio).toImage();
    QCOMPARE(image(form_name::kAboutButton), fish);
    QCOMPARE(image(form_name::kExitButton), fish.mirrored(true, false));
    const QImage jaws = ui::loadPicture(kJaws, ratio).toImage();
    QCOMPARE(image(form_name::kAboutPressed), jaws);
    QCOMPARE(image(form_name::kExitPressed), jaws.mirrored(true, false));
    QCOMPARE(image(Picture::NightStrip), ui::loadPicture(kStripNight, ratio).toImage());
    QCOMPARE(image(Picture::TwilightRegime), ui::loadPicture(kPenguins, ratio).toImage());
    QCOMPARE(image(form_name::kPortrait), ui::loadPicture(kPortrait, ratio).toImage());
    // Transparent around the drawing.
    QCOMPARE(qAlpha(seagull.pixel(0, 0)), 0);
  }

  // What the window shows at its start comes from the build's store, with the
  // pixels the program draws from the SVG; any other size is drawn.
  void startPicturesComeFromTheStoreAsDrawn() {
    using namespace ui::picture_files;
    QFile store(u":/stored-pictures"_s);
    QVERIFY(store.open(QIODevice::ReadOnly));
    QDataStream in(&store);
    // The layout of streamed Qt types depends on the stream version, so it has to be set before
    // the first read and must be the version the store was written with.
    in.setVersion(ui::kStoreVersion);
    const QImage strip = ui::drawnPicture(kStripDay, 1);
    // A picture missing from the store becomes a null image, which differs from the strip and
    // fails the comparison, instead of an empty optional being read.
    QCOMPARE(ui::readStoredPicture(in, u"strip-day.svg", strip.size()).value_or(QImage()), strip);
    // Every drawing's natural size, those drawn only when shown too.
    for (QStringView file : {kStripDay, kStripNight, kPenguins, kSeagull, kFish, kJaws, kPortrait,
                             kLifeRing, kEnvelope}) {
      // Both readers take the store from the stream's current position, and the previous read has
      // moved it. Going back to the start gives each lookup the whole store.
      QVERIFY(store.seek(0));
      // The store is keyed by bare file name: everything after the last slash of the resource
      // path, in the form "strip-day.svg" used above.
      QCOMPARE(ui::readStoredSize(in, file.mid(file.lastIndexOf(u'/') + 1)),
               std::optional(QSvgRenderer(file.toString()).defaultSize()));
    }
    for (QStringView file : {kStripDay, kSeagull, kFish, kEnvelope, kLifeRing, kPenguins})
      for (qreal ratio : {1.0, 2.0})
        QCOMPARE(ui::loadPicture(file, ratio).toImage(),
                 QPixmap::fromImage(ui::drawnPicture(file, ratio)).toImage());
    QSvgRenderer ring(kLifeRing.toString());
    for (int side : {ui::kLargeIconSize, ui::kSmallIconSize})
      QCOMPARE(ui::lifeRingIcon().pixmap(QSize(side, side)).toImage(),
               QPixmap::fromImage(ui::drawPicture(ring, QSize(side, side))).toImage());
  }

  // A hidden picture's room is read from its drawing's root, or taken from the
  // whole drawing where the root gives no whole pixels: the size drawn either way.
  void picturesAreDrawnAtEachPixelRatio_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("svg");
    using namespace ui::picture_files;
    // An empty svg column means that the file name is a resource path and is used as it stands.
    // The rows after these carry their own text, which the test writes to a folder first.
    for (QStringView file : {kStripDay, kStripNight, kPenguins, kSeagull, kFish, kJaws, kPortrait,
                             kLifeRing, kEnvelope})
      QTest::newRow(file.toLatin1().constData()) << file.toString() << QByteArray();
    const QByteArray body = R"(><rect width="10" height="10" fill="red"/></svg>)";
    const QByteArray root = R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" )";
    // These roots state their size in different ways: pixels, fractions, inches, a view box alone,
    // and nothing at all. pictureSize() must agree with the drawn picture for each of them,
    // whichever way it got its answer.
    QTest::newRow("px") << u"px.svg"_s << root + R"(width="41px" height="23px")" + body;
    QTest::newRow("fractions") << u"fractions.svg"_s
                               << root + R"(width="40.6" height="22.4")" + body;
    QTest::newRow("inches") << u"inches.svg"_s << root + R"(width="0.5in" height="0.25in")" + body;
    QTest::newRow("view box only") << u"view.svg"_s << root + R"(viewBox="0 0 37 19")" + body;
    QTest::newRow("no size") << u"none.svg"_s << root + body;
  }

  void picturesAreDrawnAtEachPixelRatio() {
    QFETCH(QString, file);
    QFETCH(QByteArray, svg);
    // Declared outside the block below, because the folder is deleted with this object and the
    // file has to last until the final comparison.
    QTemporaryDir folder;
    if (!svg.isEmpty()) {
      file = folder.filePath(file);
      // The file object lives in this block only. Leaving the block closes it and flushes what was
      // written, before pictureSize() opens the same file; otherwise part of the text could still
      // sit in the buffer.
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly) && out.write(svg) == svg.size());
    }
    // The fractional ratios bring in rounding. A picture 41 wide needs 51.25 device pixels at
    // 1.25, so the size going back through the ratio has to come out the same as the one promised
    // beforehand.
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0})
      QCOMPARE(ui::pictureSize(file, ratio),
               ui::loadPicture(file, ratio).deviceIndependentSize().toSize());
  }

  void tabVisitsThePartsInTheFormsOrder() {
    WindowFixture f;
    f.window.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // below sends its keys there.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QCOMPARE(QApplication::focusWidget(), f.find(Field::Day));
    QStringList expected;
    // Not the reading order: Calculate comes right after the latitude degrees, and both minutes
    // fields come after the zone number. The list leaves out Day at the start and ends with it, so
    // thirteen tabs have to close the circle.
    for (const Part& part :
         {Part(Field::Month), Part(Field::Year), Part(Field::LatitudeDegrees),
          Part(form_name::kCalculateButton), Part(Field::LongitudeDegrees), Part(Field::ZoneNumber),
          Part(Field::LatitudeMinutes), Part(Field::LongitudeMinutes), Part(Field::LatitudeLetter),
          Part(Field::LongitudeLetter), Part(Field::SummerHour), Part(Field::TwilightAltitude),
          Part(Field::Day)})
      expected << part.name();
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
      // Each key goes to the widget that has the focus by then, so one wrong step shows in the
      // rest of the list as well. The lists are compared after the loop to give the whole path at
      // once.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
  }

  // "Вычислить" with the worked example, read back from the labels.
  void calculateFillsThePanelWithTheWorkedExample() {
    WindowFixture f;
    f.typeWorkedExample();
    f.click(form_name::kCalculateButton);
    for (const auto& [label, text] : form::testing::kWorkedExampleLines)
      QCOMPARE(f.text(label), QString::fromUtf8(text));
    // The tooltip loses its third kind of twilight here, because astronomical twilight lasts all
    // night in the example and has no length to show. At the start it names all three.
    QCOMPARE(f.label(Label::TwilightDurations)->toolTip(),
             u"Продолжительность гражданских / навигационных сумерек"_s);
    // Labels grow with their texts.
    QLabel* sunrise = f.label(Label::SunriseOrMessage);
    QVERIFY(sunrise->width() >= sunrise->sizeHint().width());
    // The report picture moves up out of the way; the day strip goes.
    QCOMPARE(f.find(Picture::ReportButton)->y(), 8);
    QCOMPARE(f.find(Picture::ReportStandIn)->y(), 8);
    QVERIFY(!f.shown(Picture::DayStrip));
    // The entered fields stay as typed; the zone letter field too.
    QCOMPARE(f.field(Field::LatitudeLetter)->text(), u"N"_s);
  }

  // Calculate on an empty form reports in the label that otherwise holds the sunrise and opens no
  // message box. The zeros written to the longitude minutes show that the fields are touched
  // before the input is refused.
  void inputErrorGoesToTheSunriseLine() {
    WindowFixture f;
    f.click(form_name::kCalculateButton);
    QCOMPARE(f.text(Label::SunriseOrMessage), u"Вы ввели неполные данные!"_s);
    QCOMPARE(f.field(Field::LongitudeMinutes)->text(), u"00"_s);
    QVERIFY(f.presenter.requests.empty());
  }

  void f1ClearsResults() {
    WindowFixture f;
    typeTwilightNight(f);
    f.click(form_name::kCalculateButton);
    QCOMPARE(f.text(Label::CivilDawn), u"Сумеречная ночь!"_s);
    QVERIFY(f.shown(Picture::TwilightRegime));
    QVERIFY(f.shown(Picture::ReportStandIn));
    // Both snapshots are taken before the key, since F1 must leave the tooltip and the fields as
    // they are. The example gives them values that differ from the start, so a reset to the
    // starting state would be noticed.
    const QString toolTip = f.label(Label::TwilightDurations)->toolTip();
    const QStringList fields = fieldTexts(f);

    QLineEdit* focus = f.field(Field::LongitudeDegrees);
    focus->setFocus();
    // The key goes to a field, not to the window, so it must work while the user is typing.
    QTest::keyClick(focus, Qt::Key_F1);
    for (Label label : form::kResultLabels) QCOMPARE(f.text(label), QString());
    QVERIFY(f.shown(Picture::DayStrip));
    QVERIFY(f.shown(Picture::ReportButton));
    QVERIFY(!f.shown(Picture::NightStrip));
    QVERIFY(!f.shown(Picture::ReportStandIn));
    // F1 is not a return to the start: the results go and the day strip and report picture come
    // back, but the regime picture stays and the report picture keeps its raised place at 8.
    QVERIFY(f.shown(Picture::TwilightRegime));
    QCOMPARE(f.find(Picture::ReportButton)->y(), 8);
    QCOMPARE(f.label(Label::TwilightDurations)->toolTip(), toolTip);
    QCOMPARE(fieldTexts(f), fields);
  }

  void f10ShowsPortraitWhileHeld_data() {
    QTest::addColumn<Part>("focus");
    for (const Part& part : {Part(Field::Day), Part(Field::ZoneNumber),
                             Part(Field::TwilightAltitude), Part(form_name::kCalculateButton)})
      newRow(part);
  }

  void f10ShowsPortraitWhileHeld() {
    QFETCH(Part, focus);
    WindowFixture f;
    QWidget* target = f.find(focus);
    target->setFocus();
    // Pressed with Shift and released without, so the modifiers must not decide whether the
    // portrait comes or goes.
    QTest::keyPress(target, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(f.shown(form_name::kPortrait));
    // The point lies inside the portrait's 90 by 120 pixels at the corner. childAt() gives the
    // topmost visible child, so the portrait must stand above the items it covers.
    QCOMPARE(f.client()->childAt(10, 10), f.find(form_name::kPortrait));
    // Holding the key repeats it; the portrait stays.
    QKeyEvent repeatedUp(QEvent::KeyRelease, Qt::Key_F10, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(target, &repeatedUp);
    QVERIFY(f.shown(form_name::kPortrait));
    QTest::keyRelease(target, Qt::Key_F10);
    QVERIFY(!f.shown(form_name::kPortrait));
  }

  void reportStandInTurnsBack() {
    WindowFixture f;
    typeTwilightNight(f);
    f.click(form_name::kCalculateButton);
    QVERIFY(f.shown(Picture::ReportStandIn));
    QVERIFY(!f.shown(Picture::ReportButton));
    f.click(Picture::ReportStandIn);
    QVERIFY(!f.shown(Picture::ReportStandIn));
    QVERIFY(f.shown(Picture::ReportButton));
  }

  void aboutPictureShowsPressedAndOpensTheBox_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
  }

  void aboutPictureShowsPressedAndOpensTheBox() {
    QFETCH(Qt::MouseButton, button);
    WindowFixture f;
    QWidget* about = f.find(form_name::kAboutButton);
    // The second round runs with the box already open. That is possible because the box is not
    // modal, and it shows that the press and release still swap the pictures.
    for (int round = 0; round < 2; ++round) {
      QTest::mousePress(about, button);
      QVERIFY(!f.shown(form_name::kAboutButton));
      QVERIFY(f.shown(form_name::kAboutPressed));
      // The release goes to the picture that took the press, though it is hidden by now. A widget
      // that has taken a press keeps the mouse until the release, so the handler has to work on a
      // hidden picture.
      QTest::mouseRelease(about, button);
      QVERIFY(f.shown(form_name::kAboutButton));
      QVERIFY(!f.shown(form_name::kAboutPressed));
      const QList<QDialog*> boxes = f.aboutBoxes();
      QCOMPARE(boxes.size(), 1);  // a second click brings the same box
      QVERIFY(boxes.front()->isVisible());
      QVERIFY(!boxes.front()->isModal());
    }
    QVERIFY(f.presenter.requests.empty());
  }

  void exitPictureAsksAndClosesOnYes_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("yes");
    QTest::newRow("left, No") << Qt::LeftButton << false;
    QTest::newRow("right, No") << Qt::RightButton << false;
    QTest::newRow("left, Yes") << Qt::LeftButton << true;
    QTest::newRow("middle, Yes") << Qt::MiddleButton << true;
  }

  void exitPictureAsksAndClosesOnYes() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, yes);
    WindowFixture f;
    // The presenter answers in place of a real message box and keeps each request, so the test
    // does not stop in a dialog. The answer must be set before the release, which is when the
    // question is asked.
    f.presenter.answerYes = yes;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    QWidget* exit = f.find(form_name::kExitButton);
    QTest::mousePress(exit, button);
    QVERIFY(!f.shown(form_name::kExitButton));
    QVERIFY(f.shown(form_name::kExitPressed));
    // The press changes the pictures and nothing more; the question belongs to the release.
    QVERIFY(f.presenter.requests.empty());
    QTest::mouseRelease(exit, button);
    QVERIFY(f.shown(form_name::kExitButton));
    QVERIFY(!f.shown(form_name::kExitPressed));

    QCOMPARE(f.presenter.requests.size(), std::size_t{1});
    const ui::MessageRequest& question = f.presenter.requests.front();
    QCOMPARE(question.text, u"Хотите сойти с борта ?"_s);
    QCOMPARE(question.title, u"ЛК \"Зюйдар-2008\""_s);
    QCOMPARE(question.icon, QMessageBox::Question);
    QCOMPARE(question.buttons, ui::MessageButtons::YesNo);
    // The signal must come once on Yes and not at all on No, so the answer alone decides between
    // closing and staying.
    QCOMPARE(closed.size(), yes ? 1 : 0);
    QCOMPARE(f.window.isVisible(), !yes);
  }

  // The about box and the message boxes are dialogs of the main window with a
  // caption and a close box only; a message box shows its whole title.
  void secondaryWindowsAreDialogsWithOnlyACloseBox_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("about box") << 0;
    QTest::newRow("warning") << 1;
    QTest::newRow("exit question") << 2;
  }

  void secondaryWindowsAreDialogsWithOnlyACloseBox() {
    QFETCH(int, which);
    WindowFixture f;
    std::unique_ptr<QMessageBox> message;
    QWidget* box = nullptr;
    if (which == 0) {
      QTest::mouseClick(f.find(form_name::kAboutButton), Qt::LeftButton);
      box = f.aboutBox();
    } else {
      message = ui::createMessageBox(
          &f.window,
          which == 1 ? ui::warningMessage(u"Карамба!", u"В году 12 месяцев!") : ui::exitQuestion());
      // show() returns at once, where exec() would wait for an answer that no one gives.
      message->show();
      box = message.get();
    }
    QVERIFY(box && box->isVisible());
    const Qt::WindowFlags flags = box->windowFlags();
    // The type is masked out and compared as a whole. Qt::Tool contains the bits of Qt::Dialog, so
    // testFlag(Qt::Dialog) would accept a tool window too.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    for (Qt::WindowType absent : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint})
      QVERIFY(!flags.testFlag(absent));
    QCOMPARE(box->windowHandle()->transientParent(), f.window.windowHandle());
    if (message) {
      const caption::CaptionMetrics metrics;
      // The title is measured in the caption's own font. The box must have room for it, for the
      // frame on both sides and for four button widths on top.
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
    if (aboutBoxOpen) QTest::mouseClick(f.find(form_name::kAboutButton), Qt::LeftButton);
    if (byTheWindowSystem) {
      // As the window system reports it, past the widget.
      f.window.windowHandle()->setWindowStates(Qt::WindowMinimized);
    } else {
      f.window.showMinimized();
    }
    // For rows that should stay minimized this waits until the state arrives. For the row that
    // comes back the condition is true at once, and the wait in the next line gives the window
    // time to go down and up again before the state is compared.
    QTRY_VERIFY(f.window.isMinimized() || !staysMinimized);
    QTest::qWait(50);
    QCOMPARE(f.window.isMinimized(), staysMinimized);
    if (aboutBoxOpen) QVERIFY(f.aboutBox()->isVisible());
  }

  void closingTakesTheAboutBoxAlong() {
    WindowFixture f;
    QSignalSpy closed(&f.window, &ui::MainWindow::closed);
    QTest::mouseClick(f.find(form_name::kAboutButton), Qt::LeftButton);
    // A QPointer turns null when the box is deleted. Closing may either delete the box or hide it,
    // and the last check accepts both without touching a dead object.
    QPointer<QDialog> box = f.aboutBox();
    QVERIFY(box && box->isVisible());
    QVERIFY(f.window.close());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!box || !box->isVisible());
  }

  // Timer2's ticks as the report's two enablings meet them.
  void greetingFollowsTheReportsTwoEnablings() {
    WindowFixture f;
    // The label texts and the timer are set through the interface the form's own code uses, while
    // the ticks are called on the window. No event loop turns in this test, so the real timer adds
    // no ticks to the counted ones.
    form::WindowState& state = f.window;
    auto* timer2 = f.timer(form_name::kGreetingTimer);
    QLabel* status = f.label(Label::ReportStatus);
    const QString waiting = u"Подождите, пожалуйста! Ведутся расчеты и запись в файл!"_s;
    const QString finished = u"Расчеты закончены и произведена их запись в файл! "_s;

    state.setLabelVisible(Label::ReportStatus, true);
    state.setLabelText(Label::ReportStatus, waiting.toStdString());
    state.enableGreetingTimer();
    QVERIFY(timer2->isActive());
    // The count runs on over both enablings: tick 1 writes the greeting, tick 2 hides the line and
    // stops the timer. The second enabling starts it again but does not reset the count, so ticks
    // 3 and 4 leave the text alone and tick 5 empties it.
    f.window.greetingTick();  // 1
    QCOMPARE(status->text(), u"Желаю удачи!"_s);
    QVERIFY(!status->isHidden());
    f.window.greetingTick();  // 2
    QVERIFY(status->isHidden());
    QVERIFY(!timer2->isActive());

    state.setLabelText(Label::ReportStatus, finished.toStdString());
    state.enableGreetingTimer();
    f.window.greetingTick();  // 3
    f.window.greetingTick();  // 4
    QCOMPARE(status->text(), finished);
    QVERIFY(timer2->isActive());
    f.window.greetingTick();  // 5
    QCOMPARE(status->text(), QString());
    QVERIFY(timer2->isActive());

    state.setLabelVisible(Label::ReportStatus, true);
    state.setLabelText(Label::ReportStatus, waiting.toStdString());
    // Tick 6. Every tick from the fifth on empties the line, as far as this test follows it, so
    // the waiting text set just before is gone; the label itself stays in view.
    f.window.greetingTick();
    QCOMPARE(status->text(), QString());
    QVERIFY(!status->isHidden());
  }

  // The timers are wired to their ticks.
  void timersAreWiredToTheirTicks() {
    WindowFixture f;
    auto* timer1 = f.timer(form_name::kClockTimer);
    auto* timer2 = f.timer(form_name::kGreetingTimer);
    QLabel* clock = f.label(form_name::kClock);
    QLabel* status = f.label(Label::ReportStatus);
    QCOMPARE(clock->text(), QString());
    // One millisecond in place of a second, so the test does not wait for real ticks. The ticks
    // come from the timers here, not from direct calls as in the test above.
    timer1->setInterval(1);
    timer2->setInterval(1);
    status->show();
    f.window.enableGreetingTimer();
    QTRY_VERIFY(!clock->text().isEmpty());
    // The greeting timer stops itself on its second tick, so an inactive timer means that both
    // ticks have arrived: the greeting was written first and the line hidden after it.
    QTRY_VERIFY(!timer2->isActive());
    QVERIFY(status->isHidden());
    QCOMPARE(status->text(), u"Желаю удачи!"_s);
  }

  void clockTickWritesTheTimeLine() {
    WindowFixture f;
    f.window.clockTick();
    const QString line = f.text(form_name::kClock);
    // The hour may have one digit or two, the minutes and seconds have two. The pattern fixes the
    // form and not the time, which cannot be known in advance.
    QVERIFY2(QRegularExpression(u"^Время \\d{1,2}:\\d\\d:\\d\\d$"_s).match(line).hasMatch(),
             qPrintable(line));
  }

  // The report from its picture: a short run into a temporary folder, with
  // "Вычислить" clicked while the report lets events through.
  void reportPictureWritesTheFileAndRefusesClicksDuringTheRun() {
    WindowFixture f;
    // A report runs to the end of the year, so a start on 20 December keeps it to twelve days. The
    // third argument leaves the summer hour blank, which the check after the run relies on.
    f.typeWorkedExample("20", "12", "");
    bool clickedDuringRun = false;
    // A zero timer fires as soon as events are processed. The click below starts the report before
    // control returns to an event loop, so the lambda can run only when the report itself lets
    // events through.
    QTimer::singleShot(0, &f.window, [&] {
      // The status line is hidden until a report starts, so seeing it here shows that the run is
      // under way. If the lambda ran late or not at all, the flag would stay false and the check
      // after the click would fail.
      clickedDuringRun = f.label(Label::ReportStatus)->isVisible();
      f.click(form_name::kCalculateButton);
      f.click(Picture::ReportButton);
    });
    f.click(Picture::ReportButton);

    QVERIFY(clickedDuringRun);
    QCOMPARE(f.text(Label::ReportStatus), u"Расчеты закончены и произведена их запись в файл! "_s);
    // The click during the run was refused: no result line came in between.
    QCOMPARE(f.text(Label::SunriseOrMessage), QString());
    QCOMPARE(f.field(Field::SummerHour)->text(), QString());
    QVERIFY(f.timer(form_name::kGreetingTimer)->isActive());
    const QStringList files = QDir(f.reportFolder.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile written(QDir(f.reportFolder.path()).filePath(files.front()));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.size() > 0);
  }

  // A report that cannot write its file: the message line says so until the
  // next command, elided in the middle of the path, the whole path in its
  // tooltip; the status line over the results is put away. A report that
  // writes its file names it there too, and the greeting follows.
  void failedReportStaysInSight() {
    QTemporaryDir base;
    // A file where the report folder should be, deep enough not to fit.
    const QString folder =
        QDir(base.path()).filePath(QString(40, u'п') + u"/"_s + QString(40, u'р'));
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    // Opening for writing creates an empty file where the folder should be, and the temporary
    // object closes it at once. No file can then be made below that path, which is what makes the
    // report fail.
    QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
    WindowFixture f({},
                    [&](settings::Settings& s) { s.reportFolder = folder.toStdString() + "/"; });
    f.typeWorkedExample("20", "12");
    f.click(Picture::ReportButton);

    QLabel* status = f.label(Label::ReportStatus);
    QLabel* message = f.label(kMessageLine);
    const QString said = u"Файл не записан: "_s;
    // The latitude in the file name is in decimal degrees with a comma: 55 degrees and 45 minutes
    // are 55 + 45 / 60 = 55,75.
    const QString name = u"Восход и заход Солнца с 20.12.2010 на широте 55,75.html"_s;
    const QString path = folder + u"/"_s + name;
    const QString line = message->text();
    // A condition on the test itself. With a short temporary path or a small font the line could
    // fit, and the checks for the ellipsis below would fail for the wrong reason.
    QVERIFY2(message->fontMetrics().horizontalAdvance(said + path) > f.client()->width(),
             "the whole line would fit: nothing to elide");
    // Elision in the middle has to keep both ends: the words with the start of the path, and the
    // complete file name. The tooltip carries what was cut out.
    QVERIFY2(line.startsWith(said + folder.left(4)), qPrintable(line));
    QVERIFY2(line.endsWith(name), qPrintable(line));
    QVERIFY2(line.contains(u'\u2026'), qPrintable(line));
    QCOMPARE(message->toolTip(), path);
    QVERIFY(message->isVisible());
    QVERIFY(message->geometry().right() < f.client()->width());
    QVERIFY(!status->isVisible());

    f.click(form_name::kCalculateButton);
    QCOMPARE(message->text(), QString());
    QVERIFY(!message->isVisible());

    // Replaces the blocking file with a real folder at the same path, so the second click can
    // succeed with the same settings and must produce the very path that failed before.
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().mkdir(folder));
    f.click(Picture::ReportButton);
    QCOMPARE(status->text(), u"Расчеты закончены и произведена их запись в файл! "_s);
    QVERIFY(message->text().startsWith(u"Файл записан: "_s));
    QCOMPARE(message->toolTip(), path);
    QVERIFY(QFile::exists(path));
    auto* timer2 = f.timer(form_name::kGreetingTimer);
    QVERIFY(timer2->isActive());
    // The greeting replaces the status line's text, while the path stays in the message line: the
    // two lines live independently of each other.
    f.window.greetingTick();
    QCOMPARE(status->text(), u"Желаю удачи!"_s);
    QVERIFY(message->isVisible());
  }

  // Ctrl+C, where no field holds a selection, and the menu's item copy the
  // result lines as plain text; a field's selection is copied as before.
  void copiesTheResultLines() {
    WindowFixture f;
    f.typeWorkedExample();
    f.click(form_name::kCalculateButton);
    // Thirteen lines for the example: seven from the left column, then six from the right. The
    // astronomical pair gives a single line and no blank one. The figures agree with each other:
    // 5:19 to 21:34 is 16:15, 4:30 to 5:19 is 49 minutes, 3:14 to 4:30 is 76, and 15 May is day 31
    // + 28 + 31 + 30 + 15 = 135.
    const QString expected =
        u"Восход солнца в 5 час 19 мин\nЗаход солнца в 21 час 34 мин\nДолгота дня 16 час 15 мин\n"
        u"Кульминация в 13 час 27 мин\nСклонение Солнца 18,73 град\n"
        u"Азимут восхода N 55,21 град E\nЮлианская дата 2455331,5 ( 135 )\n"
        u"Начало гражданских сумерек в 4 час 30 мин\nКонец гражданских сумерек в 22 час 23 мин\n"
        u"Начало навигационных сумерек в 3 час 14 мин\n"
        u"Конец навигационных сумерек в 23 час 39 мин\nАстрономические сумерки всю ночь!\n"
        u"Продолжительность сумерек  49 / 76\n"_s;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QLineEdit* year = f.field(Field::Year);
    year->setFocus();
    // Setting the focus may select the field's text, and a selection would be copied in place of
    // the results.
    year->deselect();
    QTest::keyClick(year, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), expected);

    year->selectAll();
    QTest::keyClick(year, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), u"2010"_s);

    // Cleared again, because the year copied just before must not be taken for the menu item's
    // work.
    clipboard->clear();
    auto* menu = f.find<ui::YearMenu>(u"YearMenu"_s)->menu();
    auto* copy = menu->findChild<QAction*>(u"CopyAction"_s);
    QCOMPARE(copy->text(), u"&Копировать результаты\tCtrl+C"_s);
    copy->trigger();
    QCOMPARE(clipboard->text(), expected);
  }

  // The day's results printed to a PDF file under a heading that names the
  // place, the date, the method and the clock as entered.
  void printsTheDaysResults() {
    WindowFixture f;
    f.typeWorkedExample();
    f.click(form_name::kCalculateButton);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"day.pdf"_s);
    // The chooser takes the place of the print dialog and has to be set before the key is pressed;
    // Ctrl+P would otherwise ask for a printer and wait.
    f.window.setPrinterChooser(printInto(pdf));
    f.field(Field::Day)->setFocus();
    QTest::keyClick(f.field(Field::Day), Qt::Key_P, Qt::ControlModifier);
    const PrintedPdf printed = readPdf(pdf);
    QCOMPARE(printed.pages, 1);
    // The texts are looked for one by one and not as a whole, since the order and spacing of text
    // read back from a PDF depend on its layout. The twilight line is sought with one space before
    // its figures, where the copied text has two.
    for (const QString& said :
         {u"Восход и заход Солнца, сумерки"_s, u"Место: 55°45′ N 37°37′ E"_s, u"дата: 15.05.2010"_s,
          u"метод: классический, сумерки до -6°"_s, u"время: пояс 3, летний час 1"_s,
          u"Восход солнца в 5 час 19 мин"_s, u"Продолжительность сумерек 49 / 76"_s})
      QVERIFY2(printed.text.contains(said), qPrintable(said + u" in "_s + printed.text));
  }

  // The message line: above every result line whatever they hold, inside the
  // window, clear of the fields; gone after ten seconds, at the next command
  // (Calculate, F1, the report, the year's menu) and whenever it is replaced.
  void messageLineCoversNoResult() {
    WindowFixture f;
    f.typeWorkedExample();
    f.click(form_name::kCalculateButton);
    // Makes the result labels far wider than any real line. Labels grow with their texts, so an
    // overlap that depends on width would show up here.
    for (Label line : form::kResultLabels) f.window.setLabelText(line, std::string(120, 'W'));
    f.window.keepPathLine(u"Файл записан: ", u"/"_s + QString(300, u'ж') + u"/year.csv"_s);
    QLabel* message = f.label(kMessageLine);
    QVERIFY(message->isVisible());
    const QRect placed = message->geometry();
    QVERIFY(f.client()->rect().contains(placed));
    for (Label line : form::kResultLabels) {
      QVERIFY2(!placed.intersects(f.label(line)->geometry()), qPrintable(Part(line).name()));
      // Stricter than not crossing: the line must end above each result. The last row of fields
      // ends at 136 + 19 = 155 and the results begin at 200, which leaves the gap between them.
      QVERIFY2(placed.bottom() < f.label(line)->y(), qPrintable(Part(line).name()));
    }
    for (Field field : form::kFieldsInRows) QVERIFY(!placed.intersects(f.field(field)->geometry()));
    QVERIFY(!placed.intersects(f.label(Label::ReportStatus)->geometry()));

    auto* timer = f.find<QTimer>(u"MessageTimer"_s);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 10000);
    QVERIFY(timer->isSingleShot());
    // Restarting with one millisecond replaces the interval, so the ten seconds are checked first.
    // The timer's own connection still does the clearing, and the test need not wait.
    timer->start(1);
    QTRY_VERIFY(!message->isVisible());
    QCOMPARE(message->text(), QString());

    // Puts the line up again before each command and reports whether it is in view, so that each
    // following check shows what that one command did.
    const auto said = [&] {
      f.window.keepPathLine(u"Файл записан: ", u"/tmp/a.csv"_s);
      return message->isVisible();
    };
    QVERIFY(said());
    f.click(form_name::kCalculateButton);
    QVERIFY(!message->isVisible());
    QVERIFY(said());
    f.field(Field::Day)->setFocus();
    QTest::keyClick(f.field(Field::Day), Qt::Key_F1);
    QVERIFY(!message->isVisible());
    QVERIFY(said());
    auto* menu = f.find<ui::YearMenu>(u"YearMenu"_s)->menu();
    // popup() returns at once, where exec() would wait for a choice. Opening the menu is enough to
    // count as the next command; no item is chosen.
    menu->popup(f.window.geometry().center());
    menu->hide();
    QVERIFY(!message->isVisible());
  }

  // The settings' summer-time rule: a name nobody knows stops the report and
  // the year's menu with a line that names it; "none" keeps the typed hour
  // all year, where the last Sundays would switch it on 28 March 2010.
  void settingsSummerRuleStopsAnUnknownNameAndNoneKeepsTheHour() {
    {
      WindowFixture f({}, [](settings::Settings& s) { s.summerRule = "Mars/Olympus_Mons"; });
      f.typeWorkedExample("20", "03");
      const QString message = u"Неизвестное правило летнего времени: Mars/Olympus_Mons"_s;
      f.click(Picture::ReportButton);
      QCOMPARE(f.text(kMessageLine), message);
      QVERIFY(f.label(kMessageLine)->isVisible());
      QVERIFY(QDir(f.reportFolder.path()).entryList(QDir::Files).isEmpty());
      // The report stops before it touches the typed hour, which is still the example's.
      QCOMPARE(f.field(Field::SummerHour)->text(), u"1"_s);
      // Calculate does not use the rule, so it clears the line and adds no complaint. The text
      // checked next can therefore only come from the menu's own command.
      f.click(form_name::kCalculateButton);
      QCOMPARE(f.text(kMessageLine), QString());
      f.window.findChild<ui::YearMenu*>(u"YearMenu"_s)->saveCsv();
      QCOMPARE(f.text(kMessageLine), message);
    }
    for (const char* rule : {"last-sundays", "none"}) {
      WindowFixture f({}, [rule](settings::Settings& s) { s.summerRule = rule; });
      // The run starts the day before the switch. 28 March 2010 is the last Sunday of the month,
      // since a week later is already April, so the second day of the report tells the two rules
      // apart.
      f.typeWorkedExample("27", "03", "");
      f.click(Picture::ReportButton);
      const QStringList files = QDir(f.reportFolder.path()).entryList(QDir::Files);
      QCOMPARE(files.size(), 1);
      QFile written(QDir(f.reportFolder.path()).filePath(files.front()));
      QVERIFY(written.open(QIODevice::ReadOnly));
      // The sunrise cell of 28 March: "7 ч" in summer time, "6 ч" without.
      const QByteArray hour = QByteArray(rule) == "none" ? "6" : "7";
      // The byte 0xF7 is the letter "ч" in Windows-1251, so this also fixes the encoding of the
      // written file. In UTF-8 the letter takes two other bytes and the search would find nothing.
      QVERIFY2(written.readAll().contains("28.03.2010</td><td><h3>" + hour + " \xf7"), rule);
    }
  }

  void coordinatesLinkWritesTheShortcutAndOpensIt() {
    WindowFixture f;
    const QString path = QDir(f.shortcutFolder.path()).filePath(u"TEMP.URL"_s);
    const QByteArray expected = "[InternetShortcut]\r\nURL=https://club.example/nav/koord2.php\r\n";
    // The second click finds the file of the first. Appending would double its contents, so
    // comparing the whole file each time shows that it is replaced.
    for (int click = 1; click <= 2; ++click) {
      f.click(form_name::kCoordinatesLink);
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), expected);  // rewritten, never grown
      QCOMPARE(f.opened.size(), std::size_t(click));
      QCOMPARE(f.opened.back(), QUrl(u"https://club.example/nav/koord2.php"_s));
    }
  }

  void coordinatesLinkOpensWithoutAShortcutWhereNoFolderIsWritable() {
    QTemporaryDir base;
    const QString missing = QDir(base.path()).filePath(u"missing"_s);
    // The first argument names the folder for the shortcut. It does not exist, and the click must
    // neither create it nor give up: the page is still opened.
    WindowFixture f(missing);
    f.click(form_name::kCoordinatesLink);
    QVERIFY(!QFile::exists(QDir(missing).filePath(u"TEMP.URL"_s)));
    QCOMPARE(f.opened.size(), std::size_t{1});
    QVERIFY(f.presenter.requests.empty());
  }

  // Without a browser the message line says so, with the address; an
  // earlier report's greeting goes on in its own line.
  void coordinatesLinkWithoutABrowserSaysSoInTheMessageLine() {
    WindowFixture f;
    f.typeWorkedExample("30", "12");
    f.click(Picture::ReportButton);
    auto* timer2 = f.timer(form_name::kGreetingTimer);
    QVERIFY(timer2->isActive());
    // The attempt to open is still recorded, so the count of one shows that the window tried and
    // then reported the failure, without a message box.
    f.browserFound = false;
    f.click(form_name::kCoordinatesLink);
    QCOMPARE(f.opened.size(), std::size_t{1});
    QVERIFY(f.shown(kMessageLine));
    QCOMPARE(f.text(kMessageLine),
             u"Не найден браузер для страницы: https://club.example/nav/koord2.php"_s);
    QVERIFY(timer2->isActive());
    f.window.greetingTick();
    QCOMPARE(f.text(Label::ReportStatus), u"Желаю удачи!"_s);
    QVERIFY(f.shown(kMessageLine));
    QVERIFY(f.presenter.requests.empty());
  }

  // A club site setting that makes no web page's address opens nothing and
  // writes no shortcut: it would reach the browser's launcher as an option,
  // open another program, or add a line to the shortcut file.
  void coordinatesLinkRefusesOtherAddresses_data() {
    QTest::addColumn<QString>("base");
    // What the message line must show: the setting with the page's path added. In the two-line row
    // the carriage return and the line feed each become a question mark, so the message stays on
    // one line.
    QTest::addColumn<QString>("shown");
    QTest::newRow("option") << u"--remote-debugging-port=9222"_s
                            << u"--remote-debugging-port=9222/nav/koord2.php"_s;
    QTest::newRow("short option") << u"-P"_s << u"-P/nav/koord2.php"_s;
    // The question mark at the end turns the added path into a query, so the address still points
    // at the file in front of it. The mail row does the same with its "?x=".
    QTest::newRow("local file") << u"file:///etc/passwd?"_s
                                << u"file:///etc/passwd?/nav/koord2.php"_s;
    QTest::newRow("mail") << u"mailto:a@b.example?x="_s
                          << u"mailto:a@b.example?x=/nav/koord2.php"_s;
    QTest::newRow("second line") << u"https://club.example\r\nIconFile=/etc/x"_s
                                 << u"https://club.example??IconFile=/etc/x/nav/koord2.php"_s;
    QTest::newRow("blank") << u"https://club example"_s << u"https://club example/nav/koord2.php"_s;
    // The setting ends right after the slashes and the added path supplies a third one, so the
    // address has the right scheme but an empty host.
    QTest::newRow("no host") << u"https://"_s << u"https:///nav/koord2.php"_s;
    QTest::newRow("other scheme") << u"ftp://club.example"_s
                                  << u"ftp://club.example/nav/koord2.php"_s;
  }

  void coordinatesLinkRefusesOtherAddresses() {
    QFETCH(QString, base);
    QFETCH(QString, shown);
    WindowFixture f({}, [&base](settings::Settings& s) { s.clubSiteBase = base.toStdString(); });
    f.click(form_name::kCoordinatesLink);
    QVERIFY(f.opened.empty());
    QVERIFY(!QFile::exists(QDir(f.shortcutFolder.path()).filePath(u"TEMP.URL"_s)));
    QVERIFY(f.shown(kMessageLine));
    QCOMPARE(f.text(kMessageLine), u"Неверный адрес страницы: "_s + shown);
    QVERIFY(f.presenter.requests.empty());
  }

  // The author's tooltip shows the contact address as written, markup and all;
  // as rich text an <img> would be loaded from wherever it points.
  void authorToolTipIsPlainText() {
    const QString address = u"a@b.example <img src=/dev/zero> <b>x</b>"_s;
    WindowFixture f({},
                    [&address](settings::Settings& s) { s.contactEmail = address.toStdString(); });
    const QString tip = f.find(form_name::kNoticeAuthor)->toolTip();
    // Reads the tooltip the way Qt would show it: parsed as rich text and then taken back as plain
    // text, which must be the address exactly as it was set.
    QTextDocument shown;
    shown.setHtml(tip);
    // Qt guesses from the text whether a tooltip is rich. The escaped address has to be recognised
    // as such, or the user would see the escapes themselves.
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
    for (std::string_view picture : {form_name::kExitButton, form_name::kAboutButton}) {
      QTest::mousePress(f.find(picture), Qt::LeftButton);
      QTest::mouseRelease(&elsewhere, Qt::LeftButton);
      // The picture must be back in its normal state although it did not get the release itself.
      QVERIFY(f.shown(picture));
      // A click on the client area with its own press and release. A press remembered from before
      // would be completed here, and the exit question or the about box would follow.
      QTest::mouseClick(f.client(), Qt::LeftButton, {}, QPoint(200, 250));
    }
    QVERIFY(f.presenter.requests.empty());
    QVERIFY(f.aboutBoxes().isEmpty());
  }

  // The shortcut file goes into the user's own folders, never beside the program.
  void shortcutFolderIsTheUsers() {
    const QString folder = ui::shortcutFolder();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // With a runtime folder the result must be a folder inside it; the added slash keeps a
    // neighbour from passing, as /run/user/10001 would for /run/user/1000. Without one the cache
    // folder itself is used.
    QVERIFY2(runtime.isEmpty() ? folder == cache : folder.startsWith(runtime + u'/'),
             qPrintable(folder));
    // The folder has to exist once the function has returned, because the shortcut is written
    // straight into it.
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QDir(folder) != QDir(QCoreApplication::applicationDirPath()));
  }
};

// Makes the QApplication that widgets need and runs the slots. The class is declared in a source
// file, so the meta-object code that moc generates for it has to be included after it; without
// that include the program does not link.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
