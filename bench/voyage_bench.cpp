// SPDX-License-Identifier: GPL-3.0-or-later
// A 60-day passage with a waypoint every 4 hours (360 legs at 15 knots, a
// zigzag between 50 and 69 deg N, making east): the route file read
// and every event of the moving observer found.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "voyage/route.hpp"
#include "voyage/voyage.hpp"

namespace {

std::string passage() {
  namespace ch = std::chrono;
  constexpr int kLegs = 360;
  constexpr int kLegHours = 4;
  constexpr double kMilesPerLeg = 15.0 * kLegHours;
  constexpr double kNorthShare = 0.8;  // of each leg's run
  constexpr int kLegsEachWay = 30;
  const ch::sys_days start = ch::year{2026} / ch::May / 1;
  std::string csv = "time,latitude,longitude\n";
  double lat = 50.0;
  double lon = -2.0;
  for (int i = 0; i <= kLegs; ++i) {
    const ch::year_month_day day{start + ch::days(i * kLegHours / 24)};
    char line[96];
    std::snprintf(line, sizeof line, "%04d-%02u-%02uT%02d:00Z,%.4f,%.4f\n",
                  static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), i * kLegHours % 24, lat, lon);
    csv += line;
    // North for five days, then south for five, always making east.
    const double north = i / kLegsEachWay % 2 ? -1 : 1;
    const double east = std::sqrt(1 - kNorthShare * kNorthShare);
    lat += north * kMilesPerLeg * kNorthShare / 60;
    lon = std::remainder(lon + kMilesPerLeg * east / 60 / std::cos(lat * M_PI / 180), 360.0);
  }
  return csv;
}

// Argument 1: the Moon's events too.
void voyage60Days(benchmark::State& state) {
  const std::string csv = passage();
  sunrise::voyage::VoyageOptions options;
  options.moon = state.range(0) != 0;
  for (auto _ : state) {
    auto route = sunrise::voyage::parseRoute(csv);
    const auto& r = route.value();
    benchmark::DoNotOptimize(sunrise::voyage::computeVoyage(r, options));
  }
}
BENCHMARK(voyage60Days)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
