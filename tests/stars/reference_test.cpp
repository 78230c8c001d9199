// SPDX-License-Identifier: GPL-3.0-or-later
// The bodies' places, the almanac's GHA and declination and the sight windows
// against PyEphem's (tools/make_stars_reference.py).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stars/almanac.hpp"
#include "stars/sight_plan.hpp"
#include "stars/sky.hpp"

namespace sunrise::stars {
namespace {

// Recomputes the values in a tab-separated reference table and checks that they agree within
// tolerances set by the kind of body. Each test takes the rows whose first cell names its kind,
// "sky", "almanac" or "window". The first two set a SkyAt to the row's moment before asking it for
// a place, and the third calls sightWindows directly. The largest differences are gathered along
// the way and printed at the end.
constexpr double kArcmin = 1.0 / 60.0;
constexpr double kMinutesPerHour = 60.0;

// A file that cannot be opened gives no rows rather than an error; the row counts asserted at the
// start of each test catch that. An empty cell between two tabs is kept, so column numbers hold,
// but one after the last tab is dropped.
std::vector<std::vector<std::string>> rowsOf(const std::string& kind) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(SUNRISE_STARS_REFERENCE);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream cut(line);
    std::string cell;
    while (std::getline(cut, cell, '\t')) cells.push_back(cell);
    if (!cells.empty() && cells[0] == kind) rows.push_back(cells);
  }
  return rows;
}

// Text that does not start with a number gives 0 without a failure.
double number(const std::string& s) {
  return std::strtod(s.c_str(), nullptr);
}

// The short way round the circle, in degrees: 359 and 1 differ by 358, which becomes -2 and then
// 2.
double angleDifference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d);
}

// Whatever is neither the Moon nor a planet counts as a star, the Sun included, so the almanac
// test sorts out Aries, the Sun and the Moon by name before it asks.
BodyKind kindOf(const std::string& name) {
  if (name == "Moon") return BodyKind::Moon;
  for (const Planet p : kPlanets) {
    if (planetName(p) == name) return BodyKind::Planet;
  }
  return BodyKind::Star;
}

// The sky must already be set to the wanted moment. An unknown name fails the test but still
// returns a default place, so the loop over the rows goes on.
EquatorialPlace placeOf(const SkyAt& sky, const std::string& name) {
  if (name == "Moon") return sky.moon();
  if (name == "Sun") return sky.sun();
  for (const Planet p : kPlanets) {
    if (planetName(p) == name) return sky.planet(p);
  }
  for (const CatalogueStar& s : navigationalStars()) {
    if (s.almanacName == name) return sky.star(s);
  }
  ADD_FAILURE() << "no body " << name;
  return {};
}

// The largest differences seen, arc minutes (azimuths in degrees), by kind.
struct Worst {
  std::map<BodyKind, double> altitude, azimuth;
};

TEST(StarsReference, AltitudesAndAzimuthsAgreeWithPyEphem) {
  const auto rows = rowsOf("sky");
  ASSERT_EQ(rows.size(), 24u * 63u);
  // In arc minutes, like dh below.
  const std::map<BodyKind, double> altitudeTolerance = {
      {BodyKind::Star, 0.2}, {BodyKind::Moon, 0.3}, {BodyKind::Planet, 1.5}};
  Worst worst;
  SkyAt sky;
  double mjd = 0;
  for (const auto& r : rows) {
    // The sky is set up again only when the moment changes, so neighbouring rows of one moment
    // share it. Equal cells parse to equal doubles, which makes the exact comparison sound.
    if (number(r[2]) != mjd) {
      mjd = number(r[2]);
      ASSERT_TRUE(sky.init(mjd));
    }
    const std::string& name = r[5];
    const BodyKind kind = kindOf(name);
    const HorizonPlace h = horizonPlace(placeOf(sky, name), number(r[3]), number(r[4]));
    const double dh = std::fabs(h.altitude - number(r[6])) / kArcmin;
    EXPECT_LT(dh, altitudeTolerance.at(kind)) << name << " case " << r[1];
    worst.altitude[kind] = std::max(worst.altitude[kind], dh);
    // Near the zenith the azimuth turns fast for a small shift of place.
    if (h.altitude < 85) {
      // Taken round the circle, so that 359.98 and 0.03 count as 0.05 apart across north.
      const double dz = angleDifference(h.azimuth, number(r[7]));
      EXPECT_LT(dz, kind == BodyKind::Planet ? 0.1 : 0.1) << name << " case " << r[1];
      worst.azimuth[kind] = std::max(worst.azimuth[kind], dz);
    }
  }
  std::cout << "worst Hc (') / Zn (deg): stars " << worst.altitude[BodyKind::Star] << " / "
            << worst.azimuth[BodyKind::Star] << ", Moon " << worst.altitude[BodyKind::Moon] << " / "
            << worst.azimuth[BodyKind::Moon] << ", planets " << worst.altitude[BodyKind::Planet]
            << " / " << worst.azimuth[BodyKind::Planet] << '\n';
}

TEST(StarsReference, AlmanacHourAnglesAndDeclinationsAgreeWithPyEphem) {
  const auto rows = rowsOf("almanac");
  ASSERT_EQ(rows.size(), 12u * 65u);
  std::map<std::string, double> worstGha, worstDec;
  SkyAt sky;
  double mjd = 0;
  for (const auto& r : rows) {
    if (number(r[2]) != mjd) {
      mjd = number(r[2]);
      ASSERT_TRUE(sky.init(mjd));
    }
    const std::string& name = r[3];
    const std::string group = name == "Aries" || name == "Sun" || name == "Moon" ? name
                              : kindOf(name) == BodyKind::Planet                 ? "planets"
                                                                                 : "stars";
    // In arc minutes, one limit for both the hour angle and the declination.
    const double tolerance = group == "Moon" ? 0.3 : group == "planets" ? 1.5 : 0.1;
    // Aries has only an hour angle to compare. It never enters worstDec, so the summary prints 0
    // for its declination.
    if (name == "Aries") {
      const double dg = angleDifference(sky.ghaAries(), number(r[4])) / kArcmin;
      EXPECT_LT(dg, tolerance) << "case " << r[1];
      worstGha[group] = std::max(worstGha[group], dg);
      continue;
    }
    const EquatorialPlace p = placeOf(sky, name);
    // An hour angle near the pole is a small arc on the sky.
    const double dg = angleDifference(p.gha, number(r[4])) / kArcmin;
    const double dd = std::fabs(p.declination - number(r[5])) / kArcmin;
    // The divisor is the degrees in a radian. At a declination of 89.3 the cosine is about 0.012,
    // so 5' of hour angle shrink to about 0.06' on the sky. Other bodies are held to the full
    // difference.
    const double along = name == "Polaris" ? dg * std::cos(p.declination / 57.29577951308232) : dg;
    EXPECT_LT(along, tolerance) << name << " case " << r[1];
    EXPECT_LT(dd, tolerance) << name << " case " << r[1];
    worstGha[group] = std::max(worstGha[group], along);
    worstDec[group] = std::max(worstDec[group], dd);
  }
  for (const auto& [group, gha] : worstGha) {
    std::cout << "worst " << group << ": GHA " << gha << "', dec " << worstDec[group] << "'\n";
  }
}

TEST(StarsReference, SightWindowsAgreeWithPyEphem) {
  const auto rows = rowsOf("window");
  ASSERT_GT(rows.size(), 60u);
  double worst = 0;
  for (const auto& r : rows) {
    int y = 0;
    int m = 0;
    int d = 0;
    ASSERT_EQ(std::sscanf(r[2].c_str(), "%d-%d-%d", &y, &m, &d), 3);
    const core::Observer observer{number(r[3]), number(r[4])};
    const auto windows =
        sightWindows({static_cast<double>(d), static_cast<double>(m), static_cast<double>(y)},
                     observer, number(r[5]), SightOptions{});
    ASSERT_TRUE(windows);
    // The morning window comes first in the result and the evening one second.
    const SightWindow& w = (*windows)[r[6] == "morning" ? 0 : 1];
    // A word in place of the start time means that the table has no window there; only the state
    // is compared.
    if (r[7] == "above" || r[7] == "below") {
      EXPECT_EQ(w.state, r[7] == "above" ? WindowState::SunAbove : WindowState::SunBelow)
          << r[2] << " " << r[3];
      continue;
    }
    ASSERT_EQ(w.state, WindowState::Shown) << r[2] << " " << r[3] << " " << r[6];
    // The table counts clock minutes and the window clock hours: 4.5 h is 270 min. The difference
    // is not wrapped at midnight, so both must count from the same one.
    const double db = std::fabs(w.beginsClockHours * kMinutesPerHour - number(r[7]));
    const double de = std::fabs(w.endsClockHours * kMinutesPerHour - number(r[8]));
    EXPECT_LT(db, 1.0) << r[2] << " " << r[3] << " " << r[6];
    EXPECT_LT(de, 1.0) << r[2] << " " << r[3] << " " << r[6];
    worst = std::max({worst, db, de});
  }
  std::cout << "worst window moment: " << worst << " min\n";
}

}  // namespace
}  // namespace sunrise::stars
