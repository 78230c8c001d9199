// SPDX-License-Identifier: GPL-3.0-or-later
// The input fields as the user meets them: what typing lets in, and when the
// range warnings come.

#include <QtTest/qtestevent.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include "ui/translations.hpp"
#include "window_support.hpp"

using namespace sunrise;
using namespace Qt::StringLiterals;
using namespace ui::testing;

namespace {
// What the clipboard holds while the filters are tried: a paste would show.
constexpr QStringView kClipboardText = u"7";

// Records one press and release per character without sending anything, so a data row can hold
// keystrokes before any window exists; the test replays them on its field. fromLatin1 limits the
// text to Latin-1, so Cyrillic input has a test of its own.
QTestEventList keys(const char* text) {
  QTestEventList events;
  events.addKeyClicks(QString::fromLatin1(text));
  return events;
}
}  // namespace

// Qt Test runs the private slots in order, and a slot with a _data partner once per row of that
// partner's table. Each test builds its own WindowFixture, so field texts and recorded warnings
// start afresh; the clipboard belongs to the application, so a test that pastes sets it first.
class InputTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this slot by its name, once, ahead of the first test and so before any window is
  // built.
  void initTestCase() { prepareTestApplication(); }

  // The values streamed into a row must follow the order and types of the columns, and the test
  // fetches them by these names.
  void fieldsTakeOnlyTheirAdmittedCharacters_data() {
    QTest::addColumn<Field>("field");
    QTest::addColumn<QTestEventList>("events");
    QTest::addColumn<QString>("expected");

    QTest::newRow("latitude letter: n becomes N") << Field::LatitudeLetter << keys("n") << "N";
    QTest::newRow("latitude letter: s becomes S") << Field::LatitudeLetter << keys("s") << "S";
    QTest::newRow("latitude letter: x dropped") << Field::LatitudeLetter << keys("x") << "";
    QTest::newRow("latitude letter: E dropped") << Field::LatitudeLetter << keys("E") << "";
    // The second letter is refused and does not replace the first: "ns" leaves N.
    QTest::newRow("latitude letter: one letter") << Field::LatitudeLetter << keys("ns") << "N";
    QTest::newRow("longitude letter: e becomes E") << Field::LongitudeLetter << keys("e") << "E";
    QTest::newRow("longitude letter: w becomes W") << Field::LongitudeLetter << keys("w") << "W";
    QTest::newRow("longitude letter: N dropped") << Field::LongitudeLetter << keys("N") << "";
    // Refused characters are skipped one at a time and the typing goes on: of "a1-x2" the 1 and
    // the 2 remain.
    QTest::newRow("day: letters and minus dropped") << Field::Day << keys("a1-x2") << "12";
    QTest::newRow("day: two digits") << Field::Day << keys("123") << "12";
    QTest::newRow("month: two digits") << Field::Month << keys("105") << "10";
    QTest::newRow("year: four digits") << Field::Year << keys("20105") << "2010";
    QTest::newRow("latitude: two digits") << Field::LatitudeDegrees << keys("556") << "55";
    QTest::newRow("longitude: three digits") << Field::LongitudeDegrees << keys("1234") << "123";
    QTest::newRow("latitude minutes: two digits") << Field::LatitudeMinutes << keys("456") << "45";
    QTest::newRow("longitude minutes: two digits")
        << Field::LongitudeMinutes << keys("376") << "37";
    // Only the x is lost. The minus gets in at the end as well as at the start, so the filter
    // judges single characters and not whether the whole is a number.
    QTest::newRow("zone: digits and minus") << Field::ZoneNumber << keys("-1x2-") << "-12-";
    QTest::newRow("zone: no length limit")
        << Field::ZoneNumber << keys("1234567890123456789012345678901234567890")
        << "1234567890123456789012345678901234567890";
    // The 0, the a and the 2 are refused before the 1 arrives, so they take up none of the field's
    // single place.
    QTest::newRow("summer hour: only 1") << Field::SummerHour << keys("0a21") << "1";
    QTest::newRow("summer hour: one character") << Field::SummerHour << keys("11") << "1";

    // The twilight field starts with "-6", two characters with the caret behind them, so two
    // Backspaces empty it.
    QTestEventList clearTwelve;
    clearTwelve.addKeyClick(Qt::Key_Backspace);
    clearTwelve.addKeyClick(Qt::Key_Backspace);
    // Without the Backspaces the 7 finds no room. The row "76" below shows that the character
    // itself is admitted, so it is the length that keeps it out here.
    QTest::newRow("twilight: full at start") << Field::TwilightAltitude << keys("7") << "-6";
    // 7, 6 and minus pass in either place, and even "--" stays: the characters are filtered, not
    // the value.
    for (const char* typed : {"76", "--", "6-", "-7"}) {
      // A copy, so that each row begins with the two Backspaces and none inherits the keys of the
      // row before.
      QTestEventList events = clearTwelve;
      events.addKeyClicks(QString::fromLatin1(typed));
      QTest::addRow("twilight: %s", typed)
          << Field::TwilightAltitude << events << QString::fromLatin1(typed);
    }
    QTestEventList otherDigit = clearTwelve;
    otherDigit.addKeyClicks(QStringLiteral("-5"));
    // The minus gets in and the 5 does not, which leaves "-" alone.
    QTest::newRow("twilight: 5 dropped") << Field::TwilightAltitude << otherDigit << "-";

    // The closing 2 proves that the three keys left nothing behind: the day holds two characters,
    // so a stray one after the 1 would have taken its place.
    QTestEventList enter = keys("1");
    enter.addKeyClick(Qt::Key_Return);
    enter.addKeyClick(Qt::Key_Enter);
    enter.addKeyClick(Qt::Key_Escape);
    enter.addKeyClicks(QStringLiteral("2"));
    QTest::newRow("Enter and Esc dropped") << Field::Day << enter << "12";

    // The editing keys the field's menu lists work as its items do.
    QTestEventList paste = keys("1");
    // The test puts "7" on the clipboard before the replay, so the paste after the 1 gives "17".
    paste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("Ctrl+V pastes") << Field::Year << paste << "17";

    // Digits typed in a row form one undo step: a single Ctrl+Z removes both.
    QTestEventList undo = keys("12");
    undo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
    QTest::newRow("Ctrl+Z undoes the typing") << Field::Year << undo << "";

    // Starts from the whole undo sequence, since there is something to redo only after an undo.
    QTestEventList redo = undo;
    redo.addKeyClick(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+Z redoes it") << Field::Year << redo << "12";

    QTestEventList selectAll = keys("12");
    selectAll.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    selectAll.addKeyClicks(QStringLiteral("3"));
    QTest::newRow("Ctrl+A selects all") << Field::Year << selectAll << "3";

    // Shift+Home selects back from the caret to the start. The cut empties the field and replaces
    // the clipboard's "7" with "12", so the 3 followed by the paste gives "312"; had the cut not
    // reached the clipboard, it would be "37".
    QTestEventList cut = keys("12");
    cut.addKeyClick(Qt::Key_Home, Qt::ShiftModifier);
    cut.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    cut.addKeyClicks(QStringLiteral("3"));
    cut.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("Ctrl+X cuts") << Field::Year << cut << "312";

    QTestEventList copyThenPaste = keys("12");
    copyThenPaste.addKeyClick(Qt::Key_Home, Qt::ShiftModifier);
    copyThenPaste.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    // End drops the selection. Otherwise the paste would replace the selected "12" with itself and
    // the text would not show that anything was pasted.
    copyThenPaste.addKeyClick(Qt::Key_End);
    copyThenPaste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("Ctrl+C copies") << Field::Year << copyThenPaste << "1212";

    // Ctrl with another letter types a control character, which no field takes.
    QTestEventList otherControl = keys("1");
    otherControl.addKeyClick(Qt::Key_B, Qt::ControlModifier);
    otherControl.addKeyClick(Qt::Key_K, Qt::ControlModifier);
    QTest::newRow("Ctrl+B and Ctrl+K dropped") << Field::Year << otherControl << "1";

    QTestEventList backspace = keys("12");
    backspace.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("Backspace works") << Field::Day << backspace << "1";

    // Home puts the caret before the 1, so Delete removes that digit and leaves the 2.
    QTestEventList del = keys("12");
    del.addKeyClick(Qt::Key_Home);
    del.addKeyClick(Qt::Key_Delete);
    QTest::newRow("Home and Delete work") << Field::Day << del << "2";

    // Left puts the caret between the 0 and the 3, where the 1 goes in: "203" becomes "2013",
    // which just fills the four places.
    QTestEventList arrows = keys("203");
    arrows.addKeyClick(Qt::Key_Left);
    arrows.addKeyClicks(QStringLiteral("1"));
    QTest::newRow("Left arrow works") << Field::Year << arrows << "2013";

    // End carries the caret past the 1, so the 2 lands last; typed after the 0 it would give
    // "021".
    QTestEventList endKey = keys("01");
    endKey.addKeyClick(Qt::Key_Home);
    endKey.addKeyClick(Qt::Key_Right);
    endKey.addKeyClick(Qt::Key_End);
    endKey.addKeyClicks(QStringLiteral("2"));
    QTest::newRow("Right arrow and End work") << Field::Year << endKey << "012";
  }

  void fieldsTakeOnlyTheirAdmittedCharacters() {
    QFETCH(Field, field);
    QFETCH(QTestEventList, events);
    QFETCH(QString, expected);
    WindowFixture f;
    // Set anew for every row, because the cut and copy rows overwrite the clipboard, which
    // outlives the window.
    QGuiApplication::clipboard()->setText(kClipboardText.toString());
    QLineEdit* input = f.field(field);
    input->setFocus();
    events.simulate(input);
    QCOMPARE(input->text(), expected);
  }

  // Keys as the platforms report them: X11 gives Delete the text DEL and
  // Ctrl+letter its control character; others give Ctrl+letter no text.
  void editingKeysOfEveryPlatformTypeNoControlCharacter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QString>("expected");  // from "12" with the caret at the start
    // Delete removes the 1 after the caret, and its DEL text must not be inserted as well.
    QTest::newRow("Delete with DEL") << int(Qt::Key_Delete) << u"\x7f"_s << false << u"2"_s;
    // The paste lands at the caret, before the "12". The next row sends the same key with a text
    // and must end the same.
    QTest::newRow("Ctrl+V without text") << int(Qt::Key_V) << QString() << true << u"712"_s;
    QTest::newRow("Ctrl+V as SYN") << int(Qt::Key_V) << u"\x16"_s << true << u"712"_s;
    // The undo still takes both digits at once although Home was pressed in between. The null
    // QString equals an empty field's text.
    QTest::newRow("Ctrl+Z without text") << int(Qt::Key_Z) << QString() << true << QString();
    QTest::newRow("Ctrl+B as STX") << int(Qt::Key_B) << u"\x02"_s << true << u"12"_s;
    QTest::newRow("Return as CR") << int(Qt::Key_Return) << u"\r"_s << false << u"12"_s;
  }

  void editingKeysOfEveryPlatformTypeNoControlCharacter() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, control);
    QFETCH(QString, expected);
    WindowFixture f;
    QGuiApplication::clipboard()->setText(kClipboardText.toString());
    QLineEdit* year = f.field(Field::Year);
    // Typed rather than set, because setText clears the undo history and the Ctrl+Z row would have
    // nothing to undo.
    QTest::keyClicks(year, u"12"_s);
    QTest::keyClick(year, Qt::Key_Home);
    // QTest::keyClick derives the text from the key by itself; sendKeyEvent lets the row choose
    // it, which is how one platform's reports can be played on another.
    QTest::sendKeyEvent(QTest::Click, year, static_cast<Qt::Key>(key), text,
                        control ? Qt::ControlModifier : Qt::NoModifier);
    QCOMPARE(year->text(), expected);
  }

  // The Russian layout types the Latin letters of the same keys.
  void russianLayoutTypesTheLettersOnTheSameKeys_data() {
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("т is N") << Field::LatitudeLetter << u"т"_s << "N";
    QTest::newRow("Т is N") << Field::LatitudeLetter << u"Т"_s << "N";
    QTest::newRow("ы is S") << Field::LatitudeLetter << u"ы"_s << "S";
    QTest::newRow("у is E") << Field::LongitudeLetter << u"у"_s << "E";
    QTest::newRow("ц is W") << Field::LongitudeLetter << u"ц"_s << "W";
    // The letter is mapped first and then filtered like a Latin one: x is no latitude letter, so
    // nothing remains.
    QTest::newRow("ч (x) dropped") << Field::LatitudeLetter << u"ч"_s << "";
    QTest::newRow("digits unchanged") << Field::Day << u"12"_s << "12";
  }

  void russianLayoutTypesTheLettersOnTheSameKeys() {
    QFETCH(Field, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    WindowFixture f;
    QLineEdit* input = f.field(field);
    for (QChar c : typed) {
      // As X11 reports a Cyrillic key: its upper-case letter as key code.
      const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
      QTest::sendKeyEvent(QTest::Click, input, key, QString(c), Qt::NoModifier);
    }
    QCOMPARE(input->text(), expected);
  }

  void outOfRangeTextsWarnAndStayInTheField_data() {
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("typed");  // or written by a command
    QTest::addColumn<QString>("warning");

    // The warnings are compared letter for letter, line break included. The two minute fields
    // share their second line and differ in the first.
    const QString day = u"Полундра!\nВ месяце не более 31 дня!"_s;
    const QString month = u"Карамба!\nВ году 12 месяцев!"_s;
    const QString latitude = u"Гром и молния!\nШирота не может быть более 90 градусов!"_s;
    const QString latitudeMinutes = u"Три тысячи чертей!\nВ 1 градусе не более 60 минут!"_s;
    const QString longitude = u"Гром и молния!\nДолгота не может быть более 180 градусов!"_s;
    const QString longitudeMinutes = u"Гром и молния!\nВ 1 градусе не более 60 минут!"_s;
    const QString zone = u"Гром и молния!\nЧасовой пояс не может быть более 12!"_s;
    const QString summer = u"Карамба!\nЛетом +1 час, не больше и не меньше!"_s;

    struct Row {
      Field field;
      const char* input;
      bool typed;
      QString warning;
    };
    // Limits are tried from both sides: day 31 is quiet and 32 warns, 0 is quiet and -1 warns;
    // minutes are quiet up to 59. A minus cannot be typed into a day, so "-1" is written by a
    // command. An empty warning means that none may come.
    const Row rows[] = {
        {Field::Day, "31", true, {}},
        {Field::Day, "32", true, day},
        {Field::Day, "0", true, {}},
        {Field::Day, "-1", false, day},
        {Field::Month, "12", true, {}},
        {Field::Month, "13", true, month},
        {Field::Month, "0", true, {}},
        {Field::Month, "-1", false, month},
        {Field::LatitudeDegrees, "90", true, {}},
        {Field::LatitudeDegrees, "91", true, latitude},
        {Field::LatitudeDegrees, "0", true, {}},
        {Field::LatitudeDegrees, "-1", false, latitude},
        {Field::LatitudeMinutes, "59", true, {}},
        {Field::LatitudeMinutes, "60", true, latitudeMinutes},
        {Field::LatitudeMinutes, "0", true, {}},
        {Field::LatitudeMinutes, "00", false, {}},
        {Field::LatitudeMinutes, "-1", false, latitudeMinutes},
        {Field::LongitudeDegrees, "180", true, {}},
        {Field::LongitudeDegrees, "181", true, longitude},
        {Field::LongitudeDegrees, "0", true, {}},
        {Field::LongitudeDegrees, "-1", false, longitude},
        {Field::LongitudeMinutes, "59", true, {}},
        {Field::LongitudeMinutes, "60", true, longitudeMinutes},
        {Field::LongitudeMinutes, "0", true, {}},
        {Field::LongitudeMinutes, "00", false, {}},
        {Field::LongitudeMinutes, "-1", false, longitudeMinutes},
        {Field::ZoneNumber, "12", true, {}},
        {Field::ZoneNumber, "-12", true, {}},
        {Field::ZoneNumber, "13", true, zone},
        {Field::ZoneNumber, "-13", true, zone},
        {Field::ZoneNumber, "-", true, {}},
        {Field::SummerHour, "1", true, {}},
        {Field::SummerHour, "0", false, {}},
        {Field::SummerHour, "", false, {}},
        {Field::SummerHour, "2", false, summer},
        {Field::Year, "9999", true, {}},
        {Field::TwilightAltitude, "-7", false, {}},
        {Field::LatitudeLetter, "S", true, {}},
    };
    for (const Row& row : rows) {
      // The name is built from the row's own data, so a failure tells the field, the way in and
      // the text.
      QTest::addRow("%s %s \"%s\"", qPrintable(Part(row.field).name()),
                    row.typed ? "typed" : "written", row.input)
          << row.field << QString::fromLatin1(row.input) << row.typed << row.warning;
    }
  }

  void outOfRangeTextsWarnAndStayInTheField() {
    QFETCH(Field, field);
    QFETCH(QString, input);
    QFETCH(bool, typed);
    QFETCH(QString, warning);
    WindowFixture f;
    QLineEdit* edit = f.field(field);
    if (typed) {
      // Some fields start filled, as the twilight altitude does, and the old text would mix with
      // the typed one or leave it no room.
      edit->clear();
      QTest::keyClicks(edit, input);
    } else {
      // Writing through form::WindowState passes no key filter, so texts that the keyboard cannot
      // enter reach the field too.
      form::WindowState& state = f.window;
      state.setFieldText(field, input.toStdString());
    }
    QCOMPARE(edit->text(), input);  // a warning never changes the field
    // A quiet row ends here, as there is no request to look at below.
    if (warning.isEmpty()) {
      QVERIFY(f.presenter.requests.empty());
      return;
    }
    // Exactly one, though "32" changes the field twice: the "3" on the way is in range. A failed
    // QCOMPARE also leaves the test, so front() is not called on an empty list.
    QCOMPARE(f.presenter.requests.size(), std::size_t{1});
    const ui::MessageRequest& box = f.presenter.requests.front();
    QCOMPARE(box.text, warning);
    QCOMPARE(box.title, u"ЛК \"Зюйдар-2008\""_s);
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.buttons, ui::MessageButtons::Ok);
  }

  // A field out of range warns on every change, and only while it is out.
  void warningsFollowEveryChange() {
    WindowFixture f;
    QLineEdit* zone = f.field(Field::ZoneNumber);
    // The "1" is quiet and "13" gives the first warning; "134" gives the second, and the Backspace
    // back to "13" the third.
    QTest::keyClicks(zone, u"13"_s);
    QCOMPARE(f.presenter.requests.size(), std::size_t{1});
    QTest::keyClicks(zone, u"4"_s);
    QCOMPARE(f.presenter.requests.size(), std::size_t{2});
    QTest::keyClick(zone, Qt::Key_Backspace);
    QCOMPARE(f.presenter.requests.size(), std::size_t{3});
    // Back in range at "1", so the count stays at three.
    QTest::keyClick(zone, Qt::Key_Backspace);
    QCOMPARE(zone->text(), u"1"_s);
    QCOMPARE(f.presenter.requests.size(), std::size_t{3});

    // The count runs on from the zone's three: "3" is quiet, "32" makes it four, and deleting the
    // 2 adds nothing.
    QLineEdit* day = f.field(Field::Day);
    QTest::keyClicks(day, u"32"_s);
    QTest::keyClick(day, Qt::Key_Backspace);
    QCOMPARE(day->text(), u"3"_s);
    QCOMPARE(f.presenter.requests.size(), std::size_t{4});
  }

  // A paste passes no key filter, from the menu or by its key, but the warning still comes.
  void pasteWarns_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("menu") << false;
    QTest::newRow("Ctrl+V") << true;
  }

  void pasteWarns() {
    QFETCH(bool, byKey);
    WindowFixture f;
    // A 5 is neither admitted by the key filter nor in range, so its presence in the field shows
    // that the paste went round the filter.
    QGuiApplication::clipboard()->setText(u"5"_s);
    QLineEdit* summer = f.field(Field::SummerHour);
    if (byKey) {
      summer->setFocus();
      QTest::keyClick(summer, Qt::Key_V, Qt::ControlModifier);
    } else {
      // The slot that the Paste item of the field's menu calls.
      summer->paste();
    }
    QCOMPARE(summer->text(), u"5"_s);
    QCOMPARE(f.presenter.requests.size(), std::size_t{1});
    QCOMPARE(f.presenter.requests.front().text,
             u"Карамба!\nЛетом +1 час, не больше и не меньше!"_s);
  }

  // Qt's own menu of a field speaks Russian, whatever the regional settings.
  void contextMenuIsRussian() {
    // Must come before the menu is created, since Qt translates the item texts at that moment.
    QVERIFY(ui::installRussianQtTranslation(*QCoreApplication::instance()));
    WindowFixture f;
    QLineEdit* day = f.field(Field::Day);
    QTest::keyClicks(day, u"12"_s);
    // The caller owns the menu. Declared after the fixture, it is destroyed before the window and
    // its field.
    const std::unique_ptr<QMenu> menu(day->createStandardContextMenu());
    QStringList texts;
    // An item's text may carry its shortcut after a tab, which depends on the platform; only the
    // part before the tab is kept.
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
    QCOMPARE(texts,
             (QStringList{u"&Отменить действие"_s, u"&Повторить действие"_s, u"&Вырезать"_s,
                          u"&Копировать"_s, u"В&ставить"_s, u"Удалить"_s, u"Выделить всё"_s}));
  }

  // Enter and Esc never press "Вычислить".
  void enterDoesNotCalculate() {
    WindowFixture f;
    // With the fields filled in, a calculation started by mistake would have a result to show.
    f.typeWorkedExample();
    for (Field field : {Field::Day, Field::SummerHour, Field::TwilightAltitude}) {
      QLineEdit* input = f.field(field);
      input->setFocus();
      QTest::keyClick(input, Qt::Key_Return);
      QTest::keyClick(input, Qt::Key_Enter);
      QTest::keyClick(input, Qt::Key_Escape);
    }
    // A calculation would write its sunrise or its message here, so an empty label shows that none
    // ran.
    QCOMPARE(f.text(Label::SunriseOrMessage), QString());
  }
};

// Supplies main, which creates the application object before the test object, as widgets and the
// clipboard need it.
QTEST_MAIN(InputTest)
#include "input_test.moc"
