// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of text that tell a person of the year's days, as the one-day
// form prints them and the report, the chart and the Moon's window show them.

#include <string>
#include <string_view>
#include <vector>

#include "core/day_clock.hpp"
#include "year/day_record.hpp"
#include "year/method.hpp"

namespace sunrise::year {

// The line naming the method and the height of eye, e.g. "Метод: точный
// (ERFA), высота глаза 25 м", and with the Moon "; Луна: точный (ERFA)"; the
// height with the given decimal separator.
std::string methodLine(const MethodChoice& note, std::string_view decimalSeparator);

// A time zone's clock as the window's two fields would show it, e.g.
// "Часовой пояс Asia/Kolkata: № пояса 5,5, летнее время 0".
std::string zoneLine(std::string_view zoneName, const core::ZoneHours& hours,
                     std::string_view decimalSeparator);

// The same clock's hours on the entered date where they are not the typed
// ones, e.g. "По поясу Europe/Moscow: № пояса 3, летнее время 0".
std::string zoneHoursLine(std::string_view zoneName, const core::ZoneHours& hours,
                          std::string_view decimalSeparator);

// The clock a year's times are in, in words after "время: ", e.g. "зоны
// Europe/Moscow" or "поясное с летним часом, как введены".
std::string clockWords(const core::DayClock& clock);

// The clock of a year's rows where the zone and summer hour are the typed
// ones: "Время: № пояса 3, летнее время 0 весь год" (TypedSummer), "Время:
// № пояса -5, летнее время по зоне America/New_York" (ZoneSummer); empty
// under the other rules, whose rows the reader is not told of this way.
std::string typedClockLine(const core::DayClock& clock, double zoneNumber, double summerHour,
                           std::string_view decimalSeparator);

// The Moon's lines: rise, set, transit (each left out on a
// date without it, a state line instead on a day it stays up or down) and the
// phase, e.g. "Восход Луны в 21 час 05 мин", "Луна растущая, освещено 64 %".
std::vector<std::string> moonLines(const MoonRecord& moon, std::string_view decimalSeparator);

}  // namespace sunrise::year
