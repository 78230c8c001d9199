// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <charconv>

#include "gps/fix.hpp"

namespace sunrise::gps {
namespace {

// Turns the text naming a position source into a Source, and a Source back into text. parseSource
// picks the kind by prefix, then hostAndPort or port checks the remainder and fills in the fields.
// Parts the text leaves out keep the values of a default Source. A refusal comes back as a
// message, and the half-filled Source is dropped with it.
constexpr int kMaxPort = 65535;
constexpr std::size_t kMaxHostLength = 253;

std::optional<int> port(std::string_view s) {
  int v = 0;
  // Five digits at most keep the value within 99999, so from_chars cannot overflow and its result
  // needs no check. Leading zeros pass: 00080 is 80.
  if (s.empty() || s.size() > 5 ||
      !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::from_chars(s.data(), s.data() + s.size(), v);
  if (v < 1 || v > kMaxPort) return std::nullopt;
  return v;
}

// A name or an address: letters, digits, '-', '.', and ':' within brackets.
bool hostName(std::string_view s, bool bracketed) {
  if (s.empty() || s.size() > kMaxHostLength) return false;
  return std::all_of(s.begin(), s.end(), [bracketed](char c) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return alnum || c == '-' || c == '.' || (bracketed && c == ':');
  });
}

// HOST[:PORT] or [ADDRESS][:PORT]; the port is required when asked.
core::Expected<void, std::string> hostAndPort(std::string_view s, Source& out, bool portRequired) {
  std::string_view host = s;
  std::string_view rest;
  bool bracketed = false;
  if (!s.empty() && s[0] == '[') {
    const std::size_t close = s.find(']');
    if (close == std::string_view::npos) {
      return core::unexpected(std::string("an unclosed [ in the host"));
    }
    // For [::1]:2947 close is 4, so host is ::1 and rest is :2947; for [::1] alone rest is empty.
    host = s.substr(1, close - 1);
    rest = s.substr(close + 1);
    bracketed = true;
    if (!rest.empty() && rest[0] != ':') {
      return core::unexpected(std::string("text after the host's ]"));
    }
  } else if (const std::size_t colon = s.find(':'); colon != std::string_view::npos) {
    // Split at the first colon, which stays in rest. An IPv6 address without brackets, such as
    // ::1, leaves an empty host and is refused.
    host = s.substr(0, colon);
    rest = s.substr(colon);
  }
  if (!hostName(host, bracketed)) {
    return core::unexpected(
        std::string("the host is a name or an address (letters, digits, '-', '.'; IPv6 in [])"));
  }
  out.host = std::string(host);
  if (rest.empty()) {
    if (!portRequired) return {};
    return core::unexpected(std::string("the port is missing"));
  }
  // rest starts with ':' here, so dropping one character is in range. A bare colon, as in host:,
  // gives an empty port and is refused even where the port is optional.
  const auto p = port(rest.substr(1));
  if (!p) {
    return core::unexpected(std::string("the port is a number from 1 to 65535"));
  }
  out.port = *p;
  return {};
}

}  // namespace

core::Expected<Source, std::string> parseSource(std::string_view text) {
  constexpr std::string_view kGpsd = "gpsd";
  constexpr std::string_view kTcp = "nmea:tcp:";
  constexpr std::string_view kUdp = "nmea:udp:";
  constexpr std::string_view kNmea = "nmea:";
  Source s;
  if (text == kGpsd) return s;
  if (text.starts_with("gpsd:")) {
    if (auto taken = hostAndPort(text.substr(kGpsd.size() + 1), s, false); !taken) {
      return core::unexpected(std::move(taken).error());
    }
    return s;
  }
  // nmea: is a prefix of this and of nmea:udp:, so both are tested before it; otherwise the
  // remainder would be taken for a device path.
  if (text.starts_with(kTcp)) {
    s.kind = Source::Kind::NmeaTcp;
    if (auto taken = hostAndPort(text.substr(kTcp.size()), s, true); !taken) {
      return core::unexpected(std::move(taken).error());
    }
    return s;
  }
  if (text.starts_with(kUdp)) {
    s.kind = Source::Kind::NmeaUdp;
    const auto p = port(text.substr(kUdp.size()));
    if (!p) {
      return core::unexpected(std::string("the port is a number from 1 to 65535"));
    }
    s.port = *p;
    return s;
  }
  if (text.starts_with(kNmea)) {
    s.kind = Source::Kind::NmeaDevice;
    s.device = std::string(text.substr(kNmea.size()));
    if (!s.device.starts_with('/') || s.device.find('\0') != std::string::npos) {
      return core::unexpected(std::string("a device is its absolute path, as nmea:/dev/ttyUSB0"));
    }
    return s;
  }
  return core::unexpected(
      std::string("gpsd[:HOST[:PORT]], nmea:tcp:HOST:PORT, nmea:udp:PORT or nmea:/DEVICE"));
}

std::string describe(const Source& source) {
  switch (source.kind) {
    case Source::Kind::NmeaDevice:
      return source.device;
    case Source::Kind::NmeaUdp:
      return "UDP port " + std::to_string(source.port);
    case Source::Kind::Gpsd:
    case Source::Kind::NmeaTcp:
      break;
  }
  // hostName lets a colon through only within brackets, so a colon here means an IPv6 address; the
  // brackets hostAndPort took off are put back.
  const bool ipv6 = source.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + source.host + "]" : source.host) + ":" + std::to_string(source.port);
}

}  // namespace sunrise::gps
