// SPDX-License-Identifier: GPL-3.0-or-later
// One day of the precise events, the Sun's and the Moon's (Moscow, 15 May 2010):
// what a year of them costs is 365 times this.

#include <benchmark/benchmark.h>

#include "precise/moon.hpp"
#include "precise/sun_events.hpp"

namespace {

constexpr sunrise::precise::CivilDate kDate{2010, 5, 15};

sunrise::precise::Observer moscow() {
  sunrise::precise::Observer observer;
  observer.latitude = 55.75;
  observer.longitude = 37 + 37 / 60.0;
  observer.zoneTotal = 4;
  return observer;
}

void preciseDay(benchmark::State& state) {
  const sunrise::precise::Observer observer = moscow();
  for (auto _ : state) {
    benchmark::DoNotOptimize(sunrise::precise::computeSunDay(kDate, observer));
  }
}
BENCHMARK(preciseDay)->Unit(benchmark::kMicrosecond);

void moonDay(benchmark::State& state) {
  const sunrise::precise::Observer observer = moscow();
  for (auto _ : state) {
    benchmark::DoNotOptimize(sunrise::precise::computeMoonDay(kDate, observer));
  }
}
BENCHMARK(moonDay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
