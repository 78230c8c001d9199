// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A voyage's events as GPX 1.1 waypoints, for the chart plotter to show on
// the chart: each where the ship is at that moment, at its UTC minute, named
// by the event in Russian, the ship's clock in its description.

#include <string>
#include <string_view>
#include <vector>

#include "voyage/voyage.hpp"

namespace sunrise::gpx {

// The numbers of the descriptions (the zone's) with the separator.
std::string voyageGpx(const std::vector<voyage::VoyageRecord>& records, std::string_view separator);

}  // namespace sunrise::gpx
