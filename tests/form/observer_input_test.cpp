// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/observer_input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/desk_support.hpp"

namespace sunrise::form {
namespace {

using testing::Desk;
using testing::FieldText;

// Digits that overflow a double: they read as infinity.
const std::string kOverflowingDigits(400, '9');
// Built from the string above, which is initialised first because both stand in this order in one
// file. Both live for the whole run, so the c_str() pointers that the table takes from them stay
// valid.
const std::string kMinusOverflowingDigits = "-" + kOverflowingDigits;

// One row of the input chain: the texts that differ from the worked example and the message of the
// first check that fails. Since checks run in a fixed order, a row with several faults also pins
// down which check comes first.
struct ChainCase {
  const char* name;
  std::vector<FieldText> typed;  // over the worked example
  std::string_view message;      // empty: the chain passes
};

// Test names show the case's name, not its bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.name;
}

// Two tests share this fixture, so each row runs twice: once through a desk and its window, once
// through checkObserverInput on bare texts. A change to the chain has to keep both in step.
class InputChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(InputChain, FirstFailingCheckWritesItsMessage) {
  const ChainCase& c = GetParam();
  Desk desk;
  desk.type(c.typed);
  const CalculateOutcome outcome = desk.calculate();
  // Passing the chain means only that the input was not rejected. The calculation may still end
  // with another outcome, so the test does not ask for success; on failure it prints the message
  // line, which names the check that stopped it.
  if (c.message.empty()) {
    EXPECT_NE(outcome, core::unexpected(core::Refusal::InputRejected))
        << desk.label(Label::SunriseOrMessage);
  } else {
    EXPECT_EQ(outcome, core::unexpected(core::Refusal::InputRejected));
    EXPECT_EQ(desk.label(Label::SunriseOrMessage), c.message);
  }
}

// The worked example's texts with the case's typed over them; no window.
FieldTexts textsOf(const std::vector<FieldText>& typed) {
  // Value-initialised, so a field that neither list mentions has a defined start value. The array
  // is indexed by the Field's number.
  FieldTexts texts{};
  auto at = [](Field f) { return static_cast<std::size_t>(f); };
  for (const FieldText& t : testing::kWorkedExample) texts[at(t.field)] = t.text;
  // Must come after the worked example: the later write to the same field wins, which is how a
  // case replaces a single text, or empties it with "".
  for (const FieldText& t : typed) texts[at(t.field)] = t.text;
  return texts;
}

// Compares the chain without a window against the same expected message. An input is present
// exactly when the message is empty, so a caller can rely on either one to tell a pass from a
// refusal.
TEST_P(InputChain, PureCheckGivesTheSameVerdict) {
  const ChainCase& c = GetParam();
  const InputCheck check = checkObserverInput(textsOf(c.typed), Command::Calculate);
  EXPECT_EQ(check.message, c.message);
  EXPECT_EQ(check.input.has_value(), c.message.empty());
}

// The largest double has 309 digits, so 400 nines read as infinity. The zone checks must refuse
// that with their usual message, just as they do 99999.
const std::string kFourHundredNines(400, '9');

// 74 degrees west is -74 / 15 = -4.93 hours. The summer hour is emptied so that the zone number
// alone makes up the zone total.
const FieldText kAt74West[] = {{Field::LongitudeDegrees, "74"},
                               {Field::LongitudeMinutes, "0"},
                               {Field::LongitudeLetter, "W"},
                               {Field::SummerHour, ""}};

// Zone -5 differs from the longitude by -5 + 4.93 = -0.07 hours and passes; zone -8 differs by
// -3.07, more than the 2 hours allowed behind, and is refused.
std::vector<FieldText> at74West(const char* zone) {
  std::vector<FieldText> typed(std::begin(kAt74West), std::end(kAt74West));
  typed.push_back({Field::ZoneNumber, zone});
  return typed;
}

// The zone number less longitude / 15 must stay below 3 and not under -2: zone 6 at 45 degrees
// gives exactly 3 and fails, zone 3 at 75 degrees gives -2 and passes. Zone plus summer hour must
// lie within 12 either way, and zone plus longitude hours within 24. At 180°30' west, zone -11
// gives -23.03 and reaches the longitude's range check, while zone -12 gives -24.03 and stops at
// the zone. Infinite degrees with minus infinite minutes make NaN, which fails each ordered
// comparison, so the latitude test must refuse what it cannot confirm.
INSTANTIATE_TEST_SUITE_P(
    Checks, InputChain,
    ::testing::Values(
        ChainCase{"WorkedExample", {}, {}},
        ChainCase{"NoDay", {{Field::Day, ""}}, messages::kIncomplete},
        ChainCase{"NoMonth", {{Field::Month, ""}}, messages::kIncomplete},
        ChainCase{"NoYear", {{Field::Year, ""}}, messages::kIncomplete},
        ChainCase{"NoLatitude", {{Field::LatitudeDegrees, ""}}, messages::kNoLatitude},
        ChainCase{"NoLongitude", {{Field::LongitudeDegrees, ""}}, messages::kNoLongitude},
        ChainCase{"NoZone", {{Field::ZoneNumber, ""}}, messages::kNoZone},
        ChainCase{"NoLatitudeLetter", {{Field::LatitudeLetter, ""}}, messages::kNoLatitudeLetter},
        ChainCase{
            "NoLongitudeLetter", {{Field::LongitudeLetter, ""}}, messages::kNoLongitudeLetter},
        ChainCase{"EmptyLatitudeMinutesPass", {{Field::LatitudeMinutes, ""}}, {}},
        // Zone checks.
        ChainCase{"Zone12WithSummerHour", {{Field::ZoneNumber, "12"}}, messages::kTimeCorrections},
        ChainCase{"Zone6FarAhead", {{Field::ZoneNumber, "6"}}, messages::kCheckZone},
        ChainCase{"ZoneExactly3Ahead",
                  {{Field::LongitudeDegrees, "45"},
                   {Field::LongitudeMinutes, "0"},
                   {Field::ZoneNumber, "6"},
                   {Field::SummerHour, ""}},
                  messages::kCheckZone},
        ChainCase{"ZoneMinus8At74West", at74West("-8"), messages::kTimeCorrections},
        ChainCase{"ZoneMinus5At74West", at74West("-5"), {}},
        ChainCase{"ZoneExactly2Behind",
                  {{Field::LongitudeDegrees, "75"},
                   {Field::LongitudeMinutes, "0"},
                   {Field::ZoneNumber, "3"}},
                  {}},
        ChainCase{"ZoneJustUnder3Ahead",
                  {{Field::LongitudeDegrees, "45"},
                   {Field::LongitudeMinutes, "1"},
                   {Field::ZoneNumber, "6"},
                   {Field::SummerHour, ""}},
                  {}},
        ChainCase{"ZoneJustOver2Behind",
                  {{Field::LongitudeDegrees, "75"},
                   {Field::LongitudeMinutes, "1"},
                   {Field::ZoneNumber, "3"}},
                  messages::kTimeCorrections},
        // Zone total at its limits, with the summer hour.
        ChainCase{"ZoneTotal12WithSummerHour",
                  {{Field::LongitudeDegrees, "165"},
                   {Field::LongitudeMinutes, "0"},
                   {Field::ZoneNumber, "11"}},
                  {}},
        ChainCase{"ZoneTotalMinus12WithSummerHour",
                  {{Field::LongitudeDegrees, "165"},
                   {Field::LongitudeMinutes, "0"},
                   {Field::LongitudeLetter, "W"},
                   {Field::ZoneNumber, "-13"}},
                  {}},
        ChainCase{"ZoneTotalMinus13",
                  {{Field::LongitudeDegrees, "165"},
                   {Field::LongitudeMinutes, "0"},
                   {Field::LongitudeLetter, "W"},
                   {Field::ZoneNumber, "-13"},
                   {Field::SummerHour, ""}},
                  messages::kTimeCorrections},
        // Zone plus longitude at exactly 24 hours either way, and just beyond.
        ChainCase{"Zone12At180East",
                  {{Field::LongitudeDegrees, "180"},
                   {Field::LongitudeMinutes, "00"},
                   {Field::ZoneNumber, "12"},
                   {Field::SummerHour, ""}},
                  {}},
        ChainCase{"Zone12At180And1East",
                  {{Field::LongitudeDegrees, "180"},
                   {Field::LongitudeMinutes, "01"},
                   {Field::ZoneNumber, "12"},
                   {Field::SummerHour, ""}},
                  messages::kTimeCorrections},
        ChainCase{"ZoneMinus12At180West",
                  {{Field::LongitudeDegrees, "180"},
                   {Field::LongitudeMinutes, "00"},
                   {Field::LongitudeLetter, "W"},
                   {Field::ZoneNumber, "-12"},
                   {Field::SummerHour, ""}},
                  {}},
        ChainCase{"ZoneMinus12At180And1West",
                  {{Field::LongitudeDegrees, "180"},
                   {Field::LongitudeMinutes, "01"},
                   {Field::LongitudeLetter, "W"},
                   {Field::ZoneNumber, "-12"},
                   {Field::SummerHour, ""}},
                  messages::kTimeCorrections},
        ChainCase{"ZoneBeyond16Bits", {{Field::ZoneNumber, "99999"}}, messages::kTimeCorrections},
        ChainCase{"ZoneFarBeyond16Bits",
                  {{Field::ZoneNumber, kFourHundredNines.c_str()}},
                  messages::kTimeCorrections},
        // Twilight altitude.
        ChainCase{
            "TwilightWithoutMinus", {{Field::TwilightAltitude, "7"}}, messages::kTwilightAltitude},
        ChainCase{
            "TwilightLoneMinus", {{Field::TwilightAltitude, "-"}}, messages::kTwilightAltitude},
        ChainCase{"TwilightSeven", {{Field::TwilightAltitude, "-7"}}, {}},
        // Dates the calendar has not, by the numbers the texts spell.
        ChainCase{"February30", {{Field::Day, "30"}, {Field::Month, "2"}}, messages::kFebruary},
        ChainCase{"April31", {{Field::Day, "31"}, {Field::Month, "4"}}, messages::kApril},
        ChainCase{"June31", {{Field::Day, "31"}, {Field::Month, "6"}}, messages::kJune},
        ChainCase{"September31", {{Field::Day, "31"}, {Field::Month, "9"}}, messages::kSeptember},
        ChainCase{"November31", {{Field::Day, "31"}, {Field::Month, "11"}}, messages::kNovember},
        ChainCase{
            "April31WithLeadingZero", {{Field::Day, "31"}, {Field::Month, "04"}}, messages::kApril},
        ChainCase{"February30WithLeadingZero",
                  {{Field::Day, "30"}, {Field::Month, "02"}},
                  messages::kFebruary},
        ChainCase{"February31", {{Field::Day, "31"}, {Field::Month, "2"}}, messages::kFebruary},
        ChainCase{"September31WithLeadingZero",
                  {{Field::Day, "31"}, {Field::Month, "09"}},
                  messages::kSeptember},
        ChainCase{"April30", {{Field::Day, "30"}, {Field::Month, "04"}}, {}},
        ChainCase{"May31", {{Field::Day, "31"}, {Field::Month, "05"}}, {}},
        ChainCase{"Month13", {{Field::Month, "13"}}, messages::kTwelveMonths},
        ChainCase{"Month0", {{Field::Month, "0"}}, messages::kNoMonthZero},
        ChainCase{"Month00", {{Field::Month, "00"}}, messages::kNoMonthZero},
        ChainCase{"Day32", {{Field::Day, "32"}, {Field::Month, "1"}}, messages::kThirtyOneDays},
        ChainCase{"Day0", {{Field::Day, "0"}}, messages::kNoDayZero},
        ChainCase{"Day00", {{Field::Day, "00"}}, messages::kNoDayZero},
        // The month's range before the day's.
        ChainCase{
            "Day32InMonth13", {{Field::Day, "32"}, {Field::Month, "13"}}, messages::kTwelveMonths},
        ChainCase{"February29Common",
                  {{Field::Day, "29"}, {Field::Month, "2"}, {Field::Year, "2013"}},
                  messages::kNotLeapYear},
        ChainCase{
            "February29Leap", {{Field::Day, "29"}, {Field::Month, "2"}, {Field::Year, "2012"}}, {}},
        // The Gregorian calendar: no 29 February in 1900 and 2100, one in 2000.
        ChainCase{"February29In1900",
                  {{Field::Day, "29"}, {Field::Month, "2"}, {Field::Year, "1900"}},
                  messages::kNotLeapYear},
        ChainCase{"February29In2100",
                  {{Field::Day, "29"}, {Field::Month, "2"}, {Field::Year, "2100"}},
                  messages::kNotLeapYear},
        ChainCase{"February29In2000",
                  {{Field::Day, "29"}, {Field::Month, "2"}, {Field::Year, "2000"}},
                  {}},
        ChainCase{"February29WithLeadingZero",
                  {{Field::Day, "29"}, {Field::Month, "02"}, {Field::Year, "2013"}},
                  messages::kNotLeapYear},
        // Position ranges.
        ChainCase{"Latitude90North",
                  {{Field::LatitudeDegrees, "90"}, {Field::LatitudeMinutes, "00"}},
                  {}},
        ChainCase{"Latitude90South",
                  {{Field::LatitudeDegrees, "90"},
                   {Field::LatitudeMinutes, "00"},
                   {Field::LatitudeLetter, "S"}},
                  {}},
        ChainCase{"Latitude90And30North",
                  {{Field::LatitudeDegrees, "90"}, {Field::LatitudeMinutes, "30"}},
                  messages::kBadLatitude},
        ChainCase{"Latitude90And30South",
                  {{Field::LatitudeDegrees, "90"},
                   {Field::LatitudeMinutes, "30"},
                   {Field::LatitudeLetter, "S"}},
                  messages::kBadLatitude},
        // Infinite degrees less infinite minutes: no number at all.
        ChainCase{"LatitudeInfiniteLessInfinite",
                  {{Field::LatitudeDegrees, kOverflowingDigits.c_str()},
                   {Field::LatitudeMinutes, kMinusOverflowingDigits.c_str()}},
                  messages::kBadLatitude},
        ChainCase{"Longitude180And30WestZoneMinus11",
                  {{Field::LongitudeDegrees, "180"},
                   {Field::LongitudeMinutes, "30"},
                   {Field::LongitudeLetter, "W"},
                   {Field::ZoneNumber, "-11"},
                   {Field::SummerHour, ""}},
                  messages::kBadLongitude},
        ChainCase{"Longitude180And30WestZoneMinus12",
                  {{Field::LongitudeDegrees, "180"},
                   {Field::LongitudeMinutes, "30"},
                   {Field::LongitudeLetter, "W"},
                   {Field::ZoneNumber, "-12"},
                   {Field::SummerHour, ""}},
                  messages::kTimeCorrections},
        // Pasted texts that are not whole numbers.
        ChainCase{"DayNotWhole", {{Field::Day, "1.5"}}, messages::kIncomplete},
        ChainCase{"MonthNotWhole", {{Field::Month, "5a"}}, messages::kIncomplete},
        ChainCase{"YearNotWhole", {{Field::Year, "20.1"}}, messages::kIncomplete}),
    [](const auto& info) { return std::string(info.param.name); });

// The result of the pure check also has to tell the window what to do on the way: which empty
// minutes to fill and how many picture points were reached before the chain stopped. These rows
// pin the order of those side effects among the checks.
TEST(InputChain, PureCheckSaysWhatTheWindowShowsOnTheWay) {
  struct Case {
    const char* name;
    std::vector<FieldText> typed;
    // The two commands run the same chain but for its end: Calculate refuses 29 February 2013
    // itself, Report lets it through to a later check.
    Command command;
    // Empty minutes to be filled with "00". Longitude minutes are marked before the first check,
    // so even a missing day leaves them filled; latitude minutes only after the first picture
    // point, so 31 April stops the chain too early for them.
    bool fillLongitude, fillLatitude;
    // From 0 to 2. The impossible date 31 April stops the chain at 0, latitude 91 at 1, and a year
    // of "20.1" or a failed leap year at 2.
    int points;
    std::string_view message;
  };
  const Case cases[] = {
      {"WorkedExample", {}, Command::Calculate, false, false, 2, {}},
      {"ReportWorkedExample", {}, Command::Report, false, false, 2, {}},
      {"LongitudeMinutesFilledBeforeAnyCheck",
       {{Field::LongitudeMinutes, ""}, {Field::Day, ""}},
       Command::Calculate,
       true,
       false,
       0,
       messages::kIncomplete},
      {"LatitudeMinutesNotFilledBeforeTheFirstPoint",
       {{Field::LatitudeMinutes, ""}, {Field::Day, "31"}, {Field::Month, "4"}},
       Command::Calculate,
       false,
       false,
       0,
       messages::kApril},
      {"LatitudeMinutesFilledAfterTheFirstPoint",
       {{Field::LatitudeMinutes, ""}, {Field::LatitudeDegrees, "91"}},
       Command::Calculate,
       false,
       true,
       1,
       messages::kBadLatitude},
      {"BothFilled",
       {{Field::LatitudeMinutes, ""}, {Field::LongitudeMinutes, ""}},
       Command::Report,
       true,
       true,
       2,
       {}},
      {"DateNotWholeAfterTheSecondPoint",
       {{Field::Year, "20.1"}},
       Command::Report,
       false,
       false,
       2,
       messages::kIncomplete},
      {"LeapYearOnlyForCalculate",
       {{Field::Day, "29"}, {Field::Month, "2"}, {Field::Year, "2013"}},
       Command::Calculate,
       false,
       false,
       2,
       messages::kNotLeapYear},
      {"LeapYearLeftToTheReport",
       {{Field::Day, "29"}, {Field::Month, "2"}, {Field::Year, "2013"}},
       Command::Report,
       false,
       false,
       2,
       {}},
  };
  for (const Case& c : cases) {
    // Names the row in failure output, since the whole table runs inside one test.
    SCOPED_TRACE(c.name);
    const InputCheck check = checkObserverInput(textsOf(c.typed), c.command);
    EXPECT_EQ(check.fillLongitudeMinutes, c.fillLongitude);
    EXPECT_EQ(check.fillLatitudeMinutes, c.fillLatitude);
    EXPECT_EQ(check.picturePointsPassed, c.points);
    EXPECT_EQ(check.message, c.message);
    // Filled minutes and passed points are reported for a refused input as well; the input itself
    // is not.
    EXPECT_EQ(check.input.has_value(), c.message.empty());
  }
}

// The same order seen from the window: readObserverInput carries out the fills that the pure check
// reports, and a refused input keeps the ones made before the stop.
TEST(InputChain, ReadingFillsTheMinutesOnlyWhereTheChainGot) {
  Desk early;
  // Both minutes are empty, but 31 April is refused between the two fills, so just the longitude
  // gets its "00".
  early.type({{Field::LatitudeMinutes, ""},
              {Field::LongitudeMinutes, ""},
              {Field::Day, "31"},
              {Field::Month, "4"}});
  EXPECT_FALSE(readObserverInput(early.window, Command::Calculate));
  EXPECT_EQ(early.window.fieldText(Field::LongitudeMinutes), "00");
  EXPECT_EQ(early.window.fieldText(Field::LatitudeMinutes), "");
  EXPECT_EQ(early.label(Label::SunriseOrMessage), messages::kApril);

  Desk late;
  // Latitude 91 is refused after the second fill, so the latitude's minutes are written although
  // the input fails.
  late.type({{Field::LatitudeMinutes, ""}, {Field::LatitudeDegrees, "91"}});
  EXPECT_FALSE(readObserverInput(late.window, Command::Calculate));
  EXPECT_EQ(late.window.fieldText(Field::LatitudeMinutes), "00");
  EXPECT_EQ(late.label(Label::SunriseOrMessage), messages::kBadLatitude);
}

// The sign turns negative for "S" and "W" in upper case; a lower-case "w" leaves the longitude
// positive instead of being refused. Code that needs the hemisphere should take it from the sign,
// because the letter is handed on as typed.
TEST(InputChain, LettersOtherThanSouthAndWestCountAsNorthAndEast) {
  Desk desk;
  desk.type({{Field::LatitudeLetter, "n"}, {Field::LongitudeLetter, "w"}});
  const std::optional<ObserverInput> in = readObserverInput(desk.window, Command::Calculate);
  ASSERT_TRUE(in);
  EXPECT_GT(in->latitude, 0);
  EXPECT_GT(in->longitude, 0);
  EXPECT_EQ(in->latitudeLetter, "n");
  // The zone number and the summer hour of the worked example added together.
  EXPECT_EQ(in->zoneTotal, 4);
}

// Reads a southern and western position in full, with both the longitude minutes and the summer
// hour empty.
TEST(InputChain, PositionAndZoneAreRead) {
  Desk desk;
  desk.type({{Field::LatitudeLetter, "S"},
             {Field::LongitudeLetter, "W"},
             {Field::LongitudeDegrees, "74"},
             {Field::LongitudeMinutes, ""},
             {Field::ZoneNumber, "-5"},
             {Field::SummerHour, ""}});
  const std::optional<ObserverInput> in = readObserverInput(desk.window, Command::Calculate);
  ASSERT_TRUE(in);
  // The degrees and minutes come from the worked example, 55 and 45; the letter S makes the sum
  // negative as a whole, not the degrees alone.
  EXPECT_EQ(in->latitude, -(55 + 45 / 60.0));
  EXPECT_EQ(in->longitude, -74);
  // Compared without a tolerance: the hours are expected as the plain quotient, with no rounding
  // on the way.
  EXPECT_EQ(in->longitudeHours, -74 / 15.0);
  EXPECT_EQ(in->zoneNumber, -5);
  // An empty summer hour counts as 0, unlike an empty zone number, which is refused.
  EXPECT_EQ(in->summerHour, 0);
  EXPECT_EQ(desk.window.fieldText(Field::LongitudeMinutes), "00");
}

TEST(InputChain, CalculatePicturePoints) {
  Desk desk;
  // Shown beforehand so that finding them hidden later proves that the first picture point hid
  // them. The day strip needs no such step, as the second desk below shows it still visible when
  // that point is not reached.
  desk.window.setPictureVisible(Picture::TwilightRegime, true);
  desk.window.setPictureVisible(Picture::NightStrip, true);
  desk.type({{Field::LatitudeDegrees, "91"}});  // stops after the first point
  desk.calculate();
  EXPECT_FALSE(desk.window.pictureVisible(Picture::DayStrip));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::NightStrip));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::TwilightRegime));
  EXPECT_TRUE(desk.window.pictureVisible(Picture::ReportButton));
  // For Calculate the first point also moves the report button, and it stays moved although the
  // input is then refused.
  EXPECT_EQ(desk.window.pictureTopTwips(Picture::ReportButton), kReportPictureMovedTopTwips);

  // 31 April stops the chain before any picture point, so the pictures must look as they did at
  // the start.
  Desk early;
  early.type({{Field::Day, "31"}, {Field::Month, "4"}});  // stops before it
  early.calculate();
  EXPECT_TRUE(early.window.pictureVisible(Picture::DayStrip));
  EXPECT_EQ(early.window.pictureTopTwips(Picture::ReportButton), kReportPictureInitialTopTwips);
}

// Report passes the same picture points with other effects: at the end the day strip is visible
// and the report button is back at its initial place, not moved as for Calculate.
TEST(InputChain, ReportPicturePointsAndNoLeapCheck) {
  Desk desk;
  desk.type({{Field::Day, "29"}, {Field::Month, "2"}, {Field::Year, "2013"}});
  // An old text on the message line, to show that a successful read for the report clears it.
  desk.window.setLabelText(Label::SunriseOrMessage, "old");
  const std::optional<ObserverInput> in = readObserverInput(desk.window, Command::Report);
  ASSERT_TRUE(in);  // the report checks the leap year itself, later
  EXPECT_EQ(desk.label(Label::SunriseOrMessage), "");
  EXPECT_TRUE(desk.window.pictureVisible(Picture::DayStrip));
  EXPECT_TRUE(desk.window.pictureVisible(Picture::ReportButton));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::ReportStandIn));
  EXPECT_EQ(desk.window.pictureTopTwips(Picture::ReportButton), kReportPictureInitialTopTwips);
  // The leap year check is a call of its own here and needs the input that the read returned; it
  // writes the same message that Calculate gives from within the chain.
  EXPECT_EQ(checkLeapYear(desk.window, *in), core::unexpected(core::Refusal::NotLeapYear));
  EXPECT_EQ(desk.label(Label::SunriseOrMessage), messages::kNotLeapYear);

  // The tables know February by its number, however it was typed.
  for (const char* month : {"2", "02"}) {
    // A new desk for each spelling, so that nothing from the other one is left in the window.
    Desk zero;
    zero.type({{Field::Day, "29"}, {Field::Month, month}, {Field::Year, "2013"}});
    const std::optional<ObserverInput> read = readObserverInput(zero.window, Command::Report);
    // The input is dereferenced on the next line, so a failed read has to end the test here.
    ASSERT_TRUE(read) << month;
    EXPECT_EQ(checkLeapYear(zero.window, *read), core::unexpected(core::Refusal::NotLeapYear))
        << month;
    // Only the year changes the verdict: 2012 is a leap year, so the same day and month pass on
    // the same desk.
    zero.type({{Field::Day, "29"}, {Field::Month, month}, {Field::Year, "2012"}});
    EXPECT_TRUE(checkLeapYear(zero.window, *readObserverInput(zero.window, Command::Report)));
  }

  // 180 degrees and 70 minutes are 181.17 degrees or 12.08 hours. With zone 11 the sum is 23.08,
  // within 24, and the zone is 1.08 behind, within 2, so the zone limits hold and the longitude's
  // own range refuses it. That happens after the report button was hidden and before it is shown
  // again.
  Desk bad;
  bad.type({{Field::LongitudeDegrees, "180"},
            {Field::LongitudeMinutes, "70"},
            {Field::ZoneNumber, "11"},
            {Field::SummerHour, ""}});
  EXPECT_FALSE(readObserverInput(bad.window, Command::Report));
  EXPECT_FALSE(bad.window.pictureVisible(Picture::ReportButton));  // hidden until shown again
}

}  // namespace
}  // namespace sunrise::form
