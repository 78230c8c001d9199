// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Sun's events for an observer who moves: each event is the instant t at
// which the Sun's altitude, seen from where the observer is at t, crosses the
// event's altitude (h(t, P(t)) = h0), not the event at one fixed place.
// Same conditions and altitudes as computeSunDay (sun_events.hpp).

#include <optional>
#include <span>
#include <vector>

#include "core/observer.hpp"
#include "precise/date_refused.hpp"

namespace sunrise::precise {

struct GeoPosition {
  double latitude = 0;   // deg, north positive
  double longitude = 0;  // deg, east positive, -180..180
};

// Where the observer is at each instant.
class ObserverPath {
 public:
  virtual ~ObserverPath() = default;
  // Given: mjdUtc, the instant (MJD, UTC). Returned: the position then.
  virtual GeoPosition at(double mjdUtc) const = 0;
};

// In the order of the year records' columns, then the culmination.
enum class PathEventKind {
  Sunrise,
  Sunset,
  CivilDawn,
  CivilDusk,
  NauticalDawn,
  NauticalDusk,
  AstronomicalDawn,
  AstronomicalDusk,
  Culmination,
  Moonrise,  // the Moon's upper limb on the horizon, as computeMoonDay's
  Moonset,
  MoonTransit,  // its upper meridian passage
};

struct PathEvent {
  PathEventKind kind = PathEventKind::Sunrise;
  double mjdUtc = 0;   // the instant, MJD, UTC
  GeoPosition where;   // the observer then
  double azimuth = 0;  // deg from north through east, the Sun's then
};

struct PathWindowEvents {
  std::vector<PathEvent> events;  // in time order
  double highestAltitude = 0;     // deg, the Sun's centre over the window
  double lowestAltitude = 0;      // deg
  double horizonAltitude = 0;     // deg, the centre's altitude at sunrise and sunset
};

struct PathOptions {
  core::HeightOfEye eye{};            // lowers the horizon of sunrise and sunset only
  double civilTwilightAltitude = -6;  // deg, -6 or -7
};

// Given: path; boundaries, ascending instants (MJD, UTC) that cut the time into
// windows [b0, b1), [b1, b2), ... (each at most 26 h; a ship's clock days: the
// Sun's place is interpolated per window around its middle); options.
// Returned: for each window, the events that fall in it and the extremes of the
// altitude there; DateRefused when ERFA refuses a date.
core::Expected<std::vector<PathWindowEvents>, DateRefused> sunEventsAlong(
    const ObserverPath& path, std::span<const double> boundaries, const PathOptions& options);

// The same for the Moon: its rises, sets and upper transits in each window,
// the horizon lowered by the eye's dip; the extremes are the upper limb's.
core::Expected<std::vector<PathWindowEvents>, DateRefused> moonEventsAlong(
    const ObserverPath& path, std::span<const double> boundaries, const core::HeightOfEye& eye);

}  // namespace sunrise::precise
