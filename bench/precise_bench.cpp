// SPDX-License-Identifier: GPL-3.0-or-later
// One day of the precise events, the Sun's and the Moon's (Moscow, 15 May 2010):
// what a year of them costs is 365 times this.

#include <benchmark/benchmark.h>

#include "precise/moon.hpp"
#include "precise/sun_events.hpp"

namespace {

constexpr sunrise::core::CalendarDate kDate{15, 5, 2010};

const sunrise::core::Observer kMoscow{55.75, 37 + 37 / 60.0};
constexpr double kMoscowZoneTotal = 4;

void preciseDay(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(sunrise::precise::computeSunDay(kDate, kMoscow, kMoscowZoneTotal));
  }
}
BENCHMARK(preciseDay)->Unit(benchmark::kMicrosecond);

void moonDay(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(sunrise::precise::computeMoonDay(kDate, kMoscow, kMoscowZoneTotal));
  }
}
BENCHMARK(moonDay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
