// SPDX-License-Identifier: GPL-3.0-or-later
// Any field texts through the input chain and the Calculate command. Lines are
// clicks on one window; a line's TAB-separated texts go to the twelve fields.
// The sunrise line must end up holding a message of the checks, a polar message or a
// sunrise line with a real clock time.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "field_texts.hpp"
#include "form/calculate.hpp"
#include "form/observer_input.hpp"

namespace {

using namespace sunrise::form;

// Aborts when a click leaves a sunrise line that acceptable() does not know. Each input line goes
// through typeFieldTexts() into the window, calculate() works on that same window through the
// context, and the label is then read back. acceptable() compares it whole with this table first,
// and only then tries kSunrise followed by a clock time, which isClock() checks. Window and
// context outlive the loop, so labels left by one click are still there at the next.
constexpr std::string_view kMessages[] = {messages::kIncomplete,
                                          messages::kNoLatitude,
                                          messages::kNoLongitude,
                                          messages::kNoZone,
                                          messages::kNoLatitudeLetter,
                                          messages::kNoLongitudeLetter,
                                          messages::kTimeCorrections,
                                          messages::kCheckZone,
                                          messages::kTwilightAltitude,
                                          messages::kFebruary,
                                          messages::kApril,
                                          messages::kJune,
                                          messages::kSeptember,
                                          messages::kNovember,
                                          messages::kThirtyOneDays,
                                          messages::kTwelveMonths,
                                          messages::kNoDayZero,
                                          messages::kNoMonthZero,
                                          messages::kBadLatitude,
                                          messages::kBadLongitude,
                                          messages::kNotLeapYear,
                                          "Полярная ночь!",
                                          "Полярный день!"};

// The blank at the end belongs to the prefix, so isClock() is handed text that starts at the hour.
constexpr std::string_view kSunrise = "Восход солнца в ";

bool isClock(std::string_view rest) {
  // "H час MM мин", 0 <= H <= 23, 00 <= MM <= 59
  char* end = nullptr;
  // strtol needs a terminated string, which a view does not promise. The copy must also outlive
  // tail, which points into it.
  const std::string text(rest);
  const long hour = std::strtol(text.c_str(), &end, 10);
  // No digits leave end at the start of the text; an hour too large for long comes back as
  // LONG_MAX or LONG_MIN and falls to the range check.
  if (end == text.c_str() || hour < 0 || hour > 23) return false;
  std::string_view tail(end);
  // For "7 час 05 мин" the hour is 7 and tail is " час 05 мин", as long as the pattern. The equal
  // length, counted in bytes, leaves room for exactly two minute characters and makes the indexing
  // below valid.
  if (!tail.starts_with(" час ") || tail.size() != std::string_view(" час 00 мин").size()) {
    return false;
  }
  const std::string_view minutes = tail.substr(std::string_view(" час ").size(), 2);
  return minutes[0] >= '0' && minutes[0] <= '5' && minutes[1] >= '0' && minutes[1] <= '9' &&
         tail.ends_with(" мин");
}

bool acceptable(std::string_view label1) {
  for (std::string_view m : kMessages) {
    if (label1 == m) return true;
  }
  return label1.starts_with(kSunrise) && isClock(label1.substr(kSunrise.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  MemoryWindowState window;
  CommandContext context{window, ","};
  std::size_t lineStart = 0;
  // With <= an empty input still gives one click with empty fields, and "a\n" gives two: "a" at 0,
  // then an empty line at 2, the input's size.
  while (lineStart <= input.size()) {
    std::size_t lineEnd = input.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = input.size();
    const std::string_view line = input.substr(lineStart, lineEnd - lineStart);
    sunrise::fuzz::typeFieldTexts(window, line);
    // calculate() has to run before the label is read. Only the ReportRunning refusal skips the
    // check; success and other refusals must both leave an acceptable line.
    if (calculate(context) != sunrise::core::unexpected(sunrise::core::Refusal::ReportRunning) &&
        !acceptable(window.labelText(Label::SunriseOrMessage))) {
      std::fprintf(stderr, "unexpected sunrise line: %s\n",
                   window.labelText(Label::SunriseOrMessage).c_str());
      // The abort makes the fuzzer keep this input as a crash.
      std::abort();
    }
    lineStart = lineEnd + 1;
  }
  return 0;
}
