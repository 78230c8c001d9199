// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Calculate command: from the twelve field texts to the fourteen result
// lines, the day's regime and its pictures.

#include <string>
#include <string_view>

#include "core/day_clock.hpp"
#include "core/refusal.hpp"
#include "core/solar_day_result.hpp"
#include "form/observer_input.hpp"
#include "form/window_state.hpp"
#include "text/text_buffer.hpp"

namespace sunrise::form {

// What both commands share within one window.
struct CommandContext {
  WindowState& window;
  std::string decimalSeparator;
  // Set while an annual report runs: commands started from the events it lets
  // through are refused, so nothing changes under it.
  bool reportRunning = false;
  // Off where nobody reads the notes line (the batch prints the result lines
  // only): a contradiction's note asks the precise method, dearer than the day.
  bool notesShown = true;
  // The clock of each day of the year's commands; the one-day forms take a
  // time zone's clock only under ClockRule::ZoneClock.
  core::DayClock clock{};
  // The window's Calculate keeps the typed zone and summer hour whatever the
  // year's clock: they are what the navigator sees in the fields.
  bool typedClockForDay = false;
  // Where the result lines are built, kept from one command to the next.
  text::TextBuffer lineText{};
};

// The clock the one-day forms read the entered date by: the typed zone and
// summer hour in the window, whatever the year's clock.
inline core::DayClock enteredDayClock(const CommandContext& context) {
  return context.typedClockForDay ? core::DayClock{} : context.clock;
}

// What the panel shows after a run: a polar day's or night's one message, or
// the result lines, a twilight regime among them.
enum class Shown { PolarRegime, ResultLines };
using CalculateOutcome = core::OrRefusal<Shown>;

// eye: the eye's height above the sea, whose dip lowers the horizon of sunrise
// and sunset. The command line may give it; the window keeps 0.
CalculateOutcome calculate(CommandContext& context, const core::HeightOfEye& eye = {});

// True for polar night or polar day, whose panel it then fills; false, with
// the panel untouched, for any other day.
bool polarRegimeShown(WindowState& window, const core::SolarDayResult& result);
// The four twilight regimes, applied after the result lines are written;
// true when one applied.
bool checkTwilightRegimes(WindowState& window, const core::SolarDayResult& result, double latitude);

// Empties the result lines below the sunrise line, the notes and the Moon's
// lines (the polar results, F1 and the report).
void clearResultLines(WindowState& window);

}  // namespace sunrise::form
