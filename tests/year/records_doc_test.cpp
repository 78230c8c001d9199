// SPDX-License-Identifier: GPL-3.0-or-later
// The guide's table of the records' columns is the one description that
// sunrise-cli --help and the manual page point to; it must name the columns
// the writer writes, in its order, and the words it writes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "precise/moon.hpp"
#include "year/year_format.hpp"

namespace sunrise::year {
namespace {

// Compared with the whole line, so a heading that differs by one character leaves the section
// unfound and the list of rows empty.
constexpr std::string_view kSection = "## The year as data";
// Only rows whose first cell opens with a backtick count, which passes over a plain heading row
// and the dashes under it.
constexpr std::string_view kRowStart = "| `";

// The table's rows of the section: the names in each row's first cell, and
// the whole row.
struct DocumentedRow {
  std::vector<std::string> names;
  std::string text;
};

std::vector<std::string> backticked(std::string_view text) {
  std::vector<std::string> names;
  // The body moves open beyond the closing backtick, which would otherwise open the next name.
  // From "`a`, `b`" come a and b; a backtick without a partner ends the search.
  for (std::size_t open = text.find('`'); open != std::string_view::npos;) {
    const std::size_t close = text.find('`', open + 1);
    if (close == std::string_view::npos) break;
    names.emplace_back(text.substr(open + 1, close - open - 1));
    open = text.find('`', close + 1);
  }
  return names;
}

std::vector<DocumentedRow> documentedRows() {
  std::ifstream file(SUNRISE_DOCS_DIR "/command-line.md");
  EXPECT_TRUE(file) << SUNRISE_DOCS_DIR "/command-line.md";
  std::vector<DocumentedRow> rows;
  bool inSection = false;
  for (std::string line; std::getline(file, line);) {
    // A "### " heading does not match, so a subsection still belongs to its section; the next "##
    // " heading ends it.
    if (line.starts_with("## ")) inSection = line == kSection;
    if (!inSection || !line.starts_with(kRowStart)) continue;
    // The search from 1 steps over the leading bar. In "| `date` | ..." the next bar is at 9, and
    // the eight characters from 1 hold the name.
    const std::size_t cellEnd = line.find('|', 1);
    rows.push_back({backticked(std::string_view(line).substr(1, cellEnd - 1)), line});
  }
  return rows;
}

TEST(RecordsDocumented, TheGuidesTableNamesEveryColumnInTheWritersOrder) {
  std::vector<std::string> written;
  // The order of the three lists is part of the check: the day's columns, then the method's, then
  // the Moon's.
  for (const auto& columns : {std::span<const std::string_view>(kYearColumns),
                              std::span<const std::string_view>(kMethodColumns),
                              std::span<const std::string_view>(kMoonColumns)}) {
    written.insert(written.end(), columns.begin(), columns.end());
  }
  std::vector<std::string> documented;
  for (const DocumentedRow& row : documentedRows()) {
    documented.insert(documented.end(), row.names.begin(), row.names.end());
  }
  EXPECT_EQ(documented, written);
}

TEST(RecordsDocumented, TheMoonsRowsNameEveryWordTheWriterWrites) {
  std::map<std::string, std::string> rowOf;
  for (const DocumentedRow& row : documentedRows()) {
    for (const std::string& name : row.names) rowOf[name] = row.text;
  }
  using precise::MoonPhase;
  using precise::MoonState;
  for (MoonPhase phase : {MoonPhase::New, MoonPhase::WaxingCrescent, MoonPhase::FirstQuarter,
                          MoonPhase::WaxingGibbous, MoonPhase::Full, MoonPhase::WaningGibbous,
                          MoonPhase::LastQuarter, MoonPhase::WaningCrescent}) {
    // The backticks keep the word from matching inside a longer one. A column the table lacks
    // reads as an empty row and fails here too.
    const std::string word = "`" + std::string(moonPhaseWord(phase)) + "`";
    EXPECT_NE(rowOf["moon_phase"].find(word), std::string::npos) << word;
  }
  for (MoonState state : {MoonState::Normal, MoonState::AlwaysUp, MoonState::AlwaysDown}) {
    const std::string word = "`" + std::string(moonStateWord(state)) + "`";
    EXPECT_NE(rowOf["moon_state"].find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace sunrise::year
