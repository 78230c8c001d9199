/*
 * Runs the calculate command against an in-memory window and compares the label texts, tooltips
 * and picture states it leaves behind. A Desk starts with the worked example typed in; a test
 * types other texts over it, calls calculate() and then reads the window. The window keeps its
 * state between calculations, so several tests calculate twice to see what a second run replaces,
 * restores or leaves alone. PanelLines does the same from a table, one fresh Desk per case.
 * ClockLine stands apart and calls the text helper directly, without a window.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desk_support.hpp"

namespace sunrise::app {
namespace {

using testing::Desk;
using testing::FieldText;

// A namespace-scope string, because a PanelCase stores the pointer from c_str(); the string has to
// outlive the cases, which are used until the test run ends.
const std::string kInitialTip(kInitialDurationsToolTip);
constexpr const char* kTwoTip = "Продолжительность гражданских / навигационных сумерек";

// The expected lines agree with each other, which helps when a number has to change. Sunrise 5:19
// to sunset 21:34 gives the day length 16:15, and the midpoint 13:26.5 shows as 13:27. Civil
// twilight takes 49 minutes on both sides (4:30 to 5:19, 21:34 to 22:23) and nautical 76 more
// (3:14 to 4:30, 22:23 to 23:39), hence "49 / 76". Day 135 is 31 + 28 + 31 + 30 + 15.
TEST(Calculate, WorkedExampleFillsThePanel) {
  Desk desk;
  EXPECT_EQ(desk.calculate(), CalculateOutcome::Shown);
  // With astronomical twilight lasting all night, Label7 holds a single space while Label38 is
  // truly empty. The comparison is exact, so the two are not interchangeable.
  const std::pair<Label, const char*> expected[] = {
      {Label::Label1, "Восход солнца в 5 час 19 мин"},
      {Label::Label23, "Заход солнца в 21 час 34 мин"},
      {Label::Label8, "Долгота дня 16 час 15 мин"},
      {Label::Label9, "Кульминация в 13 час 27 мин"},
      {Label::Label12, "Склонение Солнца 18,73 град"},
      {Label::Label13, "Азимут восхода N 55,21 град E"},
      {Label::Label14, "Юлианская дата 2455331,5 ( 135 )"},
      {Label::Label2, "Начало гражданских сумерек в 4 час 30 мин"},
      {Label::Label3, "Конец гражданских сумерек в 22 час 23 мин"},
      {Label::Label4, "Начало навигационных сумерек в 3 час 14 мин"},
      {Label::Label5, "Конец навигационных сумерек в 23 час 39 мин"},
      {Label::Label6, "Астрономические сумерки всю ночь!"},
      {Label::Label7, " "},
      {Label::Label37, "Продолжительность сумерек  49 / 76"},
      {Label::Label38, ""}};
  // The label's name is streamed because all checks share this one source line; without it a
  // failure would not say which label differed.
  for (const auto& [label, text] : expected) EXPECT_EQ(desk.label(label), text) << labelName(label);
  EXPECT_EQ(desk.window.labelToolTip(Label::Label37), kTwoTip);
  // Picture points: the strip goes, the report picture stays and moves up.
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image1));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image2));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image7));
  EXPECT_TRUE(desk.window.pictureVisible(Picture::Image8));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image9));
  EXPECT_EQ(desk.window.pictureTopTwips(Picture::Image8), kReportPictureMovedTopTwips);
  // Image9 is hidden here but has to move as well, since a later regime can show it in place of
  // Image8.
  EXPECT_EQ(desk.window.pictureTopTwips(Picture::Image9), kReportPictureMovedTopTwips);
}

// The tooltip of Label37 follows the number of durations in its text. The May run has two and
// swaps the tooltip; the January run has three (44 / 47 / 44) and must put the initial one back,
// not leave the May text standing.
TEST(Calculate, ThreeDurationsInWinterAndTheTooltipComesBack) {
  Desk desk;
  desk.calculate();  // May: two durations, the tooltip changes
  // An assertion, not an expectation: if the first run had not changed the tooltip, finding the
  // initial one at the end would prove nothing.
  ASSERT_EQ(desk.window.labelToolTip(Label::Label37), kTwoTip);
  desk.type({{Field::Text1, "15"}, {Field::Text2, "1"}, {Field::Text11, ""}});
  desk.calculate();
  EXPECT_EQ(desk.label(Label::Label37), "Продолжительность сумерек  44 / 47 / 44");
  EXPECT_EQ(desk.window.labelToolTip(Label::Label37), kInitialTip);
  EXPECT_EQ(desk.label(Label::Label6), "Начало астрономических сумерек в 6 час 35 мин");
}

// One row of the PanelLines table. The texts are held as plain pointers, so they must be literals
// or strings that live as long as the test program.
struct PanelCase {
  const char* name;
  std::vector<FieldText> typed;  // over the worked example
  const char* decimalSeparator;
  // Only the labels listed here are compared; a case names the lines it is about and leaves the
  // others unchecked.
  std::vector<std::pair<Label, const char*>> lines;
  const char* durationsToolTip;  // nullptr: not looked at
  bool regimePicture;            // Image7 stands in the right column
};

// Test names show the case's name, not its bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
  *os << c.name;
}

// The leading :: is required. Inside sunrise::app a plain testing:: finds sunrise::app::testing,
// the namespace of Desk, and not the GoogleTest one.
class PanelLines : public ::testing::TestWithParam<PanelCase> {};

// The separator and the texts must be in place before calculate(), which is the step that writes
// the labels read below. Fields that a case does not type keep their worked example values,
// including the summer hour 1.
TEST_P(PanelLines, TypeCalculateAndRead) {
  const PanelCase& c = GetParam();
  Desk desk;
  desk.context.decimalSeparator = c.decimalSeparator;
  desk.type(c.typed);
  EXPECT_EQ(desk.calculate(), CalculateOutcome::Shown);
  for (const auto& [label, text] : c.lines) EXPECT_EQ(desk.label(label), text) << labelName(label);
  // The null test keeps a case without a tooltip expectation from comparing against a null
  // pointer.
  if (c.durationsToolTip) {
    EXPECT_EQ(desk.window.labelToolTip(Label::Label37), c.durationsToolTip);
  }
  EXPECT_EQ(desk.window.pictureVisible(Picture::Image7), c.regimePicture);
}

// Times wrap at midnight in both directions. Sunset 0:02 after sunrise 2:37 gives 24:02 - 2:37 =
// 21:25 of daylight. With sunrise at 1:46, civil twilight begins at 1:00 and nautical 69 minutes
// earlier, at 23:51 of the evening before. That case uses longitude 15 E, one hour, with zone -1:
// exactly two hours behind, the furthest the zone check accepts. Case names become test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Places, PanelLines,
    ::testing::Values(PanelCase{"DecimalSeparatorIsPassedIn",
                                {},
                                ".",
                                {{Label::Label14, "Юлианская дата 2455331.5 ( 135 )"},
                                 {Label::Label12, "Склонение Солнца 18.73 град"},
                                 {Label::Label13, "Азимут восхода N 55.21 град E"}},
                                kTwoTip,
                                false},
                      PanelCase{"SouthernLatitudeLetterInAzimuthLine",
                                {{Field::Text4, "33"},
                                 {Field::Text7, "52"},
                                 {Field::Text9, "S"},
                                 {Field::Text5, "151"},
                                 {Field::Text8, "12"},
                                 {Field::Text6, "10"},
                                 {Field::Text11, ""}},
                                ",",
                                {{Label::Label13, "Азимут восхода S 67,24 град E"},
                                 {Label::Label12, "Склонение Солнца 18,74 град"}},
                                kInitialTip.c_str(),
                                false},
                      // The day length wraps instead of going negative.
                      PanelCase{"SunsetAfterMidnightGivesAPositiveDayLength",
                                {{Field::Text1, "4"},
                                 {Field::Text2, "6"},
                                 {Field::Text4, "65"},
                                 {Field::Text7, "30"},
                                 {Field::Text5, "25"},
                                 {Field::Text8, "0"},
                                 {Field::Text6, "2"}},
                                ",",
                                {{Label::Label8, "Долгота дня 21 час 25 мин"},
                                 {Label::Label23, "Заход солнца в 0 час 02 мин"},
                                 {Label::Label1, "Восход солнца в 2 час 37 мин"}},
                                nullptr,
                                true},
                      // A zone two hours behind the longitude puts sunrise at 1:46.
                      PanelCase{"TwilightBeginBeforeMidnightReadsAsAClockTime",
                                {{Field::Text1, "10"},
                                 {Field::Text2, "6"},
                                 {Field::Text4, "51"},
                                 {Field::Text7, "0"},
                                 {Field::Text5, "15"},
                                 {Field::Text8, "0"},
                                 {Field::Text6, "-1"},
                                 {Field::Text11, ""}},
                                ",",
                                {{Label::Label4, "Начало навигационных сумерек в 23 час 51 мин"},
                                 {Label::Label2, "Начало гражданских сумерек в 1 час 00 мин"}},
                                nullptr,
                                false},
                      PanelCase{"NauticalAllNightTooltipSurvivesTheRegime",
                                {{Field::Text1, "21"},
                                 {Field::Text2, "6"},
                                 {Field::Text4, "64"},
                                 {Field::Text7, "33"},
                                 {Field::Text5, "40"},
                                 {Field::Text8, "32"}},
                                ",",
                                {{Label::Label2, "Белые ночи!"}},
                                "Продолжительность гражданских сумерек",
                                true},
                      PanelCase{"NoTwilightRegimeOnTheEquator",
                                {{Field::Text4, "0"},
                                 {Field::Text7, "0"},
                                 {Field::Text5, "30"},
                                 {Field::Text8, "0"},
                                 {Field::Text6, "2"},
                                 {Field::Text11, ""}},
                                ",",
                                {{Label::Label2, "Начало гражданских сумерек в 5 час 31 мин"}},
                                nullptr,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares a fresh window with one that has been through a polar day. The polar day blanks lines
// and takes another path, so anything it left in the window or in stored results would show as a
// difference in some label.
TEST(Calculate, ResultsDoNotDependOnEarlierRuns) {
  Desk fresh;
  fresh.calculate();
  Desk used;
  used.type({{Field::Text1, "21"},
             {Field::Text2, "6"},
             {Field::Text4, "68"},
             {Field::Text7, "58"},
             {Field::Text5, "33"},
             {Field::Text8, "5"}});
  used.calculate();  // polar day: leaves a different record behind
  // The worked example holds a text for the date, position, zone, summer hour and twilight
  // altitude, so typing it again undoes all the changes made above.
  used.type(testing::kWorkedExample);
  used.calculate();
  // Walks through the label indices instead of a list, so a label added to the enumeration within
  // kLabelCount is compared too.
  for (std::size_t i = 0; i < kLabelCount; ++i) {
    const auto label = static_cast<Label>(i);
    EXPECT_EQ(used.label(label), fresh.label(label)) << labelName(label);
  }
}

// A rejected input writes its message to Label1 and leaves the other results standing, so the
// sunset of the earlier run, 21:34, is still readable under the latitude message.
TEST(Calculate, FailureKeepsEarlierLinesAndReplacesOnlyLabel1) {
  Desk desk;
  desk.calculate();
  desk.type({{Field::Text4, ""}});
  EXPECT_EQ(desk.calculate(), CalculateOutcome::InputRejected);
  EXPECT_EQ(desk.label(Label::Label1), "Вы не ввели широту!");
  EXPECT_EQ(desk.label(Label::Label23), "Заход солнца в 21 час 34 мин");
}

// Refusal comes before any output: Label1 stays as empty as it was in the new window, with neither
// a result nor a message.
TEST(Calculate, RefusedWhileAReportRuns) {
  Desk desk;
  desk.context.reportRunning = true;
  EXPECT_EQ(desk.calculate(), CalculateOutcome::Refused);
  EXPECT_EQ(desk.label(Label::Label1), "");
}

// The longitude minutes are completed to "00" before the first check, the latitude minutes only
// further down the chain. With no day typed the chain stops in between, so Text8 is filled and
// Text7 stays empty.
TEST(Calculate, EmptyFieldsWriteMinutesAndStop) {
  Desk desk;
  std::vector<Field> changed;
  // Records the fields in order of change, so the final comparison also catches an extra or
  // repeated write.
  desk.window.onFieldChanged = [&](Field f, std::string_view) { changed.push_back(f); };
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    desk.window.setFieldText(static_cast<Field>(i), "");
  }
  // Emptying the fields above may itself report changes; these are dropped so that only the writes
  // made by calculate() remain.
  changed.clear();
  desk.calculate();
  EXPECT_EQ(desk.label(Label::Label1), "Вы ввели неполные данные!");
  EXPECT_EQ(desk.window.fieldText(Field::Text8), "00");
  EXPECT_EQ(desk.window.fieldText(Field::Text7), "");
  EXPECT_EQ(changed, std::vector<Field>{Field::Text8});  // observable like typing
}

// Minutes get two digits and hours do not: 5 h 7 min reads "5 час 07 мин", while minute 10 stays
// as it is. Hour 0 is written out as 0.
TEST(ClockLine, PadsMinutesNotHours) {
  const struct {
    double hour, minute;
    const char* text;
  } cases[] = {{0, 0, "X 0 час 00 мин"},
               {5, 7, "X 5 час 07 мин"},
               {5, 9, "X 5 час 09 мин"},
               {12, 10, "X 12 час 10 мин"},
               {23, 59, "X 23 час 59 мин"}};
  for (const auto& c : cases) EXPECT_EQ(clockLine("X ", c.hour, c.minute, ","), c.text);
}

}  // namespace
}  // namespace sunrise::app
