// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/panel.hpp"

#include <span>
#include <utility>

#include "core/bearing.hpp"
#include "core/calendar.hpp"
#include "form/entered_clock.hpp"
#include "text/clock_line.hpp"
#include "text/number_text.hpp"
#include "text/result_texts.hpp"
#include "year/human_lines.hpp"

namespace sunrise::year {
namespace {

using form::Label;
namespace lines = text::result_text;

// Runs the window's calculation for the chosen method and writes the results into its labels.
// calculatePanel sends the default choice and the classic method to form::calculate and the
// precise method to calculatePrecise, then fills the method and Moon lines. The precise path
// computes the day first, turns it into a full set of texts with preciseLabelTexts, and only then
// writes them to the window. A refusal because a report is running leaves the labels as they are,
// so that check comes before any label is written.
constexpr std::string_view kDurationSeparator = " / ";
constexpr char kNextLine = '\n';

// The label's numeric value is the index, so LabelTexts needs a place for every label used here.
std::string& at(LabelTexts& texts, Label label) {
  return texts[static_cast<std::size_t>(label)];
}

// One row of the table in preciseLabelTexts: a record's cell, the two labels it fills and their
// wording. The cell is a pointer into the caller's record and must not outlive it.
struct TwilightLabels {
  const TwilightRecord* cell;
  Label dawn, dusk;
  std::string_view dawnText, duskText, allNight;
};

// The durations' tooltip by how many lengths the line gives.
std::string_view durationsToolTip(int lengths) {
  if (lengths >= 3) return form::kInitialDurationsToolTip;
  // No length at all gets the same tooltip as one length.
  return lengths == 2 ? lines::kDurationsTwoTip : lines::kDurationsCivilTip;
}

// Counts lengths from civil downwards and stops at the first missing one: civil and astronomical
// without nautical count as 1. preciseLabelTexts cuts its line by the same rule, and the two must
// agree or the tooltip would describe other numbers than those shown.
int durationCount(const DayRecord& record) {
  int count = 0;
  for (const TwilightRecord* cell : {&record.civil, &record.nautical, &record.astronomical}) {
    if (!cell->minutes) break;
    ++count;
  }
  return count;
}

form::CalculateOutcome calculatePrecise(form::CommandContext& context, const MethodChoice& method) {
  // Tested before the first write, so a refused command leaves the running report's status in
  // place.
  if (context.reportRunning) return core::unexpected(core::Refusal::ReportRunning);
  form::WindowState& w = context.window;
  // The status is emptied even if the input is then rejected; the notes are emptied only once it
  // is accepted.
  w.setLabelText(Label::ReportStatus, "");
  const std::optional<form::ObserverInput> input =
      form::readObserverInput(w, form::Command::Calculate);
  if (!input) return core::unexpected(core::Refusal::InputRejected);
  w.setLabelText(Label::Notes, "");
  const auto day =
      computePreciseEnteredDay(*input, form::enteredDayClock(context), method.heightOfEye);
  if (!day) {
    w.setLabelText(Label::SunriseOrMessage, kPreciseYearsMessage);
    form::clearResultLines(w);
    return core::unexpected(core::Refusal::DateRefused);
  }
  const LabelTexts texts =
      preciseLabelTexts(day->day, day->record, *input, context.decimalSeparator);
  // Every result label is written, the empty texts too. That is what removes an earlier day's
  // sunset when the new day is polar.
  for (Label label : form::kResultLabels) {
    w.setLabelText(label, texts[static_cast<std::size_t>(label)]);
  }
  w.setLabelToolTip(Label::TwilightDurations, durationsToolTip(durationCount(day->record)));
  // A polar day or night keeps its lines (the twilights, the culmination),
  // which the strip of the program's algorithm would cover: the pictures
  // stay as the input chain left them.
  return day->record.kind == core::DayKind::Normal ? form::Shown::ResultLines
                                                   : form::Shown::PolarRegime;
}

// Reads the input again through the const window, so it can change no label. Input that cannot be
// read gives an empty text, and a refused year gives the message about the years.
std::string moonText(const form::WindowState& window, const MethodChoice& method,
                     const core::DayClock& clock, std::string_view separator) {
  const std::optional<form::ObserverInput> input =
      form::peekObserverInput(window, form::Command::Calculate);
  if (!input) return {};
  const std::optional<MoonRecord> moon = enteredMoon(*input, clock, method.heightOfEye);
  if (!moon) return std::string(kMoonYearsMessage);
  std::string text;
  for (const std::string& line : moonLines(*moon, separator)) {
    // The line break goes before every line but the first, so the text has no empty last line.
    if (!text.empty()) text += kNextLine;
    text += line;
  }
  return text;
}

}  // namespace

// Works on values alone and does not touch the window. A label that gets no text here stays empty,
// which clears it when calculatePrecise writes the set.
LabelTexts preciseLabelTexts(const PreciseDay& day, const DayRecord& record,
                             const form::ObserverInput& input, std::string_view separator) {
  auto number = [&](double v) { return text::formatNumber(v, separator); };
  auto clock = [&](std::string_view prefix, const core::ClockReading& t) {
    return text::clockLine(prefix, t.hour, t.minute, separator);
  };
  LabelTexts texts;
  // The polar message and the sunrise share one label. They do not collide, because preciseRecord
  // gives no sunrise on a polar day or night.
  if (record.kind != core::DayKind::Normal) {
    at(texts, Label::SunriseOrMessage) =
        record.kind == core::DayKind::PolarNight ? lines::kPolarNight : lines::kPolarDay;
  }
  if (record.sunrise) at(texts, Label::SunriseOrMessage) = clock(lines::kSunrise, *record.sunrise);
  if (record.sunset) at(texts, Label::Sunset) = clock(lines::kSunset, *record.sunset);
  if (record.dayLength) at(texts, Label::DayLength) = clock(lines::kDayLength, *record.dayLength);
  // Taken from the computed day, not from the record, and outside the test of the kind, so a polar
  // day can show its culmination as well.
  if (day.sun.transit.occurs()) {
    at(texts, Label::Culmination) =
        clock(lines::kCulmination, nearestMinute(day.sun.transit.clockHours));
  }
  if (record.declination) {
    at(texts, Label::SunriseDeclination) = std::string(lines::kDeclination) +
                                           number(*record.declination) +
                                           std::string(lines::kDegrees);
  }
  if (record.azimuth) {
    // Only the displayed angle is adapted to the latitude letter; the record keeps the azimuth as
    // computed.
    const double shown =
        core::shownSunriseAzimuth(*record.azimuth, form::isSouthLetter(input.latitudeLetter));
    at(texts, Label::SunriseAzimuth) = std::string(lines::kAzimuth) + input.latitudeLetter + " " +
                                       number(shown) + std::string(lines::kDegrees) +
                                       std::string(lines::kEast);
  }
  // The Julian date and the day number come from the calendar routine and the entered date, so
  // they are shown whether or not the Sun rises.
  core::SolarDayResult calendar{};
  core::computeCalendar(calendar, input.day, input.month, input.year);
  at(texts, Label::JulianDate) = std::string(lines::kJulianDate) + number(calendar.julianDate) +
                                 " ( " + number(calendar.dayOfYear) + " )";

  // The order from civil to astronomical also sets the order of the durations, so the rows must
  // not be rearranged.
  const TwilightLabels twilights[] = {
      {&record.civil, Label::CivilDawn, Label::CivilDusk, lines::kCivilDawn, lines::kCivilDusk,
       lines::kWhiteNights},
      {&record.nautical, Label::NauticalDawn, Label::NauticalDusk, lines::kNauticalDawn,
       lines::kNauticalDusk, lines::kNauticalAllNight},
      {&record.astronomical, Label::AstronomicalDawn, Label::AstronomicalDusk, lines::kAstroDawn,
       lines::kAstroDusk, lines::kAstroAllNight}};
  std::string durations;
  // Once false it stays false. With 35 minutes, no value and 120 minutes the line gives 35 alone;
  // with 35, 78 and 125 it gives "35 / 78 / 125" after the caption.
  bool durationsRun = true;
  for (const TwilightLabels& t : twilights) {
    // All night, a twilight has neither dawn nor dusk: its line takes the dawn's place.
    if (t.cell->state == core::TwilightState::AllNight) at(texts, t.dawn) = t.allNight;
    if (t.cell->dawn) at(texts, t.dawn) = clock(t.dawnText, *t.cell->dawn);
    if (t.cell->dusk) at(texts, t.dusk) = clock(t.duskText, *t.cell->dusk);
    // Each length counts from the one before: the run stops at the first gap.
    durationsRun = durationsRun && t.cell->minutes.has_value();
    if (!durationsRun) continue;
    durations +=
        durations.empty() ? std::string(lines::kDurations) : std::string(kDurationSeparator);
    durations += number(*t.cell->minutes);
  }
  at(texts, Label::TwilightDurations) = std::move(durations);
  return texts;
}

// Borrows the record routine for a single date: a temporary record carries the date and the clock
// in, and its Moon is handed back.
std::optional<MoonRecord> enteredMoon(const form::ObserverInput& input, const core::DayClock& clock,
                                      const core::HeightOfEye& eye) {
  DayRecord record;
  record.year = input.year;
  record.month = input.month;
  record.day = input.day;
  // Has to be set before addMoonRecords, which computes the Moon's day by the record's own zone
  // total.
  record.zoneTotal = form::enteredDateClock(clock, input).zoneTotal;
  if (!addMoonRecords(std::span(&record, 1), input.observer(eye))) {
    return std::nullopt;
  }
  return record.moon;
}

// The default choice gives an empty line, so the method is named only when something differs from
// it.
std::string choiceLine(const MethodChoice& method, std::string_view decimalSeparator) {
  if (method == MethodChoice{}) return {};
  return methodLine(method, decimalSeparator);
}

form::CalculateOutcome calculatePanel(form::CommandContext& context, const MethodChoice& method) {
  form::WindowState& w = context.window;
  // The whole choice is compared: asking for the Moon alone, with the classic method, already
  // leaves this branch.
  if (method == MethodChoice{}) {
    // The default window, bit for bit: its two lines hold nothing.
    const form::CalculateOutcome outcome = form::calculate(context);
    // With a report running, the method and Moon lines keep what they show; after any other
    // outcome they are emptied.
    if (outcome != core::unexpected(core::Refusal::ReportRunning)) {
      w.setLabelText(Label::Method, "");
      w.setLabelText(Label::Moon, "");
    }
    return outcome;
  }
  const form::CalculateOutcome outcome = method.method == Method::Precise
                                             ? calculatePrecise(context, method)
                                             : form::calculate(context, method.heightOfEye);
  if (outcome == core::unexpected(core::Refusal::ReportRunning)) return outcome;
  w.setLabelText(Label::Method, choiceLine(method, context.decimalSeparator));
  // The Moon needs a calculation that succeeded. After a refusal its line is emptied, so no
  // earlier Moon stays beside a rejected input.
  const bool moonShown = method.moon && outcome;
  w.setLabelText(Label::Moon, moonShown ? moonText(w, method, form::enteredDayClock(context),
                                                   context.decimalSeparator)
                                        : "");
  return outcome;
}

}  // namespace sunrise::year
