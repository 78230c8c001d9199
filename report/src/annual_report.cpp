#include "report/annual_report.hpp"

#include <cstdint>
#include <memory>
#include <optional>

#include "app/number_text.hpp"
#include "app/observer_input.hpp"
#include "core/calendar.hpp"
#include "core/day_computation.hpp"
#include "core/solar_day_result.hpp"
#include "core/solar_position.hpp"
#include "report/report_writer.hpp"

namespace sunrise::report {
namespace {

using app::Field;
using app::Label;
using app::Picture;
using app::WindowState;

// Summer time starts on the last Sunday of March and ends on the last Sunday
// of October; both months have 31 days, so that Sunday is the 25th or later.
constexpr double kSwitchFirstDay = 25.0;
constexpr double kSummerStartMonth = 3.0;
constexpr double kSummerEndMonth = 10.0;
constexpr int kSunday = 0;
constexpr std::string_view kSummerOn = "1";
constexpr std::string_view kSummerOff = "0";
// The report rounds the declinations to hundredths before it uses them.
constexpr bool kRoundDeclinations = true;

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

void switchSummerTime(WindowState& w, const core::CalendarDate& date, int weekday) {
  if (date.day < kSwitchFirstDay || weekday != kSunday) return;
  if (date.month == kSummerStartMonth) w.setFieldText(Field::Text11, kSummerOn);
  if (date.month == kSummerEndMonth) w.setFieldText(Field::Text11, kSummerOff);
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

  core::SolarDayResult entered{};
  core::computeCalendar(entered, input->day, input->month, input->year);
  if (!app::checkLeapYear(w, *input)) {
    out.close();
    result.outcome = ReportOutcome::NotLeapYear;
    return result;
  }
  // Every fourth year has 366 days here, also 1900, whose Gregorian dates run
  // out a day earlier: its last row is dated 1 January 1901.
  const int lastDay = core::daysInYear(input->year);

  core::ObserverPosition position = input->position();
  for (int dayOfYear = entered.dayOfYear, k = 0; dayOfYear <= lastDay; ++dayOfYear, ++k) {
    if (processPendingEvents) processPendingEvents();

    // Every day starts from zero, so that no row depends on an earlier day
    // or on a command run in between.
    core::SolarDayResult day{};
    day.dayOfYear = static_cast<std::int16_t>(dayOfYear);
    day.julianDate = entered.julianDate + k;
    core::computeSolarPosition(day, core::timeArguments(day.julianDate), kRoundDeclinations);

    // The row's date is the Gregorian inverse of the Julian date, also before
    // 15 October 1582: the entered date goes forward by the proleptic
    // Gregorian calendar, so the first row shows the entered date and the
    // rows follow it day by day, with the summer-time rule as in any year.
    const core::CalendarDate date = core::calendarDate(day.julianDate);
    switchSummerTime(w, date, core::weekday(day.julianDate));
    position.zoneTotal = input->zoneNumber + app::leadingNumber(w.fieldText(Field::Text11));

    core::solveDay(day, position, core::Caller::Report);
    writeReportRow(out, day, date, input->latitudeLetter, separator);
  }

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
