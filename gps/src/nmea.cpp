// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <vector>

#include "gps/fix.hpp"

namespace sunrise::gps {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinutesPerDegree = 60.0;
constexpr std::size_t kChecksumDigits = 2;

// Empty fields are kept, so a field's index stays fixed: "A,,B" gives three fields. An empty body
// gives one empty field, so the result is never empty and f[0] can be read unchecked. The views
// point into the caller's line and live no longer than it.
std::vector<std::string_view> fieldsOf(std::string_view body) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = body.find(',', start);
    // After the last comma the count is larger than what remains, and substr cuts it to the end of
    // the body.
    fields.push_back(body.substr(start, comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// Stricter than from_chars, which would take a minus sign. Empty text is refused too.
bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A run of digits too large for an int is refused through from_chars' error.
std::optional<int> number(std::string_view s) {
  int v = 0;
  if (!digits(s)) return std::nullopt;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// digits[.digits]
std::optional<double> decimal(std::string_view s) {
  // Without a point, npos makes substr take the whole text. Both sides of a point need digits, so
  // "12.", ".5", "1e3" and "inf" are refused, though from_chars could read them.
  const std::size_t point = s.find('.');
  if (!digits(s.substr(0, point))) return std::nullopt;
  if (point != std::string_view::npos && !digits(s.substr(point + 1))) return std::nullopt;
  double v = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// hhmmss[.ss] as seconds of the day.
std::optional<double> timeOfDay(std::string_view s) {
  // The length is checked first, because substr throws when its start lies past the end.
  if (s.size() < 6) return std::nullopt;
  const auto h = number(s.substr(0, 2));
  const auto m = number(s.substr(2, 2));
  const auto sec = decimal(s.substr(4));
  // Seconds up to 60.99 let a leap second through: 23:59:60 becomes 86400, the first second of the
  // next day.
  if (!h || !m || !sec || *h > 23 || *m > 59 || *sec >= 61) return std::nullopt;
  return *h * 3600.0 + *m * 60.0 + *sec;
}

// ddmm.mmm with N|S, or dddmm.mmm with E|W.
std::optional<double> angle(std::string_view value, std::string_view hemisphere, int degreeDigits,
                            char positive, char negative, double limit) {
  // degreeDigits splits the value: 2 for a latitude, 3 for a longitude. "5530.5" with 'N' is 55
  // degrees and 30.5 minutes, so 55 + 30.5 / 60 = 55.5083; with 'S' the result is negative.
  if (value.size() < static_cast<std::size_t>(degreeDigits) + 2 || hemisphere.size() != 1)
    return std::nullopt;
  const auto degrees = number(value.substr(0, static_cast<std::size_t>(degreeDigits)));
  const auto minutes = decimal(value.substr(static_cast<std::size_t>(degreeDigits)));
  if (!degrees || !minutes || *minutes >= kMinutesPerDegree) return std::nullopt;
  const double v = *degrees + *minutes / kMinutesPerDegree;
  // The limit itself is allowed: "9000.000" is the pole, while "9000.001" is refused.
  if (v > limit) return std::nullopt;
  if (hemisphere[0] == positive) return v;
  if (hemisphere[0] == negative) return -v;
  return std::nullopt;
}

// ddmmyy as days since 1970; two-digit years from 1980 to 2079, as GPS
// receivers count them.
std::optional<double> dayOfDate(std::string_view s) {
  if (s.size() != 6) return std::nullopt;
  const auto d = number(s.substr(0, 2));
  const auto m = number(s.substr(2, 2));
  const auto y = number(s.substr(4, 2));
  if (!d || !m || !y) return std::nullopt;
  constexpr int kCenturySplit = 80;
  // 79 gives 2079 and 80 gives 1980.
  const int year = *y < kCenturySplit ? 2000 + *y : 1900 + *y;
  namespace ch = std::chrono;
  const ch::year_month_day date{ch::year{year}, ch::month(static_cast<unsigned>(*m)),
                                ch::day(static_cast<unsigned>(*d))};
  // Refuses days the calendar lacks, such as 31 April or 29 February outside a leap year, before
  // they are turned into a day count.
  if (!date.ok()) return std::nullopt;
  return static_cast<double>(ch::sys_days(date).time_since_epoch().count());
}

// Both sentence types end here. A stale result carries no position: its fix keeps the zero
// defaults.
LineReading fixAt(double when, double lat, double lon, double now) {
  LineReading r;
  r.reading = judged(when, now);
  if (r.reading == Reading::Fix) r.fix = {when, lat, lon};
  return r;
}

LineReading rmc(const std::vector<std::string_view>& f, double now) {
  // RMC,time,status,lat,N,lon,E,speed,course,date,magvar,E[,mode[,navstatus]]
  constexpr std::size_t kFields = 10;
  // The count must be checked before f[9] is read. A short sentence counts as Void, not Other, so
  // it shows up in the receiver's tally.
  if (f.size() < kFields) return {Reading::Void, {}};
  // A receiver of NMEA 2.3 and later says by its mode whether the fix is
  // real: N none, E estimated (dead reckoning), S simulated, M manual.
  const bool modeVoid = f.size() > 12 && !f[12].empty() && f[12].find_first_of("NESM") == 0;
  // A missing or empty mode field leaves the decision to the status alone.
  if (f[2] != "A" || modeVoid) return {Reading::Void, {}};
  const auto t = timeOfDay(f[1]);
  const auto day = dayOfDate(f[9]);
  const auto lat = angle(f[3], f[4], 2, 'N', 'S', 90);
  const auto lon = angle(f[5], f[6], 3, 'E', 'W', 180);
  if (!t || !day || !lat || !lon) return {Reading::Void, {}};
  // Date 020100 is day 10958, so with time 000010 the sum is 10958 * 86400 + 10 = 946771210.
  return fixAt(*day * kSecondsPerDay + *t, *lat, *lon, now);
}

LineReading gga(const std::vector<std::string_view>& f, double now) {
  // GGA,time,lat,N,lon,E,quality,satellites,hdop,altitude,M,...
  constexpr std::size_t kFields = 7;
  if (f.size() < kFields) return {Reading::Void, {}};
  // 1 GPS, 2 DGPS, 3 PPS, 4 RTK, 5 float RTK; 0 none, 6 estimated, 7
  // manual, 8 simulated are not the ship's position.
  const auto quality = number(f[6]);
  // An empty quality field gives no number and so counts as no fix.
  if (!quality || *quality < 1 || *quality > 5) return {Reading::Void, {}};
  const auto t = timeOfDay(f[1]);
  const auto lat = angle(f[2], f[3], 2, 'N', 'S', 90);
  const auto lon = angle(f[4], f[5], 3, 'E', 'W', 180);
  if (!t || !lat || !lon) return {Reading::Void, {}};
  // The day that puts the time nearest now: just after midnight a time of
  // 23:59:58 is yesterday's.
  const double today = std::floor(now / kSecondsPerDay) * kSecondsPerDay;
  // With now at 00:00:03, a time of 23:59:58 first lands 86395 s ahead. That is over half a day,
  // so a day is taken off and the fix is 5 s old, just within the limit.
  double when = today + *t;
  if (when - now > kSecondsPerDay / 2) when -= kSecondsPerDay;
  // The reverse case: at 23:59:58 a time of 00:00:01 belongs to tomorrow, 3 s ahead.
  if (now - when > kSecondsPerDay / 2) when += kSecondsPerDay;
  return fixAt(when, *lat, *lon, now);
}

}  // namespace

std::optional<std::string_view> checkedSentence(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  // The last star counts, and exactly two characters must follow it. Since the first character is
  // '$', the star is at index 1 or later, so star - 1 below cannot wrap.
  const std::size_t star = line.rfind('*');
  if (line.size() < 2 || line[0] != '$' || star == std::string_view::npos ||
      line.size() - star - 1 != kChecksumDigits) {
    return std::nullopt;
  }
  const std::string_view body = line.substr(1, star - 1);
  unsigned sum = 0;
  // The checksum is the XOR of the body's bytes. Without the cast, a byte above 127 could be
  // sign-extended and the sum would match no two-digit value.
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  unsigned given = 0;
  const std::string_view hex = line.substr(star + 1);
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), given, 16);
  // Requiring the parse to reach the end refuses a pair such as "4G", where only the first digit
  // is read.
  if (error != std::errc() || end != hex.data() + hex.size() || given != sum) return std::nullopt;
  return body;
}

Reading judged(double fixUnixSeconds, double nowUnixSeconds) {
  // The limit is inclusive and the same in both directions. A NaN time fails the comparison and is
  // Stale.
  return std::fabs(nowUnixSeconds - fixUnixSeconds) <= kMaxAgeSeconds ? Reading::Fix
                                                                      : Reading::Stale;
}

LineReading readNmea(std::string_view line, double nowUnixSeconds) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  // Text without the leading '$' is Other and goes uncounted; once a '$' is there, any failure of
  // the frame is BadChecksum.
  if (line.empty() || line[0] != '$') return {};
  const auto body = checkedSentence(line);
  if (!body) return {Reading::BadChecksum, {}};
  const std::vector<std::string_view> f = fieldsOf(*body);
  // The talker's two letters, then the sentence's three.
  constexpr std::size_t kAddress = 5;
  if (f[0].size() != kAddress) return {};
  // Dropping the talker makes GPRMC and GNRMC the same sentence.
  const std::string_view type = f[0].substr(2);
  if (type == "RMC") return rmc(f, nowUnixSeconds);
  if (type == "GGA") return gga(f, nowUnixSeconds);
  return {};
}

}  // namespace sunrise::gps
