// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Calculate command: from the twelve field texts to the fourteen result
// lines, the day's regime and its pictures.

#include <string>
#include <string_view>

#include "app/day_clock.hpp"
#include "app/observer_input.hpp"
#include "app/refusal.hpp"
#include "app/text_buffer.hpp"
#include "app/window_state.hpp"
#include "core/solar_day_result.hpp"

namespace sunrise::app {

// What both commands share within one window.
struct CommandContext {
  WindowState& window;
  std::string decimalSeparator;
  // Set while an annual report runs: commands started from the events it lets
  // through are refused, so nothing changes under it.
  bool reportRunning = false;
  // The clock of each day of the year's commands; the one-day forms take a
  // time zone's clock only under ClockRule::ZoneClock.
  DayClock clock{};
  // Where the result lines are built, kept from one command to the next.
  TextBuffer lineText{};
};

// What the panel shows after a run: a polar day's or night's one message, or
// the result lines, a twilight regime among them.
enum class Shown { PolarRegime, ResultLines };
using CalculateOutcome = OrRefusal<Shown>;

// heightOfEyeMetres: the eye's height above the sea, whose dip lowers the
// horizon of sunrise and sunset. The command line may give it; the window keeps 0.
CalculateOutcome calculate(CommandContext& context, double heightOfEyeMetres = 0);

// Prefix, hour, " час ", the minute padded to two digits, " мин".
std::string clockLine(std::string_view prefix, double hour, double minute,
                      std::string_view decimalSeparator);
// The same, appended to a text being built.
void appendClockLine(TextBuffer& out, std::string_view prefix, double hour, double minute,
                     std::string_view decimalSeparator);

// True for polar night or polar day, whose panel it then fills; false, with
// the panel untouched, for any other day.
bool polarRegimeShown(WindowState& window, const core::SolarDayResult& result);
// The four twilight regimes, applied after the result lines are written.
void checkTwilightRegimes(WindowState& window, const core::SolarDayResult& result, double latitude);

// Empties the result lines below the sunrise line (the polar results, F1 and the report).
void clearResultLines(WindowState& window);

}  // namespace sunrise::app
