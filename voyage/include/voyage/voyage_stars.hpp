// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The star-sight plan along a route: every twilight's sight window as the
// ship meets it, each crossing where the ship is at that moment, and the sky
// at the window's middle from the ship's position then, in its clock.

#include <optional>
#include <vector>

#include "stars/sight_report.hpp"
#include "voyage/route.hpp"

namespace sunrise::voyage {

// Given: route, options. Returned: the lists of every ship's day's morning
// and evening from the route's start to its end (a twilight without a window
// as its state), in time order; DateRefused when the engine refuses a date.
core::Expected<std::vector<stars::SightList>, precise::DateRefused> voyageSightLists(
    const Route& route, const stars::SightOptions& options);

}  // namespace sunrise::voyage
