// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/annual_report.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/day_events.hpp"
#include "form/contradiction_note.hpp"
#include "form/entered_clock.hpp"
#include "form/observer_input.hpp"
#include "report/report_writer.hpp"
#include "text/control_characters.hpp"
#include "text/number_text.hpp"
#include "year/human_lines.hpp"
#include "year/precise_days.hpp"
#include "year/report_days.hpp"
#include "year/year_data.hpp"

namespace sunrise::report {
namespace {

using form::Field;
using form::Label;
using form::Picture;
using form::WindowState;

// Marks the run in the shared context for as long as it lasts, so that the
// commands the processed events start are refused.
class RunningMark {
 public:
  explicit RunningMark(form::CommandContext& context) : context_(context) {
    context_.reportRunning = true;
  }
  ~RunningMark() { context_.reportRunning = false; }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

 private:
  form::CommandContext& context_;
};

PositionTexts positionTexts(const WindowState& w) {
  return {w.fieldText(Field::LatitudeDegrees),  w.fieldText(Field::LatitudeMinutes),
          w.fieldText(Field::LatitudeLetter),   w.fieldText(Field::LongitudeDegrees),
          w.fieldText(Field::LongitudeMinutes), w.fieldText(Field::LongitudeLetter)};
}

// A folder with a control character is refused: the system would read a
// NUL as the path's end and write somewhere else. So is one that still
// starts with "~": its home folder was not found, and making it would make
// a folder named "~" where the program runs.
bool store(ReportStorage& storage, const std::string& folder, const std::filesystem::path& file,
           std::string_view document) {
  constexpr char kHome = '~';
  if (folder.empty() || folder.front() == kHome || text::hasControlCharacter(folder)) return false;
  // A folder that cannot be made shows up as a file that cannot be written.
  storage.makeFolder(pathFromUtf8(folder));
  return storage.append(file, document);
}

// The head's lines after the position: the rows' clock, then the method
// when it is not the program's algorithm at sea level.
std::vector<std::string> headNotes(const form::CommandContext& context,
                                   const form::ObserverInput& input, const ReportOptions& options) {
  std::vector<std::string> notes;
  if (context.clock.rule == core::ClockRule::ZoneClock && context.clock.zone) {
    notes.push_back(year::zoneLine(context.clock.zone->name(),
                                   form::enteredDateClock(context.clock, input),
                                   context.decimalSeparator));
  } else if (options.typedClockNamed) {
    std::string line = year::typedClockLine(context.clock, input.zoneNumber, input.summerHour,
                                            context.decimalSeparator);
    if (!line.empty()) notes.push_back(std::move(line));
  }
  year::MethodChoice method = options.method;
  method.moon = false;
  if (method != year::MethodChoice{}) {
    notes.push_back(year::methodLine(method, context.decimalSeparator));
  }
  return notes;
}

// The summer field shows each switch of summer time as the run passes it.
void showSummerSwitch(WindowState& w, const std::optional<double>& summerSwitch) {
  if (summerSwitch) {
    w.setFieldText(Field::SummerHour, text::formatNumber(*summerSwitch, year::kSummerFieldPoint));
  }
}

// The rows by the program's algorithm, each with the note of a day whose
// times contradict each other.
void classicRows(ReportLines& out, WindowState& w, const form::ObserverInput& input,
                 const core::DayClock& clock, const core::HeightOfEye& eye,
                 const std::function<void()>& processPendingEvents, std::string_view separator) {
  year::forEachReportDay(
      input, clock, processPendingEvents,
      [&](const year::ReportDay& day) {
        showSummerSwitch(w, day.summerSwitch);
        writeReportRow(out, day.result, day.date, input.latitudeLetter, separator);
        if (core::dayKind(day.result.riseCos) != core::DayKind::Normal) return;
        const form::NoteDay noteDay{input, day.date, day.zoneTotal, eye};
        const std::string note = form::contradictionNote(
            day.result, core::eventsByCosines(day.result), noteDay, separator);
        if (!note.empty()) writeReportNote(out, note);
      },
      eye);
}

// The rows by the precise engine, on the same dates and clocks; false when
// it refused a date, whose year it does not reckon.
bool preciseRows(ReportLines& out, WindowState& w, const form::ObserverInput& input,
                 const core::DayClock& clock, const core::HeightOfEye& eye,
                 const std::function<void()>& processPendingEvents, std::string_view separator) {
  bool refused = false;
  year::forEachReportDate(input, clock, processPendingEvents, [&](const year::ReportDate& day) {
    if (refused) return;
    showSummerSwitch(w, day.summerSwitch);
    const auto precise = year::computePreciseDay(day.date, input, day.zoneTotal, eye);
    if (!precise) {
      refused = true;
      return;
    }
    writeReportRow(out, year::preciseRecord(*precise, day.date, day.zoneTotal, day.summerTime),
                   input.latitudeLetter, separator);
  });
  return !refused;
}

}  // namespace

std::string shownPath(const std::filesystem::path& path) {
  return text::withControlsAs(pathToUtf8(path), text::kShownForControl);
}

ReportResult runAnnualReport(form::CommandContext& context, const settings::Settings& settings,
                             const std::function<void()>& processPendingEvents,
                             const ReportOptions& options) {
  FileStorage files;
  return runAnnualReport(context, settings, processPendingEvents, files, options);
}

ReportResult runAnnualReport(form::CommandContext& context, const settings::Settings& settings,
                             const std::function<void()>& processPendingEvents,
                             ReportStorage& storage, const ReportOptions& options) {
  if (context.reportRunning) return {core::unexpected(core::Refusal::ReportRunning), {}};
  WindowState& w = context.window;
  if (const auto rule = year::checkKnownRule(w, context.clock); !rule) {
    return {core::unexpected(rule.error()), {}};
  }
  const RunningMark running(context);
  const std::string_view separator = context.decimalSeparator;

  form::clearResultLines(w);
  w.setPictureVisible(Picture::NightStrip, true);
  w.enableGreetingTimer();

  const std::optional<form::ObserverInput> input =
      form::readObserverInput(w, form::Command::Report);
  if (!input) return {core::unexpected(core::Refusal::InputRejected), {}};

  w.setLabelVisible(Label::ReportStatus, true);
  w.setLabelText(Label::ReportStatus, kWaitingText);

  ReportResult result;
  const std::filesystem::path name = pathFromUtf8(
      reportFileName(input->day, input->month, input->year, input->latitude, separator));
  // Without a folder there is nowhere to write; the run still computes every day.
  result.path = settings.reportFolder.empty() ? name : pathFromUtf8(settings.reportFolder) / name;

  // Before any file is touched, so that a refused date leaves none behind.
  if (const auto leap = form::checkLeapYear(w, *input); !leap) {
    result.outcome = core::unexpected(leap.error());
    return result;
  }

  // The document is built whole and stored in one piece after the last day:
  // a run that fails or is killed on the way leaves no part of it in the file.
  DocumentSink document;
  ReportLines out(&document);
  writeReportHead(out, input->day, input->month, input->year, positionTexts(w),
                  settings.clubSiteBase, separator, headNotes(context, *input, options));

  const core::HeightOfEye& heightOfEye = options.method.heightOfEye;
  if (options.method.method == year::Method::Precise) {
    if (!preciseRows(out, w, *input, context.clock, heightOfEye, processPendingEvents, separator)) {
      w.setLabelText(Label::ReportStatus, kPreciseYearsText);
      w.setFieldText(Field::SummerHour, "");
      result.outcome = core::unexpected(core::Refusal::DateRefused);
      return result;
    }
  } else {
    classicRows(out, w, *input, context.clock, heightOfEye, processPendingEvents, separator);
  }

  writeReportFoot(out, settings.authorName);
  out.close();
  if (out.failed() || !store(storage, settings.reportFolder, result.path, document.bytes())) {
    // Shown whatever the ticks of the run have done to the line.
    w.setLabelVisible(Label::ReportStatus, true);
    w.setLabelText(Label::ReportStatus, std::string(kNotWrittenText) + shownPath(result.path));
    result.outcome = ReportFile::NotWritten;
  } else {
    w.setLabelText(Label::ReportStatus, kFinishedText);
    result.outcome = ReportFile::Written;
  }
  w.setFieldText(Field::SummerHour, "");
  w.enableGreetingTimer();
  return result;
}

}  // namespace sunrise::report
