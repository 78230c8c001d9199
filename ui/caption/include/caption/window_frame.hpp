// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rest of the caption bar that the system draws around the gradient when there is
// one: the window's frame and the caption buttons. A window that draws its own bar
// places them from the same metrics. Window coordinates, as in geometry.hpp.

#include "caption/geometry.hpp"
#include "caption/metrics.hpp"

namespace sunrise::caption {

struct WindowFrame {
  Size outer;          // the whole window
  Point clientOrigin;  // the client area's top-left corner
  Rect captionBar;     // from the window's top edge to the client area, full width
  Rect caption;        // the caption's own rows inside the frame; the gradient lies in it
};

// The caption's own rows in a window of the given outer width: inside the frame, C - 1
// rows under the top frame.
Rect computeCaptionRect(int windowWidth, const CaptionMetrics& metrics);

// client: the client area's size. The frame is F wide on every side, so the gradient
// starts right at its inner corner; under the top frame the caption takes C rows, the
// last of which is the line between the caption and the client area.
WindowFrame computeWindowFrame(Size client, const CaptionMetrics& metrics);

struct CaptionButtons {
  Rect minimize;
  Rect close;
};

// The two boxes at the caption's right end, close outermost, both (B - 2) x (B' - 4)
// and centred on the caption's rows; there is no maximize box between them.
CaptionButtons computeCaptionButtons(int windowWidth, const CaptionMetrics& metrics);

}  // namespace sunrise::caption
