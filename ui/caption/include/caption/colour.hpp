// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A colour as the Windows drawing calls take it: 0x00BBGGRR, red in the low byte.

#include <cstdint>

namespace sunrise::caption {

// The masks pick out a channel where it lies, without shifting it; the colour table divides the
// masked green and blue as they stand.
inline constexpr std::uint32_t kRedMask = 0x0000FFu;
inline constexpr std::uint32_t kGreenMask = 0x00FF00u;
inline constexpr std::uint32_t kBlueMask = 0xFF0000u;
inline constexpr int kGreenShift = 8;
inline constexpr int kBlueShift = 16;

struct Colour {
  std::uint32_t value = 0;  // 0x00BBGGRR

  // Each byte is widened before it is shifted into place: (0, 84, 227) gives 0x00E35400, from
  // which green() takes 0x5400 and shifts it down to 84.
  static constexpr Colour fromRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Colour{static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << kGreenShift) |
                  (static_cast<std::uint32_t>(b) << kBlueShift)};
  }
  constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(value & kRedMask); }
  constexpr std::uint8_t green() const {
    return static_cast<std::uint8_t>((value & kGreenMask) >> kGreenShift);
  }
  constexpr std::uint8_t blue() const {
    return static_cast<std::uint8_t>((value & kBlueMask) >> kBlueShift);
  }

  // Compares the whole value, so a stray top byte makes two colours differ even when their three
  // channels match.
  friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kBlack = Colour::fromRgb(0, 0, 0);

}  // namespace sunrise::caption
