// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// sunrise-cli chart runs in a program of its own, the only one that loads Qt
// Gui and Svg with their libraries: every other form starts without them.

namespace sunrise::cli {

// Replaces this process by the chart's program with the same arguments; it
// returns only when that fails, with exit status 3 and the reason told.
int runChartProgram(char** argv);

}  // namespace sunrise::cli
