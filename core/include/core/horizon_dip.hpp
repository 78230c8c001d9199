// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dip of the visible sea horizon below the astronomical one for an eye above the
// sea, with the navigator's standard terrestrial refraction: D = 1.76' * sqrt(h),
// h in metres (Bowditch, The American Practical Navigator; the Nautical Almanac's
// dip table).

#include <cmath>

#include "core/constants.hpp"

namespace sunrise::core {

inline constexpr double kDipArcminPerSqrtMetre = 1.76;
inline constexpr double kMaxHeightOfEyeMetres = 100.0;

// Degrees; 0 for a height of 0 (or below).
inline double horizonDip(double heightOfEyeMetres) {
  if (!(heightOfEyeMetres > 0)) return 0.0;
  return kDipArcminPerSqrtMetre * std::sqrt(heightOfEyeMetres) / kArcminutesPerDegree;
}

}  // namespace sunrise::core
