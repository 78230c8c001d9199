// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year as data: one record per report row, from the entered date to
// 31 December, with the very values the rows show (same day computation, same
// summer-time switch days). A value the row does not show is empty.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/calculate.hpp"
#include "app/observer_input.hpp"
#include "core/calendar.hpp"
#include "core/day_computation.hpp"
#include "core/day_events.hpp"
#include "core/solar_day_result.hpp"
#include "precise/moon.hpp"

namespace sunrise::report {

// A local clock time or a length of time, as whole hours and minutes.
struct ClockReading {
  int hour = 0;
  int minute = 0;
  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

// How a twilight cell reads: its times, "всю ночь", or " - " (a twilight
// deeper than one that lasts all night does not happen at all).
enum class TwilightState { Shown, AllNight, None };

struct TwilightRecord {
  std::optional<ClockReading> dawn;
  std::optional<ClockReading> dusk;
  std::optional<double> minutes;  // the cell's duration, whole minutes
  TwilightState state = TwilightState::None;
  friend bool operator==(const TwilightRecord&, const TwilightRecord&) = default;
};

// The Moon's day, always from the precise engine, at the record's place and clock.
struct MoonRecord {
  std::optional<ClockReading> rise;
  std::optional<ClockReading> set;
  std::optional<ClockReading> transit;  // upper meridian passage
  int illumination = 0;                 // percent of the disc lit at 12:00, whole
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
  double utcOffset = 0;  // hours: zone plus the summer hour in force that day
  bool summerTime = false;
  core::DayKind kind = core::DayKind::Normal;
  std::optional<ClockReading> sunrise;
  std::optional<ClockReading> sunset;
  TwilightRecord civil;
  TwilightRecord nautical;
  TwilightRecord astronomical;
  std::optional<ClockReading> dayLength;
  // deg at sunrise, 2 decimals; the report shows it on polar days too.
  std::optional<double> declination;
  std::optional<double> azimuth;   // deg of the sunrise from north, 2 decimals
  std::optional<MoonRecord> moon;  // when asked for
  friend bool operator==(const DayRecord&, const DayRecord&) = default;
};

// One day as the shared day loop hands it over.
struct ReportDay {
  const core::SolarDayResult& result;
  core::CalendarDate date;
  double utcOffset = 0;  // hours: zone plus summer hour, as used for the day's clock times
  bool summerTime = false;
};

// Whether a polar night's record keeps the twilights that occur around its
// midday, from the day's twilight cosines (the report's row shows none).
enum class PolarNightTwilights { Left, Kept };

// The record of one computed day, as a report row would show it. On a polar
// day or night every twilight is None, unless a polar night keeps them.
DayRecord dayRecord(const ReportDay& day,
                    PolarNightTwilights polarNight = PolarNightTwilights::Left);

// How a row's three twilight cells read, civil first, by the report's rule.
std::array<TwilightState, 3> twilightStates(const core::DayEvents& events);

// Which computation gives the times: the program's own algorithm, or the
// Sun's place from ERFA with our own search for the moments.
enum class Method { Classic, Precise };

// Why a year could not be computed: a report was running (nothing read), the
// chain refused (its message is then in the sunrise line), the precise engine
// refused a date, or the settings name a summer-time rule nobody knows (the
// status line says so; nothing read). MoonDateRefused: the precise engine
// refused a date of the Moon, asked for with the Sun's other method.
enum class YearOutcome {
  Computed,
  Refused,
  InputRejected,
  NotLeapYear,
  DateRefused,
  UnknownRule,
  MoonDateRefused
};

struct YearData {
  YearOutcome outcome = YearOutcome::InputRejected;
  std::vector<DayRecord> days;
};

// A summer hour that a walk takes on at one of its dates: the chart walks
// from 1 January in winter time and takes the entered hour from the entered
// date on, as the report does.
struct SummerHourFrom {
  int dayOfYear = 0;
  std::int16_t summerHour = 0;
};

// What a walk over the days asks beyond the records of the year data.
struct RecordWalk {
  // The summer hour from one date of the walk on.
  std::optional<SummerHourFrom> summerFrom;
  PolarNightTwilights polarNight = PolarNightTwilights::Left;
};

// The records of the report's days from the input's date, by the method, the
// horizon of sunrise and sunset lowered for the height of eye; the window's
// summer field is left as it was. None when the precise engine refused a date.
std::optional<std::vector<DayRecord>> reportDayRecords(app::WindowState& window,
                                                       const app::ObserverInput& input,
                                                       const app::DayClock& clock, Method method,
                                                       double heightOfEyeMetres,
                                                       const RecordWalk& walk = {});

// Under a summer-time rule nobody knows: the status line names it, and true.
bool refuseUnknownRule(app::WindowState& window, const app::DayClock& clock);

// Runs the report's input chain and day loop on the window's fields without
// writing any file: one record per row the report would write. The context's
// height of eye lowers the horizon of sunrise and sunset (and the Moon's).
// With moon, each record carries the Moon of its date.
YearData computeYearData(app::CommandContext& context, Method method = Method::Classic,
                         bool moon = false);

// The Calculate command's day as a single record (its chain, with the
// leap-year check, and its computation); none when the chain refused.
YearData computeCalculateData(app::CommandContext& context, Method method = Method::Classic,
                              bool moon = false);

}  // namespace sunrise::report
