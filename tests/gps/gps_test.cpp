// SPDX-License-Identifier: GPL-3.0-or-later
// The ship's position from its GPS: the sentences and reports judged, and the
// sources as they are written.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gps/fix.hpp"
#include "gps/receiver.hpp"
#include "gps_support.hpp"

namespace sunrise::gps {
namespace {

using testing::gga;
using testing::rmc;
using testing::sentence;

// 2027-01-03T15:00:00Z
constexpr double kNow = 1798988400.0;

TEST(Nmea, AChecksumIsTheBodysBytesExclusiveOred) {
  // The accepted text comes back without its "$", checksum and line end. The "-" stands in for a
  // refusal, so that a refused sentence shows up as a plain mismatch.
  EXPECT_EQ(checkedSentence("$GPGLL,5957.300,N,03018.100,E*6D\r\n").value_or("-"),
            std::string_view("GPGLL,5957.300,N,03018.100,E"));
  // In turn: a checksum off by one, none at all, one digit of two, no "$", a character after the
  // checksum, the same after an empty body, and an empty line.
  for (const char* wrong : {"$GPGLL,5957.300,N,03018.100,E*6E", "$GPGLL,5957.300,N,03018.100,E",
                            "$GPGLL,5957.300,N,03018.100,E*6", "GPGLL,5957.300,N,03018.100,E*6D",
                            "$GPGLL,5957.300,N,03018.100,E*6Dx", "$*00x", ""}) {
    EXPECT_FALSE(checkedSentence(wrong)) << wrong;
  }
}

// The three numbers are compared only for Reading::Fix, so the rows of other readings leave them
// at zero.
struct Case {
  const char* what;
  std::string line;
  Reading reading;
  double latitude = 0, longitude = 0, at = 0;
};

TEST(Nmea, RmcAndGgaGiveTheFixOfNowAndNothingElse) {
  // NMEA writes degrees and minutes run together: 5957.300 is 59° and 57.3′, or 59.955°, and
  // 03018.100 is 30° and 18.1′.
  const double lat = 59 + 57.3 / 60;
  const double lon = 30 + 18.1 / 60;
  std::string badChecksum = rmc(kNow);
  // Index 10 falls in the time field: in "$GPRMC,150000.00" it is the first digit of the minutes.
  // The line stays well formed and only its checksum no longer fits.
  badChecksum[10] = badChecksum[10] == '0' ? '1' : '0';
  // The rows also bracket the limits: 4 s behind is still a fix, while 60 s behind and 30 s ahead
  // are stale; GGA qualities 1 and 2 count, 0 and 6 do not. A damaged sentence is BadChecksum,
  // whereas a line that is no sentence at all is Other.
  const Case cases[] = {
      {"RMC", rmc(kNow), Reading::Fix, lat, lon, kNow},
      {"RMC 4 s behind", rmc(kNow - 4), Reading::Fix, lat, lon, kNow - 4},
      {"RMC south and west", rmc(kNow, "A", "3352.500,S,15112.750,W"), Reading::Fix,
       -(33 + 52.5 / 60), -(151 + 12.75 / 60), kNow},
      {"RMC with a line end", rmc(kNow) + "\r\n", Reading::Fix, lat, lon, kNow},
      {"GGA", gga(kNow, 1), Reading::Fix, lat, lon, kNow},
      {"GGA of DGPS", gga(kNow, 2), Reading::Fix, lat, lon, kNow},
      {"a bad checksum", badChecksum, Reading::BadChecksum},
      {"cut short", rmc(kNow).substr(0, 30), Reading::BadChecksum},
      {"RMC void", rmc(kNow, "V"), Reading::Void},
      {"RMC in dead reckoning",
       sentence("GPRMC,150000.00,A,5957.300,N,03018.100,E,0.0,0.0,030127,,,E"), Reading::Void},
      {"RMC without a position", sentence("GPRMC,150000.00,A,,,,,0.0,0.0,030127,,,A"),
       Reading::Void},
      {"RMC of 1970 or no date", sentence("GPRMC,150000.00,A,5957.300,N,03018.100,E,,,000000,,,A"),
       Reading::Void},
      {"RMC minutes out of range", rmc(kNow, "A", "5967.300,N,03018.100,E"), Reading::Void},
      {"GGA without a fix", gga(kNow, 0), Reading::Void},
      {"GGA estimated", gga(kNow, 6), Reading::Void},
      {"RMC a minute old", rmc(kNow - 60), Reading::Stale},
      {"RMC of yesterday", rmc(kNow - 86400), Reading::Stale},
      {"RMC ahead of the clock", rmc(kNow + 30), Reading::Stale},
      {"GGA a minute old", gga(kNow - 60, 1), Reading::Stale},
      {"another sentence", sentence("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00"),
       Reading::Other},
      {"not NMEA", "hello", Reading::Other},
  };
  for (const Case& c : cases) {
    // The clock is passed in as a constant, so the ages in the table hold whenever the test runs.
    const LineReading r = readNmea(c.line, kNow);
    EXPECT_EQ(r.reading, c.reading) << c.what << ": " << c.line;
    // Only a fix has a position to compare. The second condition keeps a reading that already
    // failed above from adding three misleading failures.
    if (c.reading != Reading::Fix || r.reading != Reading::Fix) continue;
    EXPECT_NEAR(r.fix.latitude, c.latitude, 1e-9) << c.what;
    EXPECT_NEAR(r.fix.longitude, c.longitude, 1e-9) << c.what;
    // Slightly more than the hundredth of a second to which the sentence's time is cut.
    EXPECT_NEAR(r.fix.unixSeconds, c.at, 0.011) << c.what;
  }
}

TEST(Nmea, AGgaJustBeforeMidnightIsYesterdays) {
  // 2027-01-04T00:00:01Z, a GGA of 23:59:59.
  const double now = kNow + 9 * 3600 + 1;
  // Put on the clock's own date, 23:59:59 would lie almost a day ahead of 00:00:01. The reader
  // must choose the day before, which makes the fix 2 s old.
  const LineReading r = readNmea(gga(now - 2, 1), now);
  ASSERT_EQ(r.reading, Reading::Fix);
  EXPECT_NEAR(r.fix.unixSeconds, now - 2, 0.011);
  // The opposite crossing: the clock stands at 23:59:58 and the GGA says 00:00:03, so the day
  // after is the right one. The fix is then 5 s ahead and must still be accepted.
  const LineReading ahead = readNmea(gga(now + 2, 1), now - 3);
  ASSERT_EQ(ahead.reading, Reading::Fix);
  EXPECT_NEAR(ahead.fix.unixSeconds, now + 2, 0.011);
}

TEST(Gpsd, ATpvReportWithAFixAndItsTimeIsTheFix) {
  // The time is accepted with and without a fraction of a second. A report with a mode but no time
  // is void, since its age cannot be judged, and cut-off JSON is Other, not an error.
  const struct {
    const char* what;
    const char* line;
    Reading reading;
  } cases[] = {
      {"3D",
       R"({"class":"TPV","mode":3,"time":"2027-01-03T14:59:58.000Z","lat":59.955,"lon":30.30166})",
       Reading::Fix},
      {"2D",
       R"({"class":"TPV","mode":2,"time":"2027-01-03T15:00:00Z","lat":59.955,"lon":30.30166})",
       Reading::Fix},
      {"no fix", R"({"class":"TPV","mode":1,"time":"2027-01-03T15:00:00.000Z"})", Reading::Void},
      {"a fix without its time", R"({"class":"TPV","mode":3,"lat":59.955,"lon":30.30166})",
       Reading::Void},
      {"a fix of an hour ago",
       R"({"class":"TPV","mode":3,"time":"2027-01-03T14:00:00.000Z","lat":59.955,"lon":30.30166})",
       Reading::Stale},
      {"a latitude beyond the pole",
       R"({"class":"TPV","mode":3,"time":"2027-01-03T15:00:00.000Z","lat":95,"lon":30})",
       Reading::Void},
      {"the sky", R"({"class":"SKY","satellites":[]})", Reading::Other},
      {"the version", R"({"class":"VERSION","release":"3.22"})", Reading::Other},
      {"not JSON", "{\"class\":\"TPV\",", Reading::Other},
  };
  for (const auto& c : cases) {
    const LineReading r = readGpsdReport(c.line, kNow);
    EXPECT_EQ(r.reading, c.reading) << c.what;
    // Both rows that give a fix carry the same coordinates, so constants serve below in place of
    // table columns.
    if (r.reading != Reading::Fix) continue;
    EXPECT_DOUBLE_EQ(r.fix.latitude, 59.955) << c.what;
    EXPECT_DOUBLE_EQ(r.fix.longitude, 30.30166) << c.what;
  }
}

TEST(Source, TheFormsOfPositionAndTheirRefusals) {
  // Each row lists all the fields, including those the text does not set: a UDP source still has
  // the host "localhost" and a device still has port 2947, the same values that plain "gpsd"
  // gives.
  const struct {
    const char* text;
    Source::Kind kind;
    const char* host;
    int port;
    const char* device;
  } taken[] = {
      {"gpsd", Source::Kind::Gpsd, "localhost", 2947, ""},
      {"gpsd:plotter.local", Source::Kind::Gpsd, "plotter.local", 2947, ""},
      {"gpsd:192.168.1.10:2948", Source::Kind::Gpsd, "192.168.1.10", 2948, ""},
      {"gpsd:[::1]:2947", Source::Kind::Gpsd, "::1", 2947, ""},
      {"nmea:tcp:127.0.0.1:10110", Source::Kind::NmeaTcp, "127.0.0.1", 10110, ""},
      {"nmea:udp:10110", Source::Kind::NmeaUdp, "localhost", 10110, ""},
      {"nmea:/dev/ttyUSB0", Source::Kind::NmeaDevice, "localhost", 2947, "/dev/ttyUSB0"},
  };
  for (const auto& t : taken) {
    const auto s = parseSource(t.text);
    // Ends the test on a refusal, because the comparisons below dereference the result.
    ASSERT_TRUE(s) << t.text << ": " << s.error();
    EXPECT_EQ(s->kind, t.kind) << t.text;
    EXPECT_EQ(s->host, t.host) << t.text;
    EXPECT_EQ(s->port, t.port) << t.text;
    EXPECT_EQ(s->device, t.device) << t.text;
  }
  // Whatever the text, it names a host, a port or a path, never a command.
  for (const char* refused :
       {"", "gps", "gpsd:", "gpsd:host:0", "gpsd:host:65536", "gpsd:host:29x", "gpsd:a b",
        "gpsd:$(reboot)", "gpsd:host;rm", "gpsd:[::1", "gpsd:[::1]x", "nmea:tcp:host",
        "nmea:tcp::10110", "nmea:udp:", "nmea:udp:-1", "nmea:ttyUSB0", "nmea:"}) {
    // The refusals include both ends of the port range, 0 and 65536, digits followed by a letter,
    // an empty host, an unclosed bracket, and a device without a leading slash.
    const auto s = parseSource(refused);
    ASSERT_FALSE(s) << refused;
    EXPECT_FALSE(s.error().empty()) << refused;
  }
  // parseSource takes the brackets off an IPv6 host, so describe has to put them back for the port
  // to stay distinguishable.
  EXPECT_EQ(describe(*parseSource("gpsd:[::1]:2947")), "[::1]:2947");
  EXPECT_EQ(describe(*parseSource("nmea:udp:10110")), "UDP port 10110");
}

}  // namespace
}  // namespace sunrise::gps
