// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way from UTC to TT that the Sun's and the Moon's engines take:
// through ERFA's table of leap seconds, TAI = UTC before 1960.

#include <erfa.h>

namespace sunrise::precise::detail {

inline constexpr double kMjdZero = 2400000.5;  // ERFA's two-part dates: this plus the MJD

// TT as ERFA's two-part date at a UTC instant (MJD); false where ERFA's
// calendar has no such date.
inline bool ttOfUtc(double mjdUtc, double& tt1, double& tt2) {
  double tai1 = 0;
  double tai2 = 0;
  if (eraUtctai(kMjdZero, mjdUtc, &tai1, &tai2) < 0) return false;
  eraTaitt(tai1, tai2, &tt1, &tt2);
  return true;
}

}  // namespace sunrise::precise::detail
