// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's start as sunrise runs it, ended with status 0 at the
// main window's first idle after its first paint: the start got through.

#include <cstdio>
#include <cstdlib>

#include "ui/desktop.hpp"

int main(int argc, char* argv[]) {
  return sunrise::ui::runDesktop(argc, argv, {{}, [] {
                                                std::fputs("idle\n", stdout);
                                                std::fflush(stdout);
                                                std::_Exit(EXIT_SUCCESS);
                                              }});
}
