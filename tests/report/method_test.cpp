// SPDX-License-Identifier: GPL-3.0-or-later
// The report under the precise method and with a height of eye: its rows read
// back as the year's records, and the head line that names the method.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/bearing.hpp"
#include "support/report_support.hpp"
#include "year/day_record.hpp"

namespace sunrise::report {
namespace {

using core::ClockReading;
using testing::Desk;
using testing::Place;
using testing::Row;
using testing::rowsOf;
using year::DayRecord;
using year::Method;
using year::MethodChoice;
using year::TwilightRecord;

constexpr Place kTromso = {"69", "39", "N", "18", "57", "E", "1"};
constexpr Place kKandalaksha = {"66", "00", "N", "33", "05", "E", "3"};

constexpr std::string_view kNone = " - ";
constexpr std::string_view kBreak = "<br>";

// A row's eight cells, their markup taken off: date, sunrise, sunset, the
// three twilights, declination, azimuth.
std::vector<std::string> cellsOf(const Row& row) {
  std::string text;
  for (const std::string& line : row.lines) text += line;
  std::vector<std::string> cells;
  constexpr std::string_view kEnd = "</td>";
  for (std::size_t at = 0, end; (end = text.find(kEnd, at)) != std::string::npos;
       at = end + kEnd.size()) {
    std::string cell = text.substr(at, end - at);
    for (std::string_view tag : {"<tr>", "<td>", "<h3 align=center>", "<h3>", "<h4>"}) {
      if (cell.starts_with(tag)) cell.erase(0, tag.size());
    }
    cells.push_back(cell);
  }
  return cells;
}

// "5 ч 7 м " as minutes; empty for " - ", the time of another date.
std::optional<int> minutesOfCell(std::string_view cell) {
  if (cell == kNone) return std::nullopt;
  int hour = -1;
  int minute = -1;
  const std::string text(cell);
  EXPECT_EQ(std::sscanf(text.c_str(), "%d ч %d м ", &hour, &minute), 2) << cell;
  EXPECT_TRUE(cell.ends_with(" м ")) << cell;
  return hour * 60 + minute;
}

std::optional<int> minutesOf(const std::optional<ClockReading>& t) {
  if (!t) return std::nullopt;
  return t->hour * 60 + t->minute;
}

double numberOfCell(std::string text) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return std::stod(text);
}

void expectTwilight(const std::string& cell, const TwilightRecord& t, const std::string& what) {
  switch (t.state) {
    case core::TwilightState::AllNight:
      EXPECT_EQ(cell, "всю ночь") << what;
      return;
    case core::TwilightState::None:
      EXPECT_EQ(cell, kNone) << what;
      return;
    case core::TwilightState::Shown:
      break;
  }
  const std::size_t first = cell.find(kBreak);
  const std::size_t second = cell.find(kBreak, first + kBreak.size());
  ASSERT_NE(second, std::string::npos) << what << ": " << cell;
  EXPECT_EQ(minutesOfCell(cell.substr(0, first)), minutesOf(t.dawn)) << what << " dawn";
  EXPECT_EQ(minutesOfCell(cell.substr(first + kBreak.size(), second - first - kBreak.size())),
            minutesOf(t.dusk))
      << what << " dusk";
  const std::string span = cell.substr(second + kBreak.size());
  if (!t.minutes) {
    EXPECT_EQ(span, kNone) << what;
  } else {
    EXPECT_EQ(span, std::to_string(static_cast<int>(*t.minutes)) + " м ") << what;
  }
}

// The row a reader sees and the record sunrise-cli's year prints for its day.
void expectRowIsRecord(const Row& row, const DayRecord& r, bool south) {
  const std::string date = row.date;
  const std::vector<std::string> cells = cellsOf(row);
  ASSERT_EQ(cells.size(), 8u) << date;
  char iso[16];
  std::snprintf(iso, sizeof iso, "%02d.%02d.%.0f", r.day, r.month, r.year);
  EXPECT_EQ(cells[0], iso);
  if (r.kind != core::DayKind::Normal) {
    const bool night = r.kind == core::DayKind::PolarNight;
    EXPECT_EQ(cells[1], night ? "Солнце не восходит" : std::string(kNone)) << date;
    EXPECT_EQ(cells[2], night ? std::string(kNone) : "Солнце не заходит") << date;
    for (std::size_t i = 3; i < 6; ++i) {
      EXPECT_EQ(cells[i], night ? "Полярная ночь" : "Полярный день") << date;
    }
    EXPECT_EQ(numberOfCell(cells[6]), r.declination.value()) << date;
    EXPECT_EQ(cells[7], kNone) << date;
    return;
  }
  EXPECT_EQ(minutesOfCell(cells[1]), minutesOf(r.sunrise)) << date << " sunrise";
  EXPECT_EQ(minutesOfCell(cells[2]), minutesOf(r.sunset)) << date << " sunset";
  expectTwilight(cells[3], r.civil, date + " civil");
  expectTwilight(cells[4], r.nautical, date + " nautical");
  expectTwilight(cells[5], r.astronomical, date + " astronomical");
  EXPECT_EQ(numberOfCell(cells[6]), r.declination.value()) << date;
  if (!r.azimuth) {
    EXPECT_EQ(cells[7], kNone) << date;
    return;
  }
  const std::string letter = south ? "S " : "N ";
  ASSERT_TRUE(cells[7].starts_with(letter) && cells[7].ends_with(" E")) << date << cells[7];
  EXPECT_EQ(numberOfCell(cells[7].substr(2, cells[7].size() - 4)),
            core::shownSunriseAzimuth(*r.azimuth, south))
      << date;
}

struct RowsCase {
  const char* name;
  const char* year;
  Place place;
  MethodChoice method;
  core::ClockRule rule;
};

void PrintTo(const RowsCase& c, std::ostream* out) {
  *out << c.name;
}

class MethodRows : public ::testing::TestWithParam<RowsCase> {};

// Every row of the year reads as the record of its day: the same minutes, the
// same states, a time of the neighbouring date as " - ", the regimes in the
// report's own polar rows.
TEST_P(MethodRows, EveryRowIsTheYearsRecord) {
  const RowsCase& c = GetParam();
  Desk desk;
  desk.type("1", "1", c.year, c.place);
  desk.context.clock.rule = c.rule;
  desk.options.method = c.method;
  ASSERT_EQ(desk.run().outcome, ReportFile::Written);
  const std::vector<Row> rows = rowsOf(desk.lines());
  const core::OrRefusal<year::YearData> data = desk.yearData(c.method);
  ASSERT_TRUE(data);
  ASSERT_EQ(rows.size(), data->days.size());
  const bool south = std::string_view(c.place.latitudeLetter) == "S";
  for (std::size_t i = 0; i < rows.size(); ++i) expectRowIsRecord(rows[i], data->days[i], south);
}

INSTANTIATE_TEST_SUITE_P(
    Report, MethodRows,
    ::testing::Values(
        // White nights: nautical twilight all night in June, summer time switched.
        RowsCase{"MoscowPrecise25",
                 "2026",
                 testing::kMoscow,
                 {Method::Precise, core::HeightOfEye(25)},
                 core::ClockRule::LastSundays},
        // Polar night and polar day, the twilights of the polar night left out.
        RowsCase{"TromsoPrecise25",
                 "2026",
                 kTromso,
                 {Method::Precise, core::HeightOfEye(25)},
                 core::ClockRule::TypedSummer},
        // Dusks and sunsets after midnight, which fall on the next date.
        RowsCase{"KandalakshaPrecise",
                 "2011",
                 kKandalaksha,
                 {Method::Precise, core::HeightOfEye(0)},
                 core::ClockRule::TypedSummer},
        RowsCase{"SydneyPrecise25",
                 "2026",
                 testing::kSydney,
                 {Method::Precise, core::HeightOfEye(25)},
                 core::ClockRule::TypedSummer},
        // The program's algorithm with the horizon lowered by the dip.
        RowsCase{"MoscowClassic25",
                 "2026",
                 testing::kMoscow,
                 {Method::Classic, core::HeightOfEye(25)},
                 core::ClockRule::LastSundays}),
    [](const auto& info) { return std::string(info.param.name); });

// The dip moves the classic rows' sunrise and sunset, so the height reaches them.
TEST(ReportMethod, HeightOfEyeMovesTheClassicSunrise) {
  Desk level;
  level.type("15", "5", "2010", testing::kMoscow, "1");
  Desk high;
  high.type("15", "5", "2010", testing::kMoscow, "1");
  high.options.method = {Method::Classic, core::HeightOfEye(25)};
  ASSERT_EQ(level.run().outcome, ReportFile::Written);
  ASSERT_EQ(high.run().outcome, ReportFile::Written);
  const Row levelRow = rowsOf(level.lines()).front();
  const Row highRow = rowsOf(high.lines()).front();
  // As the one-day form gives them: 5:19 and 21:34 at sea level.
  EXPECT_EQ(cellsOf(levelRow)[1], "5 ч 19 м ");
  EXPECT_EQ(cellsOf(levelRow)[2], "21 ч 34 м ");
  EXPECT_EQ(cellsOf(highRow)[1], "5 ч 17 м ");
  EXPECT_EQ(cellsOf(highRow)[2], "21 ч 35 м ");
}

// The head names the method on a line of its own after the position only
// where it is not the program's algorithm at sea level; the Moon has no
// cells, so it names none. Before it, where the window asks, the typed clock
// kept all year; the last Sundays' rule, the default, is not named.
TEST(ReportMethod, HeadNamesTheMethodAndClockBeyondTheDefault) {
  struct Case {
    MethodChoice method;
    core::ClockRule rule;
    bool clockNamed;
    const char* summer;
    std::vector<std::string> notes;
  };
  using core::ClockRule;
  const std::string precise25 = "<br>Метод: точный (ERFA), высота глаза 25 м";
  const Case cases[] = {
      {{}, ClockRule::LastSundays, false, "", {}},
      {{}, ClockRule::LastSundays, true, "", {}},
      {{Method::Classic, core::HeightOfEye(0), true}, ClockRule::LastSundays, true, "", {}},
      {{Method::Precise, core::HeightOfEye(0)},
       ClockRule::LastSundays,
       false,
       "",
       {"<br>Метод: точный (ERFA), высота глаза 0 м"}},
      {{Method::Classic, core::HeightOfEye(25)},
       ClockRule::LastSundays,
       false,
       "",
       {"<br>Метод: алгоритм программы, высота глаза 25 м"}},
      {{Method::Precise, core::HeightOfEye(2.5), true},
       ClockRule::LastSundays,
       false,
       "",
       {"<br>Метод: точный (ERFA), высота глаза 2,5 м"}},
      // sunrise-cli report --summer-rule none keeps its head.
      {{}, ClockRule::TypedSummer, false, "", {}},
      {{}, ClockRule::TypedSummer, true, "", {"<br>Время: № пояса 3, летнее время 0 весь год"}},
      {{Method::Precise, core::HeightOfEye(25)},
       ClockRule::TypedSummer,
       true,
       "1",
       {"<br>Время: № пояса 3, летнее время 1 весь год", precise25}},
  };
  for (const Case& c : cases) {
    Desk desk;
    desk.type("30", "12", "2011", testing::kPetersburg, c.summer);
    desk.context.clock.rule = c.rule;
    desk.options.method = c.method;
    desk.options.typedClockNamed = c.clockNamed;
    ASSERT_EQ(desk.run().outcome, ReportFile::Written);
    const std::vector<std::string> lines = desk.lines();
    EXPECT_EQ(testing::headNotesOf(lines), c.notes) << c.method.heightOfEye.metres();
    EXPECT_EQ(lines.size(), testing::kHeadLines + c.notes.size() + 6 + 4);
  }
}

// A year beyond the precise engine's is refused after the head, with no file
// written; the program's algorithm still computes it.
TEST(ReportMethod, AYearThePreciseEngineDoesNotReckonWritesNoFile) {
  Desk desk;
  desk.type("31", "12", "10000", testing::kMoscow);
  desk.options.method = {Method::Precise, core::HeightOfEye(0)};
  const ReportResult result = desk.run();
  EXPECT_EQ(result.outcome, core::unexpected(core::Refusal::DateRefused));
  EXPECT_TRUE(desk.memory.files().empty());
  EXPECT_EQ(desk.label(form::Label::ReportStatus), kPreciseYearsText);
  EXPECT_EQ(desk.field(form::Field::SummerHour), "");
  EXPECT_FALSE(desk.context.reportRunning);

  Desk classic;
  classic.type("31", "12", "10000", testing::kMoscow);
  EXPECT_EQ(classic.run().outcome, ReportFile::Written);
}

}  // namespace
}  // namespace sunrise::report
