// SPDX-License-Identifier: GPL-3.0-or-later
#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/constants.hpp"
#include "gpx/route_file.hpp"

namespace sunrise::gpx {
namespace {

using voyage::RouteError;
using voyage::RouteProblem;
using voyage::Waypoint;
using Parsed = core::Expected<voyage::Route, RouteError>;

// Reads a GPX file's single route or track into timed waypoints, in two stages. parseGpxRoute
// walks the XML once, and readRoute or readTrack gathers the points with their times and speeds
// still as text; only when the whole file has proved well-formed does plannedRoute or sailedTrack
// work out the instants, in MJD, and hand them to voyage::routeOf. The readers share one cursor:
// each is entered on a start element and, unless it refuses, leaves on the matching end. Refusals
// carry a line of the file.
constexpr QStringView kGpxNamespace = u"http://www.topografix.com/GPX/1/1";
constexpr QStringView kOpenCpnNamespace = u"http://www.opencpn.org";
constexpr double kMjdOfUnixEpoch = 40587.0;
constexpr double kMillisecondsPerDay = 86'400'000.0;

// 2026-06-16T05:30:00Z
std::string isoUtc(double mjd) {
  // MJD 40587 is 1970-01-01, so 40587.25 gives 21600000 ms, 06:00:00Z. Rounding to the millisecond
  // matters because toString drops the fraction: a double a hair short of a whole second would
  // print the second before.
  const auto ms = static_cast<qint64>(std::llround((mjd - kMjdOfUnixEpoch) * kMillisecondsPerDay));
  return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc())
      .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"))
      .toStdString();
}

int lineOf(const QXmlStreamReader& xml) {
  return static_cast<int>(xml.lineNumber());
}

core::Unexpected<RouteError> refusal(int line, RouteProblem problem, std::string first = {},
                                     std::string second = {}) {
  return core::unexpected(RouteError{line, problem, std::move(first), std::move(second)});
}

bool isGpx(const QXmlStreamReader& xml, QStringView name) {
  // Compared by namespace, not by prefix, so a file may bind any prefix it likes; an element of
  // the same name from another namespace is passed over.
  return xml.namespaceUri() == kGpxNamespace && xml.name() == name;
}

bool isOpenCpn(const QXmlStreamReader& xml, QStringView name) {
  return xml.namespaceUri() == kOpenCpnNamespace && xml.name() == name;
}

// A time as the plotter writes it; one without a zone takes the clock its
// time display names: UTC, or the local mean time of the longitude.
struct Clock {
  std::string display;  // opencpn:time_display, empty when not given
};

core::Expected<double, RouteError> instant(const std::string& text, const Clock& clock,
                                           double longitude, int line) {
  // A text that parses as it stands settles the matter, and the display clock is not consulted.
  // Only one that needs a Z added to parse goes on to it.
  if (const auto t = voyage::parseInstant(text)) return *t;
  const auto asUtc = voyage::parseInstant(text + "Z");
  if (!asUtc) return refusal(line, RouteProblem::Time, text);
  if (clock.display.empty() || clock.display == "UTC") return *asUtc;
  if (clock.display == "LMT") {
    // Local mean time runs ahead of UTC to the east: at longitude 30, 12:00 is 10:00 UTC, two
    // hours earlier.
    return *asUtc - longitude / core::kDegreesPerHour / core::kHoursPerDay;
  }
  return refusal(line, RouteProblem::NoClock, text, clock.display);
}

// A decimal in degrees within the limit, from an attribute.
std::optional<double> degrees(const QXmlStreamReader& xml, QLatin1String attribute, double limit) {
  bool ok = false;
  const double v = xml.attributes().value(attribute).toDouble(&ok);
  if (!ok || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
  return v;
}

struct Point {
  precise::GeoPosition position;
  int line = 0;
  std::optional<std::string> time;  // a track point's <time>
  std::optional<std::string> etd;
  std::optional<std::string> speed;
};

// lat and lon of the element just started.
core::Expected<void, RouteError> readPosition(const QXmlStreamReader& xml, Point& p) {
  p.line = lineOf(xml);
  const auto lat = degrees(xml, QLatin1String("lat"), core::kQuarterTurnDeg);
  if (!lat || !voyage::takesLatitude(*lat)) {
    return refusal(p.line, RouteProblem::Latitude,
                   xml.attributes().value(QLatin1String("lat")).toString().toStdString());
  }
  const auto lon = degrees(xml, QLatin1String("lon"), core::kHalfTurnDeg);
  if (!lon) {
    return refusal(p.line, RouteProblem::Longitude,
                   xml.attributes().value(QLatin1String("lon")).toString().toStdString());
  }
  p.position = {*lat, voyage::normalLongitude(*lon)};
  return {};
}

std::string elementText(QXmlStreamReader& xml) {
  // Reading the text moves the cursor to the element's end, so the caller must not skip the
  // element as well.
  return xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
}

// A route point's or track point's children, up to its end.
void readPointChildren(QXmlStreamReader& xml, Point& p) {
  while (xml.readNextStartElement()) {
    if (isGpx(xml, u"time")) {
      p.time = elementText(xml);
    } else if (isGpx(xml, u"extensions")) {
      while (xml.readNextStartElement()) {
        if (isOpenCpn(xml, u"rte_properties")) {
          const QXmlStreamAttributes a = xml.attributes();
          // A blank attribute counts as absent, so the route's own departure or speed still
          // applies.
          if (a.hasAttribute(QLatin1String("etd")) &&
              !a.value(QLatin1String("etd")).trimmed().isEmpty())
            p.etd = a.value(QLatin1String("etd")).trimmed().toString().toStdString();
          if (a.hasAttribute(QLatin1String("planned_speed")) &&
              !a.value(QLatin1String("planned_speed")).trimmed().isEmpty())
            p.speed = a.value(QLatin1String("planned_speed")).trimmed().toString().toStdString();
        }
        // Runs for rte_properties too: reading attributes does not move the cursor, and the loop
        // needs each child consumed to its end.
        xml.skipCurrentElement();
      }
    } else {
      xml.skipCurrentElement();
    }
  }
}

// Kept as text until the route has been read through, since the clock that gives a departure its
// meaning may stand after it in the file.
struct RouteHead {
  int line = 0;
  std::optional<std::string> departure, speed;
  Clock clock;
};

core::Expected<double, RouteError> knots(const std::string& text, int line) {
  bool ok = false;
  const double v = QString::fromStdString(text).toDouble(&ok);
  // Zero must be refused: the speed is a divisor in plannedRoute.
  if (!ok || !std::isfinite(v) || !(v > 0)) return refusal(line, RouteProblem::Speed, text);
  return v;
}

// The planned passage: each leg at its speed from the point's departure.
Parsed plannedRoute(const RouteHead& head, const std::vector<Point>& points, int lastLine) {
  if (points.size() < 2) return voyage::routeOf({}, lastLine);
  const Point& first = points.front();
  // The first point's etd goes before the route's departure, and is used up here; the loop below
  // looks at etd only from the second point on.
  const std::optional<std::string>& departure = first.etd ? first.etd : head.departure;
  if (!departure) return refusal(head.line, RouteProblem::NoDeparture);
  auto start = instant(*departure, head.clock, first.position.longitude, first.line);
  if (!start) return core::unexpected(start.error());
  double t = *start;
  std::vector<Waypoint> waypoints{Waypoint{t, first.position, std::nullopt, first.line}};
  // At the top of each pass t is the arrival at from. The last point is never from, so its etd and
  // speed are not used.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Point& from = points[i];
    const Point& to = points[i + 1];
    if (i > 0 && from.etd) {
      auto etd = instant(*from.etd, head.clock, from.position.longitude, from.line);
      if (!etd) return core::unexpected(etd.error());
      const double leaves = *etd;
      // Within a second of the arrival is the plotter's rounding.
      constexpr double kSecondDays = 1.0 / (core::kHoursPerDay * core::kMinutesPerHour * 60.0);
      // With arrival at 10:00:00, an etd of 09:59:59.5 leaves t alone, 09:58 is refused, and 12:00
      // adds a second waypoint at the same position, so the wait shows as two instants in one
      // place.
      if (leaves < t - kSecondDays)
        return refusal(from.line, RouteProblem::EarlyDeparture, *from.etd, isoUtc(t));
      if (leaves > t + kSecondDays) {
        t = leaves;
        waypoints.push_back(Waypoint{t, from.position, std::nullopt, from.line});
      }
    }
    const std::optional<std::string>& speedText = from.speed ? from.speed : head.speed;
    if (!speedText) return refusal(head.line, RouteProblem::NoSpeed, std::to_string(from.line));
    auto speed = knots(*speedText, from.line);
    if (!speed) return core::unexpected(speed.error());
    // The speed is asked for even when the leg proves to have no length. A repeated point's etd
    // still counts, as the next pass starts from that point.
    const double miles = voyage::rhumbMiles(from.position, to.position);
    // A point repeated in place adds no leg: the ship is there already.
    if (miles == 0) continue;
    // Miles over knots are hours, and t is in days: 60 miles at 12 knots add 5 hours, about
    // 0.2083.
    t += miles / *speed / core::kHoursPerDay;
    waypoints.push_back(Waypoint{t, to.position, std::nullopt, to.line});
  }
  return voyage::routeOf(std::move(waypoints), lastLine);
}

Parsed sailedTrack(const std::vector<Point>& points, int lastLine) {
  std::vector<Waypoint> waypoints;
  waypoints.reserve(points.size());
  for (const Point& p : points) {
    if (!p.time) return refusal(p.line, RouteProblem::NoTime);
    // Parsed as written, without the retry and display clock that instant gives a route's times.
    const auto t = voyage::parseInstant(*p.time);
    if (!t) return refusal(p.line, RouteProblem::Time, *p.time);
    waypoints.push_back(Waypoint{*t, p.position, std::nullopt, p.line});
  }
  return voyage::routeOf(std::move(waypoints), lastLine);
}

// The <rte> just started, to its end.
core::Expected<std::vector<Point>, RouteError> readRoute(QXmlStreamReader& xml, RouteHead& head) {
  head.line = lineOf(xml);
  std::vector<Point> points;
  while (xml.readNextStartElement()) {
    if (isGpx(xml, u"rtept")) {
      Point p;
      // Must come before readPointChildren: lat and lon are attributes of the start element and
      // are gone once the reader moves on.
      if (auto read = readPosition(xml, p); !read) return core::unexpected(read.error());
      readPointChildren(xml, p);
      points.push_back(std::move(p));
    } else if (isGpx(xml, u"extensions")) {
      while (xml.readNextStartElement()) {
        if (isOpenCpn(xml, u"planned_departure")) {
          head.departure = elementText(xml);
        } else if (isOpenCpn(xml, u"planned_speed")) {
          head.speed = elementText(xml);
        } else if (isOpenCpn(xml, u"time_display")) {
          head.clock.display = elementText(xml);
        } else {
          xml.skipCurrentElement();
        }
      }
    } else {
      xml.skipCurrentElement();
    }
  }
  // An empty element is treated as not given, so it leads to NoDeparture or NoSpeed when the value
  // is needed, not to a complaint about unreadable text.
  for (std::optional<std::string>* text : {&head.departure, &head.speed}) {
    if (*text && (*text)->empty()) text->reset();
  }
  return points;
}

// The <trk> just started: its segments' points, one after the other.
core::Expected<std::vector<Point>, RouteError> readTrack(QXmlStreamReader& xml) {
  // One list for all segments: the break between two of them is not recorded, and the track runs
  // straight on from one to the next.
  std::vector<Point> points;
  while (xml.readNextStartElement()) {
    if (!isGpx(xml, u"trkseg")) {
      xml.skipCurrentElement();
      continue;
    }
    while (xml.readNextStartElement()) {
      if (!isGpx(xml, u"trkpt")) {
        xml.skipCurrentElement();
        continue;
      }
      Point p;
      if (auto read = readPosition(xml, p); !read) return core::unexpected(read.error());
      readPointChildren(xml, p);
      points.push_back(std::move(p));
    }
  }
  return points;
}

}  // namespace

Parsed parseGpxRoute(std::string_view text) {
  // The bytes are not copied, so text has to stay alive while the reader is in use.
  QXmlStreamReader xml(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
  // Before the root: a declaration is refused at once, before any entity in
  // it could be expanded.
  while (!xml.atEnd() && !xml.isStartElement()) {
    xml.readNext();
    if (xml.isDTD() || xml.isEntityReference())
      return refusal(lineOf(xml), RouteProblem::Declaration);
  }
  // Tested before the root's name, since a file that breaks before its root has no name to judge
  // and would be reported as NotGpx.
  if (xml.hasError()) {
    return refusal(lineOf(xml), RouteProblem::NotXml, xml.errorString().toStdString());
  }
  if (!isGpx(xml, u"gpx")) {
    const QString found = xml.namespaceUri().isEmpty()
                              ? xml.name().toString()
                              : QStringLiteral("{%1}%2").arg(xml.namespaceUri(), xml.name());
    return refusal(lineOf(xml), RouteProblem::NotGpx, found.toStdString());
  }
  const int rootLine = lineOf(xml);
  // Three states: empty while no route or track has been met, then either its points or the
  // refusal met in reading it.
  std::optional<core::Expected<std::vector<Point>, RouteError>> found;
  RouteHead head;
  bool track = false;
  int kindLine = 0;
  while (xml.readNextStartElement()) {
    const bool route = isGpx(xml, u"rte");
    if (!route && !isGpx(xml, u"trk")) {
      xml.skipCurrentElement();
      continue;
    }
    // Either kind counts, so a route beside a track is refused as well as two routes.
    if (found) return refusal(lineOf(xml), RouteProblem::SeveralRoutes);
    kindLine = lineOf(xml);
    track = !route;
    found = route ? readRoute(xml, head) : readTrack(xml);
    if (!*found) break;
  }
  // Whatever stands in the rest of the file, a broken one is not taken.
  while (!xml.atEnd()) xml.readNext();
  // The element loops also stop quietly on an XML error, so a file cut short would look like a
  // shorter route. This test therefore precedes any use of found, and broken XML is reported ahead
  // of a point's refusal.
  if (xml.hasError()) {
    return refusal(lineOf(xml), RouteProblem::NotXml, xml.errorString().toStdString());
  }
  if (!found) return refusal(rootLine, RouteProblem::NoRoute);
  if (!*found) return core::unexpected(found->error());
  const std::vector<Point>& points = **found;
  // Without points, the line of the rte or trk element stands in.
  const int lastLine = points.empty() ? kindLine : points.back().line;
  return track ? sailedTrack(points, lastLine) : plannedRoute(head, points, lastLine);
}

}  // namespace sunrise::gpx
