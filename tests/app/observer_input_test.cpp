/*
 * Tests the chain of checks that turns the typed texts into an ObserverInput, stopping at the
 * first failure. One table of cases is run twice: through the window with calculate(), and through
 * checkObserverInput() on plain texts, and both must give the same message. Further tests pin what
 * happens along the way: which empty minutes are filled in, how many picture points were passed,
 * and where the calculate and report commands differ. Because the chain stops early, the order of
 * the checks is part of what is tested.
 */
#include "app/observer_input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "desk_support.hpp"

namespace sunrise::app {
namespace {

using testing::Desk;
using testing::FieldText;

// One row for both InputChain tests. Field texts and message are not owned and must outlive the
// run.
struct ChainCase {
  const char* name;
  std::vector<FieldText> typed;  // over the worked example
  std::string_view message;      // empty: the chain passes
};

// Test names show the case's name, not its bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.name;
}

// The leading :: selects GoogleTest; a plain testing:: here means the namespace that holds Desk.
// The order of checks shows in inputs with two faults. Longitude 180°30' W fails its range check
// with zone -11, but with zone -12 the sum of zone and longitude, -24.03 hours, is refused first
// and gives the time message.
class InputChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(InputChain, FirstFailingCheckWritesItsMessage) {
  const ChainCase& c = GetParam();
  Desk desk;
  desk.type(c.typed);
  const CalculateOutcome outcome = desk.calculate();
  if (c.message.empty()) {
    // Passing means only that the input was not rejected. What follows depends on date and
    // latitude, for instance at 90 degrees, and is not settled here. Label1 is streamed to show
    // which message caused a failure.
    EXPECT_NE(outcome, CalculateOutcome::InputRejected) << desk.label(Label::Label1);
  } else {
    EXPECT_EQ(outcome, CalculateOutcome::InputRejected);
    EXPECT_EQ(desk.label(Label::Label1), c.message);
  }
}

// The worked example's texts with the case's typed over them; no window.
FieldTexts textsOf(const std::vector<FieldText>& typed) {
  // Starts with empty texts, so a field that neither list names counts as not typed.
  FieldTexts texts{};
  auto at = [](Field f) { return static_cast<std::size_t>(f); };
  // The worked example goes in first and the case second; the other way round, the case's changes
  // would be overwritten.
  for (const FieldText& t : testing::kWorkedExample) texts[at(t.field)] = t.text;
  for (const FieldText& t : typed) texts[at(t.field)] = t.text;
  return texts;
}

TEST_P(InputChain, PureCheckGivesTheSameVerdict) {
  const ChainCase& c = GetParam();
  // The command has to be Calculate to match the window test above: for Report the chain leaves
  // out the leap year check, and 29 February 2013 would pass.
  const InputCheck check = checkObserverInput(textsOf(c.typed), Command::Calculate);
  EXPECT_EQ(check.message, c.message);
  // Message and input exclude each other: an input is returned exactly when there is no message.
  EXPECT_EQ(check.input.has_value(), c.message.empty());
}

// Long enough to exceed the range of a double. It lives at namespace scope because a case keeps
// the pointer from c_str().
const std::string kFourHundredNines(400, '9');

// 74 degrees west is -4.93 hours. The summer hour is cleared so that the zone total equals the
// zone typed.
const FieldText kAt74West[] = {
    {Field::Text5, "74"}, {Field::Text8, "0"}, {Field::Text10, "W"}, {Field::Text11, ""}};

// Zone -8 lies 3.07 hours behind this longitude and is refused; zone -5 is 0.07 behind and passes.
std::vector<FieldText> at74West(const char* zone) {
  std::vector<FieldText> typed(std::begin(kAt74West), std::end(kAt74West));
  typed.push_back({Field::Text6, zone});
  return typed;
}

// The zone is compared with longitude / 15, without the summer hour. At 45 E, 3 hours, zone 6 is
// exactly 3 ahead and refused; at 45°01' it is 2.999 ahead and passes. At 75 E, 5 hours, zone 3 is
// exactly 2 behind and passes; at 75°01' it fails although summer hour 1 is typed. Zone plus
// summer hour may reach 12 either way: 11 + 1 and -13 + 1 pass, 12 + 1 and a bare -13 do not. At
// 180 E with zone 12 the sum is exactly 24 and passes.
INSTANTIATE_TEST_SUITE_P(
    Checks, InputChain,
    ::testing::Values(
        ChainCase{"WorkedExample", {}, {}},
        ChainCase{"NoDay", {{Field::Text1, ""}}, messages::kIncomplete},
        ChainCase{"NoMonth", {{Field::Text2, ""}}, messages::kIncomplete},
        ChainCase{"NoYear", {{Field::Text3, ""}}, messages::kIncomplete},
        ChainCase{"NoLatitude", {{Field::Text4, ""}}, messages::kNoLatitude},
        ChainCase{"NoLongitude", {{Field::Text5, ""}}, messages::kNoLongitude},
        ChainCase{"NoZone", {{Field::Text6, ""}}, messages::kNoZone},
        ChainCase{"NoLatitudeLetter", {{Field::Text9, ""}}, messages::kNoLatitudeLetter},
        ChainCase{"NoLongitudeLetter", {{Field::Text10, ""}}, messages::kNoLongitudeLetter},
        ChainCase{"EmptyLatitudeMinutesPass", {{Field::Text7, ""}}, {}},
        // Zone checks.
        ChainCase{"Zone12WithSummerHour", {{Field::Text6, "12"}}, messages::kTimeCorrections},
        ChainCase{"Zone6FarAhead", {{Field::Text6, "6"}}, messages::kCheckZone},
        ChainCase{
            "ZoneExactly3Ahead",
            {{Field::Text5, "45"}, {Field::Text8, "0"}, {Field::Text6, "6"}, {Field::Text11, ""}},
            messages::kCheckZone},
        ChainCase{"ZoneMinus8At74West", at74West("-8"), messages::kTimeCorrections},
        ChainCase{"ZoneMinus5At74West", at74West("-5"), {}},
        ChainCase{"ZoneExactly2Behind",
                  {{Field::Text5, "75"}, {Field::Text8, "0"}, {Field::Text6, "3"}},
                  {}},
        ChainCase{
            "ZoneJustUnder3Ahead",
            {{Field::Text5, "45"}, {Field::Text8, "1"}, {Field::Text6, "6"}, {Field::Text11, ""}},
            {}},
        ChainCase{"ZoneJustOver2Behind",
                  {{Field::Text5, "75"}, {Field::Text8, "1"}, {Field::Text6, "3"}},
                  messages::kTimeCorrections},
        // Zone total at its limits, with the summer hour.
        ChainCase{"ZoneTotal12WithSummerHour",
                  {{Field::Text5, "165"}, {Field::Text8, "0"}, {Field::Text6, "11"}},
                  {}},
        ChainCase{"ZoneTotalMinus12WithSummerHour",
                  {{Field::Text5, "165"},
                   {Field::Text8, "0"},
                   {Field::Text10, "W"},
                   {Field::Text6, "-13"}},
                  {}},
        ChainCase{"ZoneTotalMinus13",
                  {{Field::Text5, "165"},
                   {Field::Text8, "0"},
                   {Field::Text10, "W"},
                   {Field::Text6, "-13"},
                   {Field::Text11, ""}},
                  messages::kTimeCorrections},
        // Zone plus longitude at exactly 24 hours either way, and just beyond.
        ChainCase{"Zone12At180East",
                  {{Field::Text5, "180"},
                   {Field::Text8, "00"},
                   {Field::Text6, "12"},
                   {Field::Text11, ""}},
                  {}},
        ChainCase{"Zone12At180And1East",
                  {{Field::Text5, "180"},
                   {Field::Text8, "01"},
                   {Field::Text6, "12"},
                   {Field::Text11, ""}},
                  messages::kTimeCorrections},
        ChainCase{"ZoneMinus12At180West",
                  {{Field::Text5, "180"},
                   {Field::Text8, "00"},
                   {Field::Text10, "W"},
                   {Field::Text6, "-12"},
                   {Field::Text11, ""}},
                  {}},
        ChainCase{"ZoneMinus12At180And1West",
                  {{Field::Text5, "180"},
                   {Field::Text8, "01"},
                   {Field::Text10, "W"},
                   {Field::Text6, "-12"},
                   {Field::Text11, ""}},
                  messages::kTimeCorrections},
        ChainCase{"ZoneBeyond16Bits", {{Field::Text6, "99999"}}, messages::kTimeCorrections},
        ChainCase{"ZoneFarBeyond16Bits",
                  {{Field::Text6, kFourHundredNines.c_str()}},
                  messages::kTimeCorrections},
        // Twilight altitude.
        ChainCase{"TwilightWithoutMinus", {{Field::Text12, "7"}}, messages::kTwilightAltitude},
        ChainCase{"TwilightLoneMinus", {{Field::Text12, "-"}}, messages::kTwilightAltitude},
        ChainCase{"TwilightSeven", {{Field::Text12, "-7"}}, {}},
        // Month lengths, tested on the month text.
        ChainCase{"February30", {{Field::Text1, "30"}, {Field::Text2, "2"}}, messages::kFebruary},
        ChainCase{"April31", {{Field::Text1, "31"}, {Field::Text2, "4"}}, messages::kApril},
        ChainCase{"June31", {{Field::Text1, "31"}, {Field::Text2, "6"}}, messages::kJune},
        ChainCase{"September31", {{Field::Text1, "31"}, {Field::Text2, "9"}}, messages::kSeptember},
        ChainCase{"November31", {{Field::Text1, "31"}, {Field::Text2, "11"}}, messages::kNovember},
        ChainCase{"April31WithLeadingZero", {{Field::Text1, "31"}, {Field::Text2, "04"}}, {}},
        ChainCase{"February29Common",
                  {{Field::Text1, "29"}, {Field::Text2, "2"}, {Field::Text3, "2013"}},
                  messages::kNotLeapYear},
        ChainCase{"February29Leap",
                  {{Field::Text1, "29"}, {Field::Text2, "2"}, {Field::Text3, "2012"}},
                  {}},
        ChainCase{"February29In1900",
                  {{Field::Text1, "29"}, {Field::Text2, "2"}, {Field::Text3, "1900"}},
                  {}},
        ChainCase{"February29WithLeadingZero",
                  {{Field::Text1, "29"}, {Field::Text2, "02"}, {Field::Text3, "2013"}},
                  {}},
        // Position ranges.
        ChainCase{"Latitude90North", {{Field::Text4, "90"}, {Field::Text7, "00"}}, {}},
        ChainCase{"Latitude90South",
                  {{Field::Text4, "90"}, {Field::Text7, "00"}, {Field::Text9, "S"}},
                  {}},
        ChainCase{"Latitude90And30North",
                  {{Field::Text4, "90"}, {Field::Text7, "30"}},
                  messages::kBadLatitude},
        ChainCase{"Latitude90And30South",
                  {{Field::Text4, "90"}, {Field::Text7, "30"}, {Field::Text9, "S"}},
                  messages::kBadLatitude},
        ChainCase{"Longitude180And30WestZoneMinus11",
                  {{Field::Text5, "180"},
                   {Field::Text8, "30"},
                   {Field::Text10, "W"},
                   {Field::Text6, "-11"},
                   {Field::Text11, ""}},
                  messages::kBadLongitude},
        ChainCase{"Longitude180And30WestZoneMinus12",
                  {{Field::Text5, "180"},
                   {Field::Text8, "30"},
                   {Field::Text10, "W"},
                   {Field::Text6, "-12"},
                   {Field::Text11, ""}},
                  messages::kTimeCorrections},
        // Pasted texts that are not whole numbers.
        ChainCase{"DayNotWhole", {{Field::Text1, "1.5"}}, messages::kIncomplete},
        ChainCase{"MonthNotWhole", {{Field::Text2, "5a"}}, messages::kIncomplete},
        ChainCase{"YearNotWhole", {{Field::Text3, "20.1"}}, messages::kIncomplete}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the sequence by stopping the chain at different places. Longitude minutes are filled before
// any check; the month length check comes before the first picture point; latitude minutes are
// filled by the time the latitude range is checked, after that point; the whole-number test of the
// date and the leap year check come after the second.
TEST(InputChain, PureCheckSaysWhatTheWindowShowsOnTheWay) {
  struct Case {
    const char* name;
    std::vector<FieldText> typed;
    // Matters only for the leap year: the same 29 February 2013 is refused for Calculate and
    // accepted for Report.
    Command command;
    bool fillLongitude, fillLatitude;
    // How many picture points the chain got past, 0 to 2. It tells a caller without a window which
    // picture changes are due.
    int points;
    std::string_view message;
  };
  const Case cases[] = {
      {"WorkedExample", {}, Command::Calculate, false, false, 2, {}},
      {"ReportWorkedExample", {}, Command::Report, false, false, 2, {}},
      {"LongitudeMinutesFilledBeforeAnyCheck",
       {{Field::Text8, ""}, {Field::Text1, ""}},
       Command::Calculate,
       true,
       false,
       0,
       messages::kIncomplete},
      {"LatitudeMinutesNotFilledBeforeTheFirstPoint",
       {{Field::Text7, ""}, {Field::Text1, "31"}, {Field::Text2, "4"}},
       Command::Calculate,
       false,
       false,
       0,
       messages::kApril},
      {"LatitudeMinutesFilledAfterTheFirstPoint",
       {{Field::Text7, ""}, {Field::Text4, "91"}},
       Command::Calculate,
       false,
       true,
       1,
       messages::kBadLatitude},
      {"BothFilled", {{Field::Text7, ""}, {Field::Text8, ""}}, Command::Report, true, true, 2, {}},
      {"DateNotWholeAfterTheSecondPoint",
       {{Field::Text3, "20.1"}},
       Command::Report,
       false,
       false,
       2,
       messages::kIncomplete},
      {"LeapYearOnlyForCalculate",
       {{Field::Text1, "29"}, {Field::Text2, "2"}, {Field::Text3, "2013"}},
       Command::Calculate,
       false,
       false,
       2,
       messages::kNotLeapYear},
      {"LeapYearLeftToTheReport",
       {{Field::Text1, "29"}, {Field::Text2, "2"}, {Field::Text3, "2013"}},
       Command::Report,
       false,
       false,
       2,
       {}},
  };
  for (const Case& c : cases) {
    // The cases share one test body, so the trace is what names the failing one.
    SCOPED_TRACE(c.name);
    const InputCheck check = checkObserverInput(textsOf(c.typed), c.command);
    EXPECT_EQ(check.fillLongitudeMinutes, c.fillLongitude);
    EXPECT_EQ(check.fillLatitudeMinutes, c.fillLatitude);
    EXPECT_EQ(check.picturePointsPassed, c.points);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.input.has_value(), c.message.empty());
  }
}

// The window version must write the same "00" texts that the pure check reports, and no others.
// Latitude 91 gets past the place where Text7 is filled, 31 April does not.
TEST(InputChain, ReadingFillsTheMinutesOnlyWhereTheChainGot) {
  Desk early;
  early.type({{Field::Text7, ""}, {Field::Text8, ""}, {Field::Text1, "31"}, {Field::Text2, "4"}});
  EXPECT_FALSE(readObserverInput(early.window, Command::Calculate));
  EXPECT_EQ(early.window.fieldText(Field::Text8), "00");
  // Still empty: the April check ends the chain before the latitude minutes are reached.
  EXPECT_EQ(early.window.fieldText(Field::Text7), "");
  EXPECT_EQ(early.label(Label::Label1), messages::kApril);

  Desk late;
  late.type({{Field::Text7, ""}, {Field::Text4, "91"}});
  EXPECT_FALSE(readObserverInput(late.window, Command::Calculate));
  EXPECT_EQ(late.window.fieldText(Field::Text7), "00");
  EXPECT_EQ(late.label(Label::Label1), messages::kBadLatitude);
}

// The match is exact and case-sensitive. If "w" meant west, the longitude would be -2.51 hours,
// zone 3 would be 5.51 ahead and the input would be refused, so a returned input already proves
// that it was read as east.
TEST(InputChain, LettersOtherThanSouthAndWestCountAsNorthAndEast) {
  Desk desk;
  desk.type({{Field::Text9, "n"}, {Field::Text10, "w"}});
  const std::optional<ObserverInput> in = readObserverInput(desk.window, Command::Calculate);
  // Stops the test here if no input came back, since the lines below dereference it.
  ASSERT_TRUE(in);
  EXPECT_GT(in->latitude, 0);
  EXPECT_GT(in->longitude, 0);
  // The letter is passed on as typed, not normalized to "N".
  EXPECT_EQ(in->latitudeLetter, "n");
  // Zone 3 plus the summer hour 1 of the worked example.
  EXPECT_EQ(in->zoneTotal, 4);
}

// South and west turn the signs negative, and an empty summer hour counts as 0. The comparisons
// are exact: 55 + 45/60 is 55.75, which a double holds without rounding, and the hours are
// expected to come from a single division by 15.
TEST(InputChain, PositionAndZoneAreRead) {
  Desk desk;
  desk.type({{Field::Text9, "S"},
             {Field::Text10, "W"},
             {Field::Text5, "74"},
             {Field::Text8, ""},
             {Field::Text6, "-5"},
             {Field::Text11, ""}});
  const std::optional<ObserverInput> in = readObserverInput(desk.window, Command::Calculate);
  ASSERT_TRUE(in);
  EXPECT_EQ(in->latitude, -(55 + 45 / 60.0));
  EXPECT_EQ(in->longitude, -74);
  EXPECT_EQ(in->longitudeHours, -74 / 15.0);
  EXPECT_EQ(in->zoneNumber, -5);
  EXPECT_EQ(in->summerHour, 0);
  // The empty minutes were read as 0 and also written back to the window.
  EXPECT_EQ(desk.window.fieldText(Field::Text8), "00");
}

TEST(InputChain, CalculatePicturePoints) {
  Desk desk;
  // Both pictures are switched on first; otherwise finding them hidden below would not show that
  // the first point hides them.
  desk.window.setPictureVisible(Picture::Image7, true);
  desk.window.setPictureVisible(Picture::Image2, true);
  desk.type({{Field::Text4, "91"}});  // stops after the first point
  desk.calculate();
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image1));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image2));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image7));
  EXPECT_TRUE(desk.window.pictureVisible(Picture::Image8));
  // Moving the report picture belongs to the first point too, so it happens even though the
  // latitude is then refused.
  EXPECT_EQ(desk.window.pictureTopTwips(Picture::Image8), kReportPictureMovedTopTwips);

  // A chain that ends before the first point must leave the pictures as the new window had them,
  // with Image1 visible and Image8 at its initial height.
  Desk early;
  early.type({{Field::Text1, "31"}, {Field::Text2, "4"}});  // stops before it
  early.calculate();
  EXPECT_TRUE(early.window.pictureVisible(Picture::Image1));
  EXPECT_EQ(early.window.pictureTopTwips(Picture::Image8), kReportPictureInitialTopTwips);
}

// For a report the strip Image1 stays and Image8 keeps its initial height, unlike in the calculate
// command. 29 February 2013 passes the chain here and is refused only by the separate call to
// checkLeapYear().
TEST(InputChain, ReportPicturePointsAndNoLeapCheck) {
  Desk desk;
  desk.type({{Field::Text1, "29"}, {Field::Text2, "2"}, {Field::Text3, "2013"}});
  // Gives Label1 something to lose, so the empty text below shows that reading cleared it.
  desk.window.setLabelText(Label::Label1, "old");
  const std::optional<ObserverInput> in = readObserverInput(desk.window, Command::Report);
  ASSERT_TRUE(in);  // the report checks the leap year itself, later
  EXPECT_EQ(desk.label(Label::Label1), "");
  EXPECT_TRUE(desk.window.pictureVisible(Picture::Image1));
  EXPECT_TRUE(desk.window.pictureVisible(Picture::Image8));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image9));
  EXPECT_EQ(desk.window.pictureTopTwips(Picture::Image8), kReportPictureInitialTopTwips);
  // Returns false and writes the message itself, so the caller need only stop.
  EXPECT_FALSE(checkLeapYear(desk.window, *in));
  EXPECT_EQ(desk.label(Label::Label1), messages::kNotLeapYear);

  // The longitude 180°70' amounts to 181°10', or 12.08 hours. Zone 11 is 1.08 behind and the sum
  // is 23.08, so the zone checks pass and the longitude range is what stops the chain, at a moment
  // when Image8 has been hidden and not yet shown again.
  Desk bad;
  bad.type(
      {{Field::Text5, "180"}, {Field::Text8, "70"}, {Field::Text6, "11"}, {Field::Text11, ""}});
  EXPECT_FALSE(readObserverInput(bad.window, Command::Report));
  EXPECT_FALSE(bad.window.pictureVisible(Picture::Image8));  // hidden until shown again
}

}  // namespace
}  // namespace sunrise::app
