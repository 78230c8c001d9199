// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/solar_position.hpp"

#include <cmath>

#include "core/checked.hpp"
#include "core/constants.hpp"
#include "rounding_clones.hpp"

namespace sunrise::core {
namespace {
// Works out the Sun's declination in degrees at two instants and its mean change per hour between
// them, from which the declination at sunrise is later interpolated.
constexpr int kReportDecimals = 2;
}

double declination(double t) {
  using namespace minisun;
  const double m = (kAnomalyRate * t + kAnomalyOffset) * kTwoPi;
  const double dl = kCentre1 * std::sin(m) + kCentre2 * std::sin(2 * m);
  const double l =
      kTwoPi * (m / kTwoPi + kLongitudeOffset + (kLongitudeRate * t + dl) / kArcsecPerTurn);
  // z is the declination's sine and rho its cosine, so the arctangent of their quotient is the
  // arcsine of z.
  const double z = kSinObliquity * std::sin(l);
  const double rho = std::sqrt(1 - z * z);
  return (kFullTurnDeg / kTwoPi) * std::atan(z / rho);
}

SUNRISE_ROUNDING_CLONES
void computeSolarPosition(SolarDayResult& result, TimeArguments t, bool roundToHundredths) {
  Checked a = declination(t.centuriesA);
  Checked b = declination(t.centuriesB);
  if (roundToHundredths) {
    a = roundDecimals(a, kReportDecimals);
    b = roundDecimals(b, kReportDecimals);
  }
  assign(result.declinationA, a);
  assign(result.declinationB, b);
  // Taken from the stored values, so it follows their rounding; timeArguments sets the instants
  // one day apart, hence the division by 24.
  assign(result.declinationRate, (result.declinationB - result.declinationA) / kHoursPerDay);
}

}  // namespace sunrise::core
