// SPDX-License-Identifier: GPL-3.0-or-later
#include "voyage/voyage.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "core/constants.hpp"
#include "text/clock_line.hpp"
#include "text/number_text.hpp"
#include "text/result_texts.hpp"

namespace sunrise::voyage {
namespace {

using core::kHoursPerDay;
using core::kMinutesPerHour;
using precise::PathEventKind;

using core::kWholeMinutesPerDay;
// Finds the Sun's and, on request, the Moon's events along a route and writes them out as table
// rows, CSV, JSON or Russian text. computeVoyage cuts the voyage into ship's days with
// shipDayBoundaries, has the engine search each window, keeps what falls within the route's times
// and sorts it. The writers take those records in the given order and get their clock time from
// shipMinutes, so a record shows the same minute in each form.
constexpr double kMjdOfUnixEpoch = 40587.0;
constexpr double kNoonDays = 0.5;
// The ship's days are clock days; one that a zone change stretches past this
// is cut, so that the Sun's interpolated place stays exact.
constexpr double kLongestWindowDays = 25.0 / kHoursPerDay;

namespace lines = text::result_text;

struct EventWords {
  PathEventKind kind;
  std::string_view name;   // as the year records' columns
  std::string_view line;   // the one-day form's prefix
  std::string_view title;  // a table's cell
};
constexpr std::array<EventWords, 12> kEvents = {{
    {PathEventKind::Sunrise, "sunrise", lines::kSunrise, "Восход солнца"},
    {PathEventKind::Sunset, "sunset", lines::kSunset, "Заход солнца"},
    {PathEventKind::CivilDawn, "civil_dawn", lines::kCivilDawn, "Начало гражданских сумерек"},
    {PathEventKind::CivilDusk, "civil_dusk", lines::kCivilDusk, "Конец гражданских сумерек"},
    {PathEventKind::NauticalDawn, "nautical_dawn", lines::kNauticalDawn,
     "Начало навигационных сумерек"},
    {PathEventKind::NauticalDusk, "nautical_dusk", lines::kNauticalDusk,
     "Конец навигационных сумерек"},
    {PathEventKind::AstronomicalDawn, "astronomical_dawn", lines::kAstroDawn,
     "Начало астрономических сумерек"},
    {PathEventKind::AstronomicalDusk, "astronomical_dusk", lines::kAstroDusk,
     "Конец астрономических сумерек"},
    {PathEventKind::Culmination, "culmination", lines::kCulmination, "Кульминация"},
    {PathEventKind::Moonrise, "moonrise", lines::kMoonrise, "Восход Луны"},
    {PathEventKind::Moonset, "moonset", lines::kMoonset, "Заход Луны"},
    {PathEventKind::MoonTransit, "moon_transit", lines::kMoonTransit, "Кульминация Луны"},
}};

const EventWords& words(PathEventKind kind) {
  return kEvents[static_cast<std::size_t>(kind)];
}

// Call it only for a record that has a state: None would come out as polar-night.
std::string_view stateName(DayState s) {
  return s == DayState::PolarDay ? "polar-day" : "polar-night";
}

// Minutes since the MJD epoch, with halves rounded away from zero: 61192.25 gives 88116840.
long nearestMinute(double mjd) {
  return std::lround(mjd * static_cast<double>(kWholeMinutesPerDay));
}

struct Civil {
  int year, month, day, hour, minute;
};

// Splits a minute count into date and time. Division in C++ cuts towards zero, so negative counts
// are rounded down by hand: -1 gives day -1 and minute 1439, which is 23:59 and not a negative
// time.
Civil civil(long minutes) {
  namespace ch = std::chrono;
  const long days = minutes >= 0 ? minutes / kWholeMinutesPerDay
                                 : -((-minutes + kWholeMinutesPerDay - 1) / kWholeMinutesPerDay);
  const long ofDay = minutes - days * kWholeMinutesPerDay;
  const ch::year_month_day d{ch::sys_days(ch::days(days - static_cast<long>(kMjdOfUnixEpoch)))};
  const auto perHour = static_cast<long>(kMinutesPerHour);
  return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
          static_cast<int>(static_cast<unsigned>(d.day())), static_cast<int>(ofDay / perHour),
          static_cast<int>(ofDay % perHour)};
}

std::string isoMinute(long minutes, bool utc) {
  const Civil c = civil(minutes);
  char out[32];
  std::snprintf(out, sizeof out, utc ? "%04d-%02d-%02dT%02d:%02dZ" : "%04d-%02d-%02d %02d:%02d",
                c.year, c.month, c.day, c.hour, c.minute);
  return out;
}

std::string fixed(double v, int places) {
  char out[32];
  std::snprintf(out, sizeof out, "%.*f", places, v);
  return out;
}

long utcMinutes(const VoyageRecord& r) {
  return nearestMinute(r.mjdUtc);
}

RecordFields fields(const VoyageRecord& r) {
  constexpr int kPositionPlaces = 4;
  constexpr int kAzimuthPlaces = 2;
  RecordFields f;
  f.utc = isoMinute(utcMinutes(r), true);
  f.shipTime = isoMinute(shipMinutes(r), false);
  f.offset = text::formatNumber(r.zoneTotal, ".");
  f.event = r.state == DayState::None ? std::string(words(r.event).name) : "state";
  f.latitude = fixed(r.where.latitude, kPositionPlaces);
  f.longitude = fixed(r.where.longitude, kPositionPlaces);
  if (r.azimuth) f.azimuth = fixed(*r.azimuth, kAzimuthPlaces);
  if (r.state != DayState::None) f.state = stateName(r.state);
  return f;
}

}  // namespace

// 68°58,5′ N 033°05,0′ E, as a navigator writes a position.
std::string navigatorPosition(const precise::GeoPosition& p, std::string_view separator) {
  auto part = [&](double value, const char* positive, const char* negative, int width) {
    // Rounding to tenths of a minute comes before the split, so a carry reaches the degrees:
    // 68.99999 gives 41400 tenths and prints 69° 00,0′, never 60,0′. 68.975 gives 41385, which is
    // 68 degrees and 585 tenths.
    const long tenths = std::lround(std::fabs(value) * core::kArcminutesPerDegree * 10);
    const long degrees = tenths / 600;
    const long minuteTenths = tenths % 600;
    char out[48];
    std::snprintf(out, sizeof out, "%0*ld°%02ld%.*s%ld′ %s", width, degrees, minuteTenths / 10,
                  static_cast<int>(separator.size()), separator.data(), minuteTenths % 10,
                  value < 0 ? negative : positive);
    return std::string(out);
  };
  return part(p.latitude, "N", "S", 2) + " " + part(p.longitude, "E", "W", 3);
}

namespace {

std::string zoneText(double hours, std::string_view separator) {
  const std::string number = text::formatNumber(hours, separator);
  return hours > 0 ? "+" + number : number;
}

// The ship's date (days since MJD 0 on its clock) at an instant.
long shipDate(const Route& route, double t) {
  return static_cast<long>(std::floor(t + route.zoneHoursAt(t) / kHoursPerDay));
}

// Instants of the route a ship's date is seen at: its first and last ones,
// and a step short enough that no zone the ship keeps (an hour of longitude
// at the pole, where the ship's clock may change hourly) passes unseen.
constexpr double kDateLookStepDays = 10.0 / kWholeMinutesPerDay;
constexpr double kLongestZoneDays = 15.0 / kHoursPerDay;

template <typename Seen>
void forEachLook(const Route& route, double from, double to, Seen seen) {
  const double first = route.firstMjd();
  const double last = route.lastMjd();
  from = std::max(from, first);
  to = std::min(to, last);
  if (from > to) return;
  // One grid from the route's start, whatever the span: a date seen on it
  // once is seen again when its noon is looked for.
  const auto firstStep = static_cast<long>(std::ceil((from - first) / kDateLookStepDays));
  const auto lastStep = static_cast<long>(std::floor((to - first) / kDateLookStepDays));
  for (long k = firstStep; k <= lastStep; ++k) {
    seen(first + static_cast<double>(k) * kDateLookStepDays);
  }
  if (to == last) seen(last);
}

// The ship's dates along the route, each once, in the order the ship's
// clock first shows them (a date the clock jumps over is none of them; one
// it shows twice, after a crossing of the date line, is one day).
std::vector<long> shipDates(const Route& route) {
  std::vector<long> dates;
  forEachLook(route, route.firstMjd(), route.lastMjd(), [&](double t) {
    const long date = shipDate(route, t);
    if (std::find(dates.begin(), dates.end(), date) == dates.end()) dates.push_back(date);
  });
  return dates;
}

// The ship's noon of a date: the first instant of the route at which its
// clock reads 12:00 that date; where the clock jumps over 12:00, or the route
// starts after it or ends before it, the instant of the date nearest to it.
double shipNoon(const Route& route, long date) {
  const double day = static_cast<double>(date);
  std::optional<double> noon;
  double nearest = route.firstMjd();
  double nearestOff = std::numeric_limits<double>::infinity();
  forEachLook(route, day - kLongestZoneDays, day + 1 + kLongestZoneDays, [&](double t) {
    const double zone = route.zoneHoursAt(t);
    const double clock = t + zone / kHoursPerDay;
    if (std::floor(clock) != day) return;
    // The same arithmetic as the ship's days' boundaries, so that a day of
    // one zone has its noon twelve hours after its midnight to the bit.
    const double atNoon = (day - zone / kHoursPerDay) + kNoonDays;
    if (atNoon >= route.firstMjd() && atNoon <= route.lastMjd() &&
        route.zoneHoursAt(atNoon) == zone && (!noon || atNoon < *noon)) {
      noon = atNoon;
    }
    const double off = std::fabs(clock - (day + kNoonDays));
    if (off < nearestOff) {
      nearestOff = off;
      nearest = t;
    }
  });
  return noon.value_or(nearest);
}

VoyageRecord record(const Route& route, const precise::PathEvent& e) {
  VoyageRecord r;
  r.event = e.kind;
  r.mjdUtc = e.mjdUtc;
  r.zoneTotal = route.zoneHoursAt(e.mjdUtc);
  r.where = e.where;
  const bool riseOrSet = e.kind == PathEventKind::Sunrise || e.kind == PathEventKind::Sunset ||
                         e.kind == PathEventKind::Moonrise || e.kind == PathEventKind::Moonset;
  if (riseOrSet) r.azimuth = e.azimuth;
  return r;
}

}  // namespace

std::string_view eventName(PathEventKind kind) {
  return words(kind).name;
}

RecordFields recordFields(const VoyageRecord& r) {
  return fields(r);
}

long shipMinutes(const VoyageRecord& r) {
  return nearestMinute(r.mjdUtc + r.zoneTotal / kHoursPerDay);
}

// Adjacent values bound one window, and the last lies after the route's end, so the windows cover
// the voyage. With zone +3 and a start at 61192.9, the clock reads 61193.025, the day is 61193 and
// the first boundary is 61193 - 0.125 = 61192.875.
std::vector<double> shipDayBoundaries(const Route& route) {
  auto zone = [&route](double t) { return route.zoneHoursAt(t) / kHoursPerDay; };
  // The same arithmetic as a clock day's start in the one-day form, so that a
  // ship lying still gets that day's very instants.
  const double firstDay = std::floor(route.firstMjd() + zone(route.firstMjd()));
  std::vector<double> b{firstDay - zone(route.firstMjd())};
  double day = firstDay;
  while (b.back() <= route.lastMjd()) {
    const double start = b.back();
    ++day;
    // The next midnight on the clock in force then: a zone change on the way
    // moves it.
    double next = day - zone(day - zone(start));
    // A window that would be empty, run backwards or exceed the limit becomes exactly one day. The
    // boundaries therefore keep rising, and the loop ends.
    if (!(next > start) || next - start > kLongestWindowDays) next = start + 1.0;
    b.push_back(next);
  }
  return b;
}

core::Expected<std::vector<VoyageRecord>, precise::DateRefused> computeVoyage(
    const Route& route, const VoyageOptions& options) {
  const std::vector<double> boundaries = shipDayBoundaries(route);
  precise::PathOptions pathOptions;
  pathOptions.eye = options.heightOfEye;
  pathOptions.civilTwilightAltitude = options.civilTwilightAltitude;
  const auto windows = precise::sunEventsAlong(route, boundaries, pathOptions);
  if (!windows) return core::unexpected(precise::DateRefused{});
  std::vector<VoyageRecord> records;
  const double first = route.firstMjd();
  const double last = route.lastMjd();
  // A window (a ship's day, or a part of one a zone change stretches) whose
  // Sun neither rises nor sets, counting the events outside the route's
  // times too.
  std::vector<bool> polar(windows->size(), true);
  for (std::size_t w = 0; w < windows->size(); ++w) {
    for (const precise::PathEvent& e : (*windows)[w].events) {
      if (e.kind == PathEventKind::Sunrise || e.kind == PathEventKind::Sunset) polar[w] = false;
      if (e.mjdUtc >= first && e.mjdUtc <= last) records.push_back(record(route, e));
    }
  }
  // One state a ship's date, at its noon where that falls in such a window,
  // however the zones stretch or shorten the day (a ship drifting round the
  // pole keeps a new zone hourly).
  for (const long date : shipDates(route)) {
    const double noon = shipNoon(route, date);
    const auto after = std::upper_bound(boundaries.begin(), boundaries.end(), noon);
    if (after == boundaries.begin() || after == boundaries.end()) continue;
    const auto w = static_cast<std::size_t>(after - boundaries.begin()) - 1;
    if (!polar[w]) continue;
    const precise::PathWindowEvents& day = (*windows)[w];
    VoyageRecord r;
    r.state = day.lowestAltitude > day.horizonAltitude ? DayState::PolarDay : DayState::PolarNight;
    r.mjdUtc = noon;
    r.zoneTotal = route.zoneHoursAt(noon);
    r.where = route.at(noon);
    records.push_back(r);
  }
  if (options.moon) {
    const auto moon = precise::moonEventsAlong(route, boundaries, options.heightOfEye);
    if (!moon) return core::unexpected(precise::DateRefused{});
    for (const precise::PathWindowEvents& day : *moon) {
      for (const precise::PathEvent& e : day.events) {
        if (e.mjdUtc >= first && e.mjdUtc <= last) records.push_back(record(route, e));
      }
    }
  }
  std::stable_sort(
      records.begin(), records.end(),
      [](const VoyageRecord& a, const VoyageRecord& b) { return a.mjdUtc < b.mjdUtc; });
  return records;
}

std::vector<VoyageRow> voyageRows(const std::vector<VoyageRecord>& records,
                                  std::string_view separator) {
  std::vector<VoyageRow> rows;
  rows.reserve(records.size());
  for (const VoyageRecord& r : records) {
    const Civil c = civil(shipMinutes(r));
    char day[16];
    char time[8];
    std::snprintf(day, sizeof day, "%02d.%02d.%04d", c.day, c.month, c.year);
    std::snprintf(time, sizeof time, "%02d:%02d", c.hour, c.minute);
    VoyageRow row{
        day, {}, time, navigatorPosition(r.where, separator), zoneText(r.zoneTotal, separator)};
    if (r.state == DayState::None) {
      row.event = words(r.event).title;
    } else {
      row.event = r.state == DayState::PolarDay ? lines::kPolarDay : lines::kPolarNight;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string voyageCsv(const std::vector<VoyageRecord>& records) {
  std::string out = "utc,ship_time,utc_offset,event,latitude,longitude,azimuth,state\r\n";
  for (const VoyageRecord& r : records) {
    const RecordFields f = fields(r);
    for (const std::string* cell :
         {&f.utc, &f.shipTime, &f.offset, &f.event, &f.latitude, &f.longitude, &f.azimuth}) {
      out += *cell;
      out += ',';
    }
    out += f.state;
    out += "\r\n";
  }
  return out;
}

std::string voyageJson(const std::vector<VoyageRecord>& records) {
  std::string out = "[";
  const char* between = "\n";
  for (const VoyageRecord& r : records) {
    const RecordFields f = fields(r);
    auto quoted = [](const std::string& s) { return "\"" + s + "\""; };
    out += between;
    out += "  {\"utc\": " + quoted(f.utc) + ", \"ship_time\": " + quoted(f.shipTime) +
           ", \"utc_offset\": " + f.offset + ", \"event\": " + quoted(f.event) +
           ", \"latitude\": " + f.latitude + ", \"longitude\": " + f.longitude +
           ", \"azimuth\": " + (f.azimuth.empty() ? "null" : f.azimuth) +
           ", \"state\": " + (f.state.empty() ? "null" : quoted(f.state)) + "}";
    between = ",\n";
  }
  out += records.empty() ? "]\n" : "\n]\n";
  return out;
}

std::string voyageText(const Route& route, const std::vector<VoyageRecord>& records,
                       std::string_view separator) {
  if (records.empty()) return std::string(kNoEventsLine);
  std::string out;
  long shownDay = std::numeric_limits<long>::min();
  for (const VoyageRecord& r : records) {
    const long minutes = shipMinutes(r);
    const long day =
        (minutes - ((minutes % kWholeMinutesPerDay) + kWholeMinutesPerDay) % kWholeMinutesPerDay) /
        kWholeMinutesPerDay;
    if (day != shownDay) {
      if (!out.empty()) out += '\n';
      shownDay = day;
      const Civil c = civil(day * kWholeMinutesPerDay);
      const double zone = r.zoneTotal;
      const double noon = std::clamp(static_cast<double>(day) + kNoonDays - zone / kHoursPerDay,
                                     route.firstMjd(), route.lastMjd());
      char date[16];
      std::snprintf(date, sizeof date, "%02d.%02d.%04d", c.day, c.month, c.year);
      out += "Судовые сутки " + std::string(date) + ", зона " + zoneText(zone, separator) +
             ", в полдень " + navigatorPosition(route.at(noon), separator) + "\n";
    }
    if (r.state != DayState::None) {
      out += r.state == DayState::PolarDay ? lines::kPolarDay : lines::kPolarNight;
    } else {
      const long ofDay =
          ((minutes % kWholeMinutesPerDay) + kWholeMinutesPerDay) % kWholeMinutesPerDay;
      out += text::clockLine(words(r.event).line, static_cast<double>(ofDay / 60),
                             static_cast<double>(ofDay % 60), separator);
    }
    out += "  (" + navigatorPosition(r.where, separator) + ")\n";
  }
  return out;
}

}  // namespace sunrise::voyage
