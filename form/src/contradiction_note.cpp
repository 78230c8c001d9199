// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/contradiction_note.hpp"

#include <array>
#include <cmath>
#include <optional>

#include "core/constants.hpp"
#include "core/contradictions.hpp"
#include "precise/sun_events.hpp"
#include "text/clock_line.hpp"

namespace sunrise::form {
namespace {

// Words the note shown when the algorithm puts a twilight's dawn after culmination or its dusk
// before it. Each such twilight gets one sentence that names the contradiction and then gives the
// times of the precise method for the same date, observer and zone total. The precise day is
// computed only once a contradiction is found, and all sentences share it. The order of these
// names must match core::Twilight, since one index serves both.
constexpr std::array<std::string_view, core::kTwilightCount> kTwilightNames = {
    "Гражданские сумерки", "Навигационные сумерки", "Астрономические сумерки"};
constexpr std::string_view kByAlgorithm = " по алгоритму: ";
constexpr std::string_view kDawnAfter = "начало после кульминации";
constexpr std::string_view kDuskBefore = "конец до кульминации";
constexpr std::string_view kBoth = "начало после кульминации, конец до неё";
constexpr std::string_view kPrecisely = "; по точному методу ";
constexpr std::string_view kAllNight = "всю ночь";
constexpr std::string_view kNone = "их нет";
constexpr std::string_view kFrom = "с ";
constexpr std::string_view kTo = " до ";
constexpr std::string_view kStartsAt = "начало в ";
constexpr std::string_view kEndsAt = "конец в ";
constexpr std::string_view kNoDate = "не считается для этой даты";
constexpr char kNextSentence = '\n';

// A moment of the clock day to the nearest minute, 24:00 read as 0:00.
std::string clockOf(double clockHours, std::string_view separator) {
  // Rounding comes before the split into hours and minutes, so 7.999 hours becomes 480 minutes and
  // reads 8:00, not 7:60. Likewise 23.995 hours becomes 1440 and wraps to 0:00.
  double minutes = std::nearbyint(clockHours * core::kMinutesPerHour);
  minutes = std::fmod(minutes, core::kMinutesPerDay);
  // fmod keeps the sign of its argument: -0.5 hours gives -30, which becomes 1410, or 23:30.
  if (minutes < 0) minutes += core::kMinutesPerDay;
  const double hour = std::floor(minutes / core::kMinutesPerHour);
  return text::clockLine("", hour, minutes - hour * core::kMinutesPerHour, separator);
}

std::string preciseTimes(const precise::SunDay& day, core::Twilight t, std::string_view separator) {
  switch (day.twilightState(t)) {
    case core::TwilightState::AllNight:
      return std::string(kAllNight);
    case core::TwilightState::None:
      return std::string(kNone);
    case core::TwilightState::Shown:
      break;
  }
  const precise::DawnAndDusk& events = day.twilight(t);
  const bool dawn = events.dawn.occurs();
  const bool dusk = events.dusk.occurs();
  // A shown twilight may still lack one of its events, so a single start or end is worded by
  // itself; with neither, the text is the same as for no twilight.
  if (dawn && dusk) {
    return std::string(kFrom) + clockOf(events.dawn.clockHours, separator) + std::string(kTo) +
           clockOf(events.dusk.clockHours, separator);
  }
  if (dawn) return std::string(kStartsAt) + clockOf(events.dawn.clockHours, separator);
  if (dusk) return std::string(kEndsAt) + clockOf(events.dusk.clockHours, separator);
  return std::string(kNone);
}

// The years whose dates the precise engine reckons (ERFA's calendar, four digits).
constexpr double kFirstPreciseYear = -4799;
constexpr double kLastPreciseYear = 9999;

core::Expected<precise::SunDay, precise::DateRefused> preciseDay(const NoteDay& day) {
  // Both ends are included: 9999 is computed, 10000 is refused and the note then says so in place
  // of times.
  if (!(kFirstPreciseYear <= day.date.year && day.date.year <= kLastPreciseYear)) {
    return core::unexpected(precise::DateRefused{});
  }
  // The precise method must use the civil altitude the user entered, or the two results would not
  // be comparable. The input check admits only two altitudes, so the other branch means 6 degrees.
  const double civil = day.input.twilightCorrection == core::kCivilAltitude7DegBelow
                           ? precise::kCivilSevenAltitude
                           : precise::kTwilightAltitude[0];
  return precise::computeSunDay(day.date, day.input.observer(day.eye), day.zoneTotal, civil);
}

}  // namespace

std::string contradictionNote(const core::SolarDayResult& result, const core::DayEvents& events,
                              const NoteDay& day, std::string_view decimalSeparator) {
  const core::Contradictions found = core::twilightContradictions(
      events, core::ClockTime{result.culminationHour, result.culminationMinute});
  if (!core::anyContradiction(found)) return {};
  const auto precise = preciseDay(day);
  std::string note;
  for (std::size_t i = 0; i < core::kTwilightCount; ++i) {
    const core::TwilightContradiction& c = found[i];
    if (!c.any()) continue;
    // The break goes only between sentences, so a single contradiction gives a note of one line.
    if (!note.empty()) note += kNextSentence;
    note += kTwilightNames[i];
    note += kByAlgorithm;
    // The last branch is reached whenever the dawn flag is unset, and relies on any() above for
    // the dusk flag.
    note += c.dawnAfterCulmination && c.duskBeforeCulmination ? kBoth
            : c.dawnAfterCulmination                          ? kDawnAfter
                                                              : kDuskBefore;
    note += kPrecisely;
    note += precise ? preciseTimes(*precise, static_cast<core::Twilight>(i), decimalSeparator)
                    : std::string(kNoDate);
  }
  return note;
}

}  // namespace sunrise::form
