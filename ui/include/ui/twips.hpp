// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows are laid out in twips, 1/1440 inch: 15 twips are one pixel at 96 dpi.

namespace sunrise::ui {

inline constexpr int kTwipsPerPixel = 15;

// The nearest pixel of a place or size in twips.
constexpr int pixels(int twips) {
  return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// An item's top-left corner in its parent.
struct Place {
  int left;  // twips
  int top;   // twips
};

}  // namespace sunrise::ui
