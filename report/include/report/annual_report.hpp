#pragma once
// The annual report: every day from the entered date to 31 December into one
// HTML table, on the same window state and input chain as the Calculate command.

#include <filesystem>
#include <functional>
#include <string>

#include "app/calculate.hpp"
#include "app/settings.hpp"

namespace sunrise::report {

enum class ReportOutcome {
  Refused,        // a report was already running
  InputRejected,  // a check of the input chain failed (message in Label1)
  NotLeapYear,    // 29 February of a common year; the file holds the head only
  Written,        // every day written, file closed
  NotWritten,     // computed, but the folder, the file or a write failed
};

struct ReportResult {
  ReportOutcome outcome = ReportOutcome::Refused;
  std::filesystem::path path;  // the report file, once known
};

// Runs the report. processPendingEvents is called once per day before the
// day is computed (the window passes its event processing; others may pass a
// no-op). Settings supply the folder, the club site and the author.
ReportResult runAnnualReport(app::CommandContext& context, const app::Settings& settings,
                             const std::function<void()>& processPendingEvents);

}  // namespace sunrise::report
