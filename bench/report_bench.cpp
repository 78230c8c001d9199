// SPDX-License-Identifier: GPL-3.0-or-later
// The annual report from 1 January to 31 December: computed and written into
// memory, and into a real file.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "form/calculate.hpp"
#include "form/window_state.hpp"
#include "petersburg_year.hpp"
#include "report/annual_report.hpp"
#include "report/report_sink.hpp"
#include "settings/settings.hpp"

namespace {

// Times the annual report through one shared loop, runYear, which two benchmarks call with
// different storage and settings. Each pass retypes the input and runs an optional preparation
// step with the clock stopped, then times runAnnualReport alone. This empty function is the events
// callback that the report call takes.
void noEvents() {}

void runYear(benchmark::State& state, sunrise::report::ReportStorage& storage,
             const sunrise::settings::Settings& settings, const std::function<void()>& beforeEach) {
  sunrise::form::MemoryWindowState window;
  sunrise::form::CommandContext context{window, ","};
  for (auto _ : state) {
    state.PauseTiming();
    sunrise::bench::typePetersburgYear(window);
    // An empty std::function tests false, so passing nullptr skips this step.
    if (beforeEach) beforeEach();
    state.ResumeTiming();
    const auto result = sunrise::report::runAnnualReport(context, settings, noEvents, storage);
    // SkipWithError doesn't leave the loop by itself, hence the break; the caller's cleanup still
    // runs.
    if (result.outcome != sunrise::report::ReportFile::Written) {
      state.SkipWithError("report not written");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
}

void BM_ReportYearIntoMemory(benchmark::State& state) {
  sunrise::report::MemoryStorage storage;
  sunrise::settings::Settings settings;
  settings.reportFolder = "/reports/";
  runYear(state, storage, settings, nullptr);
  benchmark::DoNotOptimize(storage.files());
}
BENCHMARK(BM_ReportYearIntoMemory)->Unit(benchmark::kMillisecond);

void BM_ReportYearIntoFile(benchmark::State& state) {
  // mkdtemp overwrites the six X's in place, so the string must be writable and afterwards holds
  // the real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / "report-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  // Removes only the subfolder, so the temporary folder lasts for all passes; on the first pass
  // there is nothing to remove, which isn't an error.
  auto removeReports = [&folder] {
    std::error_code ignored;
    std::filesystem::remove_all(folder / "Sunrise", ignored);
  };
  sunrise::report::FileStorage storage;
  sunrise::settings::Settings settings;
  // Appending "" ends the path with a separator.
  settings.reportFolder = sunrise::report::pathToUtf8(folder / "Sunrise" / "");
  // A fresh file each time (the folder too); appending would grow it run by run.
  runYear(state, storage, settings, removeReports);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ReportYearIntoFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
