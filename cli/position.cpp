// SPDX-License-Identifier: GPL-3.0-or-later
#include "position.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "gps/receiver.hpp"
#include "text/control_characters.hpp"
#include "voyage/voyage.hpp"

namespace sunrise::cli {
namespace {

// Fills a place's arguments from a GPS fix in place of typed ones: the source is parsed, a fix is
// awaited, and its Unix time and coordinates become the texts the input chain reads. The date
// depends on the clock already in the place, either its time zone or its zone and summer hours, so
// these must be set before takePosition runs. The place is changed only once a fix has come; a bad
// source or a missing fix prints a message and gives false.
constexpr double kSecondsPerHour = 3600.0;
constexpr long kSecondsPerDay = 86400;

// A typed whole number of hours; the input chain judges the text itself.
double typedHours(const std::string& text) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  int v = 0;
  // The whole text has to be a number: "3" and "-3" count, while an empty text, "3h" and "+3" give
  // 0, as from_chars takes no plus sign.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  return error == std::errc() && end == s.data() + s.size() ? v : 0;
}

struct Civil {
  int year, month, day, hour, minute;
};

Civil civilOf(double unixSeconds) {
  namespace ch = std::chrono;
  const auto seconds = static_cast<long>(std::floor(unixSeconds));
  // Makes the division round down before 1970 too: for -1 second, (-1 - 86399) / 86400 is day -1,
  // which leaves second 86399 of that day.
  const long days = (seconds >= 0 ? seconds : seconds - kSecondsPerDay + 1) / kSecondsPerDay;
  const long ofDay = seconds - days * kSecondsPerDay;
  const ch::year_month_day d{ch::sys_days(ch::days(days))};
  return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
          static_cast<int>(static_cast<unsigned>(d.day())), static_cast<int>(ofDay / 3600),
          static_cast<int>(ofDay % 3600 / 60)};
}

// The hours the place's clock is ahead of UT at that instant.
double clockOffset(const HumanArguments& place, double unixSeconds) {
  if (place.clock.rule == core::ClockRule::ZoneClock && place.clock.zone) {
    const Civil utc = civilOf(unixSeconds);
    const core::CalendarDate date{static_cast<double>(utc.day), static_cast<double>(utc.month),
                                  static_cast<double>(utc.year)};
    return place.clock.zone->atLocalNoon(date).zoneTotal;
  }
  return typedHours(place.zone) + typedHours(place.summer);
}

// "59 57 N", as the fields take it: whole minutes.
std::string fieldAngle(double degrees, char positive, char negative) {
  // Rounding to minutes before the split keeps the minutes below 60: 59.9999 degrees make 3600
  // minutes and so "60 0", not "59 60".
  const long minutes = std::lround(std::fabs(degrees) * 60);
  char out[24];
  std::snprintf(out, sizeof out, "%ld %ld %c", minutes / 60, minutes % 60,
                degrees < 0 ? negative : positive);
  return out;
}

}  // namespace

bool takePosition(const std::string& sourceText, double timeoutSeconds, HumanArguments& place,
                  const std::string& decimalSeparator, std::string& fixLine) {
  const auto source = gps::parseSource(sourceText);
  if (!source) {
    std::cerr << "sunrise-cli: " << kPositionOption << " \""
              << text::withControlsAs(sourceText, text::kShownForControl)
              << "\": " << source.error() << '\n';
    return false;
  }
  const gps::Received received = gps::receiveFix(*source, timeoutSeconds);
  if (!received) {
    std::cerr << "sunrise-cli: " << gps::kNoFixText << " ("
              << text::withControlsAs(received.error(), text::kShownForControl) << ")\n";
    return false;
  }
  const gps::Fix& fix = *received;
  // Shifting the instant by the offset and reading it as UT gives the local date: 22:30 UT on a
  // clock 3 hours ahead is already the next day.
  const Civil local =
      civilOf(fix.unixSeconds + clockOffset(place, fix.unixSeconds) * kSecondsPerHour);
  char date[16];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", local.day, local.month, local.year);
  place.date = date;
  place.latitude = fieldAngle(fix.latitude, 'N', 'S');
  place.longitude = fieldAngle(fix.longitude, 'E', 'W');
  const Civil utc = civilOf(fix.unixSeconds);
  char when[32];
  std::snprintf(when, sizeof when, "%02d.%02d.%04d %02d:%02d UTC", utc.day, utc.month, utc.year,
                utc.hour, utc.minute);
  fixLine = std::string("Место по GPS ") + when + ": " +
            voyage::navigatorPosition({fix.latitude, fix.longitude}, decimalSeparator) + "\n";
  return true;
}

}  // namespace sunrise::cli
