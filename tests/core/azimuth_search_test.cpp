// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/azimuth_search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/constants.hpp"

namespace sunrise::core {
namespace {

// Checks two searches for the first angle, going up from -180 in steps of 0.001 degrees, whose
// cosine is at least c: a fast one against a linear one, and both against sums built here by
// repeated addition. The expected angles are the doubles that this addition gives, rounding drift
// included, so they are compared without a tolerance. boundaryValues feeds two of the tests with
// inputs where one bit of c decides the answer.
constexpr long kLastGridIndex = 360000;
// 180000 steps of 0.001 from -180 lead to about 0, where the cosine peaks.
constexpr long kZeroIndex = 180000;

TEST(AzimuthSearch, WorkedExampleStopsAfter124789Additions) {
  EXPECT_EQ(azimuthSearchLinear(0.5705509830392027), -55.21099999946661);
  // Exact arithmetic would give -55.211. The last digits are the drift of 124789 rounded
  // additions, which -180 + k * 0.001 would not reproduce.
  EXPECT_EQ(azimuthGridValue(124789), -55.21099999946661);
  EXPECT_EQ(azimuthSearchFast(0.5705509830392027), -55.21099999946661);
}

TEST(AzimuthSearch, GridIsTheRepeatedAddition) {
  double a = -180.0;
  for (long k = 0; k <= kLastGridIndex; ++k) {
    // Samples every 997th index and checks each of the last 300, where the sum has gathered the
    // most additions.
    if (k % 997 == 0 || k > kLastGridIndex - 300) {
      ASSERT_EQ(azimuthGridValue(k), a) << k;
    }
    a += 0.001;
  }
}

// c values at and just beside the grid's cosines, near both ends and the middle.
std::vector<double> boundaryValues(long stride) {
  std::vector<double> cs;
  for (long k = 0; k <= kZeroIndex + 3; k += stride) {
    const double c = std::cos(azimuthGridValue(k) * kRadiansPerDegree);
    // While the cosine still rises, c and the double below it are met at index k, but the double
    // above it must send the search further.
    cs.insert(cs.end(), {c, std::nextafter(c, 2.0), std::nextafter(c, -2.0)});
  }
  for (long k : {1L, 2L, 3L, kZeroIndex - 2, kZeroIndex - 1, kZeroIndex, kZeroIndex + 1}) {
    const double c = std::cos(azimuthGridValue(k) * kRadiansPerDegree);
    cs.insert(cs.end(), {c, std::nextafter(c, 2.0), std::nextafter(c, -2.0)});
  }
  return cs;
}

TEST(AzimuthSearch, FastEqualsLinearOnSpecialAndSampledValues) {
  // No cosine is at least NaN or a value above 1, so here the searches must also agree on how they
  // end without a match.
  std::vector<double> cs = {-2.0,
                            -1.0,
                            std::nextafter(-1.0, 0.0),
                            0.0,
                            -0.0,
                            0.5,
                            1.0,
                            std::nextafter(1.0, 0.0),
                            std::nextafter(1.0, 2.0),
                            1.5,
                            1e300,
                            -1e300,
                            std::numeric_limits<double>::quiet_NaN()};
  for (double c = -1.05; c <= 1.05; c += 0.0173) cs.push_back(c);
  const std::vector<double> boundaries = boundaryValues(3001);
  cs.insert(cs.end(), boundaries.begin(), boundaries.end());
  for (double c : cs) {
    const double linear = azimuthSearchLinear(c);
    const double fast = azimuthSearchFast(c);
    EXPECT_TRUE(linear == fast) << "c = " << c << ": linear " << linear << ", fast " << fast;
  }
}

TEST(AzimuthSearch, NoValueMeansOneStepPast180AndRoundsTo180) {
  const double past = azimuthSearchLinear(1.5);
  EXPECT_GT(past, 180.0);
  EXPECT_LT(past, 180.001);
  EXPECT_EQ(azimuthSearchFast(-1.5), -180.0);
}

// The linear scan for many c at once: over ascending c the first satisfying
// index never moves back, so one pass over the grid answers them all.
TEST(AzimuthSearch, FastEqualsLinearOnADenseSet) {
  std::vector<double> cs = boundaryValues(7);
  for (int i = 0; i <= 200000; ++i) cs.push_back(-1.1 + 2.2 * i / 200000.0);
  // The walk below never goes back, so c must ascend. The set holds no NaN, which std::sort could
  // not order.
  std::sort(cs.begin(), cs.end());
  long k = 0;
  double a = -180.0;
  for (double c : cs) {
    // Stops at the first angle whose cosine is at least c, or one step past 180 if there is none.
    // Both k and a carry over to the next c.
    while (a <= 180.0 && !(std::cos(a * kRadiansPerDegree) >= c)) {
      a += 0.001;
      ++k;
    }
    ASSERT_EQ(azimuthSearchFast(c), a) << "c = " << c << " at grid index " << k;
  }
}

}  // namespace
}  // namespace sunrise::core
