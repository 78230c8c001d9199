// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/report_days.hpp"

#include <cstdint>
#include <string_view>

#include "core/calendar.hpp"
#include "core/day_computation.hpp"

namespace sunrise::year {
namespace {

// Summer time starts on the last Sunday of March and ends on the last Sunday
// of October; both months have 31 days, so that Sunday is the 25th or later.
constexpr double kSwitchFirstDay = 25.0;
constexpr double kSummerStartMonth = 3.0;
constexpr double kSummerEndMonth = 10.0;
constexpr int kSunday = 0;
constexpr std::int16_t kSummerHourOn = 1;
constexpr double kDecember = 12.0;
constexpr double kLastDayOfDecember = 31.0;

// Whether this day switches summer time by the last Sundays, and to which hour.
std::optional<std::int16_t> lastSundaysSwitch(const core::CalendarDate& date, int weekday) {
  if (date.day < kSwitchFirstDay || weekday != kSunday) return std::nullopt;
  if (date.month == kSummerStartMonth) return kSummerHourOn;
  if (date.month == kSummerEndMonth) return kSummerHourOff;
  return std::nullopt;
}

// A template, so that the classic loop's own step is inlined into it.
template <class OnDate>
void walkReportDates(const form::ObserverInput& input, const core::DayClock& clock,
                     const std::function<void()>& beforeDay, const OnDate& onDate,
                     const std::optional<SummerHourFrom>& from) {
  core::SolarDayResult entered{};
  core::computeCalendar(entered, input.day, input.month, input.year);
  // The day number gives every fourth year 366 days, also 1900, whose
  // Gregorian dates run out a day earlier: the walk ends on 31 December too.
  const int lastDay = core::daysInYear(input.year);

  // The hour the chain accepted, not the field's text read afresh: a text the
  // chain reads as no hour must not move the clock of any row. The field only
  // mirrors it (the report's switches). What the user types into the field
  // while the run lets events through is deliberately not read back: the rows
  // follow the entered hour and the rule alone.
  std::int16_t summerHour = input.summerHour;
  double shownSummerHour = input.summerHour;
  const bool fromZone = clock.fromZone();
  for (int dayOfYear = entered.dayOfYear, k = 0; dayOfYear <= lastDay; ++dayOfYear, ++k) {
    if (beforeDay) beforeDay();
    if (from && dayOfYear == from->dayOfYear) summerHour = from->summerHour;

    const double julianDate = entered.julianDate + k;

    // The row's date is the Gregorian inverse of the Julian date, also before
    // 15 October 1582: the entered date goes forward by the proleptic
    // Gregorian calendar, so the first row shows the entered date and the
    // rows follow it day by day, with the summer-time rule as in any year.
    const core::CalendarDate date = core::calendarDate(julianDate);
    double zoneTotal = 0;
    double summer = 0;
    std::optional<double> summerSwitch;
    if (fromZone) {
      const core::ZoneHours hours = clock.zone->atLocalNoon(date);
      summer = hours.summer;
      zoneTotal = clock.rule == core::ClockRule::ZoneClock ? hours.zoneTotal
                                                           : input.zoneNumber + hours.summer;
      if (summer != shownSummerHour) {
        shownSummerHour = summer;
        summerSwitch = summer;
      }
    } else {
      if (clock.rule == core::ClockRule::LastSundays) {
        if (const std::optional<std::int16_t> switched =
                lastSundaysSwitch(date, core::weekday(julianDate))) {
          summerHour = *switched;
          summerSwitch = *switched;
        }
      }
      summer = summerHour;
      zoneTotal = input.zoneNumber + summerHour;
    }
    onDate(ReportDate{date, dayOfYear, julianDate, zoneTotal, summer, summer != kSummerHourOff,
                      summerSwitch});
    if (date.day == kLastDayOfDecember && date.month == kDecember && date.year == input.year) {
      return;
    }
  }
}

}  // namespace

void forEachReportDate(const form::ObserverInput& input, const core::DayClock& clock,
                       const std::function<void()>& beforeDay,
                       const std::function<void(const ReportDate&)>& onDate,
                       const std::optional<SummerHourFrom>& from) {
  walkReportDates(input, clock, beforeDay, onDate, from);
}

void forEachReportDay(const form::ObserverInput& input, const core::DayClock& clock,
                      const std::function<void()>& beforeDay,
                      const std::function<void(const ReportDay&)>& onDay,
                      const core::HeightOfEye& eye, const std::optional<SummerHourFrom>& from) {
  core::ObserverPosition position = input.position(eye);
  walkReportDates(
      input, clock, beforeDay,
      [&](const ReportDate& d) {
        // Every day starts from zero, so that no row depends on an earlier day
        // or on a command run in between.
        core::SolarDayResult day{};
        position.zoneTotal = d.zoneTotal;
        core::computeReportDay(day, position, static_cast<std::int16_t>(d.dayOfYear), d.julianDate);
        onDay(ReportDay{day, d.date, d.zoneTotal, d.summerTime, d.summerSwitch});
      },
      from);
}

}  // namespace sunrise::year
