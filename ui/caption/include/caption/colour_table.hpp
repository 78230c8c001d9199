// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "caption/colour.hpp"

namespace sunrise::caption {

// Colours of the caption's gradient bands, from `start` towards `end`.
// count: number of bands, >= 0 (below 1 there is no step: one entry, the start colour).
// Returns count + 1 entries: entry i is i + 1 steps from the start, so entry count - 1
// is the end colour and entry count, one step beyond, is never drawn. Green and blue
// are scaled by 256/255 on the way (a full byte becomes 256 and is held at 255).
std::vector<Colour> buildColourTable(int count, Colour start, Colour end);

}  // namespace sunrise::caption
