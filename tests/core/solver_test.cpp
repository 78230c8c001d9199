// SPDX-License-Identifier: GPL-3.0-or-later
// Golden values of the worked example (15 May 2010, 55°45' N 37°37' E, zone 3,
// summer hour 1, correction -6). They are the doubles the published steps give
// in IEEE double precision with the C library's functions, compared exactly.

#include <gtest/gtest.h>

#include <cmath>

#include "core/calendar.hpp"
#include "core/day_computation.hpp"
#include "core/solar_position.hpp"

namespace sunrise::core {
namespace {

ObserverPosition place(double latDeg, double latMin, double lonDeg, double lonMin, double zoneTotal,
                       std::int16_t correction = -6) {
  ObserverPosition p;
  p.observer = {latDeg + latMin / 60, lonDeg + lonMin / 60};
  p.longitudeHours = p.observer.longitude / 15;
  p.zoneTotal = zoneTotal;
  p.twilightCorrection = correction;
  return p;
}

const ObserverPosition kMoscow = place(55, 45, 37, 37, 4);

SolarDayResult calculateDay(const ObserverPosition& p, std::int16_t d, std::int16_t m, double y) {
  SolarDayResult r{};
  computeDay(r, p, d, m, y);
  return r;
}

SolarDayResult reportDay(const ObserverPosition& p, std::int16_t d, std::int16_t m, double y) {
  SolarDayResult r{};
  computeCalendar(r, d, m, y);
  computeReportDay(r, p, r.dayOfYear, r.julianDate);
  return r;
}

TEST(SolarPosition, WorkedDeclinations) {
  EXPECT_EQ(declination(0.10365503080082135), 18.672479800865624);
  EXPECT_EQ(declination(0.10368240930869267), 18.91024201078984);
  SolarDayResult r{};
  computeSolarPosition(r, timeArguments(2455331.5), false);
  EXPECT_EQ(r.declinationRate, 0.009906758746842362);
  computeSolarPosition(r, timeArguments(2455331.5), true);
  EXPECT_EQ(r.declinationA, 18.67);
  EXPECT_EQ(r.declinationB, 18.91);
  EXPECT_EQ(r.declinationRate, 0.009999999999999934);  // 0.01 to within the double rounding
}

TEST(Solver, WorkedExampleHourAnglesAndTimes) {
  const SolarDayResult r = calculateDay(kMoscow, 15, 5, 2010);
  EXPECT_EQ(r.dayOfYear, 135);
  EXPECT_EQ(r.julianDate, 2455331.5);
  EXPECT_EQ(r.riseCos, -0.52671619375812);
  EXPECT_EQ(r.setCos, -0.5305067128939793);
  EXPECT_EQ(r.riseHourAngle, 238.21615141424266);
  EXPECT_EQ(r.setHourAngle, 122.03969777123623);
  EXPECT_EQ(r.riseUniversalTime, 1.3129014237329915);
  EXPECT_EQ(r.setUniversalTime, -6.432131609970304);
  EXPECT_EQ(r.civilCos, -0.6989507487723903);
  EXPECT_EQ(r.civilHourAngle, 134.34288292868504);
  EXPECT_EQ(r.nauticalCos, -0.8931035865224762);
  EXPECT_EQ(r.nauticalHourAngle, 153.2658709441046);
  EXPECT_EQ(r.astroCos, -1.0829785020502343);
  EXPECT_EQ(r.astroHourAngle, 0);  // arccos undefined: keeps the start value
  EXPECT_EQ(r.civilDurationMinutes, 49);
  EXPECT_EQ(r.civilSpanMinutes, 49);
  EXPECT_EQ(r.nauticalSpanMinutes, 76);
  EXPECT_EQ(r.astroSpanMinutes, 0);
  EXPECT_EQ(r.nauticalAfterSunsetHours, 125.0 / 60);
  EXPECT_EQ(r.astroAfterSunsetHours, -488.0 / 60);
}

TEST(Solver, WorkedExampleClockTimes) {
  const SolarDayResult r = calculateDay(kMoscow, 15, 5, 2010);
  EXPECT_EQ(r.riseHour, 5);
  EXPECT_EQ(r.riseMinute, 19);
  EXPECT_EQ(r.setHour, 21);
  EXPECT_EQ(r.setMinute, 34);
  EXPECT_EQ(r.dayLengthHours, 16);
  EXPECT_EQ(r.dayLengthMinutes, 15);
  EXPECT_EQ(r.culminationHour, 13);
  EXPECT_EQ(r.culminationMinute, 27);
  EXPECT_EQ(r.sunriseTime, 19.0 / 60 + 5);
  EXPECT_EQ(r.sunsetTime, 34.0 / 60 + 21);
  EXPECT_EQ(r.civilDawnHour, 4);
  EXPECT_EQ(r.civilDawnMinute, 30);
  EXPECT_EQ(r.civilDuskHour, 22);
  EXPECT_EQ(r.civilDuskMinute, 23);
  EXPECT_EQ(r.nauticalDawnHour, 3);
  EXPECT_EQ(r.nauticalDawnMinute, 14);
  EXPECT_EQ(r.nauticalDuskHour, 23);
  EXPECT_EQ(r.nauticalDuskMinute, 39);
}

TEST(Solver, WorkedExampleDeclinationAzimuthAndRegime) {
  const SolarDayResult calc = calculateDay(kMoscow, 15, 5, 2010);
  EXPECT_EQ(calc.sunriseDeclination, 18.73);
  EXPECT_EQ(calc.sunriseAzimuth, 55.21);
  EXPECT_DOUBLE_EQ(calc.regimeAltitude, -15.52);  // a difference of two 2-decimal values

  // The report rounds the declinations first and uses the 50.3' sunset.
  const SolarDayResult rep = reportDay(kMoscow, 15, 5, 2010);
  EXPECT_EQ(rep.setCos, -0.530124354460571);
  EXPECT_EQ(rep.setHourAngle, 122.01385734208377);
  EXPECT_EQ(rep.sunriseDeclination, 18.72);
  EXPECT_EQ(rep.sunriseAzimuth, 55.23);
  EXPECT_DOUBLE_EQ(rep.regimeAltitude, -15.53);
}

struct ClockCase {
  const char* name;
  ObserverPosition position;
  std::int16_t day, month;
  double riseHour, riseMinute, setHour, setMinute;
  std::int16_t lengthHours, lengthMinutes;
  double culminationHour, culminationMinute;
  double year = 2010;
};

// Test names show the case's name, not its bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << c.name;
}

class ClockTimes : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTimes, RiseSetLengthCulmination) {
  const ClockCase& c = GetParam();
  const SolarDayResult r = calculateDay(c.position, c.day, c.month, c.year);
  EXPECT_EQ(r.riseHour, c.riseHour);
  EXPECT_EQ(r.riseMinute, c.riseMinute);
  EXPECT_EQ(r.setHour, c.setHour);
  EXPECT_EQ(r.setMinute, c.setMinute);
  EXPECT_EQ(r.dayLengthHours, c.lengthHours);
  EXPECT_EQ(r.dayLengthMinutes, c.lengthMinutes);
  EXPECT_EQ(r.culminationHour, c.culminationHour);
  EXPECT_EQ(r.culminationMinute, c.culminationMinute);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, ClockTimes,
    ::testing::Values(
        // Sunset minute 59.67 rounds to 0 of the next hour.
        ClockCase{"SunsetOnTheHour", place(59, 57, 30, 18, 3), 27, 1, 9, 25, 17, 0, 7, 35, 13, 13},
        // Half-arc under one hour: culmination is still sunrise plus the half-arc.
        ClockCase{"ShortDay", place(67, 0, 33, 0, 3), 13, 12, 11, 41, 13, 42, 2, 1, 12, 41},
        // Sunset after midnight: the day length wraps instead of going negative.
        ClockCase{"SunsetAfterMidnight", place(65, 30, 25, 0, 3), 4, 6, 2, 37, 0, 2, 21, 25, 13,
                  21},
        // Sunrise minute 59.82 rounds to 60: it reads 0 of the next hour.
        ClockCase{"SunriseMinuteCarries", place(55, 45, 37, 37, 4), 13, 2, 9, 0, 18, 29, 9, 29, 13,
                  45},
        // A sunrise just after midnight whose hour reads 24 until the final
        // correction, and a sunset after the next midnight: not -1 h 38 min.
        ClockCase{"SunriseHour24AndSunsetAfterMidnight", place(66, 0, 129, 30, 9), 12, 6, 0, 38, 0,
                  16, 23, 38, 12, 32, 1989},
        // The eve of the polar day: the evening's declination keeps the Sun up
        // until the lower culmination, where it sets; the culmination is the
        // sunrise's half-arc after it (Murmansk).
        ClockCase{"SunsetAtTheLowerCulmination", place(68, 58, 33, 5, 4), 21, 5, 2, 6, 1, 44, 23,
                  38, 13, 44, 2026},
        // Sunrise and the grazing sunset on the same clock minute: up a whole day.
        ClockCase{"SunUpAWholeDay", place(66, 0, -155, -30, -10), 11, 6, 0, 22, 0, 22, 24, 0, 12,
                  22, 2004},
        // The eve of the polar night: by the evening's declination the Sun is
        // no longer up after the upper culmination, where it sets.
        ClockCase{"SunsetAtTheUpperCulmination", place(85, 0, 20, 0, 1), 8, 10, 10, 45, 11, 28, 0,
                  43, 11, 28}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Solver, PolarDatesStopTheCalculateCommandAfterTheSunriseTest) {
  const ObserverPosition murmansk = place(68, 58, 33, 5, 3);
  SolarDayResult night = calculateDay(murmansk, 20, 12, 2010);
  EXPECT_GT(night.riseCos, 1);
  EXPECT_EQ(dayKind(night.riseCos), DayKind::PolarNight);
  SolarDayResult onlyRiseCos{};
  onlyRiseCos.dayOfYear = night.dayOfYear;
  onlyRiseCos.julianDate = night.julianDate;
  onlyRiseCos.declinationA = night.declinationA;
  onlyRiseCos.declinationB = night.declinationB;
  onlyRiseCos.declinationRate = night.declinationRate;
  onlyRiseCos.riseCos = night.riseCos;
  EXPECT_EQ(night, onlyRiseCos);  // nothing after the test was computed

  const SolarDayResult day = calculateDay(place(68, 58, 33, 5, 4), 21, 6, 2010);
  EXPECT_LT(day.riseCos, -1);
  EXPECT_EQ(dayKind(day.riseCos), DayKind::PolarDay);

  // The report computes every step on such a date: the declination at a
  // sunrise of 12 h 45 min from the hour angle of a fresh record.
  const SolarDayResult reportNight = reportDay(murmansk, 20, 12, 2010);
  EXPECT_EQ(reportNight.riseHour, 12);
  EXPECT_EQ(reportNight.riseMinute, 45);
  EXPECT_EQ(reportNight.sunriseDeclination, -23.43);
}

TEST(Solver, DayKindBoundaries) {
  EXPECT_EQ(dayKind(1.0), DayKind::Normal);
  EXPECT_EQ(dayKind(-1.0), DayKind::Normal);
  EXPECT_EQ(dayKind(std::nextafter(1.0, 2.0)), DayKind::PolarNight);
  EXPECT_EQ(dayKind(std::nextafter(-1.0, -2.0)), DayKind::PolarDay);
}

TEST(Solver, UnknownTwilightCorrectionLeavesCivilCosine) {
  const SolarDayResult r = calculateDay(place(55, 45, 37, 37, 4, 7), 15, 5, 2010);
  EXPECT_EQ(r.civilCos, 0);
  EXPECT_EQ(r.civilHourAngle, 90.00000000000152);  // arccos(0) of the start value
  const SolarDayResult seven = calculateDay(place(55, 45, 37, 37, 4, -7), 15, 5, 2010);
  EXPECT_LT(seven.civilCos, calculateDay(kMoscow, 15, 5, 2010).civilCos);
}

TEST(Solver, ResultsDoNotDependOnEarlierComputations) {
  // One record for everything, as a window keeps it. A January day in Moscow,
  // on which every event occurs, comes out the same after white nights at
  // another place have left their values in the record.
  const ObserverPosition winterMoscow = place(55, 45, 37, 37, 3);
  SolarDayResult shared{};
  computeDay(shared, winterMoscow, 15, 1, 2010);
  const SolarDayResult first = shared;
  EXPECT_EQ(first.riseHour, 8);
  EXPECT_EQ(first.riseMinute, 50);
  computeDay(shared, place(64, 33, 40, 32, 4), 21, 6, 2010);
  ASSERT_NE(shared, first);
  computeDay(shared, winterMoscow, 15, 1, 2010);
  EXPECT_EQ(shared, first);
}

TEST(Solver, EquatorKeepsRegimeAltitude) {
  const SolarDayResult r = calculateDay(place(0, 0, 30, 0, 2), 15, 5, 2010);
  EXPECT_EQ(r.regimeAltitude, 0);
  EXPECT_EQ(r.sunriseDeclination, 18.73);
  EXPECT_EQ(r.sunriseAzimuth, 71.27);
}

TEST(Solver, SouthernWinterGivesOppositeSignRegime) {
  // Latitude -60 with a northern declination: altitude at noon.
  const SolarDayResult r = calculateDay(place(-60, 0, 30, 0, 2), 21, 6, 2010);
  EXPECT_EQ(r.sunriseDeclination, 23.44);
  EXPECT_DOUBLE_EQ(r.regimeAltitude, 6.56);
}

struct ClockTimeCase {
  const char* name;
  double hours;
  double hour, minute;
};

// Test names show the case's name, not its bytes.
void PrintTo(const ClockTimeCase& c, std::ostream* os) {
  *os << c.name;
}

class TwilightClock : public ::testing::TestWithParam<ClockTimeCase> {};

TEST_P(TwilightClock, BroughtIntoTheDay) {
  const ClockTimeCase& c = GetParam();
  const ClockTime t = clockTime(c.hours);
  EXPECT_EQ(t.hour, c.hour);
  EXPECT_EQ(t.minute, c.minute);
}

INSTANTIATE_TEST_SUITE_P(
    Hours, TwilightClock,
    ::testing::Values(
        ClockTimeCase{"Ordinary", 4.5, 4, 30}, ClockTimeCase{"BeforeMidnight", -0.5, 23, 30},
        ClockTimeCase{"AfterMidnight", 23.9 + 0.5, 0, 24},
        ClockTimeCase{"MinuteRoundsUp", 5 + 59.6 / 60, 6, 0},
        ClockTimeCase{"LastMinuteOfDay", 23 + 59.7 / 60, 0, 0},
        ClockTimeCase{"FarOutside", 50.25, 2, 15}, ClockTimeCase{"FarBelow", -30.5, 17, 30},
        // Beyond 2^53 hours, where subtracting whole
        // days would leave a remainder 24 cannot move.
        ClockTimeCase{"HugeBelow", -1.0650000000000347e102, 8, 0},
        ClockTimeCase{"HugeBelowToo", -7.2875573287461842e46, 16, 0},
        // Half a minute goes to the even neighbour. The
        // commands never get here: their times are whole
        // minutes plus durations in whole minutes.
        ClockTimeCase{"HalfMinuteDown", 4.375, 4, 22}, ClockTimeCase{"HalfMinuteUp", 4.125, 4, 8}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sunrise::core
