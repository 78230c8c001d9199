// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's start: the application, its settings, the one copy
// and the main window, up to the event loop. main() is this; the start-up
// benchmark runs the very same and stops once the window is painted and idle.

#include <functional>

namespace sunrise::ui {

// Given: argc, argv as main's; whenIdle, called each time the event loop is
// about to wait once the main window has been painted (empty: never).
// Returned: the program's exit status.
int runDesktop(int argc, char* argv[], const std::function<void()>& whenIdle = {});

}  // namespace sunrise::ui
