// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 57 navigational stars of the Nautical Almanac and Polaris: a small
// table of their places at J2000 with the motions that carry them to a date.

#include <span>
#include <string_view>

namespace sunrise::stars {

struct CatalogueStar {
  std::string_view almanacName;  // as the Nautical Almanac spells it
  std::string_view russianName;  // as the Russian marine almanac (МАЕ) gives it
  int almanacNumber = 0;         // the almanac's number, 1..57; 0 for Polaris
  int hip = 0;                   // Hipparcos number
  double rightAscension = 0;     // deg, ICRS, epoch J2000
  double declination = 0;        // deg, ICRS, epoch J2000
  double properMotionRa = 0;     // mas/yr, mu_alpha * cos(dec)
  double properMotionDec = 0;    // mas/yr
  double parallax = 0;           // mas
  double radialVelocity = 0;     // km/s, receding positive
  double magnitude = 0;          // Hipparcos Hp
};

inline constexpr std::size_t kCatalogueSize = 58;

std::span<const CatalogueStar> navigationalStars();

}  // namespace sunrise::stars
