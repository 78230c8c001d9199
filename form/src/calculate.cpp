// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/calculate.hpp"

#include <cstring>
#include <span>

#include "core/bearing.hpp"
#include "core/day_computation.hpp"
#include "core/day_events.hpp"
#include "form/contradiction_note.hpp"
#include "form/entered_clock.hpp"
#include "text/clock_line.hpp"
#include "text/number_text.hpp"
#include "text/result_texts.hpp"

namespace sunrise::form {
namespace {

using core::SolarDayResult;

namespace lines = text::result_text;

// Runs the Calculate command from the window's fields to its labels and pictures. The fields are
// read and checked, the day is computed, and then either one polar message or the full set of
// result lines is shown. The twilight regimes are tried after the lines are written, since a
// regime overwrites the civil dawn line and empties the other twilight lines. A contradiction note
// is added last, and only where no regime applied.
constexpr double kTwilightNightLow = -12.0;
constexpr double kCivilAllNight = -6.0;

// Builds each result line in place, in its label's own buffer where the window
// keeps such buffers (InPlace), otherwise in one reused buffer that the label
// then takes.
template <bool InPlace>
class LineBuilder {
 public:
  // One label's line, handed to the label at the end of the statement that writes it.
  class Line {
   public:
    // start() has already cleared the buffer here. With the shared buffer a second Line must not
    // begin while this one is alive, or it would wipe the unfinished text.
    Line(LineBuilder& builder, Label label)
        : builder_(builder), label_(label), text_(builder.start(label)) {}
    // A copy would finish the same label twice. to() can still return a Line by value, because the
    // braced return builds it directly in the caller.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    // For a temporary this runs at the end of the full statement, after the whole chain of parts
    // is appended; for a named Line it runs at the end of its block.
    ~Line() { builder_.finish(label_); }

    Line& operator<<(std::string_view part) {
      text_ += part;
      return *this;
    }
    Line& operator<<(double number) {
      text::appendSmallNumber(text_, number, builder_.separator_);
      return *this;
    }
    [[gnu::always_inline]] Line& clock(std::string_view prefix, double hour, double minute) {
      text::detail::writeClockLine(text_, prefix, hour, minute, builder_.separator_);
      return *this;
    }

   private:
    LineBuilder& builder_;
    Label label_;
    text::TextBuffer& text_;
  };

  LineBuilder(WindowState& window, text::TextBuffer& scratch, std::string_view decimalSeparator)
      : window_(window),
        labels_(window.labelBuffers()),
        separator_(decimalSeparator),
        scratch_(scratch) {}
  Line to(Label label) { return {*this, label}; }

 private:
  text::TextBuffer& start(Label label) {
    // With InPlace the label buffers are dereferenced unchecked, so calculate() picks that variant
    // only when labelBuffers() is not null.
    text::TextBuffer& text = InPlace ? (*labels_)[static_cast<std::size_t>(label)] : scratch_;
    text.clear();
    return text;
  }
  void finish(Label label) {
    // In place there is nothing left to do, as the text was written straight into the label's
    // buffer. Otherwise whatever the scratch buffer holds after the hand-over is cleared by the
    // next start().
    if (!InPlace) window_.takeLabelText(label, scratch_);
  }

  WindowState& window_;
  LabelBuffers* labels_;
  std::string_view separator_;
  text::TextBuffer& scratch_;
};

template <bool InPlace>
void writeResultLines(CommandContext& context, const ObserverInput& input,
                      const SolarDayResult& r) {
  WindowState& w = context.window;
  LineBuilder<InPlace> line(w, context.lineText, context.decimalSeparator);

  line.to(Label::JulianDate) << lines::kJulianDate << r.julianDate << " ( " << r.dayOfYear << " )";
  {
    // A named Line in its own block lets the third span be appended on a condition before the
    // label gets the text. Without the block it would still be open when the next line reuses the
    // shared buffer.
    typename LineBuilder<InPlace>::Line durations = line.to(Label::TwilightDurations);
    durations << lines::kDurations << r.civilSpanMinutes << " / " << r.nauticalSpanMinutes;
    if (r.astroSpanMinutes > 0) durations << " / " << r.astroSpanMinutes;
  }
  // Uses the same condition as the third number, so the tip and the line agree. Setting it on both
  // branches also replaces a tip left by an earlier run.
  w.setLabelToolTip(Label::TwilightDurations,
                    r.astroSpanMinutes > 0 ? kInitialDurationsToolTip : lines::kDurationsTwoTip);
  line.to(Label::DayLength).clock(lines::kDayLength, r.dayLengthHours, r.dayLengthMinutes);
  line.to(Label::Culmination).clock(lines::kCulmination, r.culminationHour, r.culminationMinute);
  line.to(Label::SunriseOrMessage).clock(lines::kSunrise, r.riseHour, r.riseMinute);
  line.to(Label::Sunset).clock(lines::kSunset, r.setHour, r.setMinute);
  line.to(Label::SunriseDeclination)
      << lines::kDeclination << r.sunriseDeclination << lines::kDegrees;
  line.to(Label::SunriseAzimuth) << lines::kAzimuth << input.latitudeLetter << " "
                                 << core::shownSunriseAzimuth(r.sunriseAzimuth,
                                                              isSouthLetter(input.latitudeLetter))
                                 << lines::kDegrees << lines::kEast;
  line.to(Label::CivilDawn).clock(lines::kCivilDawn, r.civilDawnHour, r.civilDawnMinute);
  line.to(Label::CivilDusk).clock(lines::kCivilDusk, r.civilDuskHour, r.civilDuskMinute);
  line.to(Label::NauticalDawn)
      .clock(lines::kNauticalDawn, r.nauticalDawnHour, r.nauticalDawnMinute);
  line.to(Label::NauticalDusk)
      .clock(lines::kNauticalDusk, r.nauticalDuskHour, r.nauticalDuskMinute);
  line.to(Label::AstronomicalDawn).clock(lines::kAstroDawn, r.astroDawnHour, r.astroDawnMinute);
  line.to(Label::AstronomicalDusk).clock(lines::kAstroDusk, r.astroDuskHour, r.astroDuskMinute);

  const core::DayEvents events = core::eventsByTwilightHours(r);
  // The hours were already written above, so a missing dusk is handled by overwriting: the dawn
  // line carries the all-night message and the dusk line goes blank.
  if (!events[core::Twilight::Astronomical].dusk.occurs()) {
    w.setLabelText(Label::AstronomicalDawn, lines::kAstroAllNight);
    w.setLabelText(Label::AstronomicalDusk, lines::kBlankLine);
  }
  // Must follow the astronomical block: when both twilights last all night, the nautical message
  // replaces the astronomical one just written. The durations shrink to the civil span alone.
  if (!events[core::Twilight::Nautical].dusk.occurs()) {
    line.to(Label::TwilightDurations) << lines::kDurations << r.civilSpanMinutes;
    w.setLabelToolTip(Label::TwilightDurations, lines::kDurationsCivilTip);
    w.setLabelText(Label::NauticalDawn, lines::kNauticalAllNight);
    w.setLabelText(Label::NauticalDusk, "");
    w.setLabelText(Label::AstronomicalDawn, "");
  }
}

// Empties a label: in place where the window keeps its texts as buffers.
void clearLabel(WindowState& window, LabelBuffers* labels, Label label) {
  if (labels) {
    (*labels)[static_cast<std::size_t>(label)].clear();
  } else {
    window.setLabelText(label, "");
  }
}

}  // namespace

// The polar results and the report empty them; the sunrise line, the first,
// is written separately.
void clearResultLines(WindowState& window) {
  // The loop below skips the first entry by position, so reordering the array stops the build
  // instead of clearing the wrong label. polarRegimeShown() writes its message into that label
  // before calling here, and it must survive.
  static_assert(kResultLabels[0] == Label::SunriseOrMessage);
  LabelBuffers* const labels = window.labelBuffers();
  for (Label label : std::span(kResultLabels).subspan<1>()) clearLabel(window, labels, label);
  clearLabel(window, labels, Label::Notes);
  clearLabel(window, labels, Label::Moon);
}

// Returns false without touching the window when the sun rises that day, which lets calculate() go
// on to the ordinary lines.
bool polarRegimeShown(WindowState& w, const SolarDayResult& r) {
  const core::Occurrence sunrise = core::sunOccurrence(r.riseCos);
  if (sunrise == core::Occurrence::Occurs) return false;
  const bool night = sunrise == core::Occurrence::SunStaysBelow;
  w.setLabelText(Label::SunriseOrMessage, night ? lines::kPolarNight : lines::kPolarDay);
  // The four pictures switch as opposite pairs: night shows NightStrip and ReportStandIn, day
  // shows DayStrip and ReportButton.
  w.setPictureVisible(Picture::NightStrip, night);
  w.setPictureVisible(Picture::DayStrip, !night);
  w.setPictureVisible(Picture::ReportButton, !night);
  w.setPictureVisible(Picture::ReportStandIn, night);
  clearResultLines(w);
  return true;
}

bool checkTwilightRegimes(WindowState& w, const SolarDayResult& r, double latitude) {
  const core::Hemispheres relation = core::hemispheres(r.sunriseDeclination, latitude);
  const bool same = relation == core::Hemispheres::Same;
  const bool opposite = relation == core::Hemispheres::Opposite;
  const double alt = r.regimeAltitude;

  std::string_view regime;
  // The lower bound belongs to this range and the upper does not: with the same hemisphere, -12
  // and -9 give a twilight night, -6 falls through to white nights, and -13 matches nothing.
  if (same && kTwilightNightLow <= alt && alt < kCivilAllNight) {
    regime = lines::kTwilightNight;
  } else if (opposite && alt <= 0 && r.civilDurationMinutes > 0) {
    // For opposite hemispheres the civil duration decides: at altitude -3, 40 minutes gives this
    // regime and 0 minutes gives the twilight day below.
    regime = lines::kWhiteTwilightDay;
  } else if (same && alt >= kCivilAllNight) {
    regime = lines::kWhiteNights;
  } else if (opposite && alt <= 0 && r.civilDurationMinutes <= 0) {
    regime = lines::kTwilightDay;
  } else {
    return false;
  }
  // The regime text takes the civil dawn line, and the six labels emptied below are the rest of
  // the twilight group. Sunrise, sunset and the other lines stay as written.
  w.setLabelText(Label::CivilDawn, regime);
  w.setPictureVisible(Picture::DayStrip, false);
  w.setPictureVisible(Picture::NightStrip, false);
  w.setPictureVisible(Picture::ReportButton, false);
  w.setPictureVisible(Picture::TwilightRegime, true);
  w.setPictureVisible(Picture::ReportStandIn, true);
  LabelBuffers* const labels = w.labelBuffers();
  for (Label label : {Label::CivilDusk, Label::NauticalDawn, Label::NauticalDusk,
                      Label::AstronomicalDawn, Label::AstronomicalDusk, Label::TwilightDurations}) {
    clearLabel(w, labels, label);
  }
  return true;
}

CalculateOutcome calculate(CommandContext& context, const core::HeightOfEye& eye) {
  // Checked before anything is cleared, so a refused command leaves the window as it was.
  if (context.reportRunning) return core::unexpected(core::Refusal::ReportRunning);
  WindowState& w = context.window;
  clearLabel(w, w.labelBuffers(), Label::ReportStatus);
  // On refusal the reading itself puts the message into the sunrise line, so only the outcome is
  // returned here.
  const std::optional<ObserverInput> input = readObserverInput(w, Command::Calculate);
  if (!input) return core::unexpected(core::Refusal::InputRejected);
  clearLabel(w, w.labelBuffers(), Label::Notes);

  // Every run starts from zero, so no result depends on an earlier one.
  SolarDayResult result{};
  core::ObserverPosition position = input->position(eye);
  // Replaces the typed total with the zone's own hours on the entered date when the clock follows
  // a zone. The note below gets the same total, so both calculations run on one clock.
  position.zoneTotal = enteredDateClock(enteredDayClock(context), *input).zoneTotal;
  core::computeDay(result, position, input->day, input->month, input->year);
  if (polarRegimeShown(w, result)) return Shown::PolarRegime;
  if (w.labelBuffers()) {
    writeResultLines<true>(context, *input, result);
  } else {
    writeResultLines<false>(context, *input, result);
  }
  // A regime empties the twilight lines a contradiction would be about.
  if (!checkTwilightRegimes(w, result, input->latitude) && context.notesShown) {
    // The regime check stands first in the condition above, so it also runs when notes are
    // switched off.
    const NoteDay day{*input, input->date(), position.zoneTotal, eye};
    const std::string note = contradictionNote(result, core::eventsByTwilightHours(result), day,
                                               context.decimalSeparator);
    if (!note.empty()) w.setLabelText(Label::Notes, note);
  }
  return Shown::ResultLines;
}

}  // namespace sunrise::form
