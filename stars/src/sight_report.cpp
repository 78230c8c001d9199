// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/sight_report.hpp"

#include <erfa.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/constants.hpp"

namespace sunrise::stars {
namespace {

using core::kHoursPerDay;
using core::kMinutesPerDay;
constexpr double kMinutesPerHour = 60.0;
// Julian Date of MJD zero, passed as the first part of ERFA's two-part dates so that the second
// part can be a plain MJD.
constexpr double kMjdZero = 2400000.5;
constexpr long kTenthsPerDegree = 600;  // tenths of an arc minute
constexpr double kDegreesPerHour = 15.0;
constexpr double kSecondsPerMinute = 60.0;

// HH:MM of a clock reading in hours from 00:00, to the nearest minute.
std::string clockText(double clockHours) {
  // Rounding the total in minutes before splitting it carries into the hour: 5.9999 h becomes 360
  // minutes and prints 06:00, not 05:60.
  const long minutes = std::lround(clockHours * kMinutesPerHour);
  char text[48];
  std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
  return text;
}

// The date and time of an instant (MJD, UTC) to the nearest minute.
std::string utcText(double mjdUtc) {
  // The rounding comes before the day is split off, so 23:59:40 moves to 00:00 of the next date.
  // The result has a fixed layout, with the date in characters 0 to 9 and the time in 11 to 15,
  // and callers cut it by those positions.
  const double minutes = std::round(mjdUtc * kMinutesPerDay);
  const double day = std::floor(minutes / kMinutesPerDay);
  const long inDay = std::lround(minutes - day * kMinutesPerDay);
  int y = 0;
  int m = 0;
  int d = 0;
  double fraction = 0;
  eraJd2cal(kMjdZero, day, &y, &m, &d, &fraction);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02ld:%02ldZ", y, m, d, inDay / 60, inDay % 60);
  return text;
}

// Shifts the instant by the zone and keeps the fraction of the day: MJD 60000.75 at zone +9 is
// 60001.125, so 3 h. Using floor keeps the result from going negative.
double clockHoursOf(double mjdUtc, double zoneTotal) {
  const double local = mjdUtc + zoneTotal / kHoursPerDay;
  return (local - std::floor(local)) * kHoursPerDay;
}

std::string fixed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string withSeparator(std::string text, std::string_view separator) {
  // Only the first point is replaced, and text without one comes back unchanged. The separator may
  // be longer than one byte.
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

std::string_view twilightWord(Twilight t) {
  return t == Twilight::Morning ? "morning" : "evening";
}

std::string_view stateWord(const SightList& list) {
  // A list made for a given clock time has no window, and its empty state becomes null in JSON.
  if (!list.window) return "";
  switch (list.window->state) {
    case WindowState::Shown:
      return "shown";
    case WindowState::SunAbove:
      return "sun-above";
    case WindowState::SunBelow:
      return "sun-below";
    case WindowState::OtherDate:
      return "other-date";
  }
  return "";
}

std::string_view kindWord(BodyKind k) {
  switch (k) {
    case BodyKind::Star:
      return "star";
    case BodyKind::Planet:
      return "planet";
    case BodyKind::Moon:
      return "moon";
    case BodyKind::Sun:
      return "sun";
  }
  return "";
}

std::string bestWord(const SkyBody& b) {
  // The semicolon keeps the cell free of commas, so csvCell leaves it unquoted.
  if (b.bestThree && b.bestTwo) return "3;2";
  if (b.bestThree) return "3";
  if (b.bestTwo) return "2";
  return "";
}

// The fields of one record, in order; empty for a null.
struct Field {
  std::string_view key;
  std::string value;
  // When false, toJson writes the value as it stands, so it must then be a valid JSON number or
  // empty.
  bool text = true;  // quoted in JSON
};

// Gives the same keys in the same order for a given withPositions, whether or not there is a
// window or a body. The CSV header relies on this, since it is built from an empty list and a null
// body.
std::vector<Field> recordFields(const SightList& list, const SkyBody* body, bool withPositions) {
  // Window times are filled only for a shown window; in the other states they stay empty, and the
  // state field tells why.
  const bool shown = list.window && list.window->state == WindowState::Shown;
  std::vector<Field> f;
  f.push_back({"twilight", list.window ? std::string(twilightWord(list.window->twilight)) : ""});
  f.push_back({"window_begins", shown ? clockText(list.window->beginsClockHours) : ""});
  f.push_back({"window_ends", shown ? clockText(list.window->endsClockHours) : ""});
  // The moment is written only for a list whose listed() holds, the same test that decides whether
  // bodies are computed.
  const bool timed = list.listed();
  f.push_back({"at", timed ? clockText(clockHoursOf(list.mjdUtc, list.zoneTotal)) : ""});
  f.push_back({"utc", timed ? utcText(list.mjdUtc) : ""});
  if (withPositions) {
    f.push_back({"latitude", fixed(list.latitude, 4), false});
    f.push_back({"longitude", fixed(list.longitude, 4), false});
  }
  f.push_back({"body", body ? std::string(body->name) : ""});
  f.push_back({"name", body ? std::string(body->russianName) : ""});
  f.push_back({"kind", body ? std::string(kindWord(body->kind)) : ""});
  f.push_back({"altitude", body ? fixed(body->altitude, 4) : "", false});
  f.push_back({"azimuth", body ? fixed(body->azimuth, 2) : "", false});
  f.push_back({"magnitude", body ? fixed(body->magnitude, 2) : "", false});
  f.push_back({"best", body ? bestWord(*body) : ""});
  f.push_back({"state", std::string(stateWord(list))});
  return f;
}

std::string csvCell(const std::string& v) {
  // Only a comma, a quote or a line break calls for quoting. Inner quotes are doubled, so a"b
  // becomes "a""b".
  if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
  std::string quoted = "\"";
  for (char c : v) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string jsonString(const std::string& v) {
  std::string out = "\"";
  for (char c : v) {
    // Working byte by byte is sound for UTF-8, because the bytes of a Cyrillic letter are all 0x80
    // or above and never match a quote or backslash.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

using Records = std::vector<std::vector<Field>>;

Records sightRecords(const std::vector<SightList>& lists, bool withPositions) {
  Records records;
  for (const SightList& list : lists) {
    // A list without bodies still gives one record with empty body fields, so a missing window or
    // an empty sky shows up in the output.
    if (list.bodies.empty() || !list.listed()) {
      records.push_back(recordFields(list, nullptr, withPositions));
      continue;
    }
    for (const SkyBody& b : list.bodies) records.push_back(recordFields(list, &b, withPositions));
  }
  return records;
}

// Only the keys of the header are used, not its values. With no records the result is the header
// line alone; each line ends in CR LF.
std::string toCsv(const Records& records, const std::vector<Field>& header) {
  std::string out;
  for (std::size_t i = 0; i < header.size(); ++i) {
    out += (i ? "," : "") + std::string(header[i].key);
  }
  out += "\r\n";
  for (const auto& r : records) {
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "," : "") + csvCell(r[i].value);
    out += "\r\n";
  }
  return out;
}

std::string toJson(const Records& records) {
  std::string out = "[";
  for (std::size_t k = 0; k < records.size(); ++k) {
    out += k ? ",\n  {" : "\n  {";
    const auto& r = records[k];
    bool bodied = false;
    // Tells a record with a body from one without, so that an empty best can mean "in no set" for
    // the first and null for the second.
    for (const Field& f : r) bodied = bodied || (f.key == "body" && !f.value.empty());
    for (std::size_t i = 0; i < r.size(); ++i) {
      out += (i ? ", " : "") + jsonString(std::string(r[i].key)) + ": ";
      // An empty best of a body is "": it is in no set.
      const bool emptyText = r[i].text && r[i].key == "best" && bodied;
      // Any other empty value, text or number, becomes null.
      if (r[i].value.empty() && !emptyText) {
        out += "null";
      } else {
        out += r[i].text ? jsonString(r[i].value) : r[i].value;
      }
    }
    out += "}";
  }
  // An empty array closes on the same line as "[]"; otherwise the bracket goes on a line of its
  // own.
  out += records.empty() ? "]\n" : "\n]\n";
  return out;
}

// Code points, for padding columns of Cyrillic and Latin alike.
std::size_t width(std::string_view text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "Луна" takes 8 bytes but
  // counts as 4.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// Text already as wide as the column is returned whole, never cut, so an overlong name pushes the
// rest of its row to the right.
std::string padded(std::string_view text, std::size_t to) {
  std::string out(text);
  for (std::size_t w = width(text); w < to; ++w) out += ' ';
  return out;
}

std::string leftPadded(std::string_view text, std::size_t to) {
  std::string out;
  for (std::size_t w = width(text); w < to; ++w) out += ' ';
  return out + std::string(text);
}

std::string azimuthTenths(double azimuth, std::string_view separator) {
  // The remainder is taken after rounding: 359.96 rounds to 3600 tenths and prints as 000.0 rather
  // than 360.0.
  long tenths = std::lround(azimuth * 10) % 3600;
  char text[48];
  std::snprintf(text, sizeof text, "%03ld.%ld", tenths / 10, tenths % 10);
  return withSeparator(text, separator) + "°";
}

std::string signedDegrees(double deg, std::string_view separator) {
  const std::string text = withSeparator(fixed(deg, 0), separator);
  // A negative number already carries its minus from the formatting, so only the plus is added
  // here; zero gets no sign.
  return (deg > 0 ? "+" : "") + text;
}

std::string windowLine(const SightList& list, const SightOptions& options,
                       std::string_view separator) {
  // The caller must have checked that the list has a window, as sightHeading does.
  const SightWindow& w = *list.window;
  std::string line = w.twilight == Twilight::Morning ? "Утренние сумерки: " : "Вечерние сумерки: ";
  const std::string upper = signedDegrees(options.windowUpper, separator) + "°";
  const std::string lower = signedDegrees(options.windowLower, separator) + "°";
  switch (w.state) {
    case WindowState::Shown:
      // In the morning the Sun climbs from the lower altitude to the upper one, in the evening it
      // sinks the other way, so the two labels swap along with the begin and end times.
      return line + "Солнце от " + (w.twilight == Twilight::Morning ? lower : upper) + " до " +
             (w.twilight == Twilight::Morning ? upper : lower) + " с " +
             clockText(w.beginsClockHours) + " до " + clockText(w.endsClockHours) +
             ", светила на " + clockText(clockHoursOf(list.mjdUtc, list.zoneTotal)) + " (" +
             utcText(list.mjdUtc).substr(11, 5) + " UT)";
    case WindowState::SunAbove:
      return line + "окна нет, Солнце не опускается ниже " + lower;
    case WindowState::SunBelow:
      return line + "окна нет, Солнце не поднимается выше " + upper;
    case WindowState::OtherDate:
      return line + "окна нет в эти сутки, Солнце проходит " + upper + " или " + lower +
             " в другие сутки";
  }
  return line;
}

// "16.06.2026, 62°18,2′ N 007°30,4′ E, время UT+1": the date of the list's
// moment on its clock, the observer's place and the clock.
std::string placeLine(const SightList& list, std::string_view separator) {
  // The date has to come from the shifted instant: MJD 60000.95 at zone +3 is 60001.075, which is
  // already the next date on the local clock.
  const double local = list.mjdUtc + list.zoneTotal / kHoursPerDay;
  int y = 0;
  int m = 0;
  int d = 0;
  double fraction = 0;
  eraJd2cal(kMjdZero, std::floor(local), &y, &m, &d, &fraction);
  char date[48];
  std::snprintf(date, sizeof date, "%02d.%02d.%04d", d, m, y);
  std::string zone = withSeparator(fixed(list.zoneTotal, 1), separator);
  // A whole-hour zone loses its decimal, so "1,0" becomes "1" while "5,5" stays. The separator's
  // own length is used, since it may take more than one byte.
  if (zone.size() > 2 && zone.compare(zone.size() - 2, 2, std::string(separator) + "0") == 0) {
    zone.erase(zone.size() - 1 - separator.size());
  }
  // Hemisphere letters carry the signs of latitude and longitude, hence the absolute values. A
  // negative zone brings its own minus, so only the plus is added.
  return std::string(date) + ", " + degreesAndMinutes(std::fabs(list.latitude), separator, 2) +
         (list.latitude < 0 ? " S " : " N ") +
         degreesAndMinutes(std::fabs(list.longitude), separator, 3) +
         (list.longitude < 0 ? " W" : " E") + ", время UT" + (list.zoneTotal < 0 ? "" : "+") + zone;
}

constexpr std::size_t kNameWidth = 16;
constexpr std::size_t kRussianWidth = 17;

}  // namespace

std::string azimuthText(double azimuth, std::string_view separator) {
  return azimuthTenths(azimuth, separator);
}

// A list with a window is described by its twilight and state; one without a window was made for a
// given moment and names only that.
std::string sightHeading(const SightList& list, const SightOptions& options,
                         std::string_view separator) {
  if (list.window) return windowLine(list, options, separator);
  return "Светила на " + clockText(clockHoursOf(list.mjdUtc, list.zoneTotal)) + " (" +
         utcText(list.mjdUtc).substr(11, 5) + " UT)";
}

std::string degreesAndMinutes(double degrees, std::string_view separator, int degreeWidth) {
  // Working in whole tenths of a minute carries into the degrees: 7.99999° is 4799.994 tenths,
  // rounds to 4800 and prints 08°00.0′, never 07°60.0′.
  const long tenths = std::lround(std::fabs(degrees) * kTenthsPerDegree);
  const long minutes = tenths % kTenthsPerDegree;
  char text[48];
  // The minus appears only if something is left after rounding: -0.0005° is 0.3 of a tenth, rounds
  // to zero and prints unsigned. The sign comes on top of degreeWidth, which pads the degrees with
  // zeros.
  std::snprintf(text, sizeof text, "%s%0*ld°%02ld.%ld′", degrees < 0 && tenths > 0 ? "-" : "",
                degreeWidth, tenths / kTenthsPerDegree, minutes / 10, minutes % 10);
  return withSeparator(text, separator);
}

core::Expected<SightList, precise::DateRefused> sightListAt(double mjdUtc, double zoneTotal,
                                                            double latitude, double longitude,
                                                            double minimumAltitude,
                                                            std::optional<SightWindow> window) {
  SightList list;
  // The window, moment and place are stored before the listed() check, so a list returned early
  // without bodies can still be reported.
  list.window = window;
  list.mjdUtc = mjdUtc;
  list.zoneTotal = zoneTotal;
  list.latitude = latitude;
  list.longitude = longitude;
  if (!list.listed()) return list;
  SkyAt sky;
  // The sky must be initialised before any place is asked of it; a date it refuses becomes
  // DateRefused for the caller.
  if (!sky.init(mjdUtc)) return core::unexpected(precise::DateRefused{});
  list.bodies = visibleBodies(sky, latitude, longitude, minimumAltitude);
  return list;
}

core::Expected<std::vector<SightList>, precise::DateRefused> computeSightLists(
    const core::CalendarDate& date, const core::Observer& observer, double zoneTotal,
    const SightOptions& options, std::optional<double> atClockHours) {
  const auto dayStart = precise::clockDayStart(date, zoneTotal);
  if (!dayStart) return core::unexpected(precise::DateRefused{});
  const double start = *dayStart;
  std::vector<SightList> lists;
  // Turns hours on the civil clock into an instant and appends its list. False means the date was
  // refused, and both callers then give up the whole result, not just this list.
  auto add = [&](double clockHours, std::optional<SightWindow> window) {
    const auto list = sightListAt(start + clockHours / kHoursPerDay, zoneTotal, observer.latitude,
                                  observer.longitude, options.minimumAltitude, window);
    if (!list) return false;
    lists.push_back(*list);
    return true;
  };
  // A given clock time replaces the twilight search: the result is a single list with no window.
  if (atClockHours) {
    if (!add(*atClockHours, std::nullopt)) return core::unexpected(precise::DateRefused{});
    return lists;
  }
  const auto windows = sightWindows(date, observer, zoneTotal, options);
  if (!windows) return core::unexpected(precise::DateRefused{});
  // Both twilights get a list, even without a usable window, so that the report can say why. The
  // bodies are taken for the middle of the window.
  for (const SightWindow& w : *windows) {
    if (!add(w.middleClockHours(), w)) return core::unexpected(precise::DateRefused{});
  }
  return lists;
}

std::string sightCsv(const std::vector<SightList>& lists, bool withPositions) {
  // An empty list serves only to produce the header keys. The same withPositions must go to both
  // calls, or the header and rows would differ in columns.
  SightList none;
  return toCsv(sightRecords(lists, withPositions), recordFields(none, nullptr, withPositions));
}

std::string sightJson(const std::vector<SightList>& lists, bool withPositions) {
  return toJson(sightRecords(lists, withPositions));
}

std::string sightText(const std::vector<SightList>& lists, const SightOptions& options,
                      std::string_view separator, bool withPositions) {
  std::string out;
  for (const SightList& list : lists) {
    // Puts a blank line between lists but none before the first.
    if (!out.empty()) out += '\n';
    if (withPositions) out += placeLine(list, separator) + '\n';
    out += sightHeading(list, options, separator) + '\n';
    // The heading already says why there is no window, so nothing more follows for this list.
    if (!list.listed()) continue;
    if (list.bodies.empty()) {
      out += "  нет светил выше " + signedDegrees(options.minimumAltitude, separator) + "°\n";
      continue;
    }
    out += "  " + padded("Светило", kNameWidth) + padded("", kRussianWidth) + leftPadded("Hc", 9) +
           leftPadded("Zn", 9) + leftPadded("m", 6) + "\n";
    for (const SkyBody& b : list.bodies) {
      std::string marks;
      // A body in both sets is marked " 3 2"; the legend at the end explains the digits.
      if (b.bestThree) marks += " 3";
      if (b.bestTwo) marks += " 2";
      out += "  " + padded(b.name, kNameWidth) + padded(b.russianName, kRussianWidth) +
             leftPadded(degreesAndMinutes(b.altitude, separator, 2), 9) +
             leftPadded(azimuthTenths(b.azimuth, separator), 9) +
             leftPadded(withSeparator(fixed(b.magnitude, 1), separator), 6) + marks + '\n';
    }
  }
  out +=
      "3: три светила для обсервации, азимуты ближе всего к 120° друг от друга;\n"
      "2: два светила, линии положения пересекаются ближе всего к 90°.\n";
  return out;
}

namespace {

std::string optionalFixed(const std::optional<double>& v, int decimals) {
  return v ? fixed(*v, decimals) : "";
}

// A null entry gives empty values under the usual keys, which is how almanacCsv gets its header.
// Optional quantities that an entry lacks are left empty too, and so become null in JSON.
std::vector<Field> almanacFields(double mjdUtc, const AlmanacEntry* e, bool withPosition) {
  std::vector<Field> f;
  f.push_back({"utc", e ? utcText(mjdUtc) : ""});
  f.push_back({"body", e ? std::string(e->name) : ""});
  f.push_back({"name", e ? std::string(e->russianName) : ""});
  f.push_back({"gha", e ? fixed(e->gha, 5) : "", false});
  f.push_back({"dec", e ? optionalFixed(e->declination, 5) : "", false});
  f.push_back({"sha", e ? optionalFixed(e->sha, 5) : "", false});
  f.push_back({"sd", e ? optionalFixed(e->semidiameter, 5) : "", false});
  f.push_back({"hp", e ? optionalFixed(e->horizontalParallax, 5) : "", false});
  f.push_back({"v", e ? optionalFixed(e->v, 5) : "", false});
  f.push_back({"d", e ? optionalFixed(e->d, 5) : "", false});
  f.push_back({"eot", e ? optionalFixed(e->equationOfTime, 5) : "", false});
  if (withPosition) {
    f.push_back({"lha", e ? optionalFixed(e->lha, 5) : "", false});
    f.push_back({"hc", e ? optionalFixed(e->hc, 5) : "", false});
    f.push_back({"zn", e ? optionalFixed(e->zn, 4) : "", false});
  }
  return f;
}

// The first entry of the first instant decides for the whole table, so entries must be computed
// either all with a position or all without. No instants, or an empty first one, means no position
// columns.
bool hasPosition(const std::vector<AlmanacInstant>& instants) {
  return !instants.empty() && !instants.front().entries.empty() &&
         instants.front().entries.front().lha.has_value();
}

Records almanacRecords(const std::vector<AlmanacInstant>& instants) {
  Records records;
  const bool withPosition = hasPosition(instants);
  for (const AlmanacInstant& i : instants) {
    for (const AlmanacEntry& e : i.entries) {
      records.push_back(almanacFields(i.mjdUtc, &e, withPosition));
    }
  }
  return records;
}

std::string declinationText(double dec, std::string_view separator) {
  // The letter replaces the sign, so the angle itself is passed as an absolute value.
  return std::string(dec < 0 ? "S " : "N ") + degreesAndMinutes(std::fabs(dec), separator, 2);
}

std::string minutesText(double deg, std::string_view separator, bool sign) {
  const double arcmin = deg * core::kArcminutesPerDegree;
  std::string text = withSeparator(fixed(arcmin, 1), separator);
  if (sign && std::lround(arcmin * 10) > 0) text = "+" + text;
  // Drops the minus from a value that rounds to zero: -0.0005° is -0.03′, formatted as "-0.0" and
  // shown as "0.0". A value such as -0.3 also starts with "-0" but keeps its sign, because it is 3
  // tenths.
  if (text.rfind("-0", 0) == 0 && std::lround(std::fabs(arcmin) * 10) == 0) text.erase(0, 1);
  return text + "′";
}

std::string equationOfTimeText(double deg) {
  // At 15° an hour, 1° is 240 seconds and prints as +4 мин 00 с. The sign is taken from the
  // rounded seconds and the split from their absolute value, so the remainder is never negative.
  const long seconds = std::lround(deg / kDegreesPerHour * 3600);
  const long a = std::labs(seconds);
  char text[48];
  std::snprintf(text, sizeof text, "%c%ld мин %02ld с", seconds < 0 ? '-' : '+',
                a / static_cast<long>(kSecondsPerMinute), a % static_cast<long>(kSecondsPerMinute));
  return text;
}

}  // namespace

std::string almanacCsv(const std::vector<AlmanacInstant>& instants) {
  // The header uses the same hasPosition answer as the records, which keeps the columns aligned
  // even when there are no instants.
  return toCsv(almanacRecords(instants), almanacFields(0, nullptr, hasPosition(instants)));
}

std::string almanacJson(const std::vector<AlmanacInstant>& instants) {
  return toJson(almanacRecords(instants));
}

std::string almanacText(const std::vector<AlmanacInstant>& instants,
                        const std::vector<MeridianPassage>& passages, double zoneTotal,
                        std::string_view separator) {
  const bool withPosition = hasPosition(instants);
  std::string out;
  auto positionColumns = [&](const AlmanacEntry& e) {
    // Only lha is tested, so an entry that has it must carry hc and zn as well.
    if (!withPosition || !e.lha) return std::string();
    return "  LHA " + degreesAndMinutes(*e.lha, separator, 3) + "  Hc " +
           degreesAndMinutes(*e.hc, separator, 2) + "  Zn " + azimuthTenths(*e.zn, separator);
  };
  for (const AlmanacInstant& i : instants) {
    out += utcText(i.mjdUtc).substr(0, 10) + " " + utcText(i.mjdUtc).substr(11, 5) + " UT\n";
    for (const AlmanacEntry& e : i.entries) {
      // Stars are left out of the hourly blocks and get a table of their own further down.
      if (e.kind == AlmanacKind::Star) continue;
      std::string line = "  " + padded(e.name, 8) + padded(e.russianName, 11) + "GHA " +
                         leftPadded(degreesAndMinutes(e.gha, separator, 3), 10);
      if (e.declination) line += "  Dec " + declinationText(*e.declination, separator);
      line += positionColumns(e);
      // The Sun and Moon columns read their optional values without a test, so entries of these
      // kinds must come with them filled in.
      if (e.kind == AlmanacKind::Sun) {
        line += "  SD " + minutesText(*e.semidiameter, separator, false) + "  EqT " +
                equationOfTimeText(*e.equationOfTime);
      }
      if (e.kind == AlmanacKind::Moon) {
        line += "  v " + minutesText(*e.v, separator, true) + "  d " +
                minutesText(*e.d, separator, true) + "  HP " +
                minutesText(*e.horizontalParallax, separator, false) + "  SD " +
                minutesText(*e.semidiameter, separator, false);
      }
      out += line + '\n';
    }
  }
  // Stars are printed once, for the first instant only: their SHA and declination hardly change
  // over a day. The position columns, though, hold for that instant alone.
  if (!instants.empty()) {
    const AlmanacInstant& first = instants.front();
    out += "\nЗвёзды на " + utcText(first.mjdUtc).substr(11, 5) + " UT\n";
    for (const AlmanacEntry& e : first.entries) {
      if (e.kind != AlmanacKind::Star) continue;
      out += "  " + padded(e.name, kNameWidth) + padded(e.russianName, kRussianWidth) + "SHA " +
             leftPadded(degreesAndMinutes(*e.sha, separator, 3), 10) + "  Dec " +
             declinationText(*e.declination, separator) + positionColumns(e) + '\n';
    }
  }
  if (!passages.empty()) {
    out += "\nКульминации (верхние)\n";
    for (const MeridianPassage& p : passages) {
      // A passage without a time is a body that has no upper transit within the day, and words
      // take the place of the clock time.
      out += "  " + padded(p.name, 8) + padded(p.russianName, 11) +
             (p.mjdUtc ? clockText(clockHoursOf(*p.mjdUtc, zoneTotal)) : "нет в эти сутки") + '\n';
    }
  }
  return out;
}

}  // namespace sunrise::stars
