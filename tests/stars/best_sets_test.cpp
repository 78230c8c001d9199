// SPDX-License-Identifier: GPL-3.0-or-later
// The best three and the best two for a fix.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stars/sight_plan.hpp"

namespace sunrise::stars {
namespace {

// Checks which bodies markBestSets flags as the best three and the best two for a fix. body()
// builds a SkyBody from the four values the cases vary and leaves the rest at their defaults. The
// test marks a list of bodies per case, and marked() turns the flags into a string of names to
// compare with the expected one.
SkyBody body(std::string_view name, double altitude, double azimuth, double magnitude) {
  SkyBody b;
  b.name = name;
  b.altitude = altitude;
  b.azimuth = azimuth;
  b.magnitude = magnitude;
  return b;
}

// Names come in list order with a space after each, so expected strings end in a space and an
// empty set gives "".
std::string marked(const std::vector<SkyBody>& bodies, bool three) {
  std::string names;
  for (const SkyBody& b : bodies) {
    if (three ? b.bestThree : b.bestTwo) names += std::string(b.name) + " ";
  }
  return names;
}

TEST(BestSets, ThreeNearestApartAndTwoCrossingNearestSquare) {
  struct Case {
    const char* what;
    std::vector<SkyBody> bodies;  // by azimuth
    std::string three, two;
  };
  // In the first case A, C and D at 10, 130 and 250 lie 120 degrees apart, and A and B cross at
  // 90. In the second B at 90 and E at 270 are both square to A, and E is brighter, with magnitude
  // 0 against 2.
  const std::vector<Case> cases = {
      {"the even spread wins",
       {body("A", 30, 10, 2), body("B", 40, 100, 2), body("C", 30, 130, 2), body("D", 45, 250, 2)},
       "A C D ",
       "A B "},
      {"a tie to the degree goes to the brighter",
       {body("A", 30, 0, 2), body("B", 30, 90, 2), body("C", 30, 120.2, 2), body("D", 30, 240, 2),
        body("E", 30, 270, 0)},
       "A C D ",
       "A E "},
      {"too low and too high are passed over",
       {body("A", 14, 0, 0), body("B", 30, 20, 2), body("C", 71, 120, 0), body("D", 30, 140, 2),
        body("E", 30, 260, 2)},
       "B D E ",
       "B D "},
      {"fewer than three usable: no three",
       {body("A", 30, 0, 1), body("B", 30, 60, 1), body("C", 5, 200, 1)},
       "",
       "A B "},
  };
  // A copy, because markBestSets writes its flags into the bodies and the cases are const.
  for (Case c : cases) {
    markBestSets(c.bodies);
    EXPECT_EQ(marked(c.bodies, true), c.three) << c.what;
    EXPECT_EQ(marked(c.bodies, false), c.two) << c.what;
  }
}

}  // namespace
}  // namespace sunrise::stars
