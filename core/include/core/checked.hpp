// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked arithmetic for the guarded-step rule: an operation that is undefined
// (square root of a negative, division by zero, overflow, an out-of-range 16-bit
// store) yields an undefined value, and a step that assigns an undefined value
// leaves its target as it was.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/constants.hpp"

namespace sunrise::core {

// A value is defined while it is finite. IEEE arithmetic keeps an infinity or
// a NaN non-finite through + - and *, and so do rounding, sine, cosine and
// tangent, so that these need no test of their own; only a division by an
// infinity and the arctangent of one give a finite value again.
class Checked {
 public:
  constexpr Checked(double v) : value_(v) {}  // NOLINT: implicit
  static constexpr Checked undefined() { return Checked(kUndefined); }

  constexpr bool defined() const { return std::isfinite(value_); }
  constexpr double value() const { return value_; }

  friend constexpr Checked operator+(Checked a, Checked b) { return a.value_ + b.value_; }
  friend constexpr Checked operator-(Checked a, Checked b) { return a.value_ - b.value_; }
  friend constexpr Checked operator-(Checked a) { return -a.value_; }
  friend constexpr Checked operator*(Checked a, Checked b) { return a.value_ * b.value_; }
  // By zero it gives an infinity or a NaN.
  friend constexpr Checked operator/(Checked a, Checked b) {
    return b.defined() ? Checked(a.value_ / b.value_) : undefined();
  }

 private:
  static constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();
  double value_;
};

// An undefined value stays undefined through each of these.
inline Checked checkedSqrt(Checked x) {
  return x.value() >= 0.0 ? Checked(std::sqrt(x.value())) : Checked::undefined();
}
inline Checked checkedAtan(Checked x) {
  return x.defined() ? Checked(std::atan(x.value())) : x;
}
inline Checked checkedTrunc(Checked x) {
  return std::trunc(x.value());
}
inline Checked checkedFloor(Checked x) {
  return std::floor(x.value());
}
// Nearest whole number, an exact half going to the even neighbour.
inline Checked checkedNearest(Checked x) {
  return std::nearbyint(x.value());
}
inline Checked checkedAbs(Checked x) {
  return std::fabs(x.value());
}

// Trigonometry of an angle in degrees, with this program's degree factor.
inline Checked sinDeg(Checked deg) {
  return std::sin((deg * kRadiansPerDegree).value());
}
inline Checked cosDeg(Checked deg) {
  return std::cos((deg * kRadiansPerDegree).value());
}
inline Checked tanDeg(Checked deg) {
  return std::tan((deg * kRadiansPerDegree).value());
}
// Radians (from an arctangent) to degrees.
inline Checked radToDeg(Checked rad) {
  return rad / kRadiansPerDegree;
}

// arccos in degrees through the arctangent; undefined for |x| >= 1, the ends included.
inline Checked arccosDeg(Checked x) {
  return radToDeg(checkedAtan(-x / checkedSqrt(1.0 - x * x)) + 2.0 * std::atan(1.0));
}

// A 16-bit store rounds half to even; values outside -32768..32767 are undefined.
inline std::optional<std::int16_t> toInt16(Checked x) {
  if (!x.defined()) return std::nullopt;
  double r = std::nearbyint(x.value());
  if (r < INT16_MIN || r > INT16_MAX) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

// One guarded step: the target changes only when the value is defined.
inline void assign(double& target, Checked value) {
  if (value.defined()) target = value.value();
}
inline void assign(std::int16_t& target, Checked value) {
  if (auto v = toInt16(value)) target = *v;
}

// 10^n for n = 0..15, each exact, as repeated multiplication by 10 gives it.
inline constexpr int kMaxRoundingDecimals = 15;
inline constexpr auto kDecimalScales = [] {
  std::array<double, kMaxRoundingDecimals + 1> scales{};
  double scale = 1.0;
  for (double& s : scales) {
    s = scale;
    scale *= 10.0;
  }
  return scales;
}();

// Rounding to n decimals (n <= 15), half to even, as the scaled value is rounded.
inline Checked roundDecimals(Checked x, int decimals) {
  const double scale = kDecimalScales[static_cast<std::size_t>(decimals)];
  return checkedNearest(x * scale) / scale;
}

}  // namespace sunrise::core
