// SPDX-License-Identifier: GPL-3.0-or-later
// The chart plotter's GPX routes and tracks read as voyage routes: the same
// events as the same route written as CSV, and what is refused.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QXmlStreamReader>
#include <map>

#include "gpx/event_marks.hpp"
#include "gpx/route_file.hpp"
#include "precise/sun_events.hpp"
#include "support/voyage_support.hpp"
#include "voyage/voyage.hpp"

namespace sunrise::gpx {
namespace {

using namespace Qt::StringLiterals;
using voyage::Route;
using voyage::RouteError;

// GPX text is read through parseRouteFile or parseGpxRoute and judged by its waypoints, by the
// events computeVoyage finds along them, or by the refusal it gets; the last test goes the other
// way and reads back what voyageGpx writes. taken unwraps a parsed route, while gpx and route
// build small documents whose line breaks are fixed, because the expected line numbers count on
// them. Instants are modified Julian dates in days, so a tolerance in seconds is divided by this
// constant.
constexpr double kSecondsPerDay = 86400.0;

std::string readFile(const std::string& name) {
  // Binary mode hands the parser the bytes as they are on disk. A file that does not open gives an
  // empty text, which is then refused as a route.
  std::ifstream in(std::string(SUNRISE_GPX_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// gtest's ASSERT macros cannot be used in a function that returns a value, so a refusal is
// recorded as a failure with its line and message, and an empty route is returned to let the
// caller go on.
Route taken(const core::Expected<Route, RouteError>& parsed) {
  if (!parsed) {
    ADD_FAILURE() << parsed.error().line << ": " << parsed.error().message();
    return Route({{}, {}});
  }
  return *parsed;
}

TEST(GpxRoute, ThePlottersRouteGivesTheEventsOfTheSameRouteAsCsv) {
  // passage.csv holds the instants the planned speeds give, to the millisecond
  // (rhumb-line distances from an independent computation): 20 knots from the
  // departure, a wait at the second point until its etd, then that point's
  // 18 knots and the third's 18.5.
  const Route gpx = taken(parseRouteFile(readFile("passage.gpx"), "passage.gpx"));
  const Route csv = taken(parseRouteFile(readFile("passage.csv"), "passage.csv"));
  ASSERT_EQ(gpx.waypoints().size(), csv.waypoints().size());
  for (std::size_t i = 0; i < gpx.waypoints().size(); ++i) {
    const voyage::Waypoint& g = gpx.waypoints()[i];
    const voyage::Waypoint& c = csv.waypoints()[i];
    // One millisecond, the precision to which the CSV gives its instants.
    EXPECT_NEAR(g.mjdUtc, c.mjdUtc, 0.001 / kSecondsPerDay) << i;
    // Compared without a tolerance: both readers must turn the same decimal text into the same
    // number.
    EXPECT_EQ(g.position.latitude, c.position.latitude) << i;
    EXPECT_EQ(g.position.longitude, c.position.longitude) << i;
    // The plotter's route gives no zone, so none may be filled in for any waypoint.
    EXPECT_FALSE(g.zoneTotal) << i;
  }
  voyage::VoyageOptions options;
  options.moon = true;
  const auto fromGpx = voyage::computeVoyage(gpx, options);
  const auto fromCsv = voyage::computeVoyage(csv, options);
  ASSERT_TRUE(fromGpx && fromCsv);
  ASSERT_EQ(fromGpx->size(), fromCsv->size());
  // Two equally short or empty lists would pass the comparison below, so a minimum number of
  // events is required.
  EXPECT_GE(fromGpx->size(), 10u);
  for (std::size_t i = 0; i < fromGpx->size(); ++i) {
    const voyage::VoyageRecord& g = (*fromGpx)[i];
    const voyage::VoyageRecord& c = (*fromCsv)[i];
    EXPECT_EQ(g.event, c.event) << i;
    EXPECT_EQ(g.state, c.state) << i;
    // Ten times the tolerance of the waypoints, since an event's instant is computed from the
    // ship's interpolated place and carries their small differences.
    EXPECT_NEAR(g.mjdUtc, c.mjdUtc, 0.01 / kSecondsPerDay) << i;
    EXPECT_EQ(voyage::shipMinutes(g), voyage::shipMinutes(c)) << i;
  }
}

// A ship at anchor at 59°57′ N 30°18′ E, from midnight to midnight of its
// zone (+2, of the longitude) over three days.
constexpr std::string_view kStillTrack = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
 <trk><name>anchored</name><trkseg>
  <trkpt lat="59.95" lon="30.3"><time>2011-06-09T22:00:00Z</time></trkpt>
  <trkpt lat="59.95" lon="30.3"><time>2011-06-12T22:00:00Z</time></trkpt>
 </trkseg></trk>
</gpx>
)";
// The same as a planned route: the ship waits at the second point until its etd.
constexpr std::string_view kStillRoute = R"(<?xml version="1.0"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1"
     xmlns:opencpn="http://www.opencpn.org">
 <rte>
  <extensions><opencpn:planned_departure>2011-06-09T22:00:00Z</opencpn:planned_departure>
   <opencpn:planned_speed>6</opencpn:planned_speed></extensions>
  <rtept lat="59.95" lon="30.3"/>
  <rtept lat="59.95" lon="30.3"><extensions>
   <opencpn:rte_properties etd="2011-06-12T22:00:00Z"/></extensions></rtept>
  <rtept lat="59.95" lon="30.3"/>
 </rte>
</gpx>
)";

TEST(GpxRoute, AShipLyingStillGetsTheOneDayFormsPreciseTimes) {
  for (const std::string_view file : {kStillTrack, kStillRoute}) {
    const Route route = taken(parseGpxRoute(file));
    // The planned route lists three points but gives two waypoints, like the track. With no
    // distance between them, the second point is reached at the departure and the third at the
    // second's etd, which leaves two distinct instants, 72 hours apart.
    ASSERT_EQ(route.waypoints().size(), 2u);
    const auto records = voyage::computeVoyage(route, {});
    ASSERT_TRUE(records);
    // The 2 is the zone: 22:00 UTC is midnight there, so the three days of the track are whole
    // days of the form. The helper returns how many times it compared.
    const int compared = voyage::compareWithTheOneDayForm(*records, {59.95, 30.3}, 2);
    // At least four comparisons for each of the three days, so that a run which matched nothing
    // cannot pass.
    EXPECT_GE(compared, 12);
  }
}

// A GPX 1.1 document around the body, with the plotter's namespace.
std::string gpx(std::string_view body) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1" xmlns:opencpn="http://www.opencpn.org">
)" + std::string(body) +
         "\n</gpx>\n";
}

std::string route(std::string_view head, std::string_view secondPoint = "") {
  return gpx(std::string("<rte><extensions>") + std::string(head) +
             "</extensions>\n<rtept lat=\"60\" lon=\"5\"/>\n<rtept lat=\"61\" lon=\"5\">" +
             std::string(secondPoint) + "</rtept>\n<rtept lat=\"62\" lon=\"5\"/></rte>");
}

constexpr std::string_view kDeparture =
    "<opencpn:planned_departure>2026-06-16T00:00:00Z</opencpn:planned_departure>";
// At 10 knots each leg of the route above takes six hours.
constexpr std::string_view kSpeed = "<opencpn:planned_speed>10.00</opencpn:planned_speed>";

const std::string kBillionLaughs = R"(<?xml version="1.0"?>
<!DOCTYPE gpx [
 <!ENTITY lol "lol">
 <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
 <!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
 <!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;">
 <!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;">
 <!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;">
 <!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;">
 <!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">
]>
<gpx version="1.1" xmlns="http://www.topografix.com/GPX/1/1"><rte><name>&lol9;</name></rte></gpx>
)";

// Holds a document, the line the error must name and a part of its English message; the first
// member only labels a failure.
struct Refused {
  std::string what, file;
  int line;
  const char* says;
};

TEST(GpxRoute, RefusesWhatCannotBeTakenSayingWhy) {
  const Refused cases[] = {
      {"no departure", route(kSpeed), 3, "no planned departure"},
      {"no speed", route(kDeparture), 3, "no planned speed for the leg from line 4"},
      {"a point's speed for one leg only",
       route(kDeparture, "<extensions><opencpn:rte_properties planned_speed=\"9\"/></extensions>"),
       3, "from line 4"},
      {"a speed of nothing",
       route(std::string(kDeparture) + "<opencpn:planned_speed>0</opencpn:planned_speed>"), 4,
       "planned speed \"0\""},
      {"billion laughs", kBillionLaughs, 13, "DTD or entity declaration"},
      {"an external entity",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
       "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">&e;</gpx>\n",
       2, "DTD or entity declaration"},
      {"an undeclared entity", gpx("<rte><name>&e;</name></rte>"), 3, "not XML"},
      {"not XML", "time,latitude,longitude\n", 1, "not XML"},
      {"cut short", gpx("<rte><rtept lat=\"60\" lon=\"5\">").substr(0, 150), 3, "not XML"},
      {"nothing", "", 1, "not XML"},
      {"another format",
       "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"></kml>\n", 2,
       "its first element is {http://www.opengis.net/kml/2.2}kml"},
      {"GPX 1.0", "<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\"><rte/></gpx>",
       1, "not a GPX 1.1 file"},
      {"waypoints only", gpx("<wpt lat=\"60\" lon=\"5\"/>"), 2, "no route (rte) and no track"},
      {"two routes", gpx("<rte/>\n<rte/>"), 4, "more than one route or track"},
      {"one point", gpx("<rte><rtept lat=\"60\" lon=\"5\"/></rte>"), 3, "at least two"},
      {"a latitude beyond the pole",
       gpx("<trk><trkseg><trkpt lat=\"95\" lon=\"5\"/></trkseg></trk>"), 3, "latitude \"95\""},
      {"a longitude not a number",
       gpx("<trk><trkseg><trkpt lat=\"60\" lon=\"east\"/></trkseg></trk>"), 3,
       "longitude \"east\""},
      {"a track point without its time",
       gpx("<trk><trkseg><trkpt lat=\"60\" lon=\"5\"><time>2026-06-16T00:00:00Z</time></trkpt>\n"
           "<trkpt lat=\"60.1\" lon=\"5\"/></trkseg></trk>"),
       4, "without its time"},
      {"a track out of order",
       gpx("<trk><trkseg><trkpt lat=\"60\" lon=\"5\"><time>2026-06-16T01:00:00Z</time></trkpt>\n"
           "<trkpt lat=\"60.1\" "
           "lon=\"5\"><time>2026-06-16T00:00:00Z</time></trkpt></trkseg></trk>"),
       4, "not after the waypoint before (line 3)"},
      {"an etd before the ship arrives",
       route(std::string(kDeparture) + std::string(kSpeed),
             "<extensions><opencpn:rte_properties etd=\"2026-06-16T05:00:00Z\"/></extensions>"),
       5, "etd \"2026-06-16T05:00:00Z\" is before the ship arrives there (2026-06-16T06:00:00Z)"},
      {"a departure in the computer's clock",
       route(std::string(kSpeed) +
             "<opencpn:planned_departure>2026-06-16T00:00:00</opencpn:planned_departure>"
             "<opencpn:time_display>PC</opencpn:time_display>"),
       4, "has no zone, and the route's time display \"PC\" names no clock"},
      {"a departure that is no time",
       route(std::string(kSpeed) +
             "<opencpn:planned_departure>tomorrow</opencpn:planned_departure>"),
       4, "time \"tomorrow\" is not ISO 8601"},
  };
  for (const Refused& c : cases) {
    const auto parsed = parseGpxRoute(c.file);
    // Ends the test if a document is accepted, since there would be no error to look at below.
    ASSERT_FALSE(parsed) << c.what;
    const RouteError* e = &parsed.error();
    EXPECT_EQ(e->line, c.line) << c.what << ": " << e->message();
    // Looks for a part of the message, so its wording may change around the words that matter.
    EXPECT_NE(e->message().find(c.says), std::string::npos) << c.what << ": " << e->message();
    // The Russian text is only required to exist; its wording is not checked here.
    EXPECT_FALSE(e->russianMessage().empty()) << c.what;
  }
}

TEST(GpxRoute, ADepartureWithoutAZoneTakesTheClockTheRouteShows) {
  // 60 nautical miles due north at 10 knots: six hours.
  const std::string utc = route(std::string(kSpeed) +
                                "<opencpn:planned_departure>2026-06-16T00:00:00</"
                                "opencpn:planned_departure><opencpn:time_display>UTC</"
                                "opencpn:time_display>");
  // 00:20 of local mean time at 5° E is 00:00 UTC, as each degree is four minutes. The longitude
  // used is that of the route's first point.
  const std::string lmt = route(std::string(kSpeed) +
                                "<opencpn:planned_departure>2026-06-16T00:20:00</"
                                "opencpn:planned_departure><opencpn:time_display>LMT</"
                                "opencpn:time_display>");
  // An offset in the time itself settles the clock, so 03:00+03:00 is accepted although the
  // display says "PC"; the same display without an offset is refused in the test above.
  const std::string zoned = route(std::string(kSpeed) +
                                  "<opencpn:planned_departure>2026-06-16T03:00:00+03:00</"
                                  "opencpn:planned_departure><opencpn:time_display>PC</"
                                  "opencpn:time_display>");
  // All three spellings must come out as this one instant.
  const double start = *voyage::parseInstant("2026-06-16T00:00Z");
  for (const std::string& file : {utc, lmt, zoned}) {
    const Route r = taken(parseGpxRoute(file));
    ASSERT_EQ(r.waypoints().size(), 3u);
    // 5° E is 20 minutes ahead of Greenwich.
    EXPECT_NEAR(r.firstMjd(), start, 1e-9);
    EXPECT_NEAR((r.waypoints()[1].mjdUtc - start) * 24, 6.0, 1e-9);
    // A waypoint keeps the line its point stood on in the file, here the second point's.
    EXPECT_EQ(r.waypoints()[1].line, 5);
  }
}

TEST(RouteFile, GpxIsToldByItsNameOrByItsFirstCharacter) {
  // The name alone decides here, in capitals too, although the text is a CSV header.
  EXPECT_TRUE(isGpxFile("time,latitude", "plan.GPX"));
  // Without a telling name the text decides: the byte order mark and the white space are passed
  // over, and "<" is the first character that counts.
  EXPECT_TRUE(isGpxFile("\xEF\xBB\xBF\n  <?xml version=\"1.0\"?>", "/dev/stdin"));
  EXPECT_FALSE(isGpxFile("time,latitude,longitude\n", "/dev/stdin"));
  EXPECT_FALSE(isGpxFile("", "route.csv"));
  // A .gpx file that is not XML is refused as GPX, not read as CSV.
  const auto parsed = parseRouteFile("time,latitude,longitude\n", "route.gpx");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().problem, voyage::RouteProblem::NotXml);
}

TEST(EventMarks, EachEventIsAWaypointWhereTheShipIsThen) {
  const Route route = taken(parseRouteFile(readFile("passage.gpx"), "passage.gpx"));
  voyage::VoyageOptions options;
  options.moon = true;
  const auto records = voyage::computeVoyage(route, options);
  ASSERT_TRUE(records);
  // The same separator goes to voyageRows below, so that the texts of the two can be compared
  // exactly.
  const std::string marks = voyageGpx(*records, ",");
  QXmlStreamReader xml(QByteArray::fromStdString(marks));
  ASSERT_TRUE(xml.readNextStartElement());
  EXPECT_EQ(xml.name(), u"gpx"_s);
  EXPECT_EQ(xml.namespaceUri(), u"http://www.topografix.com/GPX/1/1"_s);
  EXPECT_EQ(xml.attributes().value(u"version"_s), u"1.1"_s);
  // Rows and records run in parallel: index n means the same event in both, and the n-th waypoint
  // of the document.
  const std::vector<voyage::VoyageRow> rows = voyage::voyageRows(*records, ",");
  std::size_t n = 0;
  bool polarDay = false;
  // readNextStartElement returns false at the parent's end tag, so this visits the direct children
  // of gpx. It works only if the body reads each wpt to its end, which the inner loop does.
  while (xml.readNextStartElement()) {
    ASSERT_EQ(xml.name(), u"wpt"_s);
    // Checked before indexing, so a surplus waypoint ends the test instead of reading past the
    // records.
    ASSERT_LT(n, records->size());
    const voyage::VoyageRecord& r = (*records)[n];
    // A millionth of a degree is about 0.1 m of latitude, which leaves room for the rounding of
    // the written decimals.
    EXPECT_NEAR(xml.attributes().value(u"lat"_s).toDouble(), r.where.latitude, 1e-6) << n;
    EXPECT_NEAR(xml.attributes().value(u"lon"_s).toDouble(), r.where.longitude, 1e-6) << n;
    // A child that is absent from the waypoint reads as an empty string and so fails its
    // comparison below.
    std::map<QString, QString> children;
    while (xml.readNextStartElement()) children[xml.name().toString()] = xml.readElementText();
    const voyage::RecordFields f = voyage::recordFields(r);
    // 2026-06-16T01:04Z is 2026-06-16T01:04:00Z.
    EXPECT_EQ(children[u"time"_s].toStdString(), f.utc.substr(0, 16) + ":00Z") << n;
    EXPECT_EQ(children[u"name"_s].toStdString(), rows[n].event) << n;
    EXPECT_EQ(children[u"desc"_s].toStdString(), "Судовое время " + rows[n].shipTime + " " +
                                                     rows[n].shipDay + ", зона " + rows[n].zone)
        << n;
    // The type is the state where the record has one, such as "polar-day", and otherwise the
    // event's own name.
    EXPECT_EQ(children[u"type"_s].toStdString(), f.state.empty() ? f.event : f.state) << n;
    // Remembers whether any record was a polar day; without one, the branch that writes the state
    // might never have been tried.
    polarDay = polarDay || f.state == "polar-day";
    ++n;
  }
  // Malformed XML also ends the loop, so this tells a damaged document from one that is simply
  // finished.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // The loop catches surplus waypoints; this catches missing ones.
  EXPECT_EQ(n, records->size());
  EXPECT_TRUE(polarDay);
  // A literal line pins the written form itself, since the comparisons above would still pass if
  // voyageRows and voyageGpx changed together.
  EXPECT_NE(marks.find("<desc>Судовое время 01:53 18.06.2026, зона +1</desc>"), std::string::npos);
}

}  // namespace
}  // namespace sunrise::gpx
