// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption/window_frame.hpp"

namespace sunrise::caption {
namespace {

// The caption's last row is the line between it and the client area.
constexpr int kCaptionLine = 1;
// A caption button is its cell less one pixel on either side and two above and below.
constexpr int kButtonWidthInset = 2;
constexpr int kButtonHeightInset = 4;
// Gap between the close box and the frame, and between neighbouring boxes.
constexpr int kButtonGap = 2;

}  // namespace

Rect computeCaptionRect(int windowWidth, const CaptionMetrics& metrics) {
  const int f = metrics.frame;
  return Rect{f, f, windowWidth - f, f + metrics.captionHeight - kCaptionLine};
}

WindowFrame computeWindowFrame(Size client, const CaptionMetrics& metrics) {
  const int f = metrics.frame;
  const int barHeight = f + metrics.captionHeight;
  WindowFrame frame;
  frame.outer = Size{client.width + 2 * f, client.height + barHeight + f};
  frame.clientOrigin = Point{f, barHeight};
  frame.captionBar = Rect{0, 0, frame.outer.width, barHeight};
  frame.caption = computeCaptionRect(frame.outer.width, metrics);
  return frame;
}

CaptionButtons computeCaptionButtons(int windowWidth, const CaptionMetrics& metrics) {
  const int f = metrics.frame;
  const int width = metrics.buttonWidth - kButtonWidthInset;
  const int height = metrics.buttonHeight - kButtonHeightInset;
  const int captionRows = metrics.captionHeight - kCaptionLine;
  const int top = f + (captionRows - height) / 2;

  CaptionButtons buttons;
  const int closeRight = windowWidth - f - kButtonGap;
  buttons.close = Rect{closeRight - width, top, closeRight, top + height};
  const int minimizeRight = buttons.close.left - kButtonGap;
  buttons.minimize = Rect{minimizeRight - width, top, minimizeRight, top + height};
  return buttons;
}

}  // namespace sunrise::caption
