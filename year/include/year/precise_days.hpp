// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The precise engine on the days of the one-day form and of the year: the
// input chain's place, the clock of the day's zone, and the record it gives.

#include <optional>
#include <span>

#include "core/calendar.hpp"
#include "core/day_clock.hpp"
#include "form/observer_input.hpp"
#include "precise/sun_events.hpp"
#include "year/day_record.hpp"

namespace sunrise::year {

// The years the precise engine reckons. ERFA's calendar starts in 4800 BC;
// beyond four-digit years its leap seconds and planetary theory say nothing
// sound.
inline constexpr int kFirstPreciseYear = -4799;
inline constexpr int kLastPreciseYear = 9999;

struct PreciseDay {
  precise::SunDay sun;
  // deg: at sunrise, or at the culmination on a day without a sunrise.
  double declination = 0;
};

// The events of one date at the entered place, the clock zoneTotal hours ahead
// of UT. Refused when the engine refuses the date: no date of the Gregorian
// calendar (29 February 1900), or beyond its years.
core::Expected<PreciseDay, precise::DateRefused> computePreciseDay(const core::CalendarDate& date,
                                                                   const form::ObserverInput& input,
                                                                   double zoneTotal,
                                                                   const core::HeightOfEye& eye);

// The record of a precise day, in the form of the program's records: clock
// times to the nearest minute, the twilight cells and the state as a report
// row would tell them. On a polar night the twilights that occur keep their
// times.
DayRecord preciseRecord(const PreciseDay& day, const core::CalendarDate& date, double zoneTotal,
                        bool summerTime);

// The entered date of the one-day form, computed precisely, with its record.
struct PreciseEnteredDay {
  PreciseDay day;
  DayRecord record;
};
// The date as typed (the engine knows no 29 February in a common Gregorian
// year) in the entered date's clock; refused when the engine refuses it.
core::Expected<PreciseEnteredDay, precise::DateRefused> computePreciseEnteredDay(
    const form::ObserverInput& input, const core::DayClock& clock, const core::HeightOfEye& eye);

// The Moon of each record's date for the observer, in the record's clock. The
// records are left as they were when the engine refuses a date.
core::Expected<void, precise::DateRefused> addMoonRecords(std::span<DayRecord> records,
                                                          const core::Observer& observer);

// A moment of the clock day to the nearest minute, 24:00 read as 00:00.
core::ClockReading nearestMinute(double clockHours);

}  // namespace sunrise::year
