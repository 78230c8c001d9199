// SPDX-License-Identifier: GPL-3.0-or-later
// The voyage: the route file, the rhumb line, the ship's days, and the events
// of a moving observer against PyEphem's (tools/make_voyage_reference.py).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "precise/moon.hpp"
#include "precise/sun_events.hpp"
#include "support/voyage_support.hpp"
#include "voyage/plan.hpp"
#include "voyage/route.hpp"
#include "voyage/voyage.hpp"

namespace sunrise::voyage {
namespace {

// Checks route parsing, the position between waypoints, and the events computed for a moving
// observer. Route texts and files go through parseRoute, which yields either a Route or a
// RouteError, and the parsed route then feeds computeVoyage. The resulting records are held
// against a reference table, against the one-day Sun and Moon computations for a ship that stays
// put, and against the expected day states and zone changes. Route files and the table are read
// from the directory named by SUNRISE_VOYAGE_DIR, so that macro must be defined by the build.
constexpr double kMinutesPerDay = 1440.0;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Route routeFile(const std::string& name) {
  auto parsed = parseRoute(readFile(std::string(SUNRISE_VOYAGE_DIR) + "/routes/" + name + ".csv"));
  if (!parsed) {
    ADD_FAILURE() << name << ":" << parsed.error().line << ": " << parsed.error().message();
  }
  return parsed.value();
}

struct Refused {
  const char* csv;
  int line;
  const char* says;
};

TEST(RouteFile, RefusesWhatCannotBeTakenNamingTheLine) {
  const Refused cases[] = {
      {"", 1, "empty"},
      {"time,latitude\n2026-06-01T00:00Z,60\n", 1, "time, latitude and longitude"},
      {"time,latitude,longitude,time\n", 1, "named twice"},
      {"time,latitude,longitude\n2026-06-01T00:00Z,60,30\n", 2, "at least two"},
      {"time,latitude,longitude\n2026-06-01T00:00,60,30\n2026-06-02T00:00Z,60,30\n", 2, "ISO 8601"},
      {"time,latitude,longitude\n2026-02-30T00:00Z,60,30\n2026-03-02T00:00Z,60,30\n", 2,
       "ISO 8601"},
      {"time,latitude,longitude\n2026-06-01T00:00Z,60,30\n2026-06-01T00:00+01:00,60,30\n", 3,
       "not after"},
      // The same instant in another zone's words.
      {"time,latitude,longitude\n2026-06-01T00:00Z,60,30\n2026-06-01T03:00+03:00,60,30\n", 3,
       "not after"},
      {"time,latitude,longitude\n2026-06-01T00:00Z,91,30\n2026-06-02T00:00Z,60,30\n", 2,
       "latitude"},
      {"time,latitude,longitude\n2026-06-01T00:00Z,60 61.0 N,30\n2026-06-02T00:00Z,60,30\n", 2,
       "latitude"},
      {"time,latitude,longitude\n2026-06-01T00:00Z,60 10.0 E,30\n2026-06-02T00:00Z,60,30\n", 2,
       "latitude"},
      {"time,latitude,longitude\n2026-06-01T00:00Z,60,1e2\n2026-06-02T00:00Z,60,30\n", 2,
       "longitude"},
      {"time,latitude,longitude\n2026-06-01T00:00Z,60,30,1\n", 2, "fields"},
      {"time,latitude,longitude,zone\n2026-06-01T00:00Z,60,30,3h\n", 2, "zone"},
      {"time,latitude,longitude\n2026-06-01T00:00Z,\"60,30\n", 2, "quote"},
      // 61 nautical miles of latitude in one hour.
      {"time,latitude,longitude\n2026-06-01T00:00Z,60,30\n2026-06-01T01:00Z,61 01.0 N,30\n", 3,
       "faster than 60"},
      // Blank lines before the header count in the line numbers.
      {"\n \r\ntime,latitude\n", 3, "time, latitude and longitude"},
      {"\xEF\xBB\xBF\ntime,latitude,longitude\n2026-06-01T00:00Z,60,30\n", 3, "at least two"},
      {"\n\n", 1, "empty"},
      // Nothing past 9999-12-31 23:59, in UT or on the ship's clock.
      {"time,latitude,longitude\n9999-12-31T00:00Z,60,0\n9999-12-31T23:59-14:00,60,0\n", 3,
       "past the year 9999"},
      {"time,latitude,longitude\n9999-12-31T00:00Z,60,0\n9999-12-31T23:59:30Z,60,0\n", 3,
       "past the year 9999"},
      {"time,latitude,longitude,zone\n9999-12-31T00:00Z,60,0,\n9999-12-31T12:00Z,60,0,12\n", 3,
       "past the year 9999"},
      {"time,latitude,longitude,zone\n9999-12-31T00:00Z,60,0,13\n9999-12-31T12:00Z,60,0,0\n", 3,
       "past the year 9999"},
      {"time,latitude,longitude\n9999-12-31T00:00Z,60,170\n9999-12-31T13:00Z,60,172\n", 3,
       "past the year 9999"},
      // Across the date line eastwards the clock is at +12 on the way.
      {"time,latitude,longitude\n9999-12-31T00:00Z,60,-172\n9999-12-31T12:30Z,60,172\n", 3,
       "past the year 9999"},
  };
  for (const Refused& c : cases) {
    const auto parsed = parseRoute(c.csv);
    ASSERT_FALSE(parsed) << c.csv;
    const RouteError* e = &parsed.error();
    EXPECT_EQ(e->line, c.line) << c.csv;
    EXPECT_NE(e->message().find(c.says), std::string::npos) << c.csv << " -> " << e->message();
  }
  // The window's words name the same cell.
  const auto parsed = parseRoute("time,latitude,longitude\n2026-06-01T00:00Z,60,abc\n");
  EXPECT_EQ(parsed.error().russianMessage(), "долгота \"abc\" не прочитана");
  // A byte-order mark and blank lines before the header are passed over; up
  // to 9999-12-31 23:59 on the ship's clock is taken.
  for (const char* csv :
       {"\xEF\xBB\xBFtime,latitude,longitude\n2026-06-01T00:00Z,60,30\n2026-06-02T00:00Z,60,30\n",
        "\xEF\xBB\xBF\n\r\n  \ntime,latitude,longitude\n2026-06-01T00:00Z,60,30\n"
        "2026-06-02T00:00Z,60,30\n",
        "time,latitude,longitude\n9999-12-31T00:00Z,60,0\n9999-12-31T23:59Z,60,0\n",
        "time,latitude,longitude,zone\n9999-12-31T00:00Z,60,0,\n9999-12-31T09:59Z,60,0,14\n",
        "time,latitude,longitude\n0001-01-01T00:00+14:00,60,0\n0001-01-01T12:00Z,60,0\n"}) {
    EXPECT_TRUE(parseRoute(csv).has_value()) << csv;
  }
}

TEST(RouteFile, TakesBothFormsOfPositionAndEveryZoneOfTime) {
  const auto parsed = parseRoute(
      "Longitude,time,latitude,zone\r\n"
      "\"033 05.0 E\",2026-06-01T09:00+03:00,68 58.5 N,3\r\n"
      "33.5,2026-06-01T12:30:30.5+0330,68.5,\r\n"
      "034 00.0 E,2026-06-01T23:00-02,68 00.0 N,\r\n");
  ASSERT_TRUE(parsed.has_value());
  const Route& r = parsed.value();
  ASSERT_EQ(r.waypoints().size(), 3u);
  EXPECT_NEAR(r.waypoints()[0].position.latitude, 68.975, 1e-12);
  EXPECT_NEAR(r.waypoints()[0].position.longitude, 33.0 + 5.0 / 60, 1e-12);
  // 2026-06-01 06:00 UTC is MJD 61192.25.
  EXPECT_NEAR(r.waypoints()[0].mjdUtc, 61192.25, 1e-9);
  EXPECT_NEAR(r.waypoints()[1].mjdUtc, 61192.25 + (3 * 60 + 30.5 / 60) / kMinutesPerDay, 1e-9);
  EXPECT_NEAR(r.waypoints()[2].mjdUtc, 61193.0 + 1.0 / 24, 1e-9);
  EXPECT_EQ(r.zoneHoursAt(61192.3), 3.0);
  // From a waypoint without a zone on, the zone of the longitude.
  EXPECT_EQ(r.zoneHoursAt(r.waypoints()[1].mjdUtc + 0.01), 2.0);
  const auto south = parseRoute(
      "time,latitude,longitude\n2026-06-01T00:00Z,-12.25,-33.5\n"
      "2026-06-02T00:00Z,12 15.0 S,033 30.0 W\n");
  ASSERT_TRUE(south.has_value());
  const Route& s = south.value();
  EXPECT_EQ(s.waypoints()[0].position.latitude, s.waypoints()[1].position.latitude);
  EXPECT_EQ(s.waypoints()[0].position.longitude, s.waypoints()[1].position.longitude);
  EXPECT_EQ(s.zoneHoursAt(s.firstMjd()), -2.0);
}

TEST(Rhumb, RunsTheShorterWayAcrossTheDateLineAndKeepsItsCourse) {
  const auto parsed =
      parseRoute("time,latitude,longitude\n2026-06-01T00:00Z,45,170\n2026-06-02T00:00Z,45,-170\n");
  const Route& r = parsed.value();
  const precise::GeoPosition mid = r.at(r.firstMjd() + 0.5);
  EXPECT_NEAR(std::fabs(mid.longitude), 180.0, 1e-9);
  EXPECT_NEAR(mid.latitude, 45.0, 1e-12);
  EXPECT_NEAR(rhumbMiles({45, 170}, {45, -170}), 20 * 60 * std::cos(45 * M_PI / 180), 1e-6);
  // Northward, the latitude runs evenly with time and the longitude by the
  // isometric latitude, so the course stays the same: halfway in time is
  // halfway in latitude, not in longitude.
  const Route north =
      parseRoute("time,latitude,longitude\n2026-06-01T00:00Z,60,0\n2026-06-03T00:00Z,70,20\n")
          .value();
  const precise::GeoPosition half = north.at(north.firstMjd() + 1.0);
  EXPECT_NEAR(half.latitude, 65.0, 1e-12);
  EXPECT_NEAR(half.longitude, 9.0569, 1e-4);
  EXPECT_NEAR(rhumbMiles({60, 0}, {60, 0}), 0.0, 1e-12);
  EXPECT_NEAR(rhumbMiles({0, 0}, {1, 0}), 60.0, 1e-9);
}

struct ReferenceEvent {
  std::string kind;
  double mjd;
};

// Drops the header line and keeps each route's events in file order, which the comparison by index
// relies on. A missing file gives an empty map, caught by the caller's check of the size.
std::map<std::string, std::vector<ReferenceEvent>> referenceTable() {
  std::ifstream in(std::string(SUNRISE_VOYAGE_DIR) + "/reference.tsv");
  std::map<std::string, std::vector<ReferenceEvent>> routes;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string route, kind;
    double mjd = 0;
    cells >> route >> kind >> mjd;
    routes[route].push_back({kind, mjd});
  }
  return routes;
}

TEST(MovingObserver, EveryEventWithinAMinuteOfPyEphemAlongEveryRoute) {
  const auto table = referenceTable();
  // Without this an empty table would pass the loop unchecked and leave no errors to index below.
  ASSERT_GE(table.size(), 10u);
  std::vector<double> errors;
  for (const auto& [name, expected] : table) {
    const Route route = routeFile(name);
    VoyageOptions withMoon;
    withMoon.moon = true;
    const auto records = computeVoyage(route, withMoon);
    ASSERT_TRUE(records);
    std::vector<ReferenceEvent> got;
    for (const VoyageRecord& r : *records) {
      // Records that tell a day's state are no events and have no counterpart in the table.
      if (r.state == DayState::None) got.push_back({std::string(eventName(r.event)), r.mjdUtc});
    }
    // Fatal, since the loop indexes both lists together and one missing event would shift every
    // later pair.
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].kind, expected[i].kind) << name << " #" << i;
      const double minutes = std::fabs(got[i].mjd - expected[i].mjd) * kMinutesPerDay;
      EXPECT_LT(minutes, 1.0) << name << " " << got[i].kind << " #" << i;
      errors.push_back(minutes);
    }
  }
  // The median and the 95th percentile are picked by rank, so the list must be in order; of 200
  // errors they are numbers 100 and 190, counted from 0.
  std::sort(errors.begin(), errors.end());
  std::printf("voyage events against PyEphem: %zu, median %.3f min, p95 %.3f min, max %.3f min\n",
              errors.size(), errors[errors.size() / 2], errors[errors.size() * 95 / 100],
              errors.back());
}

void expectTheOneDayFormsTimes(double heightOfEyeMetres) {
  const Route route = routeFile("lying_still");
  VoyageOptions options;
  options.heightOfEye = core::HeightOfEye(heightOfEyeMetres);
  const auto records = computeVoyage(route, options);
  ASSERT_TRUE(records);
  const core::Observer observer{route.waypoints()[0].position.latitude,
                                route.waypoints()[0].position.longitude, options.heightOfEye};
  constexpr double kZoneTotal = 3;
  const int compared = compareWithTheOneDayForm(*records, observer, kZoneTotal);
  EXPECT_GE(compared, 12);

  // The Moon's the same: the first rise, set and transit of each date.
  VoyageOptions withMoon = options;
  withMoon.moon = true;
  const auto moonRecords = computeVoyage(route, withMoon);
  ASSERT_TRUE(moonRecords);
  int moonCompared = 0;
  for (int day = 10; day <= 12; ++day) {
    const auto moon =
        precise::computeMoonDay({static_cast<double>(day), 6, 2011}, observer, kZoneTotal);
    ASSERT_TRUE(moon);
    const std::pair<precise::PathEventKind, const precise::MoonEvent*> events[] = {
        {precise::PathEventKind::Moonrise, &moon->rise},
        {precise::PathEventKind::Moonset, &moon->set},
        {precise::PathEventKind::MoonTransit, &moon->transit}};
    for (const auto& [kind, event] : events) {
      long first = -1;
      for (const VoyageRecord& r : *moonRecords) {
        const long m = shipMinutes(r);
        if (r.event == kind && m / 1440 == 55712 + day && first < 0) first = m % 1440;
      }
      if (!event->occurs) {
        EXPECT_EQ(first, -1) << day << " " << eventName(kind);
        continue;
      }
      EXPECT_EQ(first, std::lround(event->clockHours * 60) % 1440) << day << " " << eventName(kind);
      ++moonCompared;
    }
  }
  EXPECT_GE(moonCompared, 6);
}

// With a height of eye as well: its dip moves every rise and set, the Moon's
// too, as in the one-day form.
TEST(MovingObserver, AShipLyingStillGetsTheOneDayFormsTimes) {
  for (const double height : {0.0, 25.0}) {
    SCOPED_TRACE(height);
    expectTheOneDayFormsTimes(height);
  }
}

// The Moon's rises and sets carry its azimuth where the ship is then, in the
// CSV and the JSON as the Sun's do.
TEST(MovingObserver, TheMoonsRisesAndSetsCarryItsAzimuth) {
  VoyageOptions withMoon;
  withMoon.moon = true;
  int checked = 0;
  for (const char* name : {"barents_autumn", "atlantic_east_west", "south_pacific"}) {
    SCOPED_TRACE(name);
    const auto records = computeVoyage(routeFile(name), withMoon);
    ASSERT_TRUE(records);
    precise::MoonSky sky;
    ASSERT_TRUE(sky.init(records->front().mjdUtc));
    for (const VoyageRecord& r : *records) {
      const bool riseOrSet =
          r.state == DayState::None && (r.event == precise::PathEventKind::Moonrise ||
                                        r.event == precise::PathEventKind::Moonset);
      if (!riseOrSet) continue;
      ASSERT_TRUE(r.azimuth) << eventName(r.event) << " " << r.mjdUtc;
      const double expected = sky.at(r.mjdUtc, r.where.latitude, r.where.longitude).azimuth;
      EXPECT_NEAR(*r.azimuth, expected, 0.01) << eventName(r.event) << " " << r.mjdUtc;
      // Rising in the east, setting in the west.
      EXPECT_EQ(*r.azimuth < 180, r.event == precise::PathEventKind::Moonrise) << *r.azimuth;
      // The azimuth's cell, the empty state's after it.
      char cell[24];
      std::snprintf(cell, sizeof cell, ",%.2f,\r\n", *r.azimuth);
      const std::vector<VoyageRecord> one{r};
      const std::string csv = voyageCsv(one);
      EXPECT_TRUE(csv.ends_with(cell) && csv.find(eventName(r.event)) != std::string::npos) << csv;
      std::snprintf(cell, sizeof cell, "\"azimuth\": %.2f,", *r.azimuth);
      EXPECT_NE(voyageJson(one).find(cell), std::string::npos) << voyageJson(one);
      ++checked;
    }
  }
  EXPECT_GE(checked, 6);
}

TEST(ShipDays, ADayWithoutSunriseOrSunsetIsToldAsItsState) {
  const auto night = computeVoyage(routeFile("polar_night"), {});
  ASSERT_TRUE(night);
  const auto polarNight = std::count_if(night->begin(), night->end(), [](const VoyageRecord& r) {
    return r.state == DayState::PolarNight;
  });
  EXPECT_GE(polarNight, 1);
  const auto day = computeVoyage(routeFile("polar_circle_june"), {});
  ASSERT_TRUE(day);
  EXPECT_EQ(day->back().state, DayState::PolarDay);
  // The CSV's state line, at the ship's noon.
  const std::string csv = voyageCsv(*day);
  EXPECT_NE(csv.find(",state,"), std::string::npos) << csv;
  // The line end follows directly, so the state must be the last cell of its row.
  EXPECT_NE(csv.find(",polar-day\r\n"), std::string::npos);
}

// A ship drifting at 0.13 knots along 89°59′ N runs 179° of longitude a day
// and keeps a new zone every two hours: west its days last 36 hours, east 18,
// and the date line is crossed every two days. Every ship's date its clock
// shows gets one state line, at the hour its clock reads 12:00 (12:10 on the
// 17th westwards, whose noon the date line's jump passes over).
TEST(ShipDays, OneStateADayAtTheNoonOfTheShipsClockRoundThePole) {
  struct Drift {
    double degreesPerWaypoint;  // of longitude, every 6 hours
    std::vector<std::string> stateTimes;
  };
  const Drift drifts[] = {
      {-44.69, {"2026-06-16 12:00", "2026-06-17 12:10", "2026-06-18 12:00"}},
      {44.69, {"2026-06-16 12:00", "2026-06-17 12:00", "2026-06-18 12:00", "2026-06-19 12:00"}},
  };
  for (const Drift& d : drifts) {
    std::string csv = "time,latitude,longitude\n";
    for (int k = 0; k <= 12; ++k) {
      char line[80];
      std::snprintf(line, sizeof line, "2026-06-%02dT%02d:00Z,89 59.0 N,%.4f\n", 16 + k / 4,
                    k % 4 * 6, std::remainder(k * d.degreesPerWaypoint, 360.0));
      csv += line;
    }
    const auto parsed = parseRoute(csv);
    ASSERT_TRUE(parsed.has_value()) << csv;
    const auto records = computeVoyage(parsed.value(), {});
    ASSERT_TRUE(records);
    std::vector<std::string> stateTimes;
    std::istringstream lines(voyageCsv(*records));
    for (std::string line; std::getline(lines, line);) {
      if (line.find(",state,") == std::string::npos) continue;
      EXPECT_NE(line.find(",polar-day"), std::string::npos) << line;
      stateTimes.push_back(line.substr(line.find(',') + 1, 16));
    }
    EXPECT_EQ(stateTimes, d.stateTimes) << csv;
  }
}

TEST(ShipDays, TheClockFollowsTheZoneOfTheLongitudeAcrossTheDateLine) {
  const auto records = computeVoyage(routeFile("date_line"), {});
  ASSERT_TRUE(records);
  std::vector<double> zones;
  for (const VoyageRecord& r : *records) {
    if (zones.empty() || zones.back() != r.zoneTotal) zones.push_back(r.zoneTotal);
  }
  EXPECT_EQ(zones, (std::vector<double>{11, 12, -12, -11}));
  // Ship time runs on, the date repeats once the line is crossed.
  const std::string json = voyageJson(*records);
  EXPECT_NE(json.find("\"utc_offset\": -12"), std::string::npos);
  EXPECT_NE(json.find("\"utc_offset\": 12"), std::string::npos);
}

// The file's kind picks the reader; what cannot be read, taken or computed
// comes back as the problem, and a plan is the route's own records.
TEST(PlanFromFile, ReadsTakesAndComputesOrNamesTheProblem) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("plan-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string bad = (folder / "bad.csv").string();
  std::ofstream(bad) << "time,latitude,longitude\n2011-06-09T21:00Z,59.95,30.3\nnot a line\n";
  const std::string still = std::string(SUNRISE_VOYAGE_DIR) + "/routes/lying_still.csv";
  // A kind that takes every file and refuses it at a line of its own.
  static constexpr RouteFileKind kEveryFile{
      [](std::string_view, std::string_view) { return true; },
      [](std::string_view) -> core::Expected<Route, RouteError> {
        return core::unexpected(RouteError{7, RouteProblem::NotGpx, {}, {}});
      }};
  static constexpr RouteFileKind kNoFile{[](std::string_view, std::string_view) { return false; },
                                         nullptr};
  const struct {
    const char* name;
    std::string path;
    std::vector<RouteFileKind> kinds;
    std::optional<PlanProblem::Kind> problem;
    int line;
  } cases[] = {
      {"missing", (folder / "none.csv").string(), {}, PlanProblem::Kind::NotRead, 0},
      {"a folder", folder.string(), {}, PlanProblem::Kind::NotRead, 0},
      {"a bad line", bad, {}, PlanProblem::Kind::RouteRefused, 3},
      {"another kind's reader", still, {kNoFile, kEveryFile}, PlanProblem::Kind::RouteRefused, 7},
      {"the CSV route", still, {kNoFile}, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto planned = planFromFile(c.path, VoyageOptions{}, c.kinds);
    if (!c.problem) {
      ASSERT_TRUE(planned);
      const auto expected = computeVoyage(routeFile("lying_still"), VoyageOptions{});
      ASSERT_TRUE(expected);
      EXPECT_EQ(voyageCsv(planned->records), voyageCsv(*expected));
      continue;
    }
    ASSERT_FALSE(planned);
    const PlanProblem& problem = planned.error();
    EXPECT_EQ(problem.kind, *c.problem);
    if (problem.kind == PlanProblem::Kind::NotRead) {
      EXPECT_FALSE(problem.reason.empty());
    }
    if (problem.kind == PlanProblem::Kind::RouteRefused) {
      EXPECT_EQ(problem.route.line, c.line);
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sunrise::voyage
