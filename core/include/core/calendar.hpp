// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Calendar arithmetic: day of the year, Julian date (Meeus) and its inverse,
// weekday. The day number counts every year divisible by 4 as a leap year (no
// century rule), while Julian dates and the dates that exist follow the
// proleptic Gregorian calendar.

#include <cstdint>

#include "core/solar_day_result.hpp"

namespace sunrise::core {

// Fraction of year / 4 is zero: the day number's rule. Years are whole numbers
// of the common era.
bool isLeapYear(double year);
// The Gregorian rule, which decides whether 29 February exists: divisible by
// 4, and by 400 where divisible by 100.
bool isGregorianLeapYear(double year);
// 1 in a leap year, 2 in a common year.
std::int16_t leapFactor(double year);
// 366 in a leap year, 365 in a common year.
std::int16_t daysInYear(double year);

// Sets dayOfYear (1..366, on the month as entered) and julianDate (0 h UT).
void computeCalendar(SolarDayResult& result, std::int16_t day, std::int16_t month, double year);

// Time arguments of the declination, Julian centuries from J2000.0.
struct TimeArguments {
  double centuriesA = 0;  // 12 h UT of the previous day
  double centuriesB = 0;  // 12 h UT of the date
};
TimeArguments timeArguments(double julianDate);

struct CalendarDate {
  double day = 0;
  double month = 0;
  double year = 0;
};
// The calendar date of a Julian date (Meeus). Always Gregorian, also before
// 15 October 1582, so that it inverts computeCalendar for every year.
CalendarDate calendarDate(double julianDate);

// 0 Sunday .. 6 Saturday.
int weekday(double julianDate);

}  // namespace sunrise::core
