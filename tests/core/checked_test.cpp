// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checked.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace sunrise::core {
namespace {

// Checks arithmetic that carries an undefined state in place of an infinity or NaN, and the stores
// that end a calculation. A value becomes undefined through division by zero, the root of a
// negative or overflow, and stays so through later steps; assign then leaves its target as it was.
// A store to 16 bits also rounds and checks the range.
TEST(Checked, UndefinedOperationsLeaveTheTarget) {
  const double huge = std::numeric_limits<double>::max();
  const Checked undefinedCases[] = {
      Checked(1.0) / 0.0,  // division by zero
      Checked(0.0) / 0.0,
      checkedSqrt(-1e-300),  // root of a negative
      Checked(huge) * 2.0,   // overflow
      Checked(huge) + huge,
      arccosDeg(1.0),  // the ends of arccos divide by zero
      arccosDeg(-1.0),
      arccosDeg(1.5),
      sinDeg(checkedSqrt(-1.0)),  // undefined propagates
      // An overflow's infinity stays undefined through every later step.
      Checked(2.0) / (Checked(huge) * 2.0),
      checkedAtan(Checked(huge) * 2.0),
      checkedSqrt(Checked(huge) * 2.0),
      checkedTrunc(Checked(huge) * 2.0) * 0.0,
      checkedFloor(-Checked(huge) * 2.0),
      checkedNearest(Checked(huge) * 2.0),
      checkedAbs(-Checked(huge) * 2.0),
      Checked(huge) * 2.0 - Checked(huge) * 2.0,
      radToDeg(Checked(huge) * 4.0),
      roundDecimals(Checked(huge) * 2.0, 2),
      Checked::undefined() * 0.0,
  };
  for (const Checked& value : undefinedCases) {
    // A store of anything else, an infinity or NaN included, would replace this marker and fail
    // the comparison.
    double target = 7.25;
    assign(target, value);
    EXPECT_EQ(target, 7.25);
  }
}

TEST(Checked, ArccosInDegrees) {
  EXPECT_EQ(arccosDeg(0.0).value(), 90.00000000000152);  // the 14-digit degree factor shows
  EXPECT_NEAR(arccosDeg(0.5).value(), 60.0, 1e-9);
  EXPECT_NEAR(arccosDeg(-0.5).value(), 120.0, 1e-9);
}

TEST(Checked, SixteenBitStoreRoundsHalfToEvenAndChecksRange) {
  const struct {
    double value;
    // Empty when the rounded value does not fit 16 bits.
    std::optional<std::int16_t> stored;
  } cases[] = {{2.5, 2},
               {3.5, 4},
               {-2.5, -2},
               {0.49999999999999994, 0},
               {32767.4, 32767},
               {32767.5, std::nullopt},
               {-32768.5, -32768},
               {-32768.6, std::nullopt},
               {1e300, std::nullopt}};
  // The range applies to the rounded value: 32767.5 goes to the even 32768 and is refused, while
  // -32768.5 goes to -32768 and fits. The double just below 0.5 must give 0, though adding 0.5 and
  // truncating would give 1.
  for (const auto& c : cases) EXPECT_EQ(toInt16(c.value), c.stored) << c.value;

  std::int16_t target = 11;
  assign(target, Checked(40000.0));
  EXPECT_EQ(target, 11);
}

TEST(Checked, RoundingToDecimalsIsHalfToEven) {
  EXPECT_EQ(roundDecimals(18.672479800865624, 2).value(), 18.67);
  // Scaled by 100, 0.125 is 12.5 and goes down to the even 12, while 0.375 is 37.5 and goes up to
  // 38.
  EXPECT_EQ(roundDecimals(0.125, 2).value(), 0.12);  // exact half in binary
  EXPECT_EQ(roundDecimals(0.375, 2).value(), 0.38);
  EXPECT_EQ(roundDecimals(-55.21099999946661, 2).value(), -55.21);
}

}  // namespace
}  // namespace sunrise::core
