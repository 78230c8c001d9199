// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/human_lines.hpp"

#include <utility>

#include "form/calculate.hpp"
#include "text/clock_line.hpp"
#include "text/number_text.hpp"
#include "text/result_texts.hpp"

namespace sunrise::year {
namespace {

namespace method_text {
// Puts the chosen method, the clock settings and a day's Moon into Russian lines for people to
// read. Each function builds its result from these constants and its arguments alone, so nothing
// is shared between calls and their order does not matter. Numbers with a fraction take the
// caller's decimal separator. The pieces are joined with nothing between them: the commas and
// spaces at their ends are the spacing of the finished line.
constexpr std::string_view kHeader = "Метод: ";
constexpr std::string_view kClassic = "алгоритм программы";
constexpr std::string_view kPrecise = "точный (ERFA)";
constexpr std::string_view kHeightOfEye = ", высота глаза ";
constexpr std::string_view kMetres = " м";
// Starts with its own semicolon because it is appended straight after the metres.
constexpr std::string_view kMoon = "; Луна: точный (ERFA)";
}  // namespace method_text

// After the captions of the window's zone and summer fields.
namespace zone_text {
constexpr std::string_view kHeader = "Часовой пояс ";
constexpr std::string_view kByZone = "По поясу ";
constexpr std::string_view kZone = ": № пояса ";
// Shared by zoneHours and typedClockLine, so a change of wording shows in both lines.
constexpr std::string_view kSummer = ", летнее время ";
constexpr std::string_view kClock = "Время: № пояса ";
constexpr std::string_view kAllYear = " весь год";
constexpr std::string_view kSummerByZone = ", летнее время по зоне ";
}  // namespace zone_text
namespace moon_text {
constexpr std::string_view kAlwaysUp = "Луна весь день над горизонтом";
constexpr std::string_view kAlwaysDown = "Луна весь день под горизонтом";
constexpr std::string_view kWaxing = "Луна растущая, освещено ";
constexpr std::string_view kWaning = "Луна убывающая, освещено ";
constexpr std::string_view kPercent = " %";
constexpr std::string_view kNew = "Новолуние";
constexpr std::string_view kFirstQuarter = "Первая четверть";
constexpr std::string_view kFull = "Полнолуние";
constexpr std::string_view kLastQuarter = "Последняя четверть";
}  // namespace moon_text

}  // namespace

// Any method other than Precise reads as the program's algorithm. The Moon's part is added on its
// own flag, so a classic line can still end with the precise Moon.
std::string methodLine(const MethodChoice& note, std::string_view decimalSeparator) {
  std::string line(method_text::kHeader);
  line += note.method == Method::Precise ? method_text::kPrecise : method_text::kClassic;
  line += method_text::kHeightOfEye;
  line += text::formatNumber(note.heightOfEye.metres(), decimalSeparator);
  line += method_text::kMetres;
  if (note.moon) line += method_text::kMoon;
  return line;
}

namespace {

// The common body of zoneLine and zoneHoursLine, which differ in the header alone. The zone and
// the summer hour are written as two separate numbers.
std::string zoneHours(std::string_view header, std::string_view zoneName,
                      const core::ZoneHours& hours, std::string_view decimalSeparator) {
  std::string line(header);
  line += zoneName;
  line += zone_text::kZone;
  line += text::formatNumber(hours.zone(), decimalSeparator);
  line += zone_text::kSummer;
  line += text::formatNumber(hours.summer, decimalSeparator);
  return line;
}

}  // namespace

std::string zoneLine(std::string_view zoneName, const core::ZoneHours& hours,
                     std::string_view decimalSeparator) {
  return zoneHours(zone_text::kHeader, zoneName, hours, decimalSeparator);
}

std::string zoneHoursLine(std::string_view zoneName, const core::ZoneHours& hours,
                          std::string_view decimalSeparator) {
  return zoneHours(zone_text::kByZone, zoneName, hours, decimalSeparator);
}

std::string clockWords(const core::DayClock& clock) {
  // The name is taken before the switch and guarded, so a rule that names a zone without having
  // one ends in a bare space instead of reading an absent zone.
  const std::string zone = clock.zone ? clock.zone->name() : std::string();
  switch (clock.rule) {
    case core::ClockRule::LastSundays:
      return "поясное, летнее с последнего воскресенья марта по последнее воскресенье октября";
    case core::ClockRule::TypedSummer:
      return "поясное с летним часом, как введены";
    case core::ClockRule::ZoneSummer:
      return "поясное, летнее по зоне " + zone;
    case core::ClockRule::ZoneClock:
      return "зоны " + zone;
  }
  // Reached only by a rule outside the four cases, which gives empty words.
  return {};
}

// Gives a line only where a typed number takes part in the clock: the zone and summer hour for
// TypedSummer, the zone number alone for ZoneSummer. LastSundays and ZoneClock give an empty
// string, which the caller has to expect.
std::string typedClockLine(const core::DayClock& clock, double zoneNumber, double summerHour,
                           std::string_view decimalSeparator) {
  // The zone's presence is part of this flag, which is what allows clock.zone to be dereferenced
  // below. ZoneSummer without a zone therefore falls into the empty result.
  const bool zoneSummer = clock.rule == core::ClockRule::ZoneSummer && clock.zone;
  if (clock.rule != core::ClockRule::TypedSummer && !zoneSummer) return {};
  std::string line(zone_text::kClock);
  line += text::formatNumber(zoneNumber, decimalSeparator);
  if (zoneSummer) {
    line += zone_text::kSummerByZone;
    line += clock.zone->name();
    // Returns before the summer part: here the zone sets the summer hour, and summerHour is
    // ignored.
    return line;
  }
  line += zone_text::kSummer;
  line += text::formatNumber(summerHour, decimalSeparator);
  line += zone_text::kAllYear;
  return line;
}

// The order is fixed: the all-day state if there is one, then rise, set and transit as far as they
// occur, then the phase.
std::vector<std::string> moonLines(const MoonRecord& moon, std::string_view decimalSeparator) {
  std::vector<std::string> lines;
  // Pointers to the optionals inside moon, so the table is valid only while the argument lives.
  // Its order is the order of the lines.
  const std::pair<const std::optional<core::ClockReading>*, std::string_view> events[] = {
      {&moon.rise, text::result_text::kMoonrise},
      {&moon.set, text::result_text::kMoonset},
      {&moon.transit, text::result_text::kMoonTransit}};
  for (const auto& [event, prefix] : events) {
    if (*event)
      lines.push_back(text::clockLine(prefix, (*event)->hour, (*event)->minute, decimalSeparator));
  }
  if (moon.state != precise::MoonState::Normal) {
    // The event lines are already in, so the state goes in at the front. A Moon that is up all day
    // and has only a transit gives three lines: the state, the transit, the phase.
    lines.insert(lines.begin(),
                 std::string(moon.state == precise::MoonState::AlwaysUp ? moon_text::kAlwaysUp
                                                                        : moon_text::kAlwaysDown));
  }
  // Used by the crescent and gibbous phases only; the four principal phases are named without a
  // percentage.
  const std::string percent = std::to_string(moon.illumination) + std::string(moon_text::kPercent);
  switch (moon.phase) {
    case precise::MoonPhase::New:
      lines.emplace_back(moon_text::kNew);
      break;
    case precise::MoonPhase::FirstQuarter:
      lines.emplace_back(moon_text::kFirstQuarter);
      break;
    case precise::MoonPhase::Full:
      lines.emplace_back(moon_text::kFull);
      break;
    case precise::MoonPhase::LastQuarter:
      lines.emplace_back(moon_text::kLastQuarter);
      break;
    // Crescent and gibbous share one wording, and the percentage tells them apart: 30 % lit or 80
    // % lit, both waxing.
    case precise::MoonPhase::WaxingCrescent:
    case precise::MoonPhase::WaxingGibbous:
      lines.push_back(std::string(moon_text::kWaxing) + percent);
      break;
    case precise::MoonPhase::WaningGibbous:
    case precise::MoonPhase::WaningCrescent:
      lines.push_back(std::string(moon_text::kWaning) + percent);
      break;
  }
  return lines;
}

}  // namespace sunrise::year
