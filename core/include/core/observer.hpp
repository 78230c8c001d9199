// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The observer both engines take: a place on the Earth and the eye's height
// above the sea. The height becomes the dip of the visible sea horizon below the
// astronomical one once, when it is given, with the navigator's standard
// terrestrial refraction: D = 1.76' * sqrt(h), h in metres (Bowditch, The
// American Practical Navigator; the Nautical Almanac's dip table).

#include <cmath>

#include "core/constants.hpp"

namespace sunrise::core {

inline constexpr double kDipArcminPerSqrtMetre = 1.76;
inline constexpr double kMaxHeightOfEyeMetres = 100.0;

class HeightOfEye {
 public:
  HeightOfEye() = default;
  explicit HeightOfEye(double metres)
      : metres_(metres),
        dip_(metres > 0 ? kDipArcminPerSqrtMetre * std::sqrt(metres) / kArcminutesPerDegree : 0.0) {
  }

  double metres() const { return metres_; }
  // Deg the visible horizon lies below the astronomical one; 0 for a height of
  // 0 (or below).
  double dip() const { return dip_; }

  friend bool operator==(const HeightOfEye&, const HeightOfEye&) = default;

 private:
  double metres_ = 0;
  double dip_ = 0;
};

struct Observer {
  Observer() = default;
  Observer(double latitudeDeg, double longitudeDeg, HeightOfEye heightOfEye = {})
      : latitude(latitudeDeg), longitude(longitudeDeg), eye(heightOfEye) {}

  double latitude = 0;   // deg, north positive
  double longitude = 0;  // deg, east positive
  HeightOfEye eye{};     // lowers the horizon of sunrise and sunset, and the Moon's
};

}  // namespace sunrise::core
