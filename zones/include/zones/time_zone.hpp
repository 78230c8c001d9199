// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time zones of the system's IANA database (the tzdata package), read
// through QTimeZone; no copy of the database is kept. Years the database does
// not reach keep its nearest rule: before a zone's first entry its local mean
// time, after its last transition its last rule, for every later year.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/day_clock.hpp"

namespace sunrise::zones {

// The zone of that name (Europe/Berlin, Asia/Kolkata); null when the database
// has none. A name is letters, digits, "_", "-" and "+" in parts joined by
// "/", so that no text can point the reader at another file.
std::unique_ptr<core::TimeZoneRules> findTimeZone(std::string_view name);

// A summer-time rule from the settings or the command line, and the zone it
// may name; the clock points into it, so it lives as long as the clock is used.
struct SummerRule {
  core::DayClock clock;
  std::unique_ptr<core::TimeZoneRules> zone;
};

// "last-sundays", "none", a zone's name (its summer hour over the typed
// zone) or "tz:" and a zone's name (its whole clock); for another text the
// clock keeps the last Sundays and names the text as its unknown rule.
SummerRule summerRule(std::string_view text);

// The text summerRule reads back as the same clock; empty for an unknown rule.
std::string summerRuleText(const core::DayClock& clock);

// The database's zone names that findTimeZone takes, sorted, the old ones
// among them.
std::vector<std::string> timeZoneNames();

}  // namespace sunrise::zones
