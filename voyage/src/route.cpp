// SPDX-License-Identifier: GPL-3.0-or-later
#include "voyage/route.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <numbers>

#include "core/constants.hpp"
#include "text/trimmed.hpp"

namespace sunrise::voyage {
namespace {

using core::kArcminutesPerDegree;
using core::kDegreesPerHour;
using core::kFullTurnDeg;
using core::kHalfTurnDeg;
using core::kHoursPerDay;
using core::kMinutesPerHour;
using precise::GeoPosition;

// Reads a CSV route into waypoints, checks it, and tells where the ship is and what zone its clock
// keeps at an instant. parseRoute cuts the text into lines and fields, puts each field it needs
// through a strict parser and hands the waypoints to routeOf, which builds the Route. The first
// problem ends the reading with a RouteError, whose texts come from kProblemTexts. Times are MJD
// days in UT; waypoints hold degrees, a Leg radians. The lookups in Route rely on what routeOf
// checks: at least two waypoints, with times that strictly rise.
constexpr double kRad = std::numbers::pi / kHalfTurnDeg;
// The MJD of 1970-01-01, the day that sys_days counts from.
constexpr double kMjdOfUnixEpoch = 40587.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerDay = kHoursPerDay * kMinutesPerHour * kSecondsPerMinute;
// Below this the course runs east or west and the isometric latitude cannot
// carry the longitude.
constexpr double kEastWestRad = 1e-12;
// A rhumb line is not defined through a pole.
constexpr double kMaxLatitude = 89.99;
// Bounds the zone column both ways, and the whole hours of a timestamp's offset.
constexpr double kMaxZoneHours = 14.0;
constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
// 10000-01-01T00:00 as MJD, less the half minute a record's time rounds up by:
// nothing at or after it, in UT or on the ship's clock, has a four-digit year.
constexpr double kPastLastYearMjd = 2973484.0 - 0.5 / (kHoursPerDay * kMinutesPerHour);
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field's blanks: a spreadsheet may pad with spaces and TABs and end its lines in CR LF.
constexpr std::string_view kFieldBlanks = " \t\r";

std::string_view trimmed(std::string_view s) {
  return text::trimmed(s, kFieldBlanks);
}

// RFC 4180 fields of one line; nullopt for an unclosed quote.
std::optional<std::vector<std::string>> csvFields(std::string_view line) {
  // One empty field stands ready from the start, so a comma has only to open the next: a,,b gives
  // three fields, the middle one empty.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        // Inside quotes a doubled quote stands for one, and the step of i passes over the second.
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      // A quote opens a quoted stretch anywhere in a field, not just at its start: ab"c,d" is the
      // one field abc,d.
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  // The caller has already split the text at line feeds, so a quoted field with a line break
  // inside it ends here as unclosed.
  if (quoted) return std::nullopt;
  // Trimming follows the unquoting, so blanks just inside the quotes go too, and so does the CR
  // that a CR LF line end leaves on the last field.
  for (std::string& f : fields) f = std::string(trimmed(f));
  return fields;
}

// Digits only, and the whole text.
std::optional<int> whole(std::string_view s) {
  int v = 0;
  // all_of holds for an empty text, hence the separate test. The digit test also keeps out the
  // minus sign that from_chars would accept.
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number too large for int comes back from from_chars as an error, so it gives nullopt and not
  // a wrapped value.
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// [+-]digits[.digits], nothing else.
std::optional<double> decimal(std::string_view s, bool signAllowed) {
  std::size_t i = 0;
  // Steps over the sign for the digit checks only. Where no sign is allowed it stays in the body
  // and fails them.
  if (signAllowed && !s.empty() && (s[0] == '+' || s[0] == '-')) i = 1;
  const std::string_view body = s.substr(i);
  const std::size_t point = body.find('.');
  const std::string_view integral = body.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
  auto digits = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // A point needs digits on both sides: 5 and 5.0 pass, while 5. and .5 and 1e3 are refused.
  if (integral.empty() || !digits(integral) || !digits(fraction) ||
      (point != std::string_view::npos && fraction.empty())) {
    return std::nullopt;
  }
  double v = 0;
  // from_chars reads a minus sign but no plus, so the plus is cut off. s[0] exists, since the
  // integral part has at least one digit by now.
  const std::string_view number = s[0] == '+' ? s.substr(1) : s;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), v);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return v;
}

// 2026-06-01T06:00Z, 2026-06-01T09:00:30.5+03:00, ...+0300, ...+03.
std::optional<double> isoInstant(std::string_view s) {
  // The length is tested first, which keeps the fixed positions read below in range: 16 characters
  // up to the minutes and at least one for the zone.
  if (s.size() < 17 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') ||
      s[13] != ':') {
    return std::nullopt;
  }
  const auto year = whole(s.substr(0, 4));
  const auto month = whole(s.substr(5, 2));
  const auto day = whole(s.substr(8, 2));
  const auto hour = whole(s.substr(11, 2));
  const auto minute = whole(s.substr(14, 2));
  if (!year || !month || !day || !hour || !minute) return std::nullopt;
  std::size_t i = 16;
  double seconds = 0;
  if (i < s.size() && s[i] == ':') {
    std::size_t j = i + 1;
    while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
    const auto sec = decimal(s.substr(i + 1, j - i - 1), false);
    // j - i - 1 is the length of the seconds' text, so a lone digit is refused: 05 and 30.5 pass,
    // 5 and 60 do not.
    if (!sec || *sec >= kSecondsPerMinute || j - i - 1 < 2) return std::nullopt;
    seconds = *sec;
    i = j;
  }
  double offsetMinutes = 0;
  const std::string_view zone = s.substr(i);
  if (zone == "Z") {
    offsetMinutes = 0;
  } else if (zone.size() >= 3 && (zone[0] == '+' || zone[0] == '-')) {
    const auto hh = whole(zone.substr(1, 2));
    // Stays 0 for the short form with hours alone, such as +03.
    std::optional<int> mm = 0;
    if (zone.size() == 6 && zone[3] == ':') {
      mm = whole(zone.substr(4, 2));
    } else if (zone.size() == 5) {
      mm = whole(zone.substr(3, 2));
    } else if (zone.size() != 3) {
      return std::nullopt;
    }
    if (!hh || !mm || *hh > kMaxZoneHours || *mm >= kMinutesPerHour) return std::nullopt;
    // The sign covers hours and minutes together: -03:30 is -(3 * 60 + 30) = -210 minutes.
    offsetMinutes = (zone[0] == '-' ? -1 : 1) * (*hh * kMinutesPerHour + *mm);
  } else {
    return std::nullopt;
  }
  if (*year < kFirstYear || *year > kLastYear || *hour > 23 || *minute >= kMinutesPerHour)
    return std::nullopt;
  namespace ch = std::chrono;
  const ch::year_month_day date{ch::year{*year}, ch::month(static_cast<unsigned>(*month)),
                                ch::day(static_cast<unsigned>(*day))};
  // ok() knows the lengths of the months and the leap years, so 2026-02-30 is refused here.
  if (!date.ok()) return std::nullopt;
  const double days = ch::sys_days(date).time_since_epoch().count() + kMjdOfUnixEpoch;
  // The offset is taken off to reach UT, so the sum may fall below 0 or pass a whole day and carry
  // into the next date or the one before: 01:00+03:00 gives (60 - 180) * 60 = -7200 s, which is
  // 22:00 of the day before.
  const double secondsOfDay =
      (*hour * kMinutesPerHour + *minute - offsetMinutes) * kSecondsPerMinute + seconds;
  return days + secondsOfDay / kSecondsPerDay;
}

// Signed decimal degrees, or "DEG MIN.m H" with H one of the two letters.
std::optional<double> angle(std::string_view s, double limit, std::string_view letters) {
  if (const auto v = decimal(s, true)) {
    // A text that reads as a decimal is settled here, even when it is beyond the limit.
    return std::fabs(*v) <= limit ? v : std::nullopt;
  }
  // The first blank ends the degrees and the last one precedes the letter; further blanks around
  // the minutes are trimmed away. With a single blank the two positions are equal and a part is
  // lacking.
  const std::size_t firstBlank = s.find(' ');
  const std::size_t lastBlank = s.rfind(' ');
  if (firstBlank == std::string_view::npos || firstBlank == lastBlank) return std::nullopt;
  const auto degrees = whole(s.substr(0, firstBlank));
  const auto minutes = decimal(trimmed(s.substr(firstBlank, lastBlank - firstBlank)), false);
  const std::string_view letter = s.substr(lastBlank + 1);
  if (!degrees || !minutes || *minutes >= kArcminutesPerDegree || letter.size() != 1)
    return std::nullopt;
  const std::size_t which = letters.find(letter[0]);
  if (which == std::string_view::npos) return std::nullopt;
  // 68 58.5 N gives 68 + 58.5 / 60 = 68.975. The degrees carry no sign in this form, so the limit
  // needs testing on one side only.
  const double value = *degrees + *minutes / kArcminutesPerDegree;
  if (value > limit) return std::nullopt;
  // The callers name the positive letter first, NS and EW, so the second letter turns the sign.
  return which == 0 ? value : -value;
}

double normalizedLongitude(double lon) {
  // remainder gives -180 to 180 with both ends possible, and the next line folds them into one
  // value for the date line: 190 becomes -170, while 540 becomes -180 and then 180.
  lon = std::remainder(lon, kFullTurnDeg);
  return lon == -kHalfTurnDeg ? kHalfTurnDeg : lon;
}

// The stretched latitude of Mercator's chart on a sphere, where a rhumb line is straight. It grows
// without bound towards a pole, so latitudes must keep within kMaxLatitude.
double isometricLatitude(double latRad) {
  return std::log(std::tan(std::numbers::pi / 4 + latRad / 2));
}

// Differences from a leg's start to its end, positive to the north and to the east.
struct Leg {
  double dLat = 0;  // rad
  double dLon = 0;  // rad, the shorter way
  double dPsi = 0;  // isometric latitude
};

// The highest zone of the longitudes a leg from a to b passes, the shorter way
// round: beyond ±180° the date line's 12.
double highestLongitudeZone(const GeoPosition& a, const GeoPosition& b) {
  // Left unwrapped, so that a leg over the date line shows by passing ±180: from 170 to -170 the
  // end is 170 + 20 = 190.
  const double end = a.longitude + std::remainder(b.longitude - a.longitude, kFullTurnDeg);
  const double low = std::min(a.longitude, end);
  const double high = std::max(a.longitude, end);
  if (low < -kHalfTurnDeg || high > kHalfTurnDeg) return kHalfTurnDeg / kDegreesPerHour;
  // The zone rises with the longitude, so the eastern end alone decides: a leg from 10 to 40 gives
  // round(2.67) = 3.
  return std::round(high / kDegreesPerHour);
}

Leg legBetween(const GeoPosition& a, const GeoPosition& b) {
  Leg leg;
  leg.dLat = (b.latitude - a.latitude) * kRad;
  // With points exactly half a turn apart both ways are equal, and the sign of the difference
  // picks one: from 0 to 180 the leg runs east.
  leg.dLon = std::remainder((b.longitude - a.longitude), kFullTurnDeg) * kRad;
  leg.dPsi = isometricLatitude(b.latitude * kRad) - isometricLatitude(a.latitude * kRad);
  return leg;
}

core::Unexpected<RouteError> problem(int line, RouteProblem what, std::string first = {},
                                     std::string second = {}) {
  return core::unexpected(RouteError{line, what, std::move(first), std::move(second)});
}

// "%1" and "%2" in a text, replaced by the error's details.
std::string filled(std::string_view text, const RouteError& e) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      // The details go in without being scanned again, so a %1 inside a field quoted from the
      // route stays as it is.
      out += text[i + 1] == '1' ? e.first : e.second;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

struct ProblemTexts {
  RouteProblem problem;
  std::string_view english, russian;
};
// Each RouteProblem needs its row here: for one without a row textsOf falls back to the first, and
// the message would say that the file is empty.
constexpr ProblemTexts kProblemTexts[] = {
    {RouteProblem::Empty, "the file is empty; it needs a header line",
     "файл пуст, нужна строка заголовка"},
    {RouteProblem::UnclosedQuote, "an unclosed quote", "не закрыта кавычка"},
    {RouteProblem::Header, "the header must name the columns time, latitude and longitude",
     "в заголовке нужны столбцы time, latitude и longitude"},
    {RouteProblem::ColumnTwice, "the column %1 is named twice", "столбец %1 назван дважды"},
    {RouteProblem::FieldCount, "has %1 fields, the header %2", "полей %1, а в заголовке %2"},
    {RouteProblem::Time, "time \"%1\" is not ISO 8601 with a zone",
     "время \"%1\" не в форме ISO 8601 с зоной"},
    {RouteProblem::Latitude, "latitude \"%1\" is not a latitude", "широта \"%1\" не прочитана"},
    {RouteProblem::Longitude, "longitude \"%1\" is not a longitude", "долгота \"%1\" не прочитана"},
    {RouteProblem::Zone, "zone \"%1\" is not hours east of UT",
     "зона \"%1\" не в часах к востоку от UT"},
    {RouteProblem::OutOfOrder, "time is not after the waypoint before (line %1)",
     "время не позже, чем у точки в строке %1"},
    {RouteProblem::TooFast, "the leg from line %1 runs at %2 knots, faster than 60",
     "переход от строки %1 со скоростью %2 уз, быстрее 60"},
    {RouteProblem::TooFew, "a route needs at least two waypoints",
     "в маршруте нужны хотя бы две точки"},
    {RouteProblem::PastYear9999,
     "the waypoint's time takes the voyage past the year 9999 (in UT or on the ship's clock)",
     "время точки уводит рейс за 9999 год (по UT или по судовым часам)"},
    {RouteProblem::NotXml, "not XML (%1)", "файл не XML"},
    {RouteProblem::NotGpx, "not a GPX 1.1 file: its first element is %1",
     "не файл GPX 1.1: первый элемент %1"},
    {RouteProblem::Declaration, "a DTD or entity declaration, which GPX never needs; not read",
     "объявление DTD или сущностей, в GPX их не бывает; файл не прочитан"},
    {RouteProblem::NoRoute, "the GPX file holds no route (rte) and no track (trk)",
     "в файле GPX нет ни маршрута (rte), ни трека (trk)"},
    {RouteProblem::SeveralRoutes, "the GPX file holds more than one route or track",
     "в файле GPX больше одного маршрута или трека"},
    {RouteProblem::NoDeparture,
     "the route has no planned departure (opencpn:planned_departure, or an etd at its first "
     "point)",
     "у маршрута нет времени отхода (opencpn:planned_departure или etd первой точки)"},
    {RouteProblem::NoSpeed,
     "the route has no planned speed for the leg from line %1 (opencpn:planned_speed, or "
     "the point's planned_speed)",
     "нет плановой скорости перехода от строки %1 (opencpn:planned_speed или planned_speed "
     "точки)"},
    {RouteProblem::Speed, "planned speed \"%1\" is not knots above 0",
     "плановая скорость \"%1\" не в узлах больше 0"},
    {RouteProblem::NoClock,
     "time \"%1\" has no zone, and the route's time display \"%2\" names no clock",
     "у времени \"%1\" нет зоны, а показ времени маршрута \"%2\" не называет часов"},
    {RouteProblem::EarlyDeparture, "etd \"%1\" is before the ship arrives there (%2)",
     "etd \"%1\" раньше прихода судна в точку (%2)"},
    {RouteProblem::NoTime, "a track point without its time", "у точки трека нет времени"},
};

const ProblemTexts& textsOf(RouteProblem p) {
  for (const ProblemTexts& t : kProblemTexts) {
    if (t.problem == p) return t;
  }
  return kProblemTexts[0];
}

// A leg whose times are out of order or that no ship could run.
core::Expected<void, RouteError> checkedLeg(const Waypoint& before, const Waypoint& w) {
  // Put as a negation, this refuses equal times and a NaN as well as earlier times, and so keeps
  // the hours below above 0 for the division.
  if (!(w.mjdUtc > before.mjdUtc))
    return problem(w.line, RouteProblem::OutOfOrder, std::to_string(before.line));
  const double hours = (w.mjdUtc - before.mjdUtc) * kHoursPerDay;
  // Nautical miles over hours are knots: 90 miles in 1.5 hours make 60.
  const double knots = rhumbMiles(before.position, w.position) / hours;
  if (knots > kMaxSpeedKnots) {
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.1f", knots);
    return problem(w.line, RouteProblem::TooFast, std::to_string(before.line), speed);
  }
  return {};
}

}  // namespace

// Gives code outside this file the same strict time format as the CSV column has.
std::optional<double> parseInstant(std::string_view text) {
  return isoInstant(text);
}

// The bound itself is accepted; a NaN compares false and is refused.
bool takesLatitude(double latitude) {
  return std::fabs(latitude) <= kMaxLatitude;
}

double normalLongitude(double longitude) {
  return normalizedLongitude(longitude);
}

// Holds the details but not the number of the line at fault, which a caller has to show itself.
std::string RouteError::message() const {
  return filled(textsOf(problem).english, *this);
}
std::string RouteError::russianMessage() const {
  return filled(textsOf(problem).russian, *this);
}

double rhumbMiles(const GeoPosition& a, const GeoPosition& b) {
  const Leg leg = legBetween(a, b);
  // q is how much the leg's parallels shrink its longitude. It is dLat / dPsi, but both come close
  // to 0 on an east or west course, so the cosine of the latitude takes over: at 60° N one degree
  // of longitude makes 0.5 * 60 = 30 miles.
  const double q =
      std::fabs(leg.dPsi) > kEastWestRad ? leg.dLat / leg.dPsi : std::cos(a.latitude * kRad);
  return std::hypot(leg.dLat, q * leg.dLon) / kRad * kArcminutesPerDegree;
}

std::size_t Route::legAt(double mjdUtc) const {
  // Finds the first waypoint later than the instant, so an instant right at a waypoint belongs to
  // the leg that starts there.
  const auto after = std::upper_bound(waypoints_.begin(), waypoints_.end(), mjdUtc,
                                      [](double t, const Waypoint& w) { return t < w.mjdUtc; });
  const auto passed = static_cast<std::size_t>(after - waypoints_.begin());
  // Held to a real leg at both ends: 0 before the start, the last leg once all waypoints are
  // passed. With three waypoints passed that is min(2, 1) = 1. The subtraction of 2 needs the two
  // waypoints that routeOf demands.
  return passed == 0 ? 0 : std::min(passed - 1, waypoints_.size() - 2);
}

GeoPosition Route::at(double mjdUtc) const {
  // Outside its times the route has the ship lying at its first or last waypoint.
  if (mjdUtc <= firstMjd()) return waypoints_.front().position;
  if (mjdUtc >= lastMjd()) return waypoints_.back().position;
  const std::size_t i = legAt(mjdUtc);
  const Waypoint& a = waypoints_[i];
  const Waypoint& b = waypoints_[i + 1];
  // The share of the leg's time that has passed; the divisor is above 0 because the times strictly
  // rise.
  const double f = (mjdUtc - a.mjdUtc) / (b.mjdUtc - a.mjdUtc);
  const Leg leg = legBetween(a.position, b.position);
  GeoPosition p;
  // At a steady speed on a rhumb line the latitude changes evenly with time. The longitude does so
  // only on an east or west course, which is the value dLon starts with.
  p.latitude = a.position.latitude + f * (b.position.latitude - a.position.latitude);
  double dLon = f * leg.dLon;
  if (std::fabs(leg.dPsi) > kEastWestRad) {
    // The longitude follows the share of isometric latitude covered, not of time: from the equator
    // to 60° N, half the time gives 30° N but 0.549 / 1.317 = 0.417 of the longitude.
    dLon = leg.dLon *
           (isometricLatitude(p.latitude * kRad) - isometricLatitude(a.position.latitude * kRad)) /
           leg.dPsi;
  }
  // Brings a position past the date line back into range: 185 becomes -175.
  p.longitude = normalizedLongitude(a.position.longitude + dLon / kRad);
  return p;
}

double Route::zoneHoursAt(double mjdUtc) const {
  // A waypoint's zone holds from its time until the next waypoint. The last one is picked apart,
  // because legAt stops at the last leg and would give the zone of the waypoint before.
  const Waypoint& from = waypoints_[mjdUtc >= lastMjd() ? waypoints_.size() - 1 : legAt(mjdUtc)];
  if (from.zoneTotal) return *from.zoneTotal;
  // Without a given zone the clock follows the longitude, 15° to the hour: 33.08° E gives
  // round(2.2) = 2. It can thus change in the middle of a leg.
  return std::round(at(mjdUtc).longitude / kDegreesPerHour);
}

// Line numbers in the errors count from 1 and include blank lines, so they match what an editor
// shows.
core::Expected<Route, RouteError> parseRoute(std::string_view csv) {
  std::vector<std::string_view> lines;
  // The bound is inclusive so that an empty text still gives one line; a line feed at the very end
  // adds an empty one, dropped below.
  for (std::size_t start = 0; start <= csv.size();) {
    std::size_t end = csv.find('\n', start);
    if (end == std::string_view::npos) end = csv.size();
    lines.push_back(csv.substr(start, end - start));
    start = end + 1;
  }
  // A byte-order mark, as editors on Windows write one, and blank lines
  // before the header are passed over.
  if (!lines.empty() && lines[0].starts_with(kByteOrderMark)) {
    lines[0].remove_prefix(kByteOrderMark.size());
  }
  while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
  std::size_t headerAt = 0;
  while (headerAt < lines.size() && trimmed(lines[headerAt]).empty()) ++headerAt;
  if (headerAt == lines.size()) return problem(1, RouteProblem::Empty);
  const int headerLine = static_cast<int>(headerAt) + 1;

  const auto header = csvFields(lines[headerAt]);
  if (!header) return problem(headerLine, RouteProblem::UnclosedQuote);
  // -1 marks a column not yet named. The columns may stand in any order, names other than these
  // four are passed over, and only zone may stay at -1.
  int timeColumn = -1, latColumn = -1, lonColumn = -1, zoneColumn = -1;
  for (std::size_t c = 0; c < header->size(); ++c) {
    std::string name = (*header)[c];
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; });
    for (auto [word, column] :
         {std::pair{"time", &timeColumn}, std::pair{"latitude", &latColumn},
          std::pair{"longitude", &lonColumn}, std::pair{"zone", &zoneColumn}}) {
      if (name != word) continue;
      if (*column >= 0) return problem(headerLine, RouteProblem::ColumnTwice, name);
      *column = static_cast<int>(c);
    }
  }
  if (timeColumn < 0 || latColumn < 0 || lonColumn < 0)
    return problem(headerLine, RouteProblem::Header);

  std::vector<Waypoint> waypoints;
  for (std::size_t n = headerAt + 1; n < lines.size(); ++n) {
    const int line = static_cast<int>(n) + 1;
    if (trimmed(lines[n]).empty()) continue;
    const auto fields = csvFields(lines[n]);
    if (!fields) return problem(line, RouteProblem::UnclosedQuote);
    // Makes the column indexes below valid for this row. An unquoted decimal comma, as in 68,5,
    // shows up here as a field too many.
    if (fields->size() != header->size())
      return problem(line, RouteProblem::FieldCount, std::to_string(fields->size()),
                     std::to_string(header->size()));
    const std::string& timeText = (*fields)[timeColumn];
    Waypoint w;
    w.line = line;
    const auto when = isoInstant(timeText);
    if (!when) return problem(line, RouteProblem::Time, timeText);
    w.mjdUtc = *when;
    const auto lat = angle((*fields)[latColumn], core::kQuarterTurnDeg, "NS");
    // Tighter than the limit given to angle: 90 is read as a number and then refused.
    if (!lat || std::fabs(*lat) > kMaxLatitude)
      return problem(line, RouteProblem::Latitude, (*fields)[latColumn]);
    const auto lon = angle((*fields)[lonColumn], kHalfTurnDeg, "EW");
    if (!lon) return problem(line, RouteProblem::Longitude, (*fields)[lonColumn]);
    w.position = {*lat, normalizedLongitude(*lon)};
    // An empty zone field leaves zoneTotal unset, which means the zone of the longitude; a written
    // 0 is a zone of its own.
    if (zoneColumn >= 0 && !(*fields)[zoneColumn].empty()) {
      const auto zone = decimal((*fields)[zoneColumn], true);
      if (!zone || std::fabs(*zone) > kMaxZoneHours)
        return problem(line, RouteProblem::Zone, (*fields)[zoneColumn]);
      w.zoneTotal = *zone;
    }
    if (!waypoints.empty()) {
      // Tested row by row, so that a bad leg is reported before any problem further down the text.
      if (auto leg = checkedLeg(waypoints.back(), w); !leg) return core::unexpected(leg.error());
    }
    waypoints.push_back(w);
  }
  return routeOf(std::move(waypoints), static_cast<int>(lines.size()));
}

// Checks the legs itself, so waypoints that did not come through parseRoute meet the same rules.
// lastLine serves only the report of too few waypoints.
core::Expected<Route, RouteError> routeOf(std::vector<Waypoint> waypoints, int lastLine) {
  for (std::size_t n = 1; n < waypoints.size(); ++n) {
    if (auto leg = checkedLeg(waypoints[n - 1], waypoints[n]); !leg)
      return core::unexpected(leg.error());
  }
  if (waypoints.size() < 2) return problem(lastLine, RouteProblem::TooFew);
  // The ship's clock is furthest ahead at the end of a leg, under the zone
  // of the leg (the waypoint's, or the highest its longitudes give), and at
  // the last waypoint under its own.
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    const Waypoint& w = waypoints[i];
    double zone = w.zoneTotal.value_or(std::round(w.position.longitude / kDegreesPerHour));
    if (i > 0) {
      const Waypoint& before = waypoints[i - 1];
      zone = std::max(zone,
                      before.zoneTotal.value_or(highestLongitudeZone(before.position, w.position)));
    }
    // Both UT and the ship's clock must stay below the limit: 9999-12-31T13:00Z under zone 12 is
    // already 01:00 of the next year, and is refused.
    if (w.mjdUtc >= kPastLastYearMjd || w.mjdUtc + zone / kHoursPerDay >= kPastLastYearMjd)
      return problem(w.line, RouteProblem::PastYear9999);
  }
  return Route(std::move(waypoints));
}

}  // namespace sunrise::voyage
