// SPDX-License-Identifier: GPL-3.0-or-later
// The Moon against PyEphem's table (tools/make_moon_reference_table.py), and the
// crossing search's own promises.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "precise/crossing.hpp"
#include "precise/moon.hpp"
#include "support/method_events_support.hpp"

namespace sunrise::reference {
namespace {

// Compares the Moon's rise, set, transit, illumination and phase with a reference table, then
// tests the search without it. Table rows keep their event cells as text, because a cell holds
// either a minute or a word for the reason there is none, and the comparison branches on that. The
// later tests put event times back into MoonSky, scan a day minute by minute as a second way to
// the same crossings, and run findCrossings on a curve with known roots. MoonSky must be
// initialised before a place is asked of it.
constexpr double kToleranceMinutes = 1.0;
// The limit for any single event, while the share below holds nearly all of them to one minute. It
// also serves as the margin at midnight within which an event may fall on either date.
constexpr double kGreatestMinutes = 3.0;
constexpr double kShareWithinTolerance = 0.99;
constexpr double kHingeAltitude = 1.0 / 60.0;  // deg
constexpr double kIlluminationPoints = 1.0;
constexpr double kPhaseMomentMinutes = 3.0;

struct MoonRow {
  core::CalendarDate date;
  int latitudeMinutes = 0;
  int longitudeMinutes = 0;
  int zone = 0;
  double limbMax = 0;
  double limbMin = 0;
  std::array<std::string, 3> events;  // rise, set, transit: a minute or a state word
  double illumination = 0;            // percent
  std::string phase;
  std::string phaseMinute;
};

// A file that cannot be opened gives no rows, which the size check in the accuracy test catches. A
// number that cannot be parsed throws from stoi or stod and fails the test that called.
std::vector<MoonRow> moonTable() {
  std::vector<MoonRow> rows;
  std::ifstream in(SUNRISE_MOON_REFERENCE_TABLE);
  std::string line;
  // The first line holds the column headings and is dropped.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) f.push_back(cell);
    // getline yields no cell after a trailing tab, so a row whose last column is empty splits into
    // 13 cells. Padding to 14 makes f[13] an empty string instead of a read past the end.
    f.resize(14);
    MoonRow r;
    int year = 0;
    int month = 0;
    int day = 0;
    std::sscanf(f[0].c_str(), "%d-%d-%d", &year, &month, &day);
    r.date = {static_cast<double>(day), static_cast<double>(month), static_cast<double>(year)};
    r.latitudeMinutes = std::stoi(f[1]);
    r.longitudeMinutes = std::stoi(f[2]);
    r.zone = std::stoi(f[3]);
    r.limbMax = std::stod(f[4]);
    r.limbMin = std::stod(f[5]);
    // Columns 7 and 9 are not used here.
    r.events = {f[6], f[8], f[10]};
    r.illumination = std::stod(f[11]);
    r.phase = f[12];
    r.phaseMinute = f[13];
    rows.push_back(r);
  }
  return rows;
}

core::Observer place(const MoonRow& r) {
  return {r.latitudeMinutes / 60.0, r.longitudeMinutes / 60.0};
}

// The date's fields are floating-point, hence the %04.0f and %02.0f formats.
std::string where(const MoonRow& r, const char* what) {
  char s[120];
  std::snprintf(s, sizeof s, "%04.0f-%02.0f-%02.0f lat %d' lon %d' zone %d %s", r.date.year,
                r.date.month, r.date.day, r.latitudeMinutes, r.longitudeMinutes, r.zone, what);
  return s;
}

// Only the first character is looked at, so a minute must not carry a sign. The cast is needed
// because isdigit is undefined for a negative char.
bool isMinute(const std::string& cell) {
  return !cell.empty() && (std::isdigit(static_cast<unsigned char>(cell[0])) != 0);
}

// Gives the table's word for a missing event. A transit has nothing to do with the horizon, so its
// absence is "none" whatever the day's state; a missing rise or set on a day that has the other
// one is "other".
const char* stateWord(const precise::MoonEvent& e, const precise::MoonDay& day, bool transit) {
  if (e.occurs) return "";
  if (transit) return "none";
  switch (day.state) {
    case precise::MoonState::AlwaysUp:
      return "above";
    case precise::MoonState::AlwaysDown:
      return "below";
    case precise::MoonState::Normal:
      return "other";
  }
  return "?";
}

// The enumerator's value is the index, so the words must stand in the order of MoonPhase.
const char* phaseWord(precise::MoonPhase p) {
  constexpr std::array<const char*, 8> kWords = {
      "new",  "waxing-crescent", "first-quarter", "waxing-gibbous",
      "full", "waning-gibbous",  "last-quarter",  "waning-crescent"};
  return kWords[static_cast<int>(p)];
}

// A band holds its lower edge and not its upper one: 3959' is 65.98 deg and falls in band 6, while
// 3960' is 66 deg and falls in band 7. Latitudes of 72 deg and more also go to the last band.
int band(int latitudeMinutes) {
  constexpr std::array<int, 8> kBandTops = {10, 20, 30, 40, 50, 60, 66, 72};
  const double lat = std::abs(latitudeMinutes) / 60.0;
  for (int i = 0; i < static_cast<int>(kBandTops.size()); ++i) {
    if (lat < kBandTops[i]) return i;
  }
  return static_cast<int>(kBandTops.size()) - 1;
}

TEST(MoonAccuracy, EventsLightAndPhaseAgreeWithReferenceTable) {
  // These names are indexed by what band() returns and must follow kBandTops.
  constexpr std::array<const char*, 8> kBandNames = {"0-10",  "10-20", "20-30", "30-40",
                                                     "40-50", "50-60", "60-66", "66-72"};
  constexpr std::array<const char*, 3> kEventNames = {"moonrise", "moonset", "transit"};
  const std::vector<MoonRow> rows = moonTable();
  ASSERT_GE(rows.size(), 300U);
  std::vector<double> all;
  // A band gets an entry only with its first error, so the report below never asks for the
  // quantile of an empty band, and the map prints the bands from the equator outwards.
  std::map<int, std::vector<double>> byBand;
  std::vector<double> light;
  std::vector<double> phaseMoments;
  int hinged = 0;
  for (const MoonRow& row : rows) {
    const auto day = precise::computeMoonDay(row.date, place(row), row.zone);
    ASSERT_TRUE(day) << where(row, "");
    const std::array<const precise::MoonEvent*, 3> ours = {&day->rise, &day->set, &day->transit};
    for (int i = 0; i < 3; ++i) {
      const std::string& ref = row.events[i];
      const precise::MoonEvent& e = *ours[i];
      if (isMinute(ref) && e.occurs) {
        const double err = clockError(e.clockHours * kMinutesPerHour, std::stod(ref));
        all.push_back(err);
        byBand[band(row.latitudeMinutes)].push_back(err);
        EXPECT_LE(err, kGreatestMinutes) << where(row, kEventNames[i]);
        continue;
      }
      if (ref == stateWord(e, *day, i == 2)) continue;
      // Existence that hinges on less than 1' of altitude, or on an event
      // within the tolerance of the day's ends.
      const double h0 = day->horizonAltitude;
      // Only a rise or a set can graze the horizon; the transit, index 2, is left out.
      const bool grazing = i < 2 && (std::fabs(row.limbMax - h0) < kHingeAltitude ||
                                     std::fabs(row.limbMin - h0) < kHingeAltitude);
      // The time comes from whichever side has the event, ours first. If neither has it, noon
      // stands in, so that a mere difference of state words is never excused as an event near
      // midnight.
      const double minute = e.occurs ? e.clockHours * kMinutesPerHour
                                     : (isMinute(ref) ? std::stod(ref) : kMinutesPerDay / 2);
      // With a margin of 3 minutes, an event at 23:58.5 is minute 1438.5, past 1437, and the other
      // side may well have put it on the next date.
      const bool atMidnight =
          minute < kGreatestMinutes || minute > kMinutesPerDay - kGreatestMinutes;
      if (grazing || atMidnight) {
        ++hinged;
        continue;
      }
      ADD_FAILURE() << where(row, kEventNames[i]) << ": table " << ref << ", ours "
                    << (e.occurs ? "occurs" : stateWord(e, *day, i == 2));
    }
    const double percent = day->noon.fraction * 100;
    light.push_back(std::fabs(percent - row.illumination));
    EXPECT_NEAR(percent, row.illumination, kIlluminationPoints) << where(row, "illumination");
    const bool principal = precise::isPrincipal(day->phase);
    // Only the principal phases have a moment to compare, and only where the table gives one. The
    // name of the phase is checked on every row.
    if (principal && !row.phaseMinute.empty()) {
      const double err =
          std::fabs(day->phaseClockHours * kMinutesPerHour - std::stod(row.phaseMinute));
      phaseMoments.push_back(err);
      EXPECT_LE(err, kPhaseMomentMinutes) << where(row, row.phase.c_str());
    }
    EXPECT_EQ(phaseWord(day->phase), row.phase) << where(row, "phase");
  }
  ASSERT_FALSE(all.empty());
  const auto within =
      std::count_if(all.begin(), all.end(), [](double e) { return e <= kToleranceMinutes; });
  // The share is taken over all events together: of 900, at least 891 must be within one minute,
  // and the rest still within three.
  EXPECT_GE(static_cast<double>(within), kShareWithinTolerance * static_cast<double>(all.size()));
  std::printf(
      "moon vs reference: %zu events, median %.3f min, p95 %.3f min, max %.3f min, "
      "%ld within 1 min, %d existences hinged\n",
      all.size(), quantile(all, 0.5), quantile(all, 0.95), quantile(all, 1.0),
      static_cast<long>(within), hinged);
  for (const auto& [b, errors] : byBand) {
    std::printf("  |lat| %-5s deg: %3zu events, median %.3f, p95 %.3f, max %.3f min\n",
                kBandNames[b], errors.size(), quantile(errors, 0.5), quantile(errors, 0.95),
                quantile(errors, 1.0));
  }
  std::printf("  illumination: median %.3f, max %.3f points; phase moments: %zu, max %.2f min\n",
              quantile(light, 0.5), quantile(light, 1.0), phaseMoments.size(),
              quantile(phaseMoments, 1.0));
}

// Over every latitude, the poles included, both hemispheres' seasons and the
// highest eye: each rise and set lies on its altitude, each transit on the
// meridian, and each state agrees with the day's extremes.
TEST(MoonSearch, EventsLieOnTheirAltitudesEverywhere) {
  constexpr double kAltitudeTolerance = 1e-4;  // deg
  constexpr double kHourAngleTolerance = 1e-3;
  const double latitudes[] = {-90, -80, -72, -63, -45, 0, 20, 58, 67, 71, 78, 89.99, 90};
  for (double lat : latitudes) {
    // Ten days, three apart, span about one lunar month, so the Moon's declination runs through
    // both its northern and southern extremes.
    for (int dayOfMonth = 1; dayOfMonth <= 28; dayOfMonth += 3) {
      const core::CalendarDate date{static_cast<double>(dayOfMonth), 3, 2024};
      const core::Observer o{lat, -70.0, core::HeightOfEye(100)};
      const auto day = precise::computeMoonDay(date, o, -5);
      ASSERT_TRUE(day);
      const std::string at = std::to_string(lat) + " day " + std::to_string(dayOfMonth);
      precise::MoonSky sky;
      ASSERT_TRUE(sky.init(60000.0));                        // a year away: the frame is renewed
      // MJD 60370 is 2024-03-01, so 60369 plus the day of the month gives 00:00 UTC, and local
      // midnight at UTC-5 comes 5 hours later.
      const double start = 60369.0 + dayOfMonth + 5.0 / 24;  // 2024-03-dd 00:00 at UTC-5
      for (const precise::MoonEvent* e : {&day->rise, &day->set}) {
        if (!e->occurs) continue;
        ASSERT_GE(e->clockHours, 0) << at;
        ASSERT_LT(e->clockHours, 24) << at;
        const auto p = sky.at(start + e->clockHours / 24, lat, o.longitude);
        EXPECT_NEAR(p.upperLimb(), day->horizonAltitude, kAltitudeTolerance) << at;
      }
      // At a pole there is no single meridian, so the hour angle is checked only short of it. The
      // 89.99 deg case stays in.
      if (day->transit.occurs && std::fabs(lat) < 90) {
        const auto p = sky.at(start + day->transit.clockHours / 24, lat, o.longitude);
        EXPECT_NEAR(p.hourAngle, 0, kHourAngleTolerance) << at;
      }
      switch (day->state) {
        case precise::MoonState::AlwaysUp:
          EXPECT_GT(day->lowestLimb, day->horizonAltitude) << at;
          break;
        case precise::MoonState::AlwaysDown:
          EXPECT_LT(day->highestLimb, day->horizonAltitude) << at;
          break;
        case precise::MoonState::Normal:
          // A normal day may lack one of the two events, since the Moon rises and sets later from
          // day to day, but not both.
          EXPECT_TRUE(day->rise.occurs || day->set.occurs) << at;
          break;
      }
    }
  }
}

// The MJD of 00:00 UTC of a date.
double mjdOf(const core::CalendarDate& d) {
  namespace ch = std::chrono;
  // The Unix epoch, 1970-01-01, is MJD 40587. For 2026-07-16 sys_days counts 20650 days, which
  // gives MJD 61237.
  constexpr double kMjdOfUnixEpoch = 40587.0;
  const ch::sys_days day{ch::year(static_cast<int>(d.year)) /
                         ch::month(static_cast<unsigned>(d.month)) /
                         ch::day(static_cast<unsigned>(d.day))};
  return static_cast<double>(day.time_since_epoch().count()) + kMjdOfUnixEpoch;
}

struct LimbCrossing {
  bool rising = false;
  double minute = 0;  // of the clock day
};

// The upper limb's crossings of the horizon on the clock day, found minute by
// minute from the Moon's place, apart from the search.
std::vector<LimbCrossing> minuteByMinute(const core::CalendarDate& date, const core::Observer& o,
                                         double zoneTotal, double horizon) {
  precise::MoonSky sky;
  // Local midnight in UTC: in zone 3, three hours before 00:00 UTC, so MJD 61237 becomes
  // 61236.875.
  const double start = mjdOf(date) - zoneTotal / 24;
  EXPECT_TRUE(sky.init(start));
  // The limb's height over the horizon in degrees, negative when it is below. Its change of sign
  // is what the loop looks for.
  auto above = [&](int minute) {
    return sky.at(start + minute / kMinutesPerDay, o.latitude, o.longitude).upperLimb() - horizon;
  };
  std::vector<LimbCrossing> crossings;
  double before = above(0);
  // The last sample is minute 1440, the end of the day, so a crossing in the final minute is
  // caught too.
  for (int minute = 1; minute <= static_cast<int>(kMinutesPerDay); ++minute) {
    const double now = above(minute);
    if ((before < 0) != (now < 0)) {
      // The moment is interpolated along a straight line between the samples: with 0.2 deg at
      // minute 9 and -0.3 at minute 10 it is 9 + 0.2 / 0.5 = 9.4. Over one minute the limb's path
      // is nearly straight.
      crossings.push_back({now > 0, minute - 1 + before / (before - now)});
    }
    before = now;
  }
  return crossings;
}

struct ScannedDay {
  const char* name;
  core::CalendarDate date;
  double latitude, longitude, zone;
  std::vector<bool> crossings;  // rising or not, in their order on the day
};

// Days whose rise and set the half-hour grid alone would get wrong: two
// moonsets on one clock day, of which the first is the day's; a grazing set
// and rise eight minutes apart, the limb below the horizon between two grid
// points. PyEphem gives 00:09 and 23:28, and 05:31 and 05:39.
TEST(MoonSearch, TheFirstRiseAndSetOfTheDayEvenBetweenTwoGridPoints) {
  const ScannedDay days[] = {
      {"two moonsets", {16, 7, 2026}, 69, 33, 3, {false, true, false}},
      {"a grazing set and rise", {15, 3, 2027}, 62 + 40 / 60.0, 15, 1, {false, true}},
  };
  for (const ScannedDay& d : days) {
    SCOPED_TRACE(d.name);
    const core::Observer o{d.latitude, d.longitude};
    const auto day = precise::computeMoonDay(d.date, o, d.zone);
    ASSERT_TRUE(day);
    const std::vector<LimbCrossing> scan = minuteByMinute(d.date, o, d.zone, day->horizonAltitude);
    std::vector<bool> kinds;
    for (const LimbCrossing& c : scan) kinds.push_back(c.rising);
    // This proves that the day really has the awkward pattern. It must also come before first() is
    // used, which dereferences what find_if returns and so relies on a crossing of each kind being
    // there.
    ASSERT_EQ(kinds, d.crossings);
    auto first = [&](bool rising) {
      return std::find_if(scan.begin(), scan.end(),
                          [&](const LimbCrossing& c) { return c.rising == rising; })
          ->minute;
    };
    ASSERT_TRUE(day->rise.occurs && day->set.occurs);
    // The limit of 0.05 minute is 3 seconds, far less than the gap between the two moonsets or
    // between the grazing set and rise, so picking the wrong crossing cannot pass.
    EXPECT_NEAR(day->set.clockHours * kMinutesPerHour, first(false), 0.05);
    EXPECT_NEAR(day->rise.clockHours * kMinutesPerHour, first(true), 0.05);
  }
}

// Two crossings between one pair of grid samples are found through the
// refined extreme between them.
TEST(MoonSearch, CrossingsCloserThanAStepAreFound) {
  // The curve is zero where (t - 0.5) squared is 1e-4, at 0.49 and 0.51, and positive only between
  // them. That is a width of 0.02 against a step of 0.1; at 0.4 it is already down to -99.
  const auto bump = [](double t) { return 1.0 - 1e4 * (t - 0.5) * (t - 0.5); };
  const precise::CrossingScan scan = precise::findCrossings(bump, 0.0, 1.0, 0.0, 0.1);
  ASSERT_EQ(scan.crossings.size(), 2U);
  EXPECT_TRUE(scan.crossings[0].rising);
  EXPECT_FALSE(scan.crossings[1].rising);
  EXPECT_NEAR(scan.crossings[0].mjd, 0.49, 1e-9);
  EXPECT_NEAR(scan.crossings[1].mjd, 0.51, 1e-9);
  // The highest value must be the top of the curve, at t = 0.5.
  EXPECT_NEAR(scan.highest, 1.0, 1e-9);
}

}  // namespace
}  // namespace sunrise::reference
