// SPDX-License-Identifier: GPL-3.0-or-later
// Any field texts through the annual report into memory. A run that does not
// write its file leaves none; when it writes it, the file must be a head, one
// row per day and a foot, with a whole number wherever an hour, a minute or a
// duration stands and a short decimal wherever a declination or an azimuth
// stands. The year's records for the same texts are as many as the rows, and
// the CSV has one line for each. The precise engine's record of the first day
// is refused exactly when the chain refuses, or for a date it has not, and
// holds only clock readings and a declination a day can have.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar.hpp"
#include "field_texts.hpp"
#include "form/calculate.hpp"
#include "report/annual_report.hpp"
#include "text/number_text.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"
#include "year_commands.hpp"

namespace {

using namespace sunrise;
using form::Field;

constexpr std::size_t kHeadLines = 14;  // the fifth line ends twice: the sixth is empty
constexpr std::string_view kRowStart = "<tr><td><h3>";
// A day whose twilight the algorithm contradicts is followed by a note across the table.
constexpr std::string_view kNoteStart = "<tr><td colspan=8><h4>";
constexpr std::string_view kLineEnd = "\r\n";

[[noreturn]] void fail(const char* what, const std::string& where) {
  std::fprintf(stderr, "report fuzz: %s: %s\n", what, where.c_str());
  std::abort();
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find(kLineEnd, start);
    if (end == std::string::npos) fail("text after the last line end", bytes.substr(start));
    out.push_back(bytes.substr(start, end - start));
    start = end + kLineEnd.size();
  }
  return out;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits from `from` on; where the first other character stands.
std::size_t digitsEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && isDigit(text[from])) ++from;
  return from;
}

// An optional minus and one digit or more: the whole of text.
bool isWhole(std::string_view text) {
  const std::size_t start = text.starts_with('-') ? 1 : 0;
  const std::size_t end = digitsEnd(text, start);
  return end > start && end == text.size();
}

// A whole number, then perhaps a comma and one or two digits.
bool isShortDecimal(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return isWhole(text);
  const std::string_view fraction = text.substr(comma + 1);
  return isWhole(text.substr(0, comma)) && !fraction.empty() && fraction.size() <= 2 &&
         digitsEnd(fraction, 0) == fraction.size();
}

// The text between the last '>' before `end` and `end`.
std::string cellBefore(const std::string& line, std::size_t end) {
  const std::size_t open = line.rfind('>', end);
  return open == std::string::npos ? std::string() : line.substr(open + 1, end - open - 1);
}

// Whatever stands before an hour's or a minute's unit (" ч ", " м ", in the
// report's one-byte encoding), back to the cell's start or a blank, must be a
// whole number. One pass: the harness must not be the slow part of a run.
void checkClockNumbers(const std::string& line) {
  constexpr char kHour = '\xf7';
  constexpr char kMinute = '\xec';
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '>') ++end;
    if (end + 2 < line.size() && line[end] == ' ' &&
        (line[end + 1] == kHour || line[end + 1] == kMinute) && line[end + 2] == ' ') {
      if (!isWhole(std::string_view(line).substr(start, end - start))) {
        fail("not a whole number", line);
      }
      start = end + 3;
    } else {
      start = end + 1;
    }
  }
}

void checkNumbers(const std::string& line) {
  checkClockNumbers(line);
  // Declination and azimuth, in the normal and the polar rows.
  constexpr std::string_view kPolarEnd = "</td><td> - </td></tr>";
  constexpr std::string_view kAzimuthEnd = " E</td></tr>";
  constexpr std::string_view kDeclinationStart = "<td><h3 align=center>";
  if (line.ends_with(kPolarEnd)) {
    if (!isShortDecimal(cellBefore(line, line.size() - kPolarEnd.size()))) {
      fail("declination not a number", line);
    }
  } else if (line.starts_with(kDeclinationStart) && line.ends_with(kAzimuthEnd)) {
    const std::size_t declinationEnd = line.find("</td>");
    if (!isShortDecimal(
            line.substr(kDeclinationStart.size(), declinationEnd - kDeclinationStart.size()))) {
      fail("declination not a number", line);
    }
    const std::size_t azimuthEnd = line.size() - kAzimuthEnd.size();
    const std::size_t space = line.rfind(' ', azimuthEnd - 1);
    if (!isShortDecimal(line.substr(space + 1, azimuthEnd - space - 1))) {
      fail("azimuth not a number", line);
    }
  }
}

// The one-day precise record (0.5 ms, where a precise year takes 0.2 s).
void checkPreciseDay(std::string_view input) {
  form::MemoryWindowState window;
  fuzz::typeFieldTexts(window, input);
  constexpr double kHeight = 25;
  const core::OrRefusal<year::YearData> a = fuzz::calculateDataOf(
      window, year::MethodChoice{year::Method::Classic, core::HeightOfEye(kHeight)});
  const core::OrRefusal<year::YearData> b = fuzz::calculateDataOf(
      window, year::MethodChoice{year::Method::Precise, core::HeightOfEye(kHeight)});
  if (b == core::unexpected(core::Refusal::DateRefused)) {
    if (!a) fail("a date refused after the chain refused its input", "");
    return;
  }
  if (bool(a) != bool(b) || (!b && a.error() != b.error())) {
    fail("the methods disagree on the input", std::string(input));
  }
  if (!b) return;
  const year::DayRecord& r = b->days.front();
  auto check = [&](const std::optional<core::ClockReading>& t) {
    if (t && (t->hour < 0 || t->hour > 23 || t->minute < 0 || t->minute > 59)) {
      fail("a precise clock reading out of the day", year::dayJson(r));
    }
  };
  for (const auto* t : {&r.sunrise, &r.sunset, &r.civil.dawn, &r.civil.dusk, &r.nautical.dawn,
                        &r.nautical.dusk, &r.astronomical.dawn, &r.astronomical.dusk}) {
    check(*t);
  }
  constexpr double kMaxDeclination = 24;
  if (!r.declination || !(std::fabs(*r.declination) < kMaxDeclination)) {
    fail("a precise declination the Sun has not", year::dayJson(r));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  form::MemoryWindowState window;
  form::CommandContext context{window, ","};
  fuzz::typeFieldTexts(window, input);
  form::MemoryWindowState yearWindow;
  fuzz::typeFieldTexts(yearWindow, input);
  const core::OrRefusal<year::YearData> records = fuzz::yearDataOf(yearWindow);
  checkPreciseDay(input);
  settings::Settings settings;
  settings.reportFolder = "/reports";
  report::MemoryStorage storage;
  const report::ReportResult result = report::runAnnualReport(context, settings, {}, storage);
  const bool written = result.outcome == report::ReportFile::Written;
  if (written != bool(records)) {
    fail("the year data and the report disagree on the input", std::string(input));
  }
  // A run that did not write its document leaves no part of it behind.
  if (!written) {
    if (!storage.files().empty()) fail("a file from a run that was not written", "");
    return 0;
  }

  const std::vector<std::string> all = lines(storage.bytes(result.path));
  if (all.size() < kHeadLines + 4 || !all.front().starts_with("<html>")) {
    fail("no head", all.empty() ? "" : all.front());
  }
  if (!all.back().starts_with("<br>") || !all.back().ends_with("</h3></body></html>")) {
    fail("no foot", all.back());
  }
  std::size_t rows = 0;
  std::size_t i = kHeadLines;
  while (i < all.size() && all[i].starts_with(kRowStart)) {
    ++rows;
    checkNumbers(all[i]);
    std::size_t lineCount = 1;
    while (i + lineCount < all.size() && !all[i + lineCount].starts_with(kRowStart) &&
           !all[i + lineCount].starts_with(kNoteStart) && all[i + lineCount] != "</table>") {
      checkNumbers(all[i + lineCount]);
      ++lineCount;
    }
    if (lineCount != 2 && lineCount != 3) fail("a row of neither two nor three lines", all[i]);
    if (!all[i + lineCount - 1].ends_with("</td></tr>")) fail("unclosed row", all[i]);
    i += lineCount;
    if (i < all.size() && all[i].starts_with(kNoteStart)) {
      if (!all[i].ends_with("</td></tr>")) fail("unclosed note", all[i]);
      ++i;
    }
  }
  if (i + 4 != all.size() || all[i] != "</table>" || !all[i + 1].empty()) {
    fail("rows not followed by the foot", i < all.size() ? all[i] : "");
  }

  if (!all[i + 2].starts_with("<br><br><h3><font color=navy>")) fail("no credit line", all[i + 2]);

  // One row per day from the entered date to the last day of its year.
  auto number = [&](Field f) { return text::leadingNumber(window.fieldText(f)); };
  const double year = number(Field::Year);
  core::SolarDayResult entered{};
  core::computeCalendar(entered, static_cast<std::int16_t>(number(Field::Day)),
                        static_cast<std::int16_t>(number(Field::Month)), year);
  const long lastDay = core::daysInYear(year);
  long expected = std::max(0L, lastDay - entered.dayOfYear + 1);
  // The rows also end with the one dated 31 December of the entered year.
  for (long k = 0; k < expected; ++k) {
    const core::CalendarDate d = core::calendarDate(entered.julianDate + static_cast<double>(k));
    if (d.day == 31 && d.month == 12 && d.year == year) expected = k + 1;
  }
  if (static_cast<long>(rows) != expected) {
    fail("rows do not match the days", std::to_string(rows) + " for " + std::to_string(expected));
  }
  if (records->days.size() != rows) fail("records do not match the rows", std::to_string(rows));
  const std::string csv = year::yearCsv(records->days);
  if (static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')) != rows + 1) {
    fail("a CSV line per record", csv.substr(0, csv.find('\n')));
  }
  return 0;
}
