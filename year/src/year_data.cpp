// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/year_data.hpp"

#include <string>
#include <utility>

#include "core/calendar.hpp"
#include "core/day_computation.hpp"
#include "core/horizon_dip.hpp"
#include "form/entered_clock.hpp"
#include "text/control_characters.hpp"
#include "text/status_texts.hpp"
#include "year/precise_days.hpp"
#include "year/report_days.hpp"

namespace sunrise::year {
namespace {

using form::Field;

// The loop switches the summer field as the report does; the year data
// leaves it as the user typed it.
class KeptSummerField {
 public:
  explicit KeptSummerField(form::WindowState& w) : w_(w), text_(w.fieldText(Field::SummerHour)) {}
  ~KeptSummerField() { w_.setFieldText(Field::SummerHour, text_); }
  KeptSummerField(const KeptSummerField&) = delete;
  KeptSummerField& operator=(const KeptSummerField&) = delete;

 private:
  form::WindowState& w_;
  std::string text_;
};

// The records of the report's days, the Sun's only; none when the precise
// engine refused a date.
std::optional<std::vector<DayRecord>> reportDayRecords(form::WindowState& w,
                                                       const form::ObserverInput& input,
                                                       const core::DayClock& clock, Method method,
                                                       double heightOfEyeMetres,
                                                       const RecordWalk& walk);

// The Moon on computed records; refused when its engine refused a date.
core::OrRefusal<YearData> withMoon(YearData data, const form::ObserverInput& input,
                                   const MethodChoice& method) {
  if (method.moon &&
      !addMoonRecords(data.days, input.latitude, input.longitude, method.heightOfEyeMetres)) {
    return core::Refusal::MoonDateRefused;
  }
  return data;
}

}  // namespace

bool refuseUnknownRule(form::WindowState& w, const core::DayClock& clock) {
  if (!clock.unknownRule) return false;
  w.setLabelVisible(form::Label::ReportStatus, true);
  w.setLabelText(form::Label::ReportStatus,
                 std::string(text::kUnknownRuleText) +
                     text::withControlsAs(*clock.unknownRule, text::kShownForControl));
  return true;
}

namespace {
std::optional<std::vector<DayRecord>> reportDayRecords(form::WindowState& w,
                                                       const form::ObserverInput& input,
                                                       const core::DayClock& clock, Method method,
                                                       double heightOfEyeMetres,
                                                       const RecordWalk& walk) {
  const KeptSummerField kept(w);
  std::vector<DayRecord> days;
  if (method == Method::Classic) {
    forEachReportDay(
        w, input, clock, nullptr,
        [&](const ReportDay& day) { days.push_back(dayRecord(day, walk.polarNight)); },
        core::horizonDip(heightOfEyeMetres), walk.summerFrom);
    return days;
  }
  // The precise engine computes each day itself, so only the dates are walked.
  bool refused = false;
  forEachReportDate(
      w, input, clock, nullptr,
      [&](const ReportDate& day) {
        // One refused date refuses the year: the days after it are not worth computing.
        if (refused) return;
        const std::optional<PreciseDay> precise =
            computePreciseDay(day.date, input, day.utcOffset, heightOfEyeMetres);
        if (!precise) {
          refused = true;
          return;
        }
        days.push_back(preciseRecord(*precise, day.date, day.utcOffset, day.summerTime));
      },
      walk.summerFrom);
  if (refused) return std::nullopt;
  return days;
}
}  // namespace

core::OrRefusal<form::ObserverInput> readYearInput(form::WindowState& w,
                                                   const core::DayClock& clock) {
  if (refuseUnknownRule(w, clock)) return core::Refusal::UnknownRule;
  const std::optional<form::ObserverInput> input =
      form::readObserverInput(w, form::Command::Report);
  if (!input) return core::Refusal::InputRejected;
  if (!form::leapYearPasses(w, *input)) return core::Refusal::NotLeapYear;
  return *input;
}

core::OrRefusal<YearData> walkRecords(form::WindowState& w, const form::ObserverInput& input,
                                      const core::DayClock& clock, const MethodChoice& method,
                                      const RecordWalk& walk) {
  std::optional<std::vector<DayRecord>> days =
      reportDayRecords(w, input, clock, method.method, method.heightOfEyeMetres, walk);
  if (!days) return core::Refusal::DateRefused;
  return withMoon(YearData{std::move(*days)}, input, method);
}

core::OrRefusal<YearData> computeYearData(form::CommandContext& context,
                                          const MethodChoice& method) {
  // The fields a running report reads must not change under it.
  if (context.reportRunning) return core::Refusal::ReportRunning;
  form::WindowState& w = context.window;
  const core::OrRefusal<form::ObserverInput> input = readYearInput(w, context.clock);
  if (!input) return input.refusal();
  return walkRecords(w, *input, context.clock, method);
}

core::OrRefusal<YearData> computeCalculateData(form::CommandContext& context,
                                               const MethodChoice& method) {
  form::WindowState& w = context.window;
  const std::optional<form::ObserverInput> input =
      form::readObserverInput(w, form::Command::Calculate);
  if (!input) return core::Refusal::InputRejected;
  if (method.method == Method::Precise) {
    std::optional<PreciseEnteredDay> precise =
        computePreciseEnteredDay(*input, context.clock, method.heightOfEyeMetres);
    if (!precise) return core::Refusal::DateRefused;
    return withMoon(YearData{{std::move(precise->record)}}, *input, method);
  }
  const core::ZoneHours hours = form::enteredDateClock(context.clock, *input);
  core::SolarDayResult r{};
  core::ObserverPosition position = input->position(core::horizonDip(method.heightOfEyeMetres));
  position.zoneTotal = hours.offset;
  const core::DayKind kind = core::computeDay(r, position, input->day, input->month, input->year);
  DayRecord record = dayRecord(
      ReportDay{r, core::calendarDate(r.julianDate), hours.offset, hours.summer != kSummerHourOff});
  // The command stops at a polar date before the declination is found.
  if (kind != core::DayKind::Normal) record.declination.reset();
  return withMoon(YearData{{std::move(record)}}, *input, method);
}

}  // namespace sunrise::year
