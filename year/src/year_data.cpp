// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/year_data.hpp"

#include <string>
#include <utility>

#include "core/calendar.hpp"
#include "core/day_computation.hpp"
#include "form/entered_clock.hpp"
#include "text/control_characters.hpp"
#include "text/status_texts.hpp"
#include "year/precise_days.hpp"
#include "year/report_days.hpp"

namespace sunrise::year {
namespace {

// The records of the report's days, the Sun's only; none when the precise
// engine refused a date.
std::optional<std::vector<DayRecord>> reportDayRecords(const form::ObserverInput& input,
                                                       const core::DayClock& clock, Method method,
                                                       const core::HeightOfEye& eye,
                                                       const RecordWalk& walk);

// The Moon on computed records; refused when its engine refused a date.
core::OrRefusal<YearData> withMoon(YearData data, const form::ObserverInput& input,
                                   const MethodChoice& method) {
  // Without the Moon asked for, the && stops before addMoonRecords is called and the data passes
  // through unchanged. With it, the Moon is written into data.days in place, so the Sun's records
  // must already be complete here.
  if (method.moon && !addMoonRecords(data.days, input.observer(method.heightOfEye))) {
    return core::unexpected(core::Refusal::MoonDateRefused);
  }
  return data;
}

}  // namespace

// Succeeds when the clock carries no unknown rule. Otherwise it makes the status label visible,
// shows the rule's text there and returns the refusal, so a caller has both the message on screen
// and the reason.
core::Expected<void, core::Refusal> checkKnownRule(form::WindowState& w,
                                                   const core::DayClock& clock) {
  if (!clock.unknownRule) return {};
  w.setLabelVisible(form::Label::ReportStatus, true);
  // The rule's text is free input, so its control characters are replaced before it reaches the
  // label.
  w.setLabelText(form::Label::ReportStatus,
                 std::string(text::kUnknownRuleText) +
                     text::withControlsAs(*clock.unknownRule, text::kShownForControl));
  return core::unexpected(core::Refusal::UnknownRule);
}

namespace {
std::optional<std::vector<DayRecord>> reportDayRecords(const form::ObserverInput& input,
                                                       const core::DayClock& clock, Method method,
                                                       const core::HeightOfEye& eye,
                                                       const RecordWalk& walk) {
  // Both branches fill this list in the order of the walk. Only the precise branch can end without
  // a value, and walk.polarNight reaches only the classic one.
  std::vector<DayRecord> days;
  if (method == Method::Classic) {
    forEachReportDay(
        input, clock, nullptr,
        [&](const ReportDay& day) { days.push_back(dayRecord(day, walk.polarNight)); }, eye,
        walk.summerFrom);
    return days;
  }
  // The precise engine computes each day itself, so only the dates are walked.
  bool refused = false;
  // The callback returns nothing and so cannot stop the walk. After a refusal the remaining dates
  // are still visited, but each call returns at once.
  forEachReportDate(
      input, clock, nullptr,
      [&](const ReportDate& day) {
        // One refused date refuses the year: the days after it are not worth computing.
        if (refused) return;
        // The walk's zone offset goes into both the computation and the record below, so the times
        // and the offset written beside them belong together.
        const auto precise = computePreciseDay(day.date, input, day.zoneTotal, eye);
        if (!precise) {
          refused = true;
          return;
        }
        days.push_back(preciseRecord(*precise, day.date, day.zoneTotal, day.summerTime));
      },
      walk.summerFrom);
  // The days collected before the refusal are dropped, so a caller never gets part of a year.
  if (refused) return std::nullopt;
  return days;
}
}  // namespace

YearInput checkYearInput(const form::FieldTexts& texts, const core::DayClock& clock) {
  // The rule is checked before any field is read, so an unknown rule wins over a faulty field. The
  // message stays empty in this case.
  if (clock.unknownRule) return {core::unexpected(core::Refusal::UnknownRule), {}};
  const form::InputCheck check = form::checkObserverInput(texts, form::Command::Report);
  if (!check.input) return {core::unexpected(core::Refusal::InputRejected), check.message};
  // The leap-year check needs parsed input, so it can only follow the field check.
  if (!form::leapYearPasses(*check.input)) {
    return {core::unexpected(core::Refusal::NotLeapYear), form::messages::kNotLeapYear};
  }
  return {*check.input, {}};
}

YearInput checkYearInput(const form::WindowState& window, const core::DayClock& clock) {
  // The strings stay in a named local so that they outlive the call below, which works on what
  // viewsOf takes from them.
  const form::FieldStrings strings = form::fieldStrings(window);
  return checkYearInput(form::viewsOf(strings), clock);
}

core::OrRefusal<YearData> computeYearData(const form::ObserverInput& input,
                                          const core::DayClock& clock, const MethodChoice& method,
                                          const RecordWalk& walk) {
  // The Sun's records come first and the Moon is added to them afterwards. The two steps refuse
  // with different reasons, DateRefused here and MoonDateRefused in withMoon.
  std::optional<std::vector<DayRecord>> days =
      reportDayRecords(input, clock, method.method, method.heightOfEye, walk);
  if (!days) return core::unexpected(core::Refusal::DateRefused);
  return withMoon(YearData{std::move(*days)}, input, method);
}

core::OrRefusal<YearData> computeCalculateData(const form::ObserverInput& input,
                                               const core::DayClock& clock,
                                               const MethodChoice& method) {
  // Either method ends in a YearData holding exactly one record, so withMoon serves a single day
  // as it serves a year.
  if (method.method == Method::Precise) {
    auto precise = computePreciseEnteredDay(input, clock, method.heightOfEye);
    if (!precise) return core::unexpected(core::Refusal::DateRefused);
    return withMoon(YearData{{std::move(precise->record)}}, input, method);
  }
  const core::ZoneHours hours = form::enteredDateClock(clock, input);
  core::SolarDayResult r{};
  core::ObserverPosition position = input.position(method.heightOfEye);
  // The offset of the entered date's clock replaces the one from the input. It must be set before
  // computeDay, and the record below is given the same value.
  position.zoneTotal = hours.zoneTotal;
  const core::DayKind kind = core::computeDay(r, position, input.day, input.month, input.year);
  // The record's date is taken back from the computed Julian date, not copied from the entered
  // fields.
  DayRecord record = dayRecord(ReportDay{r, core::calendarDate(r.julianDate), hours.zoneTotal,
                                         hours.summer != kSummerHourOff, std::nullopt});
  // The command stops at a polar date before the declination is found.
  if (kind != core::DayKind::Normal) record.declination.reset();
  return withMoon(YearData{{std::move(record)}}, input, method);
}

}  // namespace sunrise::year
