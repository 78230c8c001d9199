// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/desk_support.hpp"
#include "text/clock_line.hpp"

namespace sunrise::form {
namespace {

using testing::Desk;
using testing::FieldText;

// The table below stores a bare pointer into this string, so it stands at namespace scope and is
// const: the pointer stays good for the whole run.
const std::string kInitialTip(kInitialDurationsToolTip);
// Stands when the durations line gives two figures, civil and nautical, as the worked example in
// May does; with three figures the initial tip is expected instead.
constexpr const char* kTwoTip = "Продолжительность гражданских / навигационных сумерек";

// The desk starts with the worked example already in its fields, so calculating at once is enough.
// The lines are checked against a shared table, then the tooltip, then each picture's visibility
// and the new height of the report pictures.
TEST(Calculate, WorkedExampleFillsThePanel) {
  Desk desk;
  EXPECT_EQ(desk.calculate(), Shown::ResultLines);
  for (const auto& [label, text] : testing::kWorkedExampleLines)
    EXPECT_EQ(desk.label(label), text) << labelName(label);
  // The tip follows the number of durations shown, so a calculation has to set it along with the
  // line itself.
  EXPECT_EQ(desk.window.labelToolTip(Label::TwilightDurations), kTwoTip);
  // Picture points: the strip goes, the report picture stays and moves up.
  EXPECT_FALSE(desk.window.pictureVisible(Picture::DayStrip));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::NightStrip));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::TwilightRegime));
  EXPECT_TRUE(desk.window.pictureVisible(Picture::ReportButton));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::ReportStandIn));
  EXPECT_EQ(desk.window.pictureTopTwips(Picture::ReportButton), kReportPictureMovedTopTwips);
  EXPECT_EQ(desk.window.pictureTopTwips(Picture::ReportStandIn), kReportPictureMovedTopTwips);
}

// Two runs on one window, in this order: the first has to change the tooltip before the second can
// be seen to bring it back.
TEST(Calculate, ThreeDurationsInWinterAndTheTooltipComesBack) {
  Desk desk;
  desk.calculate();  // May: two durations, the tooltip changes
  // An assertion that stops the test: had the tip not changed here, finding the initial one at the
  // end would prove nothing about its return.
  ASSERT_EQ(desk.window.labelToolTip(Label::TwilightDurations), kTwoTip);
  // Only the date and the summer hour change; place, year and zone remain those of the worked
  // example.
  desk.type({{Field::Day, "15"}, {Field::Month, "1"}, {Field::SummerHour, ""}});
  desk.calculate();
  // Three figures, so the astronomical twilight is counted as well; its own line further down then
  // holds a clock time.
  EXPECT_EQ(desk.label(Label::TwilightDurations), "Продолжительность сумерек  44 / 47 / 44");
  EXPECT_EQ(desk.window.labelToolTip(Label::TwilightDurations), kInitialTip);
  EXPECT_EQ(desk.label(Label::AstronomicalDawn), "Начало астрономических сумерек в 6 час 35 мин");
}

// One row of the table test: what is typed, how numbers are written, and what the panel must then
// show. The texts are pointers the row does not own, so they must outlive the run, as literals and
// the string above do.
struct PanelCase {
  const char* name;
  std::vector<FieldText> typed;  // over the worked example
  const char* decimalSeparator;
  // Only the labels listed are compared; a case names the few lines it is about.
  std::vector<std::pair<Label, const char*>> lines;
  const char* durationsToolTip;  // nullptr: not looked at
  bool regimePicture;            // the twilight regime picture stands in the right column
};

// Test names show the case's name, not its bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state of its own: each case builds a new desk, so nothing passes from one to the next.
class PanelLines : public ::testing::TestWithParam<PanelCase> {};

// The separator and the fields are set before the calculation, which reads both. Each case must
// end in result lines, so a refusal or a polar regime does not belong in this table.
TEST_P(PanelLines, TypeCalculateAndRead) {
  const PanelCase& c = GetParam();
  Desk desk;
  // Replaces the desk's own separator: with a point the declination reads 18.73, with a comma it
  // would read 18,73.
  desk.context.decimalSeparator = c.decimalSeparator;
  desk.type(c.typed);
  EXPECT_EQ(desk.calculate(), Shown::ResultLines);
  for (const auto& [label, text] : c.lines) EXPECT_EQ(desk.label(label), text) << labelName(label);
  // A null pointer skips this check, for the cases whose point lies elsewhere.
  if (c.durationsToolTip) {
    EXPECT_EQ(desk.window.labelToolTip(Label::TwilightDurations), c.durationsToolTip);
  }
  // Checked in each case, unlike the tooltip: false means the picture must be hidden, not that it
  // is ignored.
  EXPECT_EQ(desk.window.pictureVisible(Picture::TwilightRegime), c.regimePicture);
}

// Expected values worked out: in June at Cape Town 180 - 61.36 gives 118.64 from south, in
// December 180 - 118.63 gives 61.37. Sunset at 0:02 less sunrise at 2:37 is -2:35, and a day added
// makes 21:25. The nautical twilight begins at 23:51 the evening before, not at a negative hour.
// The last argument names each test after its case, so a name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Places, PanelLines,
    ::testing::Values(PanelCase{"DecimalSeparatorIsPassedIn",
                                {},
                                ".",
                                {{Label::JulianDate, "Юлианская дата 2455331.5 ( 135 )"},
                                 {Label::SunriseDeclination, "Склонение Солнца 18.73 град"},
                                 {Label::SunriseAzimuth, "Азимут восхода N 55.21 град E"}},
                                kTwoTip,
                                false},
                      PanelCase{"SouthernLatitudeLetterInAzimuthLine",
                                {{Field::LatitudeDegrees, "33"},
                                 {Field::LatitudeMinutes, "52"},
                                 {Field::LatitudeLetter, "S"},
                                 {Field::LongitudeDegrees, "151"},
                                 {Field::LongitudeMinutes, "12"},
                                 {Field::ZoneNumber, "10"},
                                 {Field::SummerHour, ""}},
                                ",",
                                {{Label::SunriseAzimuth, "Азимут восхода S 112,76 град E"},
                                 {Label::SunriseDeclination, "Склонение Солнца 18,74 град"}},
                                kInitialTip.c_str(),
                                false},
                      // Cape Town's sunrise counted from south, as a bearing reads: 61.36° and
                      // 118.63° true at the solstices.
                      PanelCase{"CapeTownJuneBearingFromSouth",
                                {{Field::Day, "21"},
                                 {Field::Month, "6"},
                                 {Field::Year, "2026"},
                                 {Field::LatitudeDegrees, "33"},
                                 {Field::LatitudeMinutes, "55"},
                                 {Field::LatitudeLetter, "S"},
                                 {Field::LongitudeDegrees, "18"},
                                 {Field::LongitudeMinutes, "25"},
                                 {Field::ZoneNumber, "2"},
                                 {Field::SummerHour, ""}},
                                ",",
                                {{Label::SunriseAzimuth, "Азимут восхода S 118,64 град E"},
                                 {Label::SunriseDeclination, "Склонение Солнца 23,44 град"}},
                                kInitialTip.c_str(),
                                false},
                      PanelCase{"CapeTownDecemberBearingFromSouth",
                                {{Field::Day, "21"},
                                 {Field::Month, "12"},
                                 {Field::Year, "2026"},
                                 {Field::LatitudeDegrees, "33"},
                                 {Field::LatitudeMinutes, "55"},
                                 {Field::LatitudeLetter, "S"},
                                 {Field::LongitudeDegrees, "18"},
                                 {Field::LongitudeMinutes, "25"},
                                 {Field::ZoneNumber, "2"},
                                 {Field::SummerHour, ""}},
                                ",",
                                {{Label::SunriseAzimuth, "Азимут восхода S 61,37 град E"}},
                                nullptr,
                                false},
                      // The day length wraps instead of going negative.
                      PanelCase{"SunsetAfterMidnightGivesAPositiveDayLength",
                                {{Field::Day, "4"},
                                 {Field::Month, "6"},
                                 {Field::LatitudeDegrees, "65"},
                                 {Field::LatitudeMinutes, "30"},
                                 {Field::LongitudeDegrees, "25"},
                                 {Field::LongitudeMinutes, "0"},
                                 {Field::ZoneNumber, "2"}},
                                ",",
                                {{Label::DayLength, "Долгота дня 21 час 25 мин"},
                                 {Label::Sunset, "Заход солнца в 0 час 02 мин"},
                                 {Label::SunriseOrMessage, "Восход солнца в 2 час 37 мин"}},
                                nullptr,
                                true},
                      // A zone two hours behind the longitude puts sunrise at 1:46.
                      PanelCase{
                          "TwilightBeginBeforeMidnightReadsAsAClockTime",
                          {{Field::Day, "10"},
                           {Field::Month, "6"},
                           {Field::LatitudeDegrees, "51"},
                           {Field::LatitudeMinutes, "0"},
                           {Field::LongitudeDegrees, "15"},
                           {Field::LongitudeMinutes, "0"},
                           {Field::ZoneNumber, "-1"},
                           {Field::SummerHour, ""}},
                          ",",
                          {{Label::NauticalDawn, "Начало навигационных сумерек в 23 час 51 мин"},
                           {Label::CivilDawn, "Начало гражданских сумерек в 1 час 00 мин"}},
                          nullptr,
                          false},
                      PanelCase{"NauticalAllNightTooltipSurvivesTheRegime",
                                {{Field::Day, "21"},
                                 {Field::Month, "6"},
                                 {Field::LatitudeDegrees, "64"},
                                 {Field::LatitudeMinutes, "33"},
                                 {Field::LongitudeDegrees, "40"},
                                 {Field::LongitudeMinutes, "32"}},
                                ",",
                                {{Label::CivilDawn, "Белые ночи!"}},
                                "Продолжительность гражданских сумерек",
                                true},
                      PanelCase{"NoTwilightRegimeOnTheEquator",
                                {{Field::LatitudeDegrees, "0"},
                                 {Field::LatitudeMinutes, "0"},
                                 {Field::LongitudeDegrees, "30"},
                                 {Field::LongitudeMinutes, "0"},
                                 {Field::ZoneNumber, "2"},
                                 {Field::SummerHour, ""}},
                                ",",
                                {{Label::CivilDawn, "Начало гражданских сумерек в 5 час 31 мин"}},
                                nullptr,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares a new desk with one that has been through a polar day and is then given the same fields
// again. Anything the earlier run left in a label shows up as a difference.
TEST(Calculate, ResultsDoNotDependOnEarlierRuns) {
  Desk fresh;
  fresh.calculate();
  Desk used;
  // Puts the second desk far from the worked example: a June day at 68°58', where the Sun does not
  // set.
  used.type({{Field::Day, "21"},
             {Field::Month, "6"},
             {Field::LatitudeDegrees, "68"},
             {Field::LatitudeMinutes, "58"},
             {Field::LongitudeDegrees, "33"},
             {Field::LongitudeMinutes, "5"}});
  used.calculate();  // polar day: leaves a different record behind
  // Types the worked example back over the polar input, so both desks now calculate from the same
  // fields.
  used.type(testing::kWorkedExample);
  used.calculate();
  // Goes through every label, those expected to be empty included, since a leftover would most
  // likely stand there.
  for (std::size_t i = 0; i < kLabelCount; ++i) {
    const auto label = static_cast<Label>(i);
    EXPECT_EQ(used.label(label), fresh.label(label)) << labelName(label);
  }
}

// Needs a successful run first, so that there are lines to keep. The message then takes the place
// of the sunrise line, while the sunset line still shows the earlier result.
TEST(Calculate, FailureKeepsEarlierLinesAndReplacesOnlyTheSunriseLine) {
  Desk desk;
  desk.calculate();
  // Blanks a single field; all the others still hold good input, so the message can only be about
  // the latitude.
  desk.type({{Field::LatitudeDegrees, ""}});
  EXPECT_EQ(desk.calculate(), core::unexpected(core::Refusal::InputRejected));
  EXPECT_EQ(desk.label(Label::SunriseOrMessage), "Вы не ввели широту!");
  // This is the first run's sunset: the refused run neither clears it nor works it out again.
  EXPECT_EQ(desk.label(Label::Sunset), "Заход солнца в 21 час 34 мин");
}

// Every outcome assertion of the commands rests on this: a result equals only
// its own value, a refusal only its own refusal.
TEST(Calculate, OutcomeEqualsOnlyItsOwnKindAndValue) {
  // The checks below compare an outcome with a plain value, with a bare refusal and with another
  // outcome, because the tests use these forms and each may go through a different comparison.
  const CalculateOutcome lines = Shown::ResultLines;
  const CalculateOutcome rejected = core::unexpected(core::Refusal::InputRejected);
  EXPECT_TRUE(lines);
  EXPECT_EQ(*lines, Shown::ResultLines);
  EXPECT_NE(lines, Shown::PolarRegime);
  // A success against a refusal: the two kinds must differ whatever they hold.
  EXPECT_NE(lines, core::unexpected(core::Refusal::ReportRunning));
  EXPECT_FALSE(rejected);
  EXPECT_EQ(rejected.error(), core::Refusal::InputRejected);
  // Both are refusals here, so only the reason can tell them apart.
  EXPECT_NE(rejected, core::unexpected(core::Refusal::ReportRunning));
  EXPECT_NE(rejected, Shown::PolarRegime);
  EXPECT_NE(rejected, Shown::ResultLines);
  EXPECT_NE(lines, rejected);
  // The right side is built separately, so equality has to come from the refusal held and not from
  // being the same object.
  EXPECT_EQ(rejected, CalculateOutcome(core::unexpected(core::Refusal::InputRejected)));
}

// This refusal is told by the return value alone. Rejected input writes a message in the sunrise
// line; a running report must leave that line empty, as it was on a new desk.
TEST(Calculate, RefusedWhileAReportRuns) {
  Desk desk;
  desk.context.reportRunning = true;
  EXPECT_EQ(desk.calculate(), core::unexpected(core::Refusal::ReportRunning));
  EXPECT_EQ(desk.label(Label::SunriseOrMessage), "");
}

// Shows how far a calculation gets with nothing typed: it fills the longitude minutes, finds the
// data incomplete and stops before it would fill the latitude minutes.
TEST(Calculate, EmptyFieldsWriteMinutesAndStop) {
  Desk desk;
  std::vector<Field> changed;
  // Records which fields are written, in order. The list is captured by reference, so it has to
  // outlive the calls made on the window.
  desk.window.onFieldChanged = [&](Field f, std::string_view) { changed.push_back(f); };
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    desk.window.setFieldText(static_cast<Field>(i), "");
  }
  // Drops what the emptying loop recorded, so that the list holds the calculation's own writes and
  // nothing else.
  changed.clear();
  desk.calculate();
  EXPECT_EQ(desk.label(Label::SunriseOrMessage), "Вы ввели неполные данные!");
  EXPECT_EQ(desk.window.fieldText(Field::LongitudeMinutes), "00");
  // Still empty, while the longitude minutes read 00: the two together show where the run stopped.
  EXPECT_EQ(desk.window.fieldText(Field::LatitudeMinutes), "");
  EXPECT_EQ(changed, std::vector<Field>{Field::LongitudeMinutes});  // observable like typing
}

// Minutes below ten get a leading zero, also before a fraction: 7.5 gives 07,5 and 0.125 gives
// 00,125. Hours are written as they come, so -1 stays -1 and 123.25 is not wrapped into a day;
// that is left to the caller.
TEST(ClockLine, PadsMinutesNotHours) {
  const struct {
    double hour, minute;
    const char* text;
  } cases[] = {{0, 0, "X 0 час 00 мин"},
               {5, 7, "X 5 час 07 мин"},
               {5, 9, "X 5 час 09 мин"},
               {12, 10, "X 12 час 10 мин"},
               {23, 59, "X 23 час 59 мин"},
               {-1, 7.5, "X -1 час 07,5 мин"},
               {123.25, 0.125, "X 123,25 час 00,125 мин"}};
  for (const auto& c : cases) EXPECT_EQ(text::clockLine("X ", c.hour, c.minute, ","), c.text);
}

// The memory window seen only through the calls that hand each text over, as
// the Qt window is: no label buffers to write in, no field views.
class HandOverWindow final : public WindowState {
 public:
  // Holds the whole state, and each override passes its call on to it. It is public so that the
  // test can read the labels and pictures through the memory window's views.
  MemoryWindowState inner;

  std::string fieldText(Field f) const override { return inner.fieldText(f); }
  void setFieldText(Field f, std::string_view t) override { inner.setFieldText(f, t); }
  std::string labelText(Label l) const override { return inner.labelText(l); }
  void setLabelText(Label l, std::string_view t) override { inner.setLabelText(l, t); }
  void setLabelToolTip(Label l, std::string_view t) override { inner.setLabelToolTip(l, t); }
  void setLabelVisible(Label l, bool v) override { inner.setLabelVisible(l, v); }
  void setPictureVisible(Picture p, bool v) override { inner.setPictureVisible(p, v); }
  void setPictureTopTwips(Picture p, int t) override { inner.setPictureTopTwips(p, t); }
  void enableGreetingTimer() override { inner.enableGreetingTimer(); }
};

// The lines written in place in the memory window's labels are those a window
// that is handed each text gets, run after run on the same window: three and
// two durations, the twilights all night, the regimes, the polar days, a refusal.
TEST(Calculate, LinesWrittenInPlaceAreThoseHandedOver) {
  // This window is compared with the handed-over one after each run. Neither is made anew between
  // runs, so a text that stays on in only one of them is found too.
  Desk inPlace;
  HandOverWindow handOver;
  // The separator must be the one the desk uses, or the lines with decimals would differ for a
  // reason that has nothing to do with the window.
  CommandContext handOverContext{handOver, ","};
  // The desk comes with the worked example typed in, the other window does not; both must start
  // from the same fields.
  for (const FieldText& t : testing::kWorkedExample) handOver.setFieldText(t.field, t.text);
  // Seven latitudes, twelve months and three days make 252 runs. The latitude minutes, the
  // longitude and the year stay those of the worked example.
  const char* latitudes[][2] = {{"0", "N"},  {"35", "S"}, {"55", "N"}, {"62", "N"},
                                {"66", "S"}, {"69", "N"}, {"78", "S"}};
  // The 31st is typed in the short months too; whatever comes of it, both windows must give the
  // same outcome.
  const char* days[] = {"1", "15", "31"};
  const char* altitudes[] = {"-6", "-7"};
  int runs = 0;
  for (const auto& [degrees, letter] : latitudes) {
    for (int month = 1; month <= 12; ++month) {
      for (const char* day : days) {
        // Keeps the digits alive while both windows are typed into: the row below only points at
        // them.
        const std::string monthText = std::to_string(month);
        // The altitude changes with each run. With three days to a month, an odd number, a day
        // gets the other altitude a month later: the 1st of January is run 0 and takes -6, the 1st
        // of February is run 3 and takes -7.
        const FieldText typed[] = {{Field::Day, day},
                                   {Field::Month, monthText.c_str()},
                                   {Field::LatitudeDegrees, degrees},
                                   {Field::LatitudeLetter, letter},
                                   {Field::TwilightAltitude, altitudes[runs++ % 2]}};
        inPlace.type(typed);
        for (const FieldText& t : typed) handOver.setFieldText(t.field, t.text);
        // The outcomes are compared as well as the texts, so a refusal on one side alone is found
        // even if the labels happen to agree.
        EXPECT_EQ(inPlace.calculate(), form::calculate(handOverContext));
        for (std::size_t i = 0; i < kLabelCount; ++i) {
          const auto label = static_cast<Label>(i);
          EXPECT_EQ(inPlace.window.labelTextView(label), handOver.inner.labelTextView(label))
              << labelName(label) << " " << day << "." << month << " " << degrees << letter;
          EXPECT_EQ(inPlace.window.labelToolTipView(label), handOver.inner.labelToolTipView(label));
        }
        // Pictures are compared by visibility only, not by height.
        for (std::size_t i = 0; i < kPictureCount; ++i) {
          const auto picture = static_cast<Picture>(i);
          EXPECT_EQ(inPlace.window.pictureVisible(picture), handOver.inner.pictureVisible(picture));
        }
      }
    }
  }
}

// A text handed over is the label's own: the buffer it came in may build the next one.
TEST(MemoryWindow, TakenLabelTextsStayApartFromTheirBuffer) {
  // One buffer builds three texts and two of them are handed over. If a label still shared the
  // buffer's storage, a later text would write over it.
  MemoryWindowState window;
  text::TextBuffer text;
  text += "first";
  window.takeLabelText(Label::SunriseOrMessage, text);
  // The buffer comes back empty, so the next text starts afresh and does not read "firstsecond".
  EXPECT_TRUE(text.empty());
  text += "second";
  window.takeLabelText(Label::Sunset, text);
  // Never handed over: it is written only to disturb the storage the second label might still
  // share.
  text += "third";
  EXPECT_EQ(window.labelTextView(Label::SunriseOrMessage), "first");
  EXPECT_EQ(window.labelTextView(Label::Sunset), "second");
}

// The twelve views follow the fields through every write: a text longer than
// the buffer held, a padded one, and a copy of the window, whose views are of
// its own texts.
TEST(MemoryWindow, FieldViewsFollowTheirFields) {
  MemoryWindowState window;
  // Twice the initial size, so the field's text has to move to larger storage, and a view not
  // renewed would point at the old one.
  const std::string longText(2 * text::TextBuffer::kInitialBytes, '7');
  window.setFieldText(Field::Day, longText);
  // The text is the two digits; the tabs after them are the padding such a text must have behind
  // it. They must not get into the field, which is read below as exactly 15.
  const std::string padded = std::string("15") + std::string(text::kPaddingBytes, '\t');
  window.setFieldText(Field::Month, text::PaddedText{std::string_view(padded).substr(0, 2)});
  // Copied while the window holds the long day and the padded month. The writes that follow go to
  // one window or the other, and neither may show in its twin.
  MemoryWindowState copy = window;
  window.setFieldText(Field::Day, "1");
  window.setFieldText(Field::Month, "2");
  copy.setFieldText(Field::Year, "2010");
  const FieldTexts& views = *window.fieldTextViews();
  const FieldTexts& copied = *copy.fieldTextViews();
  EXPECT_EQ(views[static_cast<std::size_t>(Field::Day)], "1");
  EXPECT_EQ(views[static_cast<std::size_t>(Field::Month)], "2");
  // The year was written in the copy alone, so here it is still empty.
  EXPECT_EQ(views[static_cast<std::size_t>(Field::Year)], "");
  // Never written in this test: the view must show the value a new window starts with.
  EXPECT_EQ(views[static_cast<std::size_t>(Field::TwilightAltitude)], kInitialTwilightCorrection);
  EXPECT_EQ(copied[static_cast<std::size_t>(Field::Day)], longText);
  EXPECT_EQ(copied[static_cast<std::size_t>(Field::Month)], "15");
  EXPECT_EQ(copied[static_cast<std::size_t>(Field::Year)], "2010");
  // Assignment is a path apart from copy construction, and it too must point the views at the
  // copy's own texts.
  copy = window;
  EXPECT_EQ((*copy.fieldTextViews())[static_cast<std::size_t>(Field::Day)], "1");
  // Compares addresses, because equal contents would not tell a view of the copy's own text from
  // one still looking into the other window.
  EXPECT_NE((*copy.fieldTextViews())[static_cast<std::size_t>(Field::Day)].data(),
            views[static_cast<std::size_t>(Field::Day)].data());
}

// 89°00' N 0° E, zone 0, 21.03.2026: by the algorithm the civil twilight
// begins after the culmination and ends at it; the Sun does not go below -6°.
TEST(Calculate, ContradictingTwilightKeepsItsLinesAndGetsALineOfItsOwn) {
  Desk desk;
  desk.type({{Field::Day, "21"},
             {Field::Month, "3"},
             {Field::Year, "2026"},
             {Field::LatitudeDegrees, "89"},
             {Field::LatitudeMinutes, "0"},
             {Field::LongitudeDegrees, "0"},
             {Field::LongitudeMinutes, "0"},
             {Field::ZoneNumber, "0"},
             {Field::SummerHour, ""}});
  // The contradiction is no refusal: the outcome is that of an ordinary day, and the note stands
  // beside the lines without replacing them.
  EXPECT_EQ(desk.calculate(), Shown::ResultLines);
  EXPECT_EQ(desk.label(Label::Culmination), "Кульминация в 12 час 07 мин");
  // 64 minutes after the culmination, for a twilight that should begin before it; the line is
  // shown as calculated.
  EXPECT_EQ(desk.label(Label::CivilDawn), "Начало гражданских сумерек в 13 час 11 мин");
  EXPECT_EQ(desk.label(Label::CivilDusk), "Конец гражданских сумерек в 12 час 07 мин");
  EXPECT_EQ(desk.label(Label::Notes),
            "Гражданские сумерки по алгоритму: начало после кульминации, конец до неё; "
            "по точному методу всю ночь");

  // An ordinary day after it takes the line away; so does F1's clearing.
  Desk again;
  // The same input on a second desk, so that clearing can be tried here while the first desk keeps
  // its note for the check after it.
  again.type({{Field::Day, "21"},
              {Field::Month, "3"},
              {Field::Year, "2026"},
              {Field::LatitudeDegrees, "89"},
              {Field::LatitudeMinutes, "0"},
              {Field::LongitudeDegrees, "0"},
              {Field::LongitudeMinutes, "0"},
              {Field::ZoneNumber, "0"},
              {Field::SummerHour, ""}});
  again.calculate();
  // No calculation follows, so the empty note is the work of the clearing alone.
  clearResultLines(again.window);
  EXPECT_EQ(again.label(Label::Notes), "");
  // Only the latitude changes. The note from the earlier run is still in its label, so the next
  // run has to empty it, not merely leave it unwritten.
  desk.type({{Field::LatitudeDegrees, "55"}, {Field::LatitudeMinutes, "45"}});
  desk.calculate();
  EXPECT_EQ(desk.label(Label::Notes), "");
}

// Tromsø, 16.01.2026: the grazing sunrise's azimuth has its angle; a white
// twilight day's message stands where the twilights would, with no note.
TEST(Calculate, GrazingSunriseAzimuthAtTromso) {
  Desk desk;
  desk.type({{Field::Day, "16"},
             {Field::Month, "1"},
             {Field::Year, "2026"},
             {Field::LatitudeDegrees, "69"},
             {Field::LatitudeMinutes, "39"},
             {Field::LongitudeDegrees, "18"},
             {Field::LongitudeMinutes, "57"},
             {Field::ZoneNumber, "1"},
             {Field::SummerHour, ""}});
  EXPECT_EQ(desk.calculate(), Shown::ResultLines);
  // Counted from north towards east, so the Sun rises about 8 degrees short of due south, as it
  // does when it barely clears the horizon near midday.
  EXPECT_EQ(desk.label(Label::SunriseAzimuth), "Азимут восхода N 171,99 град E");
  // The label of the civil dawn also carries the message when there is no such time to show, as
  // with the white nights in the table above.
  EXPECT_EQ(desk.label(Label::CivilDawn), "Белый сумеречный день!");
  EXPECT_EQ(desk.label(Label::Notes), "");
}

}  // namespace
}  // namespace sunrise::form
