// SPDX-License-Identifier: GPL-3.0-or-later
// The window's panel under each choice of method gives the lines sunrise-cli's
// one-day form gives with the same options, read from its expected files.

#include "year/panel.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/desk_support.hpp"

namespace sunrise::year {
namespace {

using form::Label;
using form::Picture;
using form::testing::Desk;

// The panel as the one-day form prints it: the line naming the choice, the
// result lines that hold text, the notes, the Moon's lines.
std::string panelText(const form::MemoryWindowState& w) {
  std::string text;
  auto add = [&](std::string_view line) {
    if (line.find_first_not_of(' ') == std::string_view::npos) return;
    text += line;
    text += '\n';
  };
  add(w.labelTextView(Label::Method));
  for (Label label : form::kResultLabels) add(w.labelTextView(label));
  add(w.labelTextView(Label::Notes));
  add(w.labelTextView(Label::Moon));
  return text;
}

std::string expectedFile(const char* name) {
  std::ifstream in(std::string(SUNRISE_CLI_CASES_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ChoiceCase {
  const char* expected;  // tests/cli's file of the same options
  MethodChoice method;
};

TEST(Panel, EachChoiceGivesTheOneDayFormsLines) {
  const ChoiceCase cases[] = {
      {"precise_height_25.expected", {Method::Precise, core::HeightOfEye(25), false}},
      {"classic_height_25.expected", {Method::Classic, core::HeightOfEye(25), false}},
      {"moon_human.expected", {Method::Classic, core::HeightOfEye(0), true}},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.expected);
    Desk desk;
    ASSERT_EQ(calculatePanel(desk.context, c.method), form::Shown::ResultLines);
    const std::string expected = expectedFile(c.expected);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(panelText(desk.window), expected);
    // The picture points as the program's algorithm passes them.
    EXPECT_FALSE(desk.window.pictureVisible(Picture::DayStrip));
    EXPECT_TRUE(desk.window.pictureVisible(Picture::ReportButton));
  }
}

// One choice after another on the same window: no line of the last stays.
TEST(Panel, AChoiceLeavesNoLineOfTheLast) {
  Desk fresh;
  ASSERT_TRUE(form::calculate(fresh.context));
  Desk desk;
  ASSERT_TRUE(calculatePanel(desk.context, {Method::Precise, core::HeightOfEye(25), true}));
  EXPECT_NE(desk.label(Label::Moon), "");
  EXPECT_EQ(desk.label(Label::Method),
            "Метод: точный (ERFA), высота глаза 25 м; Луна: точный (ERFA)");
  ASSERT_TRUE(calculatePanel(desk.context, {}));
  for (std::size_t i = 0; i < form::kLabelCount; ++i) {
    const auto label = static_cast<Label>(i);
    EXPECT_EQ(desk.label(label), fresh.label(label)) << form::labelName(label);
  }
  EXPECT_EQ(desk.window.labelToolTip(Label::TwilightDurations),
            fresh.window.labelToolTip(Label::TwilightDurations));
}

// The precise method near the pole: the polar night's message and its
// twilights in their lines, no contradiction note (the program's algorithm's own).
TEST(Panel, PreciseNearThePole) {
  Desk desk;
  desk.type({{form::Field::Day, "21"},
             {form::Field::Month, "12"},
             {form::Field::Year, "2026"},
             {form::Field::LatitudeDegrees, "78"},
             {form::Field::LatitudeMinutes, "13"},
             {form::Field::LongitudeDegrees, "15"},
             {form::Field::LongitudeMinutes, "38"},
             {form::Field::ZoneNumber, "1"},
             {form::Field::SummerHour, ""}});
  ASSERT_EQ(calculatePanel(desk.context, {Method::Precise, core::HeightOfEye(0), false}),
            form::Shown::PolarRegime);
  EXPECT_EQ(desk.label(Label::SunriseOrMessage), "Полярная ночь!");
  // No strip over the lines that stay.
  EXPECT_FALSE(desk.window.pictureVisible(Picture::NightStrip));
  EXPECT_FALSE(desk.window.pictureVisible(Picture::DayStrip));
  EXPECT_NE(desk.label(Label::Culmination), "");
  EXPECT_NE(desk.label(Label::NauticalDawn), "");
  EXPECT_EQ(desk.label(Label::Sunset), "");
  EXPECT_NE(desk.label(Label::JulianDate), "");
  EXPECT_EQ(desk.label(Label::Notes), "");
}

TEST(Panel, TheChoiceLineNamesOnlyWhatDiffersFromTheDefault) {
  EXPECT_EQ(choiceLine({}, ","), "");
  EXPECT_EQ(choiceLine({Method::Classic, core::HeightOfEye(2.5), false}, ","),
            "Метод: алгоритм программы, высота глаза 2,5 м");
  EXPECT_EQ(choiceLine({Method::Precise, core::HeightOfEye(0), false}, "."),
            "Метод: точный (ERFA), высота глаза 0 м");
}

}  // namespace
}  // namespace sunrise::year
