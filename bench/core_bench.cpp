// SPDX-License-Identifier: GPL-3.0-or-later
// One full day computation of the Calculate command, with the fast azimuth
// search and with the reference scan, in one run; the ratio is the figure.

#include <benchmark/benchmark.h>

#include "core/azimuth_search.hpp"
#include "core/calendar.hpp"
#include "core/day_computation.hpp"

namespace {

using namespace sunrise::core;

ObserverPosition moscow() {
  ObserverPosition p;
  p.observer = {55.75, 37 + 37 / 60.0};
  p.longitudeHours = p.observer.longitude / 15;
  p.zoneTotal = 4;
  p.twilightCorrection = -6;
  return p;
}

void runDay(benchmark::State& state, AzimuthSearch search) {
  const ObserverPosition p = moscow();
  for (auto _ : state) {
    SolarDayResult r{};
    computeCalendar(r, 15, 5, 2010);
    computeDayFromDate(r, p, kPanelDay, search);
    benchmark::DoNotOptimize(r);
  }
}

void BM_DayWithFastAzimuthSearch(benchmark::State& state) {
  runDay(state, azimuthSearchFast);
}
void BM_DayWithLinearAzimuthSearch(benchmark::State& state) {
  runDay(state, azimuthSearchLinear);
}

BENCHMARK(BM_DayWithFastAzimuthSearch);
BENCHMARK(BM_DayWithLinearAzimuthSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
