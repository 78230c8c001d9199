// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ship's route: waypoints in time order, the rhumb line at constant speed
// between them, and the ship's clock along it.
//
// The route file is CSV with a header naming the columns time, latitude,
// longitude and, optionally, zone (in any order). time is ISO 8601 with a zone
// (2026-06-01T06:00Z, 2026-06-01T09:00:30+03:00); a position is signed decimal
// degrees (68.975, -33.5) or the navigator's form (68 58.5 N, 033 05.0 E);
// zone is the ship's clock from that waypoint on, in hours east of UT (an
// empty cell or no column: the zone of the ship's longitude, round(lon / 15)).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/expected.hpp"
#include "precise/moving_observer.hpp"

namespace sunrise::voyage {

// The fastest leg taken as real, knots.
inline constexpr double kMaxSpeedKnots = 60.0;

struct Waypoint {
  double mjdUtc = 0;              // MJD, UTC
  precise::GeoPosition position;  // deg
  std::optional<double> zoneTotal;
  int line = 0;  // in the route file, for messages
};

class Route : public precise::ObserverPath {
 public:
  explicit Route(std::vector<Waypoint> waypoints) : waypoints_(std::move(waypoints)) {}

  const std::vector<Waypoint>& waypoints() const { return waypoints_; }
  double firstMjd() const { return waypoints_.front().mjdUtc; }
  double lastMjd() const { return waypoints_.back().mjdUtc; }

  // The ship on its rhumb line at that instant (held at the ends outside them).
  precise::GeoPosition at(double mjdUtc) const override;
  // Hours the ship's clock is ahead of UT at that instant: the zone of the
  // last waypoint passed, or the zone of the longitude there.
  double zoneHoursAt(double mjdUtc) const;

 private:
  std::size_t legAt(double mjdUtc) const;
  std::vector<Waypoint> waypoints_;
};

enum class RouteProblem {
  Empty,
  UnclosedQuote,
  Header,
  ColumnTwice,
  FieldCount,
  Time,
  Latitude,
  Longitude,
  Zone,
  OutOfOrder,
  TooFast,
  TooFew,
  PastYear9999,
  // A GPX file's
  NotXml,
  NotGpx,
  Declaration,
  NoRoute,
  SeveralRoutes,
  NoDeparture,
  NoSpeed,
  Speed,
  NoClock,
  EarlyDeparture,
  NoTime,
};

struct RouteError {
  int line = 0;  // 1 is the header; in a GPX file its XML line
  RouteProblem problem = RouteProblem::Empty;
  std::string first, second;  // what the message names: a cell, a line, a speed

  std::string message() const;         // for the command line
  std::string russianMessage() const;  // for the window
};

// A route of at least two waypoints, or the first line that cannot be taken.
core::Expected<Route, RouteError> parseRoute(std::string_view csv);
// The same checks on waypoints read from another kind of file: times in
// order, no leg faster than kMaxSpeedKnots, at least two; lastLine is named
// when there are fewer.
core::Expected<Route, RouteError> routeOf(std::vector<Waypoint> waypoints, int lastLine);

// A route file's ISO 8601 instant with a zone, as MJD (UTC); nullopt when it
// is not one.
std::optional<double> parseInstant(std::string_view text);
// Whether a rhumb line can run through the latitude (deg): not at a pole.
bool takesLatitude(double latitude);
// The longitude (deg) in (-180, 180].
double normalLongitude(double longitude);

// Why a route file was not read: as the system says it, and in the window's words.
struct RouteNotRead {
  std::string reason, russianReason;
};

// The route file's text, read only when it is a regular file (a FIFO or a
// device would hang or never end) of at most kMaxRouteBytes.
inline constexpr long kMaxRouteBytes = 64L << 20;
core::Expected<std::string, RouteNotRead> readRouteText(const std::string& path);

// Nautical miles along the rhumb line from a to b, the shorter way round.
double rhumbMiles(const precise::GeoPosition& a, const precise::GeoPosition& b);

}  // namespace sunrise::voyage
