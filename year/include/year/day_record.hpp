// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One record per report row, with the very values the row shows. A value
// the row does not show is empty.

#include <array>
#include <optional>

#include "core/calendar.hpp"
#include "core/day_events.hpp"
#include "precise/moon.hpp"
#include "year/report_days.hpp"

namespace sunrise::year {

// A twilight cell shows its times, "всю ночь" (TwilightState::AllNight), or
// " - " (TwilightState::None).
struct TwilightRecord {
  std::optional<core::ClockReading> dawn;
  std::optional<core::ClockReading> dusk;
  std::optional<double> minutes;  // the cell's duration, whole minutes
  core::TwilightState state = core::TwilightState::None;
  friend bool operator==(const TwilightRecord&, const TwilightRecord&) = default;
};

// The Moon's day, always from the precise engine, at the record's place and clock.
struct MoonRecord {
  std::optional<core::ClockReading> rise;
  std::optional<core::ClockReading> set;
  std::optional<core::ClockReading> transit;  // upper meridian passage
  int illumination = 0;                       // percent of the disc lit at 12:00, whole
  precise::MoonPhase phase = precise::MoonPhase::New;
  precise::MoonState state = precise::MoonState::Normal;
  friend bool operator==(const MoonRecord&, const MoonRecord&) = default;
};

struct DayRecord {
  // The row's date. The year stays a number as the row shows it: the input
  // chain takes years far beyond any whole-number type.
  double year = 0;
  int month = 0;
  int day = 0;
  core::CalendarDate date() const {
    return {static_cast<double>(day), static_cast<double>(month), year};
  }
  // The columns of the date; a day or month beyond 16 bits, as the calendar
  // leaves them for a year beyond its reach, reads 0.
  void setDate(const core::CalendarDate& date);
  double zoneTotal = 0;  // hours: zone plus the summer hour in force that day
  bool summerTime = false;
  core::DayKind kind = core::DayKind::Normal;
  std::optional<core::ClockReading> sunrise;
  std::optional<core::ClockReading> sunset;
  TwilightRecord civil;
  TwilightRecord nautical;
  TwilightRecord astronomical;
  std::optional<core::ClockReading> dayLength;
  // deg at sunrise, 2 decimals; the report shows it on polar days too.
  std::optional<double> declination;
  std::optional<double> azimuth;   // deg of the sunrise from north, 2 decimals
  std::optional<MoonRecord> moon;  // when asked for
  friend bool operator==(const DayRecord&, const DayRecord&) = default;
};

// Whether a polar night's record keeps the twilights that occur around its
// midday, from the day's twilight cosines (the report's row shows none).
enum class PolarNightTwilights { Left, Kept };

// The record of one computed day, as a report row would show it. On a polar
// day or night every twilight is None, unless a polar night keeps them.
DayRecord dayRecord(const ReportDay& day,
                    PolarNightTwilights polarNight = PolarNightTwilights::Left);

// How a row's three twilight cells read, civil first, by the report's rule.
std::array<core::TwilightState, core::kTwilightCount> twilightStates(const core::DayEvents& events);

}  // namespace sunrise::year
