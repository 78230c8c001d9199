// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ship's position from its GPS: NMEA 0183 sentences (RMC, GGA) and gpsd's
// JSON reports read into one fix, and the sources the position may come from.
// Plain C++: what arrives is judged here, the receiver only carries it.

#include <optional>
#include <string>
#include <string_view>

#include "core/expected.hpp"

namespace sunrise::gps {

struct Fix {
  double unixSeconds = 0;  // UTC of the fix
  double latitude = 0;     // deg, north positive
  double longitude = 0;    // deg, east positive
};

// A fix further than this from the computer's clock, behind or ahead, is not
// the ship's position now: a stale report, a replayed log, a clock far off.
inline constexpr double kMaxAgeSeconds = 5.0;

// How long a form waits for a fix unless told, and what it says without one.
inline constexpr double kDefaultTimeoutSeconds = 10;
inline constexpr std::string_view kNoFixText = "Нет данных о месте от GPS";

// What one line told.
enum class Reading {
  Other,        // not a position report (another sentence, another class)
  BadChecksum,  // an NMEA sentence whose checksum fails, or cut short
  Void,         // a report without a fix (status V, quality 0, mode 1)
  Stale,        // a fix, but not of now
  Fix,
};

struct LineReading {
  Reading reading = Reading::Other;
  Fix fix;  // when reading is Fix
};

// The body between '$' and '*' of a sentence whose two hex digits check; a
// line end may follow. nullopt for anything else.
std::optional<std::string_view> checkedSentence(std::string_view line);

// An RMC or GGA sentence of any talker (GP, GN, GL, ...). GGA carries no date:
// it takes the UTC date that puts its time nearest to now.
LineReading readNmea(std::string_view line, double nowUnixSeconds);

// A fix of that time, judged against the computer's clock.
Reading judged(double fixUnixSeconds, double nowUnixSeconds);

// Where the position comes from, as --position and the GpsSource setting
// write it: gpsd[:HOST[:PORT]], nmea:tcp:HOST:PORT, nmea:udp:PORT,
// nmea:/DEVICE. A host in brackets may be an IPv6 address.
struct Source {
  enum class Kind { Gpsd, NmeaTcp, NmeaUdp, NmeaDevice };
  Kind kind = Kind::Gpsd;
  std::string host = "localhost";
  int port = 2947;     // gpsd's own
  std::string device;  // an absolute path
};
inline constexpr int kGpsdPort = 2947;

// The source, or what is wrong with the text.
core::Expected<Source, std::string> parseSource(std::string_view text);
// host:port, or the device, for messages.
std::string describe(const Source& source);

}  // namespace sunrise::gps
