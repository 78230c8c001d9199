// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's records as CSV (RFC 4180, a header line, CR LF line ends) and as
// JSON (one array of objects). Both in UTF-8 with "." as the decimal point,
// the columns and keys in one order; a value that does not occur is an empty
// field or null.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "precise/moon.hpp"
#include "year/day_record.hpp"
#include "year/method.hpp"

namespace sunrise::year {

// The records' decimal point, whatever the user's locale.
inline constexpr std::string_view kRecordDecimalPoint = ".";

// The column names in their order, also the JSON keys.
inline constexpr std::string_view kYearColumns[] = {"date",
                                                    "utc_offset",
                                                    "sunrise",
                                                    "sunset",
                                                    "civil_dawn",
                                                    "civil_dusk",
                                                    "nautical_dawn",
                                                    "nautical_dusk",
                                                    "astronomical_dawn",
                                                    "astronomical_dusk",
                                                    "civil_minutes",
                                                    "nautical_minutes",
                                                    "astronomical_minutes",
                                                    "day_length",
                                                    "declination",
                                                    "azimuth",
                                                    "state"};

// Two more columns, last, when the user chose the method or the height of
// eye: "classic" or "precise", and the height in metres.
inline constexpr std::string_view kMethodColumns[] = {"method", "height_of_eye_m"};

// Six more, after those, when the records carry the Moon: moonrise, moonset
// and moon_transit (local HH:MM), moon_illumination (percent at 12:00),
// moon_phase and moon_state.
inline constexpr std::string_view kMoonColumns[] = {
    "moonrise", "moonset", "moon_transit", "moon_illumination", "moon_phase", "moon_state"};

// "new", "waxing-crescent", ... "waning-crescent"; "normal", "always-up" or
// "always-down".
std::string_view moonPhaseWord(precise::MoonPhase phase);
std::string_view moonStateWord(precise::MoonState state);

// "normal", "polar-day" or "polar-night", followed on an ordinary day by
// "all-night" or "none" for each twilight that is not shown, civil first,
// all joined by ";".
std::string stateText(const DayRecord& record);

// One field, quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view text);

std::string yearCsv(std::span<const DayRecord> records,
                    const std::optional<MethodChoice>& note = std::nullopt);
std::string yearJson(std::span<const DayRecord> records,
                     const std::optional<MethodChoice>& note = std::nullopt);
// One record as a single JSON object.
std::string dayJson(const DayRecord& record,
                    const std::optional<MethodChoice>& note = std::nullopt);

}  // namespace sunrise::year
