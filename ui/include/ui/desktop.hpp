// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop program's start: the application, its settings, the one copy
// and the main window, up to the event loop. main() is this; the start-up
// benchmark runs the very same and stops once the window is painted and idle.

#include "ui/first_paint.hpp"

namespace sunrise::ui {

// Given: argc, argv as main's; watch, told of the main window's first paint
// and of each idle after it (empty: nothing watched).
// Returned: the program's exit status.
int runDesktop(int argc, char* argv[], const StartWatch& watch = {});

}  // namespace sunrise::ui
