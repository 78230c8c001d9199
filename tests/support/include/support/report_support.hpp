// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the report tests share: a window with a place typed in, the report's
// bytes read back as UTF-8 lines, and temporary folders.

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "form/calculate.hpp"
#include "form/window_state.hpp"
#include "report/annual_report.hpp"
#include "report/report_sink.hpp"
#include "settings/settings.hpp"
#include "support/file_support.hpp"
#include "support/year_support.hpp"

namespace sunrise::report::testing {

using form::Field;
using form::Label;
using form::Picture;

// Windows-1251 back to UTF-8, through iconv in the other direction.
inline std::string toUtf8(std::string_view bytes) {
  iconv_t converter = iconv_open("UTF-8", "WINDOWS-1251");
  EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
  std::string out(bytes.size() * 3, '\0');  // at most 3 bytes per Cyrillic letter
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* next = out.data();
  std::size_t outLeft = out.size();
  EXPECT_NE(iconv(converter, &in, &inLeft, &next, &outLeft), static_cast<std::size_t>(-1));
  iconv_close(converter);
  out.resize(out.size() - outLeft);
  return out;
}

// The lines of a document, each of which must end in CR LF; a stray CR or LF
// fails the test.
inline std::vector<std::string> crlfLines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "last line without CR LF: " << bytes;
      break;
    }
    const std::string_view line = bytes.substr(0, end);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << "stray CR or LF: " << line;
    lines.emplace_back(line);
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

// One day of the table: its date and its two or three lines.
struct Row {
  std::string date;
  std::vector<std::string> lines;
};

inline constexpr std::string_view kRowStart = "<tr><td><h3>";
inline constexpr std::size_t kHeadLines = 14;
inline constexpr std::size_t kDateChars = 10;  // 05.03.2009

// The head's lines after the longitude's and before its end: the notes that
// name the rows' clock and method.
inline std::vector<std::string> headNotesOf(const std::vector<std::string>& lines) {
  constexpr std::size_t kFirstNote = 4;
  std::vector<std::string> notes;
  for (std::size_t i = kFirstNote; i < lines.size() && lines[i] != "</font></h3><br><br>"; ++i) {
    notes.push_back(lines[i]);
  }
  return notes;
}

inline std::vector<Row> rowsOf(const std::vector<std::string>& lines) {
  std::vector<Row> rows;
  const std::size_t notes = headNotesOf(lines).size();
  for (std::size_t i = kHeadLines + notes; i < lines.size() && lines[i] != "</table>"; ++i) {
    if (lines[i].starts_with(kRowStart)) {
      rows.push_back({lines[i].substr(kRowStart.size(), kDateChars), {}});
    }
    if (rows.empty()) {
      ADD_FAILURE() << "a line before the first row: " << lines[i];
      continue;
    }
    rows.back().lines.push_back(lines[i]);
  }
  return rows;
}

inline std::size_t count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++n;
  }
  return n;
}

struct Place {
  const char* latitudeDegrees;
  const char* latitudeMinutes;
  const char* latitudeLetter;
  const char* longitudeDegrees;
  const char* longitudeMinutes;
  const char* longitudeLetter;
  const char* zone;
};

inline constexpr Place kPetersburg = {"59", "57", "N", "30", "18", "E", "3"};
inline constexpr Place kMoscow = {"55", "45", "N", "37", "37", "E", "3"};
inline constexpr Place kArkhangelsk = {"64", "33", "N", "40", "32", "E", "3"};
inline constexpr Place kKyiv = {"50", "27", "N", "30", "31", "E", "2"};
inline constexpr Place kSydney = {"33", "52", "S", "151", "12", "E", "10"};
inline constexpr Place kLongyearbyen = {"78", "13", "N", "15", "38", "E", "1"};

// Types a date and a place as a user would, the twilight altitude left as it is.
inline void typeDateAndPlace(form::WindowState& window, std::string_view day,
                             std::string_view month, std::string_view year, const Place& place,
                             std::string_view summer = "") {
  window.setFieldText(Field::Day, day);
  window.setFieldText(Field::Month, month);
  window.setFieldText(Field::Year, year);
  window.setFieldText(Field::LatitudeDegrees, place.latitudeDegrees);
  window.setFieldText(Field::LatitudeMinutes, place.latitudeMinutes);
  window.setFieldText(Field::LatitudeLetter, place.latitudeLetter);
  window.setFieldText(Field::LongitudeDegrees, place.longitudeDegrees);
  window.setFieldText(Field::LongitudeMinutes, place.longitudeMinutes);
  window.setFieldText(Field::LongitudeLetter, place.longitudeLetter);
  window.setFieldText(Field::ZoneNumber, place.zone);
  window.setFieldText(Field::SummerHour, summer);
}

// A window with a date and a place typed in, and the report run on it; the
// files stay in memory unless a test passes its own storage.
struct Desk {
  form::MemoryWindowState window;
  form::CommandContext context{window, ","};
  settings::Settings settings;
  MemoryStorage memory;
  ReportOptions options;
  int eventCalls = 0;
  std::function<void()> onEvents;

  Desk() {
    settings.reportFolder = "/reports/";
    settings.authorName = "Капитан Немо";
    settings.clubSiteBase = "https://club.example";
  }

  void type(std::string_view day, std::string_view month, std::string_view year, const Place& place,
            std::string_view summer = "") {
    typeDateAndPlace(window, day, month, year, place, summer);
  }

  ReportResult run() { return run(memory); }
  ReportResult run(ReportStorage& storage) {
    return runAnnualReport(context, settings, events(), storage, options);
  }
  std::function<void()> events() {
    return [this] {
      ++eventCalls;
      if (onEvents) onEvents();
    };
  }

  // The one file in memory, as UTF-8 lines.
  std::vector<std::string> lines() const {
    EXPECT_EQ(memory.files().size(), 1u);
    if (memory.files().empty()) return {};
    return crlfLines(toUtf8(memory.files().begin()->second));
  }
  // The year's records and the Calculate command's day on the typed fields,
  // as the window's year menu computes them.
  core::OrRefusal<year::YearData> yearData(const year::MethodChoice& method = {}) const {
    return sunrise::testing::yearDataOf(window, context.clock, method);
  }
  core::OrRefusal<year::YearData> calculateData(const year::MethodChoice& method = {}) const {
    return sunrise::testing::calculateDataOf(window, context.clock, method);
  }
  std::string label(Label l) const { return window.labelText(l); }
  std::string field(Field f) const { return window.fieldText(f); }
};

// A temporary folder that also gives itself as the settings hold it.
class TempFolder : public sunrise::testing::TempFolder {
 public:
  // The folder as the settings hold it: UTF-8 with a closing separator.
  std::string setting(const std::filesystem::path& below = {}) const {
    return pathToUtf8((path() / below) / "");
  }
};

using sunrise::testing::FileSizeLimit;
using sunrise::testing::readFile;
using sunrise::testing::someoneWaitsForLock;
using sunrise::testing::writeFile;

}  // namespace sunrise::report::testing
