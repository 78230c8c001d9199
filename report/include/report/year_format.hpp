#pragma once
// The year's records as CSV (RFC 4180, a header line, CR LF line ends) and as
// JSON (one array of objects). Both in UTF-8 with "." as the decimal point,
// the columns and keys in one order; a value that does not occur is an empty
// field or null.

#include <span>
#include <string>
#include <string_view>

#include "report/year_data.hpp"

namespace sunrise::report {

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

// "normal", "polar-day" or "polar-night", followed on an ordinary day by
// "all-night" or "none" for each twilight that is not shown, civil first,
// all joined by ";".
std::string stateText(const DayRecord& record);

// One field, quoted when it holds a comma, a quote or a line break.
std::string csvField(std::string_view text);

std::string yearCsv(std::span<const DayRecord> records);
std::string yearJson(std::span<const DayRecord> records);
// One record as a single JSON object.
std::string dayJson(const DayRecord& record);

}  // namespace sunrise::report
