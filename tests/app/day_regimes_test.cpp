/*
 * Checks what the calculate command shows when the sun does not give an ordinary day: nights
 * without full darkness, polar day and polar night. The table cases first calculate the worked
 * example, then type the regime's date and place and calculate again, so that stale lines and
 * pictures would be noticed. The remaining tests follow the report picture and a tooltip across a
 * regime, and confirm that an equatorial place falls into none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixture.hpp"

namespace sunrise::app {
namespace {

using testing::Desk;
using testing::FieldText;

// One regime with its message and the pictures left visible. The label that carries the message
// also decides which other lines must be blank.
struct RegimeCase {
  const char* name;
  std::vector<FieldText> typed;
  // Label1 means a polar case, where the message replaces the whole panel; with Label2 the sunrise
  // and the date lines stay.
  Label messageLabel;
  const char* message;
  bool image1, image2, image7, image8, image9;
};

// Test names show the case's name, not its bytes.
void PrintTo(const RegimeCase& c, std::ostream* os) {
  *os << c.name;
}

class DayRegimes : public ::testing::TestWithParam<RegimeCase> {};

// The lines under the message in Label2. The worked example fills most of them, so finding them
// empty shows that the regime cleared them.
const Label kRightColumnBelowRegime[] = {Label::Label3, Label::Label4, Label::Label5,
                                         Label::Label6, Label::Label7, Label::Label37};

TEST_P(DayRegimes, MessageLinesAndPictures) {
  const RegimeCase& c = GetParam();
  Desk desk;
  desk.calculate();  // an earlier result whose lines must not remain
  desk.type(c.typed);
  desk.calculate();
  EXPECT_EQ(desk.label(c.messageLabel), c.message);
  // Under a polar message no other label may hold text, so the whole range is walked and only the
  // message label is skipped.
  if (c.messageLabel == Label::Label1) {
    for (std::size_t i = 0; i < kLabelCount; ++i) {
      const auto label = static_cast<Label>(i);
      if (label != Label::Label1) {
        EXPECT_EQ(desk.label(label), "") << labelName(label);
      }
    }
  } else {
    for (Label label : kRightColumnBelowRegime) {
      EXPECT_EQ(desk.label(label), "") << labelName(label);
    }
    // A regime in Label2 still has a sunrise and a Julian date. Checking that they are not empty
    // guards against clearing too much.
    EXPECT_NE(desk.label(Label::Label1), "");
    EXPECT_NE(desk.label(Label::Label14), "");
  }
  // The first calculation leaves Image8 as the only visible one of these five. In the polar day
  // case it stays; in the other cases Image9 has taken its place.
  EXPECT_EQ(desk.window.pictureVisible(Picture::Image1), c.image1);
  EXPECT_EQ(desk.window.pictureVisible(Picture::Image2), c.image2);
  EXPECT_EQ(desk.window.pictureVisible(Picture::Image7), c.image7);
  EXPECT_EQ(desk.window.pictureVisible(Picture::Image8), c.image8);
  EXPECT_EQ(desk.window.pictureVisible(Picture::Image9), c.image9);
}

// Year, zone, both letters and the twilight altitude are not set here and stay at 2010, 3, N, E
// and -6. A new place therefore has to suit zone 3: the longitudes in use, 33 to about 41 degrees,
// are 2.2 to 2.7 hours.
std::vector<FieldText> at(const char* day, const char* month, const char* latDeg,
                          const char* latMin, const char* lonDeg, const char* lonMin,
                          const char* summer) {
  return {{Field::Text1, day},    {Field::Text2, month},  {Field::Text4, latDeg},
          {Field::Text7, latMin}, {Field::Text5, lonDeg}, {Field::Text8, lonMin},
          {Field::Text11, summer}};
}

// Image7 goes with the messages in Label2, Image2 with the polar night and Image1 with the polar
// day. The winter cases pass an empty summer hour, the June ones "1".
INSTANTIATE_TEST_SUITE_P(
    Examples, DayRegimes,
    ::testing::Values(
        RegimeCase{"TwilightNightMoscow", at("21", "6", "55", "45", "37", "37", "1"), Label::Label2,
                   "Сумеречная ночь!", false, false, true, false, true},
        RegimeCase{"WhiteNightsArkhangelsk", at("21", "6", "64", "33", "40", "32", "1"),
                   Label::Label2, "Белые ночи!", false, false, true, false, true},
        RegimeCase{"WhiteTwilightDay", at("21", "12", "67", "00", "33", "00", ""), Label::Label2,
                   "Белый сумеречный день!", false, false, true, false, true},
        RegimeCase{"PolarNight", at("20", "12", "68", "58", "33", "05", ""), Label::Label1,
                   "Полярная ночь!", false, true, false, false, true},
        RegimeCase{"PolarDay", at("21", "6", "68", "58", "33", "05", "1"), Label::Label1,
                   "Полярный день!", true, false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The two report pictures are not reset by calculating. The June night swaps Image8 for Image9,
// and going back to an ordinary day removes Image7 but keeps Image9 in place.
TEST(DayRegimes, ReportPictureStaysMirroredAfterARegimeUntilClicked) {
  Desk desk;
  desk.type({{Field::Text1, "21"}, {Field::Text2, "6"}});
  desk.calculate();
  ASSERT_TRUE(desk.window.pictureVisible(Picture::Image9));
  desk.type(testing::kWorkedExample);
  desk.calculate();
  EXPECT_TRUE(desk.window.pictureVisible(Picture::Image9));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image8));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image7));
}

// Label37 itself is blank in this regime, yet its tooltip was already switched to the one naming
// civil twilight alone, and clearing the line does not restore it.
TEST(DayRegimes, NauticalAllNightTooltipSurvivesTheRegime) {
  Desk desk;
  desk.type({{Field::Text1, "21"},
             {Field::Text2, "6"},
             {Field::Text4, "64"},
             {Field::Text7, "33"},
             {Field::Text5, "40"},
             {Field::Text8, "32"}});
  desk.calculate();
  EXPECT_EQ(desk.label(Label::Label2), "Белые ночи!");
  EXPECT_EQ(desk.window.labelToolTip(Label::Label37), "Продолжительность гражданских сумерек");
}

TEST(DayRegimes, NoTwilightRegimeOnTheEquator) {
  Desk desk;
  desk.type({{Field::Text4, "0"},
             {Field::Text7, "0"},
             {Field::Text5, "30"},
             {Field::Text8, "0"},
             {Field::Text6, "2"},
             {Field::Text11, ""}});
  desk.calculate();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test: the
  // line must be an ordinary twilight time, whatever the time is.
  EXPECT_EQ(desk.label(Label::Label2).rfind("Начало гражданских сумерек в ", 0), 0u);
  EXPECT_FALSE(desk.window.pictureVisible(Picture::Image7));
}

}  // namespace
}  // namespace sunrise::app
