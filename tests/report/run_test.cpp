// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "form/form_names.hpp"
#include "form/observer_input.hpp"
#include "support/report_support.hpp"

namespace sunrise::report {
namespace {

using form::Field;
using form::Label;
using form::Picture;

using testing::count;
using testing::Desk;
using testing::kHeadLines;
using testing::Row;
using testing::rowsOf;

// Runs the annual report on an in-memory desk and checks the outcome, the file's text and the
// state of the window afterwards. A test types a date and a place, runs the report, splits the
// file into lines or day rows and compares them. Typing and hooks have to come before the run,
// because the run reads the fields and calls the hooks while it works. The desk's eventCalls
// counter ties the two sides together: it grows by one for each day row, so a hook can tell which
// day the run has reached. Small parsers turn the HTML cells back into minutes and texts where
// whole lines are not compared.
constexpr std::size_t kFootLines = 4;  // "</table>", the empty line, the program, the author
// Any text that is not empty will do: it is put into the labels beforehand, so that an empty label
// afterwards proves the run cleared it.
const std::string kResultLabelsText = "old result";

// The result lines below the sunrise line, which the report writes itself.
constexpr auto kResultLabelsBelowFirst = std::span(form::kResultLabels).subspan<1>();

// The shortest complete run: 31 December is both the first and the last day, so the table holds
// one ordinary row of three lines between head and foot.
TEST(ReportRun, From31DecemberOneRowAndTheFoot) {
  Desk desk;
  desk.type("31", "12", "2011", testing::kPetersburg, "1");
  // Without this filling, labels that were empty from the start would pass the emptiness checks
  // below even if the run left them alone.
  for (Label l : kResultLabelsBelowFirst) desk.window.setLabelText(l, kResultLabelsText);
  // The sunrise line doubles as the message line, so it gets the remains of an earlier failed
  // click instead of the common old text.
  desk.window.setLabelText(Label::SunriseOrMessage, "Вы ввели неполные данные!");

  const ReportResult result = desk.run();
  EXPECT_EQ(result.outcome, ReportFile::Written);
  // The latitude in the name is in decimal degrees: 59°57' is 59 + 57/60 = 59.95, written with a
  // decimal comma.
  EXPECT_EQ(pathToUtf8(result.path),
            "/reports/Восход и заход Солнца с 31.12.2011 на широте 59,95.html");
  const std::vector<std::string> lines = desk.lines();
  // This has to stop the test when it fails, since the checks below index into the lines and would
  // read past the end of a shorter file.
  ASSERT_EQ(lines.size(), kHeadLines + 3 + kFootLines);
  EXPECT_TRUE(lines.front().starts_with("<html>"));
  EXPECT_TRUE(lines.back().ends_with("</html>"));
  EXPECT_EQ(lines[1], "<br><h3 align=center><font color=navy>на период с 31.12.2011 до конца года");
  EXPECT_TRUE(lines[kHeadLines].starts_with("<tr><td><h3>31.12.2011</td>"));
  EXPECT_EQ(lines[kHeadLines + 3], "</table>");
  EXPECT_EQ(lines.back(), "<br>Капитан Немо</h3></body></html>");
  // The count belongs to the report and not to its rows: the run of 365 rows further below also
  // ends with 1.
  EXPECT_EQ(desk.memory.appended(), 1);
  EXPECT_EQ(desk.eventCalls, 1);

  // The window as a finished run leaves it.
  for (Label l : kResultLabelsBelowFirst) EXPECT_EQ(desk.label(l), "") << form::labelName(l);
  EXPECT_EQ(desk.label(Label::SunriseOrMessage), "");
  EXPECT_EQ(desk.label(Label::ReportStatus), kFinishedText);
  EXPECT_TRUE(desk.window.labelVisible(Label::ReportStatus));
  // The summer hour was typed as "1"; a finished run empties the field.
  EXPECT_EQ(desk.field(Field::SummerHour), "");
  EXPECT_EQ(desk.window.greetingTimerEnables(), 2);  // at the start and at the end
  EXPECT_TRUE(desk.window.pictureVisible(Picture::DayStrip));
  EXPECT_TRUE(desk.window.pictureVisible(Picture::ReportButton));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::NightStrip));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::TwilightRegime));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::ReportStandIn));
  // While this flag is up, both commands are refused, so a run that left it set would block the
  // next one.
  EXPECT_FALSE(desk.context.reportRunning);
}

// The end state can't show what the user sees during the run, so the checks sit in the hook that
// the run calls while it processes events.
TEST(ReportRun, WhileRunningTheWindowShowsTheWaitingText) {
  Desk desk;
  desk.type("30", "12", "2011", testing::kPetersburg);
  desk.window.setLabelText(Label::CivilDawn, kResultLabelsText);
  std::vector<std::string> seen;
  // The hook must be in place before the run starts. It captures by reference, which is fine
  // because the desk and the vector outlive the run.
  desk.onEvents = [&] {
    seen.push_back(desk.label(Label::ReportStatus));
    EXPECT_TRUE(desk.window.labelVisible(Label::ReportStatus));
    EXPECT_EQ(desk.label(Label::CivilDawn), "");
    EXPECT_TRUE(desk.context.reportRunning);
  };
  desk.run();
  // Two texts, one for 30 and one for 31 December. The comparison also proves that the hook was
  // called, as the checks inside it would pass unnoticed if it never were.
  EXPECT_EQ(seen, std::vector<std::string>(2, std::string(kWaitingText)));
}

TEST(ReportRun, EveryRemainingDayOfTheYear) {
  struct Case {
    const char* day;
    const char* month;
    const char* year;
    // Both ends count: from 1 October to 31 December there are 31 + 30 + 31 = 92 rows.
    std::size_t rows;
    const char* firstDate;
    const char* lastDate;
  };
  // The counts follow from the day of the year. 5 March 2009 is day 31 + 28 + 5 = 64, which leaves
  // 365 - 64 + 1 = 302 rows; 29 February 2012 is day 60, which leaves 366 - 60 + 1 = 307.
  const Case cases[] = {
      {"1", "1", "2011", 365, "01.01.2011", "31.12.2011"},
      {"1", "1", "2012", 366, "01.01.2012", "31.12.2012"},
      {"29", "2", "2012", 307, "29.02.2012", "31.12.2012"},
      {"5", "3", "2009", 302, "05.03.2009", "31.12.2009"},
      // The rows follow the Gregorian calendar, which gives 1900 and 2100 no
      // 29 February; the day number, which does, ends with them.
      {"1", "1", "1900", 365, "01.01.1900", "31.12.1900"},
      {"28", "2", "2100", 307, "28.02.2100", "31.12.2100"},
      {"1", "3", "1900", 306, "01.03.1900", "31.12.1900"},
      {"1", "1", "2000", 366, "01.01.2000", "31.12.2000"},
      // Before the Gregorian reform the dates are proleptic Gregorian too.
      {"1", "10", "1582", 92, "01.10.1582", "31.12.1582"},
  };
  for (const Case& c : cases) {
    Desk desk;
    desk.type(c.day, c.month, c.year, testing::kMoscow);
    EXPECT_EQ(desk.run().outcome, ReportFile::Written) << c.firstDate;
    const std::vector<Row> rows = rowsOf(desk.lines());
    // Stops here on a wrong count, because front() and back() on an empty vector are undefined.
    ASSERT_EQ(rows.size(), c.rows) << c.firstDate;
    EXPECT_EQ(rows.front().date, c.firstDate);
    EXPECT_EQ(rows.back().date, c.lastDate);
    // Events are processed once per row. Other tests rely on this when they use the counter as a
    // day number.
    EXPECT_EQ(desk.eventCalls, static_cast<int>(c.rows));
  }
}

// Each twilight's length is counted from the edge of the one before it, not from sunrise. On 1
// January civil twilight takes 8:59 - 8:13 = 46 minutes, and nautical takes 8:13 - 7:24 = 49.
TEST(ReportRun, GoldenRowsOfAYearInMoscow) {
  // Rows of the year 2010 from 1 January at 55°45' N 37°37' E, zone 3, with
  // the summer hour switched by the run itself, compared whole.
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"01.01.2010",
       {"<tr><td><h3>01.01.2010</td><td><h3>8 ч 59 м </td><td><h3>16 ч 7 м </td>",
        "<td><h4>8 ч 13 м <br>16 ч 53 м <br>46 м </td><td><h4>7 ч 24 м <br>17 ч 42 м <br>49 м "
        "</td><td><h4>6 ч 39 м <br>18 ч 27 м <br>45 м </td>",
        "<td><h3 align=center>-23,04</td><td><h3 align=center>N 134,06 E</td></tr>"}},
      // The spring switch day, already an hour later.
      {"28.03.2010",
       {"<tr><td><h3>28.03.2010</td><td><h3>7 ч 12 м </td><td><h3>19 ч 59 м </td>",
        "<td><h4>6 ч 35 м <br>20 ч 36 м <br>37 м </td><td><h4>5 ч 49 м <br>21 ч 22 м <br>46 м "
        "</td><td><h4>5 ч 0 м <br>22 ч 11 м <br>49 м </td>",
        "<td><h3 align=center>2,79</td><td><h3 align=center>N 85,04 E</td></tr>"}},
      // The Calculate command's example: the report rounds the declinations first.
      {"15.05.2010",
       {"<tr><td><h3>15.05.2010</td><td><h3>5 ч 19 м </td><td><h3>21 ч 34 м </td>",
        "<td><h4>4 ч 30 м <br>22 ч 23 м <br>49 м </td><td><h4>3 ч 14 м <br>23 ч 39 м <br>76 м "
        "</td><td><h4>всю ночь</td>",
        "<td><h3 align=center>18,72</td><td><h3 align=center>N 55,23 E</td></tr>"}},
      // Nautical twilight all night.
      {"21.06.2010",
       {"<tr><td><h3>21.06.2010</td><td><h3>4 ч 44 м </td><td><h3>22 ч 18 м </td>",
        "<td><h4>3 ч 43 м <br>23 ч 19 м <br>61 м </td><td><h4>всю ночь</td><td><h4> - </td>",
        "<td><h3 align=center>23,44</td><td><h3 align=center>N 45,02 E</td></tr>"}},
      // Back to winter time on the autumn switch day.
      {"31.10.2010",
       {"<tr><td><h3>31.10.2010</td><td><h3>7 ч 33 м </td><td><h3>16 ч 53 м </td>",
        "<td><h4>6 ч 54 м <br>17 ч 32 м <br>39 м </td><td><h4>6 ч 10 м <br>18 ч 16 м <br>44 м "
        "</td><td><h4>5 ч 27 м <br>18 ч 59 м <br>43 м </td>",
        "<td><h3 align=center>-13,94</td><td><h3 align=center>N 115,34 E</td></tr>"}},
      {"31.12.2010",
       {"<tr><td><h3>31.12.2010</td><td><h3>9 ч 0 м </td><td><h3>16 ч 6 м </td>",
        "<td><h4>8 ч 14 м <br>16 ч 52 м <br>46 м </td><td><h4>7 ч 25 м <br>17 ч 41 м <br>49 м "
        "</td><td><h4>6 ч 40 м <br>18 ч 26 м <br>45 м </td>",
        "<td><h3 align=center>-23,13</td><td><h3 align=center>N 134,26 E</td></tr>"}},
  };
  Desk desk;
  desk.type("1", "1", "2010", testing::kMoscow);
  ASSERT_EQ(desk.run().outcome, ReportFile::Written);
  const std::vector<Row> rows = rowsOf(desk.lines());
  ASSERT_EQ(rows.size(), 365u);
  for (const auto& golden : expected) {
    const std::string& date = golden.first;
    // The row is looked up by its date, so the golden list need not know on which row of the year
    // a date falls.
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&date](const Row& r) { return r.date == date; });
    // Must stop the test, since the next check dereferences the iterator.
    ASSERT_NE(row, rows.end()) << date;
    EXPECT_EQ(row->lines, golden.second) << date;
  }
}

// In the south the azimuth is printed as 180 minus the true one: 180 - 61.36 = 118.64 in June and
// 180 - 118.63 = 61.37 in December.
TEST(ReportRun, SouthernAzimuthCountsFromSouth) {
  // Cape Town, 2026: the Sun rises at 61.36° true in June, 118.63° in December.
  constexpr testing::Place kCapeTown = {"33", "55", "S", "18", "25", "E", "2"};
  // Only the third line of the row is listed, which holds the declination and the azimuth. Clock
  // times stand in the first two lines and play no part here.
  const std::pair<std::string, std::string> expected[] = {
      {"21.06.2026", "<td><h3 align=center>23,44</td><td><h3 align=center>S 118,64 E</td></tr>"},
      {"21.12.2026", "<td><h3 align=center>-23,43</td><td><h3 align=center>S 61,37 E</td></tr>"}};
  Desk desk;
  desk.context.clock.rule = core::ClockRule::TypedSummer;
  desk.type("1", "1", "2026", kCapeTown);
  ASSERT_EQ(desk.run().outcome, ReportFile::Written);
  const std::vector<Row> rows = rowsOf(desk.lines());
  for (const auto& golden : expected) {
    const std::string& date = golden.first;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&date](const Row& r) { return r.date == date; });
    ASSERT_NE(row, rows.end()) << date;
    // A polar row has just two lines, so the size has to be known before the third is read.
    ASSERT_EQ(row->lines.size(), 3u) << date;
    EXPECT_EQ(row->lines[2], golden.second) << date;
  }
}

// The input chain lets this date through and the run itself refuses it, which shows in the
// outcome: NotLeapYear here, InputRejected for the input errors below.
TEST(ReportRun, TwentyNinthFebruaryOfACommonYearIsRefusedBeforeAnyFile) {
  Desk desk;
  desk.type("29", "2", "2013", testing::kMoscow, "1");
  const ReportResult result = desk.run();
  EXPECT_EQ(result.outcome, core::unexpected(core::Refusal::NotLeapYear));
  // A refused run still returns the path it would have used. Day and month stand in it as numbers
  // without leading zeros, "29.2." and not "29.02.".
  EXPECT_EQ(pathToUtf8(result.path),
            "/reports/Восход и заход Солнца с 29.2.2013 на широте 55,75.html");
  EXPECT_TRUE(desk.memory.files().empty());
  EXPECT_EQ(desk.memory.appended(), 0);
  EXPECT_EQ(desk.label(Label::SunriseOrMessage), form::messages::kNotLeapYear);
  // The refusal falls between the opening steps and the closing ones: the waiting text is already
  // shown, while the finished text and the emptying of the summer hour no longer happen.
  EXPECT_EQ(desk.label(Label::ReportStatus), kWaitingText);
  EXPECT_EQ(desk.field(Field::SummerHour), "1");
  EXPECT_EQ(desk.eventCalls, 0);
  // The flag has to come down on this way out too, or later commands would be refused as if a run
  // were still going on.
  EXPECT_FALSE(desk.context.reportRunning);
}

// These errors end the run earlier than the leap year refusal does: the status label is not even
// shown, and no event is processed.
TEST(ReportRun, InputErrorsEndTheRunBeforeAnyFile) {
  struct Case {
    const char* name;
    const char* latitudeDegrees;
    const char* day;
    std::string_view message;
    // The two rejections leave the window differently: with the day missing the report button
    // stays visible, with a latitude out of range it is hidden.
    bool reportPictureShown;
  };
  const Case cases[] = {
      {"incomplete", "59", "", form::messages::kIncomplete, true},
      {"latitude", "91", "1", form::messages::kBadLatitude, false},
  };
  for (const Case& c : cases) {
    Desk desk;
    desk.type(c.day, "1", "2011", testing::kPetersburg);
    // Has to follow type(), which fills in the latitude of the place and would overwrite this
    // value.
    desk.window.setFieldText(Field::LatitudeDegrees, c.latitudeDegrees);
    EXPECT_EQ(desk.run().outcome, core::unexpected(core::Refusal::InputRejected)) << c.name;
    EXPECT_EQ(desk.label(Label::SunriseOrMessage), c.message) << c.name;
    EXPECT_EQ(desk.memory.appended(), 0) << c.name;
    EXPECT_EQ(desk.eventCalls, 0) << c.name;
    EXPECT_EQ(desk.window.pictureVisible(Picture::ReportButton), c.reportPictureShown) << c.name;
    // A finished run enables the timer twice, at its start and at its end; a rejected one gets
    // only as far as one.
    EXPECT_EQ(desk.window.greetingTimerEnables(), 1) << c.name;
    EXPECT_FALSE(desk.window.labelVisible(Label::ReportStatus)) << c.name;
  }
}

// Reads "H ч M м " at the front of text as minutes; -1 when it is not there.
int clockMinutes(std::string_view text) {
  int hour = 0;
  int minute = 0;
  // from_chars skips no blanks and leaves its pointer at the start when there is no digit. Cells
  // such as " - " therefore lose nothing here and end in -1 below.
  auto read = std::from_chars(text.data(), text.data() + text.size(), hour);
  text.remove_prefix(static_cast<std::size_t>(read.ptr - text.data()));
  if (read.ec != std::errc() || !text.starts_with(" ч ")) return -1;
  // The length is taken in bytes, not characters: the Cyrillic letter has two in UTF-8, so the
  // unit with its two blanks is four bytes long.
  text.remove_prefix(std::string_view(" ч ").size());
  read = std::from_chars(text.data(), text.data() + text.size(), minute);
  text.remove_prefix(static_cast<std::size_t>(read.ptr - text.data()));
  if (read.ec != std::errc() || !text.starts_with(" м ")) return -1;
  // "8 ч 59 м " gives 8 * 60 + 59 = 539.
  return hour * 60 + minute;
}

// Sunrise of each ordinary row, in minutes after midnight.
std::vector<std::pair<std::string, int>> sunrises(const std::vector<Row>& rows) {
  // The first match in a row is the border between the date and the sunrise. The sunset cell
  // begins the same way, but find() stops before it.
  constexpr std::string_view kSunriseCell = "</td><td><h3>";
  std::vector<std::pair<std::string, int>> out;
  for (const Row& row : rows) {
    const std::string_view first = row.lines.front();
    const std::size_t cell = first.find(kSunriseCell);
    if (cell == std::string_view::npos) continue;
    const int minutes = clockMinutes(first.substr(cell + kSunriseCell.size()));
    // Polar rows have words or a dash in this cell and are left out, so the result can be shorter
    // than the rows. Compare the sizes before using one index for both.
    if (minutes >= 0) out.emplace_back(row.date, minutes);
  }
  return out;
}

// The contents of the twilight cells of a row's second line.
std::vector<std::string> twilightCells(std::string_view line) {
  // Twilight cells of ordinary rows open with h4, the other cells with h3. A polar row uses h3
  // throughout and yields no cells.
  constexpr std::string_view kOpen = "<td><h4>";
  constexpr std::string_view kClose = "</td>";
  std::vector<std::string> cells;
  // The search resumes at the end of the cell just taken, so it moves forward on every pass and
  // stops when no further opening is found.
  for (std::size_t at = line.find(kOpen); at != std::string_view::npos; at = line.find(kOpen, at)) {
    at += kOpen.size();
    const std::size_t end = line.find(kClose, at);
    // A cell that is never closed ends the scan and is not reported.
    if (end == std::string_view::npos) break;
    cells.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return cells;
}

// The run announces a switch by writing the summer hour field, so the test watches that field and
// then confirms the switch in the sunrise times themselves.
TEST(ReportRun, SummerTimeSwitchesOnTheLastSundaysOfMarchAndOctober) {
  struct Case {
    const char* year;
    const char* springSwitch;
    const char* autumnSwitch;
  };
  const Case cases[] = {{"2010", "28.03.2010", "31.10.2010"}, {"2012", "25.03.2012", "28.10.2012"}};
  constexpr int kUsualDailyChange = 10;  // minutes; at 55° sunrise moves by less than 4
  constexpr int kHour = 60;
  for (const Case& c : cases) {
    Desk desk;
    desk.type("1", "1", c.year, testing::kMoscow);
    std::vector<std::pair<int, std::string>> writes;  // (day of the run, text)
    // Set after type(), so that filling in the form is not recorded. At a switch the counter
    // already includes the current day: 28 March 2010 is day 87, so its row has index 86.
    desk.window.onFieldChanged = [&](Field f, std::string_view text) {
      if (f == Field::SummerHour) writes.emplace_back(desk.eventCalls, std::string(text));
    };
    ASSERT_EQ(desk.run().outcome, ReportFile::Written);
    const std::vector<Row> rows = rowsOf(desk.lines());
    // Spring, autumn and the emptying at the end make three writes. The checks below index into
    // them, so another number has to stop the test.
    ASSERT_EQ(writes.size(), 3u) << c.year;
    EXPECT_EQ(rows[writes[0].first - 1].date, c.springSwitch);
    EXPECT_EQ(writes[0].second, "1");
    EXPECT_EQ(rows[writes[1].first - 1].date, c.autumnSwitch);
    EXPECT_EQ(writes[1].second, "0");
    EXPECT_EQ(writes[2].second, "");  // emptied at the end

    // The switch day's own row already has the new hour.
    const auto times = sunrises(rows);
    // Equal sizes mean that no day was left out, so neighbouring times are neighbouring days.
    ASSERT_EQ(times.size(), rows.size());
    for (std::size_t i = 1; i < times.size(); ++i) {
      const int change = times[i].second - times[i - 1].second;
      const std::string& date = times[i].first;
      if (date == c.springSwitch) {
        // Accepts 50 to 70 minutes, because the usual daily shift of the sunrise is mixed into the
        // hour of the switch.
        EXPECT_NEAR(change, kHour, kUsualDailyChange) << date;
      } else if (date == c.autumnSwitch) {
        EXPECT_NEAR(change, -kHour, kUsualDailyChange) << date;
      } else {
        EXPECT_LT(std::abs(change), kUsualDailyChange) << date;
      }
    }
  }
}

// A run from 1 November 2010 starts after the switch of 31 October and meets no other, so nothing
// replaces the typed value: every sunrise is 60 minutes later with "1" than with an empty field.
TEST(ReportRun, AfterTheAutumnSwitchTheEnteredSummerHourStays) {
  auto firstSunrise = [](const char* summer, std::string& text11Writes) {
    Desk desk;
    desk.type("1", "11", "2010", testing::kMoscow, summer);
    desk.window.onFieldChanged = [&](Field f, std::string_view text) {
      // The brackets make a write of an empty text visible. Without them it would look the same as
      // no write at all.
      if (f == Field::SummerHour) text11Writes += "[" + std::string(text) + "]";
    };
    desk.run();
    return sunrises(rowsOf(desk.lines()));
  };
  std::string withSummer;
  std::string without;
  const auto summer = firstSunrise("1", withSummer);
  const auto winter = firstSunrise("", without);
  // The loop uses one index for both runs, so they have to be equally long.
  ASSERT_EQ(summer.size(), winter.size());
  for (std::size_t i = 0; i < summer.size(); ++i) {
    EXPECT_EQ(summer[i].second - winter[i].second, 60) << summer[i].first;
  }
  EXPECT_EQ(withSummer, "[]");  // only the emptying at the end
}

// South shows as a minus sign in the file name, where 33°52' becomes -33,87, but as the letter S
// in the azimuth cell.
TEST(ReportRun, SouthernPlaceNamesItsFileAndAzimuthBySouth) {
  Desk desk;
  desk.type("21", "12", "2010", testing::kSydney);
  const ReportResult result = desk.run();
  EXPECT_EQ(result.path.filename(),
            pathFromUtf8("Восход и заход Солнца с 21.12.2010 на широте -33,87.html"));
  for (const Row& row : rowsOf(desk.lines())) {
    ASSERT_EQ(row.lines.size(), 3u);
    EXPECT_NE(row.lines[2].find("<td><h3 align=center>S "), std::string::npos) << row.date;
  }
}

// The days' rows from some date on, as the file has them.
std::vector<Row> rowsFrom(const std::vector<Row>& rows, const std::string& date) {
  // A date that is not found gives an empty vector, which the caller notices by checking the size.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].date == date) return {rows.begin() + static_cast<long>(i), rows.end()};
  }
  return {};
}

// The lines are compared as well as the date, since rows of the same day in two runs agree in the
// date whatever their values are.
bool operator==(const Row& a, const Row& b) {
  return a.date == b.date && a.lines == b.lines;
}

// Two runs of different length overlap from 1 November to 31 December, 30 + 31 = 61 days. If each
// day is computed afresh, their rows have to be identical there.
TEST(ReportRun, EveryDayStartsFromZero) {
  // Polar night at 78° N from late October: values that a polar day cannot
  // compute would be carried over from the last ordinary day in a run that
  // started before it, and the declination at sunrise would differ.
  Desk longRun;
  longRun.type("1", "10", "2010", testing::kLongyearbyen);
  longRun.run();
  const std::vector<Row> fromOctober = rowsFrom(rowsOf(longRun.lines()), "01.11.2010");

  Desk shortRun;
  shortRun.type("15", "6", "2010", testing::kMoscow);
  // Leaves the results of an ordinary June day in Moscow in the context, so the short run too has
  // old values it could wrongly pick up. The check makes sure the click really computed something.
  ASSERT_EQ(form::calculate(shortRun.context), form::Shown::ResultLines);  // an earlier click
  shortRun.type("1", "11", "2010", testing::kLongyearbyen);
  shortRun.run();
  const std::vector<Row> fromNovember = rowsOf(shortRun.lines());

  ASSERT_EQ(fromOctober.size(), 61u);
  EXPECT_EQ(fromNovember.size(), fromOctober.size());
  // Bounded by both sizes, because the check of the second size reports a difference without
  // ending the test.
  for (std::size_t i = 0; i < fromNovember.size() && i < fromOctober.size(); ++i) {
    EXPECT_TRUE(fromNovember[i] == fromOctober[i]) << fromNovember[i].date;
    EXPECT_NE(fromNovember[i].lines.front().find("Солнце не восходит"), std::string::npos);
  }
}

// The twilight that lasts all night divides the cells: those before it have clock times, those
// after it a dash. For St Petersburg, with index 1, that is civil times, then the all-night text,
// then a dash.
TEST(ReportRun, WhiteNightsShowTheTwilightsThatLastAllNight) {
  struct Case {
    const char* name;
    testing::Place place;
    std::size_t allNight;  // which twilight cell says so: 0 civil, 1 nautical, 2 astronomical
  };
  const Case cases[] = {
      {"astronomical", testing::kKyiv, 2},
      {"nautical", testing::kPetersburg, 1},
      {"civil", testing::kArkhangelsk, 0},
  };
  for (const Case& c : cases) {
    Desk desk;
    desk.type("21", "6", "2011", c.place, "1");
    desk.run();
    const std::vector<Row> rows = rowsOf(desk.lines());
    ASSERT_FALSE(rows.empty());
    const Row& solstice = rows.front();
    ASSERT_EQ(solstice.lines.size(), 3u) << c.name;
    // Three cells in the first line, three twilights in the second, two in the third. The bracket
    // is left open in the search text so that cells with attributes count too.
    EXPECT_EQ(count(solstice.lines[0] + solstice.lines[1] + solstice.lines[2], "<td"), 8u);
    const std::vector<std::string> cells = twilightCells(solstice.lines[1]);
    ASSERT_EQ(cells.size(), 3u) << c.name;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i < c.allNight) {
        EXPECT_NE(cells[i].find(" ч "), std::string::npos) << c.name << " cell " << i;
      } else if (i == c.allNight) {
        EXPECT_EQ(cells[i], "всю ночь") << c.name;
      } else {
        EXPECT_EQ(cells[i], " - ") << c.name << " cell " << i;
      }
    }
  }
}

// Events processed between days let the user reach the commands again in the middle of a run. Both
// have to be refused without touching the window or the file of the run in progress.
TEST(ReportRun, CommandsStartedFromTheProcessedEventsAreRefused) {
  Desk desk;
  desk.type("1", "1", "2011", testing::kPetersburg);
  std::vector<core::OrRefusal<ReportFile>> nested;
  std::vector<form::CalculateOutcome> clicks;
  desk.onEvents = [&] {
    // Acts once, when the counter stands at 3. Without this the attempts would be repeated on all
    // 365 days and the vectors compared below would hold more than one outcome.
    if (desk.eventCalls != 3) return;
    // The user clicks both commands and retypes the date while the run goes on.
    desk.window.setFieldText(Field::Day, "");
    // Shares the memory of the outer run, so a nested run that did write would show in the count
    // of appended files.
    nested.push_back(runAnnualReport(desk.context, desk.settings, {}, desk.memory).outcome);
    clicks.push_back(form::calculate(desk.context));
    EXPECT_EQ(desk.label(Label::SunriseOrMessage), "");
    EXPECT_EQ(desk.label(Label::ReportStatus), kWaitingText);
  };
  EXPECT_EQ(desk.run().outcome, ReportFile::Written);
  EXPECT_EQ(nested, std::vector<core::OrRefusal<ReportFile>>{
                        core::unexpected(core::Refusal::ReportRunning)});
  EXPECT_EQ(clicks,
            std::vector<form::CalculateOutcome>{core::unexpected(core::Refusal::ReportRunning)});
  EXPECT_EQ(desk.memory.appended(), 1);
  // The day field was emptied on the way, yet the year is complete: the run works with the date it
  // read at its start.
  EXPECT_EQ(rowsOf(desk.lines()).size(), 365u);
  EXPECT_EQ(desk.label(Label::ReportStatus), kFinishedText);

  // Once the run is over the commands work again.
  EXPECT_FALSE(desk.context.reportRunning);
  // The hook emptied this field, and a form without a day is rejected as incomplete.
  desk.window.setFieldText(Field::Day, "1");
  EXPECT_EQ(form::calculate(desk.context), form::Shown::ResultLines);
}

}  // namespace
}  // namespace sunrise::report
