// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption/colour_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace sunrise::caption {
namespace {

// Channel divisors after masking. 255 and 65280 (not 256 and 65536) are deliberate:
// they make green and blue 256/255 of their byte, which the gradient's last bands show
// (RGB(100, 200, 255) ends at green 201).
constexpr double kRedDivisor = 1.0;
constexpr double kGreenDivisor = 255.0;
constexpr double kBlueDivisor = 65280.0;
constexpr double kChannelMax = 255.0;
constexpr double kChannelMin = 0.0;
constexpr double kHalf = 0.5;
constexpr double kEvenModulus = 2.0;

struct Channels {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

Channels split(Colour c) {
  return {static_cast<double>(c.value & kRedMask) / kRedDivisor,
          static_cast<double>(c.value & kGreenMask) / kGreenDivisor,
          static_cast<double>(c.value & kBlueMask) / kBlueDivisor};
}

// Nearest integer, halves to even; explicit so the result never depends on the
// floating-point rounding mode in force.
double roundHalfEven(double x) {
  const double below = std::floor(x);
  const double fraction = x - below;
  if (fraction < kHalf) return below;
  if (fraction > kHalf) return below + 1.0;
  return std::fmod(below, kEvenModulus) == 0.0 ? below : below + 1.0;
}

// Low byte of the rounded value, as the Windows RGB packing keeps it. Red and green are
// already within 0..255; only a blue that fell below 0 wraps.
std::uint32_t channelByte(double v) {
  return static_cast<std::uint32_t>(static_cast<long long>(roundHalfEven(v))) & kRedMask;
}

}  // namespace

std::vector<Colour> buildColourTable(int count, Colour start, Colour end) {
  const int last = std::max(count, 0);
  const Channels from = split(start);
  const Channels to = split(end);
  Channels step;
  if (last > 0) {
    const auto n = static_cast<double>(last);
    step = {(to.r - from.r) / n, (to.g - from.g) / n, (to.b - from.b) / n};
  }

  std::vector<Colour> table;
  table.reserve(static_cast<std::size_t>(last) + 1);
  Channels run = from;
  for (int i = 0; i <= last; ++i) {
    run.r += step.r;
    run.g += step.g;
    run.b += step.b;
    // The limits are written back, so a channel held at 255 continues from 255.
    run.r = std::clamp(run.r, kChannelMin, kChannelMax);
    run.g = std::clamp(run.g, kChannelMin, kChannelMax);
    run.b = std::min(run.b, kChannelMax);  // no lower limit on blue
    table.push_back(Colour{channelByte(run.r) | (channelByte(run.g) << kGreenShift) |
                           (channelByte(run.b) << kBlueShift)});
  }
  return table;
}

}  // namespace sunrise::caption
