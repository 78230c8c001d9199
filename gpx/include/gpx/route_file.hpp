// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A route file of either kind the voyage takes: the CSV route, or a GPX 1.1
// file as a chart plotter writes it.
//
// Of a GPX file its one route (rte) or track (trk) is taken. A route's
// points are passed in order from the planned departure at the planned speed
// (the route's opencpn:planned_departure and opencpn:planned_speed; a point's
// opencpn:rte_properties etd and planned_speed override them from that point
// on, the ship waiting there until its etd); a point's own <time> is when the
// plotter made it and is not used. A track's points carry the times the ship
// passed them. The XML is read by Qt's stream reader; a file with a DTD or
// an entity declaration is refused unread beyond it, so no entity is ever
// expanded or fetched.

#include <array>
#include <string_view>

#include "voyage/plan.hpp"
#include "voyage/route.hpp"

namespace sunrise::gpx {

core::Expected<voyage::Route, voyage::RouteError> parseGpxRoute(std::string_view xml);

// A GPX file by its name (.gpx) or, for a name that tells nothing such as
// /dev/stdin, by a first character '<'.
bool isGpxFile(std::string_view text, std::string_view path);

// The kinds of route file beside the CSV route, for voyage::planFromFile.
inline constexpr std::array kRouteFileKinds{voyage::RouteFileKind{isGpxFile, parseGpxRoute}};

// The file's route by its kind.
core::Expected<voyage::Route, voyage::RouteError> parseRouteFile(std::string_view text,
                                                                 std::string_view path);

}  // namespace sunrise::gpx
