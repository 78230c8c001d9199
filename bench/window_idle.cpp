// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's start, exactly as sunrise runs it, ended at the main
// window's first paint or at its first idle after it (bench/start_end.hpp).

#include "start_end.hpp"
#include "ui/desktop.hpp"

int main(int argc, char* argv[]) {
  const sunrise::ui::StartWatch watch = sunrise::bench::startWatch(argc, argv);
  return sunrise::ui::runDesktop(argc, argv, watch);
}
