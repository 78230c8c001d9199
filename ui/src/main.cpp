// SPDX-License-Identifier: GPL-3.0-or-later
// sunrise: the desktop window.

#include <cstdio>
#include <cstdlib>
#include <new>

#include "ui/desktop.hpp"

// Memory that cannot be had ends the program with a word on standard error
// (a message box would need more of it), not an abort.
int main(int argc, char* argv[]) {
  try {
    return sunrise::ui::runDesktop(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("sunrise: не хватает памяти\n", stderr);
    return EXIT_FAILURE;
  }
}
