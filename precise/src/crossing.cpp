// SPDX-License-Identifier: GPL-3.0-or-later
#include "precise/crossing.hpp"

#include <algorithm>
#include <cmath>

#include "core/constants.hpp"

namespace sunrise::precise {
namespace {

using core::kMinutesPerDay;

// Each pass keeps 0.618 of the bracket, so 32 passes leave about 2e-7 of its width.
constexpr int kGoldenIterations = 32;
constexpr int kBisections = 30;  // 10 min / 2^30: below a millisecond

using Sample = TimeSample;

// Needs a and b on opposite sides of level; a value equal to level counts as above, as in the test
// in crossingsOnGrid. The half whose ends still differ is kept.
double bisect(const TimeFunction& f, Sample a, Sample b, double level) {
  const bool aBelow = a.value < level;
  for (int i = 0; i < kBisections; ++i) {
    const double m = (a.mjd + b.mjd) / 2;
    const double v = f(m);
    if ((v < level) == aBelow) {
      a = {m, v};
    } else {
      b = {m, v};
    }
  }
  return (a.mjd + b.mjd) / 2;
}

}  // namespace

double extremeInstant(const TimeFunction& f, double a, double b, double sign) {
  const double g = (std::sqrt(5.0) - 1) / 2;
  double c = b - g * (b - a);
  double d = a + g * (b - a);
  double fc = sign * f(c);
  double fd = sign * f(d);
  for (int i = 0; i < kGoldenIterations; ++i) {
    // The golden ratio puts the kept inner point where the next pass needs one, so a pass costs
    // one new call of f.
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - g * (b - a);
      fc = sign * f(c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + g * (b - a);
      fd = sign * f(d);
    }
  }
  return (a + b) / 2;
}

// The count is rounded up so the spacing does not exceed step, and one point is added beyond each
// end so that the ends have neighbours too: 0 to 1 by 0.3 gives 4 steps of 0.25, from -0.25 to
// 1.25.
std::vector<double> crossingGrid(double from, double to, double step) {
  const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
  const double spacing = (to - from) / steps;
  std::vector<double> grid;
  grid.reserve(steps + 3);
  for (int i = -1; i <= steps + 1; ++i) grid.push_back(from + i * spacing);
  return grid;
}

CrossingScan findCrossings(const TimeFunction& f, double from, double to, double level,
                           double step) {
  std::vector<Sample> grid;
  for (const double t : crossingGrid(from, to, step)) grid.push_back({t, f(t)});
  return crossingsOnGrid(f, std::move(grid), from, to, level);
}

CrossingScan crossingsOnGrid(const TimeFunction& f, std::vector<TimeSample> grid, double from,
                             double to, double level) {
  std::vector<Sample> samples;
  samples.reserve(grid.size() + 4);
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (i > 0 && i + 1 < grid.size()) {
      for (double sign : {1.0, -1.0}) {
        const double v = sign * grid[i].value;
        // A peak or trough between grid points can pass the level and return unseen; its refined
        // instant splits that into two crossings. Pairing >= with > refines two equal neighbours
        // once, not twice.
        if (v >= sign * grid[i - 1].value && v > sign * grid[i + 1].value) {
          const double t = extremeInstant(f, grid[i - 1].mjd, grid[i + 1].mjd, sign);
          samples.push_back({t, f(t)});
        }
      }
    }
    samples.push_back(grid[i]);
  }
  // An extreme may lie on either side of its grid point, so the order of pushing is not yet that
  // of time.
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.mjd < b.mjd; });

  CrossingScan scan;
  scan.highest = -HUGE_VAL;
  scan.lowest = HUGE_VAL;
  for (const Sample& s : samples) {
    if (s.mjd < from || s.mjd > to) continue;
    scan.highest = std::max(scan.highest, s.value);
    scan.lowest = std::min(scan.lowest, s.value);
  }
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    const Sample& a = samples[i];
    const Sample& b = samples[i + 1];
    if ((a.value < level) == (b.value < level)) continue;
    if (b.mjd < from || a.mjd >= to) continue;
    const double t = bisect(f, a, b, level);
    // Half-open, so a crossing on the boundary of two adjoining spans is counted in the later one
    // alone.
    if (t < from || t >= to) continue;
    const double change = f(t + kRateHalfStepDays) - f(t - kRateHalfStepDays);
    scan.crossings.push_back(
        {t, b.value > a.value, std::fabs(change) / (2 * kRateHalfStepDays * kMinutesPerDay)});
  }
  return scan;
}

}  // namespace sunrise::precise
