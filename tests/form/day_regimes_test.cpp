// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "support/desk_support.hpp"

namespace sunrise::form {
namespace {

using testing::Desk;
using testing::FieldText;

// Checks how a day's result becomes one of six polar or twilight messages, and which pictures go
// with it. One table types a date and place into a Desk, calculates and reads the labels and
// pictures back. Another fills a SolarDayResult by hand and passes it to polarRegimeShown and, if
// that returns false, to checkTwilightRegimes, so that values exactly on an edge can be tried. A
// polar message takes the sunrise line and a twilight message the civil dawn line; which labels
// must be blank follows from that. The last test follows the report picture over two calculations
// on one desk.
struct RegimeCase {
  const char* name;
  std::vector<FieldText> typed;
  Label messageLabel;
  const char* message;
  bool image1, image2, image7, image8, image9;
};

// Test names show the case's name, not its bytes.
void PrintTo(const RegimeCase& c, std::ostream* os) {
  *os << c.name;
}

class DayRegimes : public ::testing::TestWithParam<RegimeCase> {};

// CivilDawn is left out because in a twilight regime that line holds the message itself.
const Label kRightColumnBelowRegime[] = {Label::CivilDusk,        Label::NauticalDawn,
                                         Label::NauticalDusk,     Label::AstronomicalDawn,
                                         Label::AstronomicalDusk, Label::TwilightDurations};

TEST_P(DayRegimes, MessageLinesAndPictures) {
  const RegimeCase& c = GetParam();
  Desk desk;
  desk.calculate();  // an earlier result whose lines must not remain
  desk.type(c.typed);
  desk.calculate();
  EXPECT_EQ(desk.label(c.messageLabel), c.message);
  // A polar message stands alone, so the loop walks the whole Label range by index and expects
  // blanks everywhere but on the message's own line.
  if (c.messageLabel == Label::SunriseOrMessage) {
    for (std::size_t i = 0; i < kLabelCount; ++i) {
      const auto label = static_cast<Label>(i);
      if (label != Label::SunriseOrMessage) {
        EXPECT_EQ(desk.label(label), "") << labelName(label);
      }
    }
  } else {
    for (Label label : kRightColumnBelowRegime) {
      EXPECT_EQ(desk.label(label), "") << labelName(label);
    }
    // A twilight regime still has a sunrise, so the left column must keep its results beside the
    // message.
    EXPECT_NE(desk.label(Label::SunriseOrMessage), "");
    EXPECT_NE(desk.label(Label::JulianDate), "");
  }
  EXPECT_EQ(desk.window.pictureVisible(Picture::DayStrip), c.image1);
  EXPECT_EQ(desk.window.pictureVisible(Picture::NightStrip), c.image2);
  EXPECT_EQ(desk.window.pictureVisible(Picture::TwilightRegime), c.image7);
  EXPECT_EQ(desk.window.pictureVisible(Picture::ReportButton), c.image8);
  EXPECT_EQ(desk.window.pictureVisible(Picture::ReportStandIn), c.image9);
}

std::vector<FieldText> at(const char* day, const char* month, const char* latDeg,
                          const char* latMin, const char* lonDeg, const char* lonMin,
                          const char* summer) {
  // Year, zone and the two letters are not typed here, so they keep the text the desk already
  // holds.
  return {{Field::Day, day},
          {Field::Month, month},
          {Field::LatitudeDegrees, latDeg},
          {Field::LatitudeMinutes, latMin},
          {Field::LongitudeDegrees, lonDeg},
          {Field::LongitudeMinutes, lonMin},
          {Field::SummerHour, summer}};
}

// Longitude 0 is 0 / 15 = 0 hours, so zone 0 leaves no difference for the zone check to refuse.
std::vector<FieldText> southPoleEquinox() {
  std::vector<FieldText> typed = at("21", "9", "89", "57", "0", "0", "");
  typed.push_back({Field::LatitudeLetter, "S"});
  typed.push_back({Field::ZoneNumber, "0"});
  return typed;
}

// Near the June solstice the Sun's declination is about 23.4 degrees, so at midnight it stands
// near 55.75 + 23.4 - 90 = -10.8 degrees in the first row, between -12 and -6, and near 64.55 +
// 23.4 - 90 = -2 in the second, above -6. The two polar rows share one place and differ in season.
INSTANTIATE_TEST_SUITE_P(
    Examples, DayRegimes,
    ::testing::Values(
        RegimeCase{"TwilightNightMoscow", at("21", "6", "55", "45", "37", "37", "1"),
                   Label::CivilDawn, "Сумеречная ночь!", false, false, true, false, true},
        RegimeCase{"WhiteNightsArkhangelsk", at("21", "6", "64", "33", "40", "32", "1"),
                   Label::CivilDawn, "Белые ночи!", false, false, true, false, true},
        RegimeCase{"WhiteTwilightDay", at("21", "12", "67", "00", "33", "00", ""), Label::CivilDawn,
                   "Белый сумеречный день!", false, false, true, false, true},
        RegimeCase{"PolarNight", at("20", "12", "68", "58", "33", "05", ""),
                   Label::SunriseOrMessage, "Полярная ночь!", false, true, false, false, true},
        RegimeCase{"PolarDay", at("21", "6", "68", "58", "33", "05", "1"), Label::SunriseOrMessage,
                   "Полярный день!", true, false, false, true, false},
        // Near the pole the Sun rises by the morning's test but neither sets nor
        // ends its civil twilight by the evening's: both hour angles stay at
        // their start value and the civil twilight lasts 0 minutes.
        RegimeCase{"TwilightDayNearTheSouthPole", southPoleEquinox(), Label::CivilDawn,
                   "Сумеречный день!", false, false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The regimes over hand-made results, at the edges of their tests. Every one
// of the six is reached by real input as well (the table above).
struct ResultCase {
  const char* name;
  // A cosine beyond 1 or -1 has no angle, so there is no sunrise: above 1 is the polar night,
  // below -1 the polar day.
  double riseCos;
  // Its sign is set against the latitude's: equal signs lead to the night messages, opposite signs
  // to the day messages, and a zero on either side to none.
  double sunriseDeclination;
  double latitude;
  // In degrees. With equal signs, -12 up to but not including -6 is a twilight night, and -6
  // already a white night; with opposite signs a day message needs 0 or less.
  double regimeAltitude;
  // Matters for the day messages: 1 minute gives the white twilight day, 0 or a negative length
  // the plain twilight day.
  double civilDurationMinutes;
  Label messageLabel;
  const char* message;  // nullptr: no regime, the panel stays as it was
};

// Test names show the case's name, not its bytes.
void PrintTo(const ResultCase& c, std::ostream* os) {
  *os << c.name;
}

class RegimeTests : public ::testing::TestWithParam<ResultCase> {};

constexpr const char* kCivilDawnLine = "Начало гражданских сумерек в 4 час 30 мин";
constexpr const char* kEarlierLine = "earlier line";

TEST_P(RegimeTests, MessageForTheResult) {
  const ResultCase& c = GetParam();
  core::SolarDayResult r{};
  r.riseCos = c.riseCos;
  r.sunriseDeclination = c.sunriseDeclination;
  r.regimeAltitude = c.regimeAltitude;
  r.civilDurationMinutes = c.civilDurationMinutes;
  MemoryWindowState window;
  for (std::size_t i = 0; i < kLabelCount; ++i)
    window.setLabelText(static_cast<Label>(i), kEarlierLine);
  // Set after the loop, which would overwrite it. A text of its own shows whether this line was
  // left alone.
  window.setLabelText(Label::CivilDawn, kCivilDawnLine);

  const bool polar = polarRegimeShown(window, r);
  EXPECT_EQ(polar, c.messageLabel == Label::SunriseOrMessage && c.message);
  // Same order as the rule under test: the twilight check runs only when no polar message was
  // written.
  if (!polar) checkTwilightRegimes(window, r, c.latitude);

  if (!c.message) {
    EXPECT_EQ(window.labelText(Label::SunriseOrMessage), kEarlierLine);
    EXPECT_EQ(window.labelText(Label::CivilDawn), kCivilDawnLine);
    EXPECT_EQ(window.labelText(Label::CivilDusk), kEarlierLine);
    EXPECT_FALSE(window.pictureVisible(Picture::TwilightRegime));
    EXPECT_TRUE(window.pictureVisible(Picture::ReportButton));
    // Leaving here also keeps the null message out of the comparison below.
    return;
  }
  EXPECT_EQ(window.labelText(c.messageLabel), c.message);
  EXPECT_EQ(window.labelText(Label::CivilDusk), "");
  EXPECT_EQ(window.labelText(Label::TwilightDurations), "");
  if (c.messageLabel == Label::CivilDawn) {
    EXPECT_EQ(window.labelText(Label::SunriseOrMessage), kEarlierLine);  // the left column stays
    EXPECT_TRUE(window.pictureVisible(Picture::TwilightRegime));
  }
}

constexpr double kJustAbove1 = 1.0000001;
constexpr double kJustBelowMinus1 = -1.0000001;

// Both polar rows carry equal signs and altitude -10, which alone would make a twilight night, so
// they also show that the polar check wins. The rows at exactly 1 and -1 use altitude -20, below
// the -12 edge, so that no twilight message can hide a wrong polar verdict.
INSTANTIATE_TEST_SUITE_P(
    Edges, RegimeTests,
    ::testing::Values(
        ResultCase{"PolarNight", kJustAbove1, 20, 60, -10, 30, Label::SunriseOrMessage,
                   "Полярная ночь!"},
        ResultCase{"PolarDay", kJustBelowMinus1, 20, 60, -10, 30, Label::SunriseOrMessage,
                   "Полярный день!"},
        ResultCase{"RiseCosOneIsAnOrdinaryDay", 1.0, 20, 60, -20, 30, Label::CivilDawn, nullptr},
        ResultCase{"RiseCosMinusOneIsAnOrdinaryDay", -1.0, 20, 60, -20, 30, Label::CivilDawn,
                   nullptr},
        ResultCase{"BelowMinus12NoRegime", 0.5, 20, 60, -12.01, 30, Label::CivilDawn, nullptr},
        ResultCase{"TwilightNightAtMinus12", 0.5, 20, 60, -12, 30, Label::CivilDawn,
                   "Сумеречная ночь!"},
        ResultCase{"TwilightNightJustBelowMinus6", 0.5, 20, 60, -6.01, 30, Label::CivilDawn,
                   "Сумеречная ночь!"},
        ResultCase{"WhiteNightsAtMinus6", 0.5, 20, 60, -6, 30, Label::CivilDawn, "Белые ночи!"},
        ResultCase{"WhiteNightsInTheSouth", 0.5, -20, -60, -6, 30, Label::CivilDawn, "Белые ночи!"},
        ResultCase{"WhiteTwilightDay", 0.5, -20, 60, 0, 1, Label::CivilDawn,
                   "Белый сумеречный день!"},
        ResultCase{"TwilightDayAtZeroMinutes", 0.5, -20, 60, 0, 0, Label::CivilDawn,
                   "Сумеречный день!"},
        ResultCase{"TwilightDayInTheSouth", 0.5, 20, -60, -0.5, -3, Label::CivilDawn,
                   "Сумеречный день!"},
        ResultCase{"NoonAboveTheHorizonNoRegime", 0.5, -20, 60, 0.01, 1, Label::CivilDawn, nullptr},
        ResultCase{"EquatorNoRegime", 0.5, 20, 0, -6, 30, Label::CivilDawn, nullptr},
        ResultCase{"ZeroDeclinationNoRegime", 0.5, 0, 60, -6, 30, Label::CivilDawn, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST may share the suite name with the table because the table's tests are registered
// under the prefix Examples/.
TEST(DayRegimes, ReportPictureStaysMirroredAfterARegimeUntilClicked) {
  Desk desk;
  desk.type({{Field::Day, "21"}, {Field::Month, "6"}});
  desk.calculate();
  ASSERT_TRUE(desk.window.pictureVisible(Picture::ReportStandIn));
  desk.type(testing::kWorkedExample);
  desk.calculate();
  // The second day has no regime and its twilight picture goes, yet a new calculation does not
  // bring the report button back.
  EXPECT_TRUE(desk.window.pictureVisible(Picture::ReportStandIn));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::ReportButton));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::TwilightRegime));
}

}  // namespace
}  // namespace sunrise::form
