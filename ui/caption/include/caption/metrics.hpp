// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sizes and colours the caption is laid out with. On Windows they are read from the
// system at each paint; the defaults are the usual Windows values, used elsewhere
// (other platforms, tests) and kept here only.

#include "caption/colour.hpp"

namespace sunrise::caption {

struct CaptionMetrics {
  int frame = 4;           // F, pixels: sizing-frame thickness (SM_CXFRAME), also used vertically
  int captionHeight = 19;  // C, pixels: caption bar height (SM_CYCAPTION)
  int buttonWidth = 18;    // B, pixels: caption button width (SM_CXSIZE)
  int buttonHeight = 18;   // B', pixels: caption button height (SM_CYSIZE)
  Colour activeCaption = Colour::fromRgb(0, 84, 227);       // COLOR_ACTIVECAPTION
  Colour inactiveCaption = Colour::fromRgb(122, 150, 223);  // COLOR_INACTIVECAPTION
};

}  // namespace sunrise::caption
