// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hermite's cubic between two nodes from their vectors and rates: the Sun's
// direction over a day, the Moon's position between the series' nodes.

namespace sunrise::precise {

// Given:
//   a, aRate  the first node's vector and its rate per day
//   b, bRate  the second node's, h days later
//   u         the instant as a fraction of the way from a to b
// Returned: p, the vector then.
inline void hermite(const double a[3], const double aRate[3], const double b[3],
                    const double bRate[3], double h, double u, double p[3]) {
  const double u2 = u * u;
  const double u3 = u2 * u;
  const double h00 = 2 * u3 - 3 * u2 + 1;
  const double h10 = (u3 - 2 * u2 + u) * h;
  const double h01 = -2 * u3 + 3 * u2;
  const double h11 = (u3 - u2) * h;
  for (int i = 0; i < 3; ++i) p[i] = h00 * a[i] + h10 * aRate[i] + h01 * b[i] + h11 * bRate[i];
}

}  // namespace sunrise::precise
