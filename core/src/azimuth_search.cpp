// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/azimuth_search.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/constants.hpp"
#include "rounding_clones.hpp"

namespace sunrise::core {
namespace {

constexpr double kGridStart = -kHalfTurnDeg;
constexpr double kGridEnd = kHalfTurnDeg;
constexpr double kGridStep = 0.001;  // deg
// Close checkpoints: a grid value is at most this many additions away from one.
constexpr long kCheckpointSpacing = 32;
constexpr long kNominalSteps = 360000;  // (end - start) / step, the drift aside
constexpr long kCheckpointCount = kNominalSteps / kCheckpointSpacing + 2;
// How far the search backs off when the estimate lands on or after the answer.
constexpr long kBackOff = 16;

struct Grid {
  std::array<double, kCheckpointCount> checkpoints{};  // value after k * spacing additions
  long lastIndex = 0;                                  // last k whose value is <= end
  double pastEnd = 0;                                  // the value after lastIndex
};

// Built at compile time with the same repeated additions as the scan.
constexpr Grid buildGrid() {
  Grid grid;
  double a = kGridStart;
  long k = 0;
  for (long c = 0; c < kCheckpointCount; ++c) {
    grid.checkpoints[c] = a;
    for (long i = 0; i < kCheckpointSpacing; ++i, ++k) {
      if (a <= kGridEnd) grid.lastIndex = k;
      if (a > kGridEnd && grid.pastEnd == 0) grid.pastEnd = a;
      a += kGridStep;
    }
  }
  return grid;
}

constexpr Grid kGrid = buildGrid();
static_assert(kGrid.pastEnd > kGridEnd && kGrid.lastIndex >= kNominalSteps - 1);

bool reaches(double a, double c) {
  return std::cos(a * kRadiansPerDegree) >= c;
}

double scanFrom(double a, double c) {
  while (a <= kGridEnd) {
    if (reaches(a, c)) return a;
    a += kGridStep;
  }
  return a;
}

}  // namespace

double azimuthGridValue(long k) {
  double a = kGrid.checkpoints[k / kCheckpointSpacing];
  for (long i = 0; i < k % kCheckpointSpacing; ++i) a += kGridStep;
  return a;
}

double azimuthSearchLinear(double c) {
  return scanFrom(kGridStart, c);
}

SUNRISE_ROUNDING_CLONES
double azimuthSearchFast(double c) {
  if (std::isnan(c) || c > 1.0) return kGrid.pastEnd;
  if (c <= -1.0) return kGridStart;
  const double estimate = -std::acos(c) / kRadiansPerDegree;
  // The grid value just before the estimate; the grid's drift is far below a step.
  long k = static_cast<long>(std::ceil((estimate - kGridStart) / kGridStep)) - 1;
  k = std::clamp(k, 0L, kGrid.lastIndex);
  double a = azimuthGridValue(k);
  for (;;) {
    if (k == 0) return scanFrom(a, c);
    // a does not reach c, so the scan goes on from the next grid value.
    if (!reaches(a, c)) return scanFrom(a + kGridStep, c);
    k = std::max(0L, k - kBackOff);
    a = azimuthGridValue(k);
  }
}

}  // namespace sunrise::core
