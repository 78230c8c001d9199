// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Sun's events along a route, each where the ship is at that moment, and
// their records as CSV, JSON and the navigator's Russian lines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/observer.hpp"
#include "precise/moving_observer.hpp"
#include "voyage/route.hpp"

namespace sunrise::voyage {

// A ship's day (00:00 to 00:00 of its clock) whose Sun neither rises nor sets.
enum class DayState { None, PolarDay, PolarNight };

struct VoyageRecord {
  precise::PathEventKind event = precise::PathEventKind::Sunrise;  // when state is None
  DayState state = DayState::None;  // a state line stands at the ship's noon
  double mjdUtc = 0;
  double zoneTotal = 0;  // the ship's clock then, hours ahead of UT
  precise::GeoPosition where;
  std::optional<double> azimuth;  // deg from north, at rises and sets
};

struct VoyageOptions {
  core::HeightOfEye heightOfEye{};
  double civilTwilightAltitude = -6;  // deg, -6 or -7
  bool moon = false;                  // the Moon's rises, sets and transits too
};

// Given: route, options. Returned: the records from the first waypoint's time to
// the last, in time order; DateRefused when the engine refuses a date.
core::Expected<std::vector<VoyageRecord>, precise::DateRefused> computeVoyage(
    const Route& route, const VoyageOptions& options);

// The instants (MJD, UTC) of the ship's clock midnights from the one before
// the route's start to the first after its end.
std::vector<double> shipDayBoundaries(const Route& route);

// The record's ship time to the nearest minute: minutes since the MJD epoch on
// the ship's clock.
long shipMinutes(const VoyageRecord& r);

// The year records' name of the event: sunrise, civil_dawn, ..., culmination.
std::string_view eventName(precise::PathEventKind kind);

// The fields of one record as CSV and JSON write them.
struct RecordFields {
  std::string utc, shipTime, offset, event, latitude, longitude, azimuth, state;
};
RecordFields recordFields(const VoyageRecord& r);

// One record as a table's row shows it: the ship's day (DD.MM.YYYY), the
// event's Russian name, the ship's time (HH:MM), the position, and the zone
// of the ship's clock (+1, 0, -3, 5,5).
struct VoyageRow {
  std::string shipDay, event, shipTime, position, zone;
};
std::vector<VoyageRow> voyageRows(const std::vector<VoyageRecord>& records,
                                  std::string_view separator);

// 68°58,5′ N 033°05,0′ E, as a navigator writes a position: degrees and
// minutes to the tenth, with the separator.
std::string navigatorPosition(const precise::GeoPosition& p, std::string_view separator);

std::string voyageCsv(const std::vector<VoyageRecord>& records);
std::string voyageJson(const std::vector<VoyageRecord>& records);
// For each ship's day its date, zone and noon position, then its events'
// lines with the ship's position after each; numbers with the separator.
// A voyage without any event has the line kNoEventsLine.
inline constexpr std::string_view kNoEventsLine = "За время рейса событий нет\n";
std::string voyageText(const Route& route, const std::vector<VoyageRecord>& records,
                       std::string_view separator);

}  // namespace sunrise::voyage
