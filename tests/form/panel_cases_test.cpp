// SPDX-License-Identifier: GPL-3.0-or-later
// The golden cases of panel_cases.tsv: type each line's input, Calculate, and
// compare the fourteen result lines with the line's values.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/desk_support.hpp"
#include "text/result_texts.hpp"

namespace sunrise::form {
namespace {

using testing::Desk;

// Each tab-separated line of the case file becomes both the input typed into a form and the
// fourteen texts its labels must show. readCases splits the lines and hands every well-formed one
// to expectedPanel, which builds the label texts from the cells; the test then types, calculates
// and compares label by label. Cells are found by their position in Column, so the file, the enum
// and expectedPanel must agree on the order. Since std::getline gives nothing after a last
// separator, split drops an empty last piece and returns no pieces for an empty text.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// The enumerators are indexes into the split line, so their order is the order of the file's
// columns. kColumnCount must stay last: it is 19 here, the size readCases demands.
enum Column {
  kName,
  kDate,
  kLatitude,
  kLongitude,
  kZone,
  kSummer,
  kCivilAltitude,
  kSunrise,
  kSunset,
  kDayLength,
  kCulmination,
  kDeclination,
  kAzimuth,
  kJulianDate,
  kDayOfYear,
  kCivil,
  kNautical,
  kAstronomical,
  kDurations,
  kColumnCount
};

// Stands for an empty text in a cell, both for expected lines and for the summer hour that is
// typed.
constexpr std::string_view kEmpty = "-";
constexpr std::string_view kAllNight = "all night";

// "H:MM" as the panel writes it after its prefix; "-" an empty line.
std::string clock(std::string_view prefix, const std::string& value) {
  if (value == kEmpty) return "";
  // With the sunrise prefix, "3:35" becomes "Восход солнца в 3 час 35 мин". The digits are copied
  // as they stand, so a leading zero in the file is expected on the panel too.
  const std::vector<std::string> hm = split(value, ':');
  if (hm.size() != 2) return value;  // a message in place of the time
  return std::string(prefix) + hm[0] + " час " + hm[1] + " мин";
}

// The value is copied without rounding, so the file must hold the panel's own digits. Only a lone
// "-" means empty; a negative number such as "-5.2" keeps its sign and its frame.
std::string framed(std::string_view before, const std::string& value, std::string_view after) {
  if (value == kEmpty) return "";
  return std::string(before) + value + std::string(after);
}

// The dawn and dusk lines of a "DAWN DUSK" column.
std::pair<std::string, std::string> twilight(std::string_view dawn, std::string_view dusk,
                                             const std::string& value) {
  if (value == kEmpty) return {"", ""};
  // "3:05 22:10" gives the dawn 3:05 and the dusk 22:10. A cell with a single piece makes at(1)
  // throw instead of comparing against a wrong text.
  const std::vector<std::string> times = split(value, ' ');
  return {clock(dawn, times.at(0)), clock(dusk, times.at(1))};
}

// Keeps the raw cells beside the texts made of them, because the test still needs the cells for
// typing, for the case's name and for telling a polar regime.
struct PanelCase {
  std::vector<std::string> columns;
  std::vector<std::pair<Label, std::string>> lines;
};

// The cells are indexed without a bounds check, so c must hold kColumnCount entries; readCases
// calls this only after checking that.
PanelCase expectedPanel(const std::vector<std::string>& c) {
  PanelCase p{c, {}};
  auto& lines = p.lines;
  lines.push_back({Label::SunriseOrMessage, clock("Восход солнца в ", c[kSunrise])});
  lines.push_back({Label::Sunset, clock("Заход солнца в ", c[kSunset])});
  lines.push_back({Label::DayLength, clock("Долгота дня ", c[kDayLength])});
  lines.push_back({Label::Culmination, clock("Кульминация в ", c[kCulmination])});
  lines.push_back(
      {Label::SunriseDeclination, framed("Склонение Солнца ", c[kDeclination], " град")});
  lines.push_back({Label::SunriseAzimuth, framed("Азимут восхода ", c[kAzimuth], " град E")});
  lines.push_back(
      {Label::JulianDate, c[kJulianDate] == kEmpty
                              ? ""
                              : "Юлианская дата " + c[kJulianDate] + " ( " + c[kDayOfYear] + " )"});
  // A civil cell ending in "!" is a message for the dawn line, with the dusk line empty. It must
  // not reach twilight, which would cut it at its spaces.
  const bool regime = c[kCivil].ends_with('!');
  const auto civil =
      regime ? std::pair<std::string, std::string>{c[kCivil], ""}
             : twilight("Начало гражданских сумерек в ", "Конец гражданских сумерек в ", c[kCivil]);
  lines.push_back({Label::CivilDawn, civil.first});
  lines.push_back({Label::CivilDusk, civil.second});

  // The phrase is tested before twilight is called, which would otherwise take "all" and "night"
  // for the two times.
  const bool nauticalAllNight = c[kNautical] == kAllNight;
  const auto nautical =
      nauticalAllNight ? std::pair<std::string, std::string>{"Навигационные сумерки всю ночь !", ""}
                       : twilight("Начало навигационных сумерек в ",
                                  "Конец навигационных сумерек в ", c[kNautical]);
  lines.push_back({Label::NauticalDawn, nautical.first});
  lines.push_back({Label::NauticalDusk, nautical.second});

  std::pair<std::string, std::string> astro;
  if (c[kAstronomical] == kAllNight) {
    // The dusk text here is one space, not an empty string, and the comparison is exact.
    astro = {"Астрономические сумерки всю ночь!", " "};
  } else {
    astro = twilight("Начало астрономических сумерек в ", "Конец астрономических сумерек в ",
                     c[kAstronomical]);
  }
  // Has to follow the astronomical choice, since it overrides only the dawn text: when both
  // twilights last all night the dawn line is empty and the dusk line still holds its space.
  if (nauticalAllNight) astro.first = "";
  lines.push_back({Label::AstronomicalDawn, astro.first});
  lines.push_back({Label::AstronomicalDusk, astro.second});
  lines.push_back(
      {Label::TwilightDurations, framed("Продолжительность сумерек  ", c[kDurations], "")});
  return p;
}

std::vector<PanelCase> readCases() {
  std::vector<PanelCase> cases;
  // A file that does not open yields no lines and so no cases; the minimum count in the test turns
  // that into a failure.
  std::ifstream file(SUNRISE_PANEL_CASES);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    const std::vector<std::string> columns = split(line, '\t');
    // A wrong number of cells fails the test but does not end the reading, so one run reports all
    // malformed lines.
    if (columns.size() != kColumnCount) {
      ADD_FAILURE() << "malformed case: " << line;
      continue;
    }
    cases.push_back(expectedPanel(columns));
  }
  return cases;
}

// Expects a date like "9.6.2011" and coordinates like "59 57 N". A failed ASSERT leaves only this
// helper; the caller goes on to calculate with the fields unfilled.
void type(Desk& desk, const std::vector<std::string>& c) {
  const std::vector<std::string> date = split(c[kDate], '.');
  const std::vector<std::string> lat = split(c[kLatitude], ' ');
  const std::vector<std::string> lon = split(c[kLongitude], ' ');
  ASSERT_EQ(date.size(), 3u);
  ASSERT_EQ(lat.size(), 3u);
  ASSERT_EQ(lon.size(), 3u);
  const std::pair<Field, std::string> typed[] = {
      {Field::Day, date[0]},
      {Field::Month, date[1]},
      {Field::Year, date[2]},
      {Field::LatitudeDegrees, lat[0]},
      {Field::LatitudeMinutes, lat[1]},
      {Field::LatitudeLetter, lat[2]},
      {Field::LongitudeDegrees, lon[0]},
      {Field::LongitudeMinutes, lon[1]},
      {Field::LongitudeLetter, lon[2]},
      {Field::ZoneNumber, c[kZone]},
      {Field::SummerHour, c[kSummer] == kEmpty ? "" : c[kSummer]},
      {Field::TwilightAltitude, c[kCivilAltitude]}};
  for (const auto& [field, text] : typed) desk.window.setFieldText(field, text);
}

TEST(PanelCases, EveryLineOfTheCaseFile) {
  const std::vector<PanelCase> cases = readCases();
  ASSERT_GE(cases.size(), 16u) << SUNRISE_PANEL_CASES;
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.columns[kName]);
    // A new form for each case, so no text or result is carried over from the case before.
    Desk desk;
    type(desk, c.columns);
    const std::string& sunrise = c.columns[kSunrise];
    // A polar message stands in the sunrise column itself, so the expected outcome of calculate
    // follows from that cell and needs no column of its own.
    const bool polar =
        sunrise == text::result_text::kPolarDay || sunrise == text::result_text::kPolarNight;
    EXPECT_EQ(desk.calculate(), polar ? Shown::PolarRegime : Shown::ResultLines)
        << desk.label(Label::SunriseOrMessage);
    for (const auto& [label, text] : c.lines) {
      EXPECT_EQ(desk.label(label), text) << labelName(label);
    }
  }
}

}  // namespace
}  // namespace sunrise::form
