// SPDX-License-Identifier: GPL-3.0-or-later
// The year's chart for St Petersburg, 2011: the year's records, one picture
// drawn into an image of the file's size, and the SVG painted.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "chart/year_chart.hpp"
#include "form/window_state.hpp"
#include "petersburg_year.hpp"
#include "year/year_data.hpp"

namespace {

sunrise::chart::ChartYear petersburg() {
  sunrise::form::MemoryWindowState w;
  sunrise::bench::typePetersburgYear(w);
  const sunrise::year::YearInput checked = sunrise::year::checkYearInput(w, {});
  if (!checked.input) std::abort();
  sunrise::core::OrRefusal<sunrise::chart::ChartYear> year =
      sunrise::chart::computeChartYear(*checked.input);
  if (!year) std::abort();
  return std::move(*year);
}

void BM_ChartYear(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(petersburg());
}
BENCHMARK(BM_ChartYear)->Unit(benchmark::kMillisecond);

void BM_ChartImage(benchmark::State& state) {
  const sunrise::chart::ChartYear year = petersburg();
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sunrise::chart::chartImage(year, sunrise::chart::kChartFileSize, std::nullopt));
  }
}
BENCHMARK(BM_ChartImage)->Unit(benchmark::kMillisecond);

void BM_ChartSvg(benchmark::State& state) {
  const sunrise::chart::ChartYear year = petersburg();
  for (auto _ : state) benchmark::DoNotOptimize(sunrise::chart::chartSvg(year, std::nullopt));
}
BENCHMARK(BM_ChartSvg)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Text needs fonts, which need a Gui application; no display is used.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
