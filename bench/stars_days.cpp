// SPDX-License-Identifier: GPL-3.0-or-later
// A day's two twilight lists, for bench/stars_compare.sh: usage: stars_days DAYS.
// From 1 November 2011 at 55 deg N 37 deg E (zone 3), each day's sight windows
// (-3 and -9 deg) and the sky at their middles, as sunrise-cli stars computes them.

#include <cstdio>
#include <cstdlib>

#include "stars/sight_report.hpp"

int main(int argc, char** argv) {
  const int days = argc > 1 ? std::atoi(argv[1]) : 1;
  const sunrise::core::Observer observer{55, 37};
  constexpr double kZoneTotal = 3;
  std::size_t bodies = 0;
  for (int d = 0; d < days; ++d) {
    // November has 30 days, December 31: the dates run on into December.
    const int day = 1 + d;
    const sunrise::core::CalendarDate date =
        day <= 30 ? sunrise::core::CalendarDate{static_cast<double>(day), 11, 2011}
                  : sunrise::core::CalendarDate{static_cast<double>(day - 30), 12, 2011};
    const auto lists =
        sunrise::stars::computeSightLists(date, observer, kZoneTotal, {}, std::nullopt);
    if (!lists) return 1;
    for (const auto& list : *lists) bodies += list.bodies.size();
  }
  std::printf("%zu\n", bodies);
  return 0;
}
