#include "report/annual_report.hpp"

#include <memory>
#include <optional>

#include "app/observer_input.hpp"
#include "report/report_days.hpp"
#include "report/report_writer.hpp"

namespace sunrise::report {
namespace {

using app::Field;
using app::Label;
using app::Picture;
using app::WindowState;

// Marks the run in the shared context for as long as it lasts, so that the
// commands the processed events start are refused.
class RunningMark {
 public:
  explicit RunningMark(app::CommandContext& context) : context_(context) {
    context_.reportRunning = true;
  }
  ~RunningMark() { context_.reportRunning = false; }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

 private:
  app::CommandContext& context_;
};

PositionTexts positionTexts(const WindowState& w) {
  return {w.fieldText(Field::Text4), w.fieldText(Field::Text7), w.fieldText(Field::Text9),
          w.fieldText(Field::Text5), w.fieldText(Field::Text8), w.fieldText(Field::Text10)};
}

}  // namespace

ReportResult runAnnualReport(app::CommandContext& context, const app::Settings& settings,
                             const std::function<void()>& processPendingEvents) {
  FileStorage files;
  return runAnnualReport(context, settings, processPendingEvents, files);
}

ReportResult runAnnualReport(app::CommandContext& context, const app::Settings& settings,
                             const std::function<void()>& processPendingEvents,
                             ReportStorage& storage) {
  if (context.reportRunning) return {ReportOutcome::Refused, {}};
  const RunningMark running(context);
  WindowState& w = context.window;
  const std::string_view separator = context.decimalSeparator;

  app::clearResultLines(w);
  w.setPictureVisible(Picture::Image2, true);
  w.enableGreetingTimer();

  const std::optional<app::ObserverInput> input = app::readObserverInput(w, core::Caller::Report);
  if (!input) return {ReportOutcome::InputRejected, {}};

  w.setLabelVisible(Label::Label38, true);
  w.setLabelText(Label::Label38, kWaitingText);

  ReportResult result;
  const std::filesystem::path name = pathFromUtf8(
      reportFileName(input->day, input->month, input->year, input->latitude, separator));
  ReportLines out;
  std::unique_ptr<ReportSink> sink;
  // Without a folder there is nowhere to write; the run still computes every day.
  if (settings.reportFolder.empty()) {
    result.path = name;
  } else {
    const std::filesystem::path folder = pathFromUtf8(settings.reportFolder);
    result.path = folder / name;
    // A folder that cannot be made shows up as a file that cannot be opened.
    storage.makeFolder(folder);
    if (out.canEncode()) sink = storage.openForAppend(result.path);
    out.attach(sink.get());
  }
  writeReportHead(out, input->day, input->month, input->year, positionTexts(w),
                  settings.clubSiteBase, separator);

  if (!app::checkLeapYear(w, *input)) {
    out.close();
    result.outcome = ReportOutcome::NotLeapYear;
    return result;
  }
  forEachReportDay(w, *input, processPendingEvents, [&](const ReportDay& day) {
    writeReportRow(out, day.result, day.date, input->latitudeLetter, separator);
  });

  writeReportFoot(out, settings.authorName);
  out.close();
  if (out.failed()) {
    w.setLabelText(Label::Label38, std::string(kNotWrittenText) + pathToUtf8(result.path));
    result.outcome = ReportOutcome::NotWritten;
  } else {
    w.setLabelText(Label::Label38, kFinishedText);
    result.outcome = ReportOutcome::Written;
  }
  w.setFieldText(Field::Text11, "");
  w.enableGreetingTimer();
  return result;
}

}  // namespace sunrise::report
