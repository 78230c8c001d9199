// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock each day of a year keeps: the typed zone with the summer hour of
// the last Sundays of March and October, the typed zone and summer hour all
// year, or a time zone's own rules, asked day by day. The rules come in
// through a small interface, so that no computing layer depends on where they
// are read from.

#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.hpp"

namespace sunrise::core {

// What a time zone keeps on one date, at that date's local noon.
struct ZoneHours {
  double zoneTotal = 0;  // hours the clock is ahead of UT
  double summer = 0;     // the part of them that is summer time
  double zone() const { return zoneTotal - summer; }
};

// A time zone's rules, asked for one date of the Gregorian calendar at a time.
class TimeZoneRules {
 public:
  virtual ~TimeZoneRules() = default;
  virtual ZoneHours atLocalNoon(const core::CalendarDate& date) const = 0;
  // The zone's name, as the user gave it.
  virtual std::string name() const = 0;
};

enum class ClockRule {
  LastSundays,  // the typed zone; summer hour 1 from the last Sunday of March to that of October
  TypedSummer,  // the typed zone and summer hour all year
  ZoneSummer,   // the typed zone, and the time zone's summer hour of each day
  ZoneClock,    // zone and summer hour both the time zone's of each day
};

// The words of the summer-time rule, for the settings and the command line.
inline constexpr std::string_view kLastSundaysRule = "last-sundays";
inline constexpr std::string_view kNoSummerRule = "none";
// Before a zone's name: the zone's whole clock, as the command line's --tz.
inline constexpr std::string_view kZoneClockRulePrefix = "tz:";

struct DayClock {
  ClockRule rule = ClockRule::LastSundays;
  const TimeZoneRules* zone = nullptr;  // for the two zone rules
  // A rule the settings name that is neither word nor known zone: the year's
  // commands refuse to run and the status line names it.
  std::optional<std::string> unknownRule;

  bool fromZone() const {
    return zone && (rule == ClockRule::ZoneSummer || rule == ClockRule::ZoneClock);
  }
};

}  // namespace sunrise::core
