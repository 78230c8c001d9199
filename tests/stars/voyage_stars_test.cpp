// SPDX-License-Identifier: GPL-3.0-or-later
// The sight windows along the voyage routes against PyEphem's moving-observer
// crossings of -3 and -9 deg (tools/make_stars_reference.py).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "voyage/route.hpp"
#include "voyage/voyage_stars.hpp"

namespace sunrise::stars {
namespace {

// Computes the sight lists for each route named in the reference table and holds the start and end
// of their shown windows to within a minute of the nearest reference crossing. routeCrossings()
// groups the crossings by route and event, and a route's name also picks its CSV file. The test
// then checks that each such list was made for the ship's position at the list's own moment.
constexpr double kMinutesPerDay = 1440.0;

// Per route, per kind, the reference moments (MJD, UTC).
std::map<std::string, std::map<std::string, std::vector<double>>> routeCrossings() {
  std::map<std::string, std::map<std::string, std::vector<double>>> found;
  std::ifstream in(SUNRISE_STARS_REFERENCE);
  std::string line;
  while (std::getline(in, line)) {
    std::stringstream cut(line);
    std::string kind, route, event, mjd;
    // Cells are split at white space here. Lines with fewer than four cells and rows of other
    // kinds are passed over.
    if (!(cut >> kind >> route >> event >> mjd) || kind != "route") continue;
    found[route][event].push_back(std::strtod(mjd.c_str(), nullptr));
  }
  return found;
}

double nearestMinutes(const std::vector<double>& moments, double mjd) {
  // Stays infinite when there are no moments, so the one-minute limit fails instead of passing
  // unnoticed. A gap of 0.0005 day counts as 0.72 min.
  double best = INFINITY;
  for (const double t : moments) best = std::min(best, std::fabs(t - mjd) * kMinutesPerDay);
  return best;
}

TEST(VoyageStars, WindowsAlongTheRoutesAgreeWithPyEphem) {
  const auto reference = routeCrossings();
  ASSERT_GE(reference.size(), 8u);
  int windows = 0;
  double worst = 0;
  for (const auto& [name, crossings] : reference) {
    std::ifstream in(std::string(SUNRISE_VOYAGE_DIR) + "/routes/" + name + ".csv");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = voyage::parseRoute(text.str());
    ASSERT_TRUE(parsed.has_value()) << name;
    const voyage::Route& route = parsed.value();
    const auto lists = voyage::voyageSightLists(route, SightOptions{});
    ASSERT_TRUE(lists) << name;
    for (const SightList& list : *lists) {
      ASSERT_TRUE(list.window);
      if (list.window->state != WindowState::Shown) continue;
      const bool morning = list.window->twilight == Twilight::Morning;
      // The Sun climbs in the morning, so that window runs from the dark crossing to the bright
      // one, and the evening window the other way. A missing event makes at() throw, which fails
      // the test.
      const auto& begins = crossings.at(morning ? "dark_dawn" : "bright_dusk");
      const auto& ends = crossings.at(morning ? "bright_dawn" : "dark_dusk");
      const double db = nearestMinutes(begins, list.window->beginsMjdUtc);
      const double de = nearestMinutes(ends, list.window->endsMjdUtc);
      EXPECT_LT(db, 1.0) << name;
      EXPECT_LT(de, 1.0) << name;
      worst = std::max({worst, db, de});
      // The list is the sky from where the ship is at the window's middle.
      const precise::GeoPosition at = route.at(list.mjdUtc);
      // Exact equality is meant: the same route asked for the same moment must give the very same
      // doubles.
      EXPECT_EQ(list.latitude, at.latitude);
      EXPECT_EQ(list.longitude, at.longitude);
      EXPECT_FALSE(list.bodies.empty()) << name;
      ++windows;
    }
  }
  // Windows that are not shown are skipped above, so this makes sure that enough were really
  // compared.
  EXPECT_GE(windows, 30);
  std::cout << windows << " windows along the routes, worst moment " << worst << " min\n";
}

}  // namespace
}  // namespace sunrise::stars
