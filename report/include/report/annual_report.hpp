// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The annual report: every day from the entered date to 31 December into one
// HTML table, on the same window state and input chain as the Calculate command.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/refusal.hpp"
#include "form/calculate.hpp"
#include "report/report_sink.hpp"
#include "settings/settings.hpp"
#include "year/method.hpp"

namespace sunrise::report {

// Whether a run that computed every day put its document in the file.
enum class ReportFile {
  Written,     // every day written, file closed
  NotWritten,  // the folder, the file or a write failed (the status line says so)
};

struct ReportResult {
  // Or the refusal of a run stopped before its days, which touches no file:
  // ReportRunning, UnknownRule or DateRefused (the status line says so),
  // InputRejected or NotLeapYear (the sunrise line says so).
  core::OrRefusal<ReportFile> outcome = core::unexpected(core::Refusal::ReportRunning);
  std::filesystem::path path;  // the report file, once known
};

// How the rows are computed and which clock the head names. The Moon has no
// cells in the report: method.moon is not read.
struct ReportOptions {
  year::MethodChoice method;
  // The head names a time zone's whole clock in any case (year::zoneLine);
  // with this, also the typed zone and summer hour kept all year or the
  // zone's summer hour beside the typed zone (year::typedClockLine). The
  // window's report says it; sunrise-cli's, whose options say it, keeps
  // its head.
  bool typedClockNamed = false;
};

// Runs the report. processPendingEvents is called once per day before the
// day is computed (the window passes its event processing; others may pass a
// no-op). Settings supply the folder, the club site and the author; an empty
// folder means nowhere to write (the caller resolves the platform's default).
ReportResult runAnnualReport(form::CommandContext& context, const settings::Settings& settings,
                             const std::function<void()>& processPendingEvents,
                             const ReportOptions& options = {});

// The same run on a given storage (the one above uses the file system).
ReportResult runAnnualReport(form::CommandContext& context, const settings::Settings& settings,
                             const std::function<void()>& processPendingEvents,
                             ReportStorage& storage, const ReportOptions& options = {});

// The report status line's last caption after a run that computed every day.
inline constexpr std::string_view kFinishedText =
    "Расчеты закончены и произведена их запись в файл! ";
// Followed by the report's path as shownPath gives it.
inline constexpr std::string_view kNotWrittenText = "Файл не записан: ";
// A year the precise method does not reckon; nothing is written.
inline constexpr std::string_view kPreciseYearsText =
    "Точный метод считает по григорианскому календарю с -4799 по 9999 год!";

// A path for a message, UTF-8, with "?" for each control character, which
// would garble the line it stands in or the terminal that shows it.
std::string shownPath(const std::filesystem::path& path);
inline constexpr std::string_view kWaitingText =
    "Подождите, пожалуйста! Ведутся расчеты и запись в файл!";

}  // namespace sunrise::report
