// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar.hpp"

#include <gtest/gtest.h>

namespace sunrise::core {
namespace {

// Checks the conversions between calendar dates and Julian dates, and the day numbers, leap years,
// weekdays and time arguments that go with them. Tables pin single values, while round trips
// through computeCalendar and calendarDate must come back to where they started. Two leap year
// rules stand side by side: the day number has no century rule, but the Julian date and its
// inverse follow the Gregorian one. Julian dates at midnight end in .5, which a double holds
// exactly, so equality and steps of 1 need no tolerance.
struct DateCase {
  const char* name;
  std::int16_t day, month;
  double year;
  // Counts from 1 on 1 January. For 1 March 1900 it is 61, one more than the Gregorian count of
  // 60.
  std::int16_t dayOfYear;
  double julianDate;
};

// Test names show the case's name, not its bytes.
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.name;
}

class CalendarDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(CalendarDates, DayOfYearAndJulianDate) {
  const DateCase& c = GetParam();
  SolarDayResult r{};
  computeCalendar(r, c.day, c.month, c.year);
  EXPECT_EQ(r.dayOfYear, c.dayOfYear);
  EXPECT_EQ(r.julianDate, c.julianDate);
}

// Julian dates from Meeus' tables; day numbers counted by hand.
INSTANTIATE_TEST_SUITE_P(
    Dates, CalendarDates,
    ::testing::Values(DateCase{"WorkedExample", 15, 5, 2010, 135, 2455331.5},
                      DateCase{"J2000Eve", 1, 1, 2000, 1, 2451544.5},
                      DateCase{"LeapMarch", 1, 3, 2008, 61, 2454526.5},
                      DateCase{"LeapYearEnd", 31, 12, 2008, 366, 2454831.5},
                      DateCase{"CommonYearEnd", 31, 12, 2010, 365, 2455561.5},
                      // No century rule for the day number, Gregorian Julian date.
                      DateCase{"Century1900March", 1, 3, 1900, 61, 2415079.5},
                      DateCase{"February29", 29, 2, 2012, 60, 2455986.5},
                      DateCase{"Sputnik", 4, 10, 1957, 277, 2436115.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Calendar, LeapYearsHaveNoCenturyRule) {
  EXPECT_TRUE(isLeapYear(2012));
  EXPECT_TRUE(isLeapYear(1900));
  EXPECT_TRUE(isLeapYear(2100));
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_FALSE(isLeapYear(2013));
  // The factor is 2 in a common year and 1 in a leap year, the days by which February falls short
  // of 30.
  EXPECT_EQ(leapFactor(2010), 2);
  EXPECT_EQ(leapFactor(2008), 1);
}

TEST(Calendar, GregorianLeapYearsHaveTheCenturyRule) {
  // 0, 1600, 2000 and 2400 divide by 400 and so stay leap years; 2012 divides by 4 but not by 100.
  for (double year : {2012.0, 2000.0, 1600.0, 0.0, 2400.0}) EXPECT_TRUE(isGregorianLeapYear(year));
  for (double year : {1900.0, 2100.0, 1700.0, 2013.0, 9999.0}) {
    EXPECT_FALSE(isGregorianLeapYear(year)) << year;
  }
}

// Every day of the years 0 to 9999 goes to its Julian date and back, one
// after the other, with the Gregorian number of days in each year.
TEST(Calendar, EveryDateOfTheFourDigitYearsIsExact) {
  SolarDayResult first{};
  computeCalendar(first, 1, 1, 0);
  // Computed from a date only this once. From here jd is counted up by 1 a day through all the
  // years, 3652425 days in total, so a day skipped or repeated anywhere breaks the match.
  double jd = first.julianDate;
  for (int year = 0; year <= 9999; ++year) {
    const int days = isGregorianLeapYear(year) ? 366 : 365;
    for (int n = 0; n < days; ++n, jd += 1) {
      const CalendarDate d = calendarDate(jd);
      SolarDayResult back{};
      computeCalendar(back, static_cast<std::int16_t>(d.day), static_cast<std::int16_t>(d.month),
                      d.year);
      // If calendarDate made a year too short, its last day would already show the next year; if
      // too long, the following 1 January would still show the old one. FAIL leaves the test at
      // the first such day.
      if (d.year != year || back.julianDate != jd) {
        FAIL() << "day " << n << " of " << year << ": " << d.day << "." << d.month << "." << d.year;
      }
    }
    // jd now stands on 1 January of the next year, so the day before it must be a 31st.
    ASSERT_EQ(calendarDate(jd - 1).day, 31) << year;
  }
}

TEST(Calendar, TimeArgumentsOfWorkedExample) {
  const TimeArguments t = timeArguments(2455331.5);
  // The two arguments lie half a day either side of the Julian date, in centuries of 36525 days
  // from 2451545: 3786 / 36525 here and 3787 / 36525 for the other.
  EXPECT_EQ(t.centuriesA, 0.10365503080082135);
  EXPECT_EQ(t.centuriesB, 0.10368240930869267);
}

struct WeekdayCase {
  const char* name;
  double julianDate;
  // Runs from 0 for Sunday to 6 for Saturday.
  int weekday;
};

// Test names show the case's name, not its bytes.
void PrintTo(const WeekdayCase& c, std::ostream* os) {
  *os << c.name;
}

class Weekdays : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(Weekdays, CountFromSunday) {
  // The expected values can be checked by hand as the remainder of julianDate + 1.5 divided by 7:
  // 2455325.5 gives 2455327, a multiple of 7, hence 0.
  EXPECT_EQ(weekday(GetParam().julianDate), GetParam().weekday);
}

// The week of 9 to 15 May 2010, and two more Julian dates of the other cases.
INSTANTIATE_TEST_SUITE_P(Days, Weekdays,
                         ::testing::Values(WeekdayCase{"Sunday9May2010", 2455325.5, 0},
                                           WeekdayCase{"Monday10May2010", 2455326.5, 1},
                                           WeekdayCase{"Tuesday11May2010", 2455327.5, 2},
                                           WeekdayCase{"Wednesday12May2010", 2455328.5, 3},
                                           WeekdayCase{"Thursday13May2010", 2455329.5, 4},
                                           WeekdayCase{"Friday14May2010", 2455330.5, 5},
                                           WeekdayCase{"Saturday15May2010", 2455331.5, 6},
                                           WeekdayCase{"Saturday1January2000", 2451544.5, 6},
                                           WeekdayCase{"Sunday28March2010", 2455283.5, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calendar, CalendarDateInvertsJulianDateForEveryEra) {
  // Includes dates before the Gregorian reform: the inverse stays Gregorian.
  const struct {
    std::int16_t day, month;
    double year;
  } dates[] = {{15, 5, 2010}, {1, 1, 2000},   {29, 2, 2012}, {31, 12, 1999}, {1, 3, 1900},
               {4, 10, 1582}, {15, 10, 1582}, {1, 1, 1000},  {28, 2, 100}};
  // 4 and 15 October 1582 were neighbouring days at the reform, but here the ten dates between
  // them count like any others.
  for (const auto& d : dates) {
    SolarDayResult r{};
    computeCalendar(r, d.day, d.month, d.year);
    const CalendarDate back = calendarDate(r.julianDate);
    EXPECT_EQ(back.day, d.day) << d.year;
    EXPECT_EQ(back.month, d.month) << d.year;
    EXPECT_EQ(back.year, d.year);
  }
}

TEST(Calendar, CalendarDateWalksThroughAYear) {
  SolarDayResult r{};
  computeCalendar(r, 1, 1, 2012);
  CalendarDate last = calendarDate(r.julianDate);
  // Starts at 1 because last already holds 1 January.
  int days = 1;
  for (double jd = r.julianDate + 1; calendarDate(jd).year == 2012; jd += 1) {
    const CalendarDate d = calendarDate(jd);
    // This lets a month end on any day, so the count of 366 below is needed to notice a day lost
    // at a month's end.
    EXPECT_TRUE(d.day == last.day + 1 || (d.day == 1 && d.month == last.month + 1)) << jd;
    last = d;
    ++days;
  }
  EXPECT_EQ(days, 366);
  EXPECT_EQ(last.day, 31);
  EXPECT_EQ(last.month, 12);
}

}  // namespace
}  // namespace sunrise::core
