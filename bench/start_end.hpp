// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the start benchmarks end: at the window's first paint (given
// --first-paint as the first argument, which is then taken off) or at its
// first idle. The ending process writes the monotonic clock's reading in
// nanoseconds, which bench/start_times.py sets against the moment it started
// the process; under callgrind the total is the instructions up to there.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ui/first_paint.hpp"

namespace sunrise::bench {

// _Exit: nothing of the teardown is counted.
[[noreturn]] inline void endStart() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  std::_Exit(EXIT_SUCCESS);
}

// The watch the arguments ask for; argc and argv lose the benchmark's own word.
inline ui::StartWatch startWatch(int& argc, char* argv[]) {
  if (argc > 1 && std::strcmp(argv[1], "--first-paint") == 0) {
    for (int i = 1; i < argc; ++i) argv[i] = argv[i + 1];
    --argc;
    return {[] { endStart(); }, {}};
  }
  return {{}, [] { endStart(); }};
}

}  // namespace sunrise::bench
