// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// NMEA sentences for the tests, made of their body with its checksum, at a
// given UTC.

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace sunrise::gps::testing {

// NMEA text is built here in layers: stampOf turns Unix seconds into UTC fields, rmc and gga set
// them into a body, and sentence frames the body with "$", "*" and the exclusive or of its bytes.
// A test may also give sentence a body of its own.
inline std::string sentence(const std::string& body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  // Two hex digits and the terminating zero; the exclusive or of bytes never exceeds FF.
  char checksum[4];
  std::snprintf(checksum, sizeof checksum, "%02X", sum);
  return "$" + body + "*" + checksum;
}

inline double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

struct Stamp {
  std::string time, date;  // hhmmss.ss, ddmmyy
};

inline Stamp stampOf(double unixSeconds) {
  const auto whole = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char time[32], date[32];
  // The fraction is cut, not rounded, to hundredths, so a time read back may be a hundredth early.
  std::snprintf(time, sizeof time, "%02d%02d%02d.%02d", utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>((unixSeconds - static_cast<double>(whole)) * 100));
  std::snprintf(date, sizeof date, "%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
  return {time, date};
}

// An RMC at 59°57.3' N 30°18.1' E unless told, with its status.
inline std::string rmc(double at, const std::string& status = "A",
                       const std::string& place = "5957.300,N,03018.100,E") {
  const Stamp s = stampOf(at);
  return sentence("GPRMC," + s.time + "," + status + "," + place + ",0.0,0.0," + s.date + ",,,A");
}

// Only the time goes in, not the date: the reader has to find the day itself.
inline std::string gga(double at, int quality,
                       const std::string& place = "5957.300,N,03018.100,E") {
  const Stamp s = stampOf(at);
  return sentence("GNGGA," + s.time + "," + place + "," + std::to_string(quality) +
                  ",08,0.9,10.0,M,0.0,M,,");
}

}  // namespace sunrise::gps::testing
