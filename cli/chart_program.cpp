// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_program.hpp"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <iostream>
#include <string>

#include "common.hpp"

namespace sunrise::cli {

int runChartProgram(char** argv) {
  // The chart's program lies where the build and the package put it, relative
  // to this one; a path from the environment would let it run another.
  char self[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::string program;
  if (length > 0) {
    const std::string exe(self, static_cast<std::size_t>(length));
    program = exe.substr(0, exe.rfind('/') + 1) + SUNRISE_CHART_PROGRAM;
    ::execv(program.c_str(), argv);
  }
  std::cerr << "sunrise-cli: the chart's program " << program << ": " << std::strerror(errno)
            << '\n';
  return kExitNotWritten;
}

}  // namespace sunrise::cli
