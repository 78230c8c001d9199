// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar.hpp"

#include <cmath>

#include "core/checked.hpp"
#include "rounding_clones.hpp"

namespace sunrise::core {
namespace {
// Converts between calendar dates, days of the year and Julian dates. computeCalendar fills
// dayOfYear and julianDate in the result; the later steps of the day read both, the Julian date by
// way of timeArguments, which gives the instants half a day either side of it. calendarDate goes
// back from a Julian date to day, month and year.
constexpr double kLeapCycle = 4.0;
constexpr double kYearsPerCentury = 100.0;
constexpr double kGregorianCycle = 400.0;
constexpr double kMonthsPerYear = 12.0;
constexpr double kFebruary = 2.0;
constexpr double kDayNumberFactor = 275.0;  // truncate(275 m / 9): days before month m, +30
constexpr double kDayNumberDivisor = 9.0;
constexpr double kMarchShift = 9.0;
constexpr double kDayNumberOffset = 30.0;
constexpr std::int16_t kCommonYearDays = 365;
constexpr std::int16_t kLeapYearDays = 366;
constexpr double kMonthsAfterJanuaryOffset = 14.0;  // E < 14: month E - 1
constexpr double kDaysPerWeek = 7.0;
constexpr double kWeekdayOffset = 1.5;  // JD + 1.5 is 0 on a Sunday (mod 7)
}  // namespace

// Tests for every fourth year only: 1900 is a leap year here, but not in isGregorianLeapYear.
bool isLeapYear(double year) {
  double q = year / kLeapCycle;
  return q - std::trunc(q) == 0.0;
}

bool isGregorianLeapYear(double year) {
  auto divisible = [year](double by) { return std::fmod(year, by) == 0.0; };
  return divisible(kLeapCycle) && (!divisible(kYearsPerCentury) || divisible(kGregorianCycle));
}

std::int16_t daysInYear(double year) {
  return isLeapYear(year) ? kLeapYearDays : kCommonYearDays;
}

std::int16_t leapFactor(double year) {
  return isLeapYear(year) ? 1 : 2;
}

SUNRISE_ROUNDING_CLONES
void computeCalendar(SolarDayResult& result, std::int16_t day, std::int16_t month, double year) {
  const std::int16_t leap = leapFactor(year);
  Checked n1 = checkedTrunc(kDayNumberFactor * month / kDayNumberDivisor);
  Checked n2 = checkedTrunc((month + kMarchShift) / kMonthsPerYear);
  // n2 is 0 in January and February and 1 from March on, so leap counts only once February is
  // over: 1 March gives 91 - 1 + 1 - 30 = 61 in a leap year and 60 in a common one.
  assign(result.dayOfYear, n1 - leap * n2 + day - kDayNumberOffset);
  const std::int16_t days = daysInYear(year);
  if (result.dayOfYear > days) result.dayOfYear -= days;

  double m = month;
  double y = year;
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (month <= kFebruary) {
    m = month + kMonthsPerYear;
    y = year - 1;
  }
  Checked a = checkedFloor(y / kYearsPerCentury);
  Checked b = checkedFloor(a / kLeapCycle);
  Checked c = checkedFloor(meeus::kMonthFactor * (m + 1));
  assign(result.julianDate,
         checkedFloor(meeus::kDaysPerJulianYear * y) + meeus::kJulianDateOffset - a + b + c + day);
}

TimeArguments timeArguments(double julianDate) {
  return {(julianDate - 0.5 - meeus::kJ2000) / meeus::kDaysPerCentury,
          (julianDate + 0.5 - meeus::kJ2000) / meeus::kDaysPerCentury};
}

CalendarDate calendarDate(double julianDate) {
  // Julian days begin at noon: the added half moves the cut to midnight, and the floor drops the
  // time of day.
  const double z = std::floor(julianDate + 0.5);
  const double alpha = std::floor((z - meeus::kAlphaOffset) / meeus::kDaysPerGregorianCentury);
  const double a = z + 1 + alpha - std::floor(alpha / kLeapCycle);
  const double b = a + meeus::kBOffset;
  const double c = std::floor((b - meeus::kCOffset) / meeus::kDaysPerJulianYear);
  const double d = std::floor(meeus::kDaysPerJulianYear * c);
  const double e = std::floor((b - d) / meeus::kMonthFactor);
  CalendarDate date;
  date.day = std::floor(b - d - std::floor(meeus::kMonthFactor * e));
  // Undoes the shift of the year's start: e = 14 is January, 15 is February.
  date.month = e < kMonthsAfterJanuaryOffset ? e - 1 : e - (kMonthsPerYear + 1);
  date.year = date.month > kFebruary ? c - meeus::kYearOffsetLate : c - meeus::kYearOffsetEarly;
  return date;
}

int weekday(double julianDate) {
  return static_cast<int>(std::fmod(std::nearbyint(julianDate + kWeekdayOffset), kDaysPerWeek));
}

}  // namespace sunrise::core
