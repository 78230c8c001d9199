// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's start, exactly as sunrise runs it, ended at once when
// the event loop is first about to wait after the window's first paint: under
// callgrind its total is the instructions from exec to idle.

#include <cstdlib>

#include "ui/desktop.hpp"

int main(int argc, char* argv[]) {
  // _Exit: the count stops at idle, without the teardown.
  return sunrise::ui::runDesktop(argc, argv, [] { std::_Exit(EXIT_SUCCESS); });
}
