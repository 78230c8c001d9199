// SPDX-License-Identifier: GPL-3.0-or-later
// sunrise: the desktop window.

#include "ui/desktop.hpp"

int main(int argc, char* argv[]) {
  return sunrise::ui::runDesktop(argc, argv);
}
