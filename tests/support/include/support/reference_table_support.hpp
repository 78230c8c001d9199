// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the reference times made by tools/make_reference_table.py: one date and
// place a line, TAB-separated, with a header line.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sunrise::reference {

// In the table's column order.
inline constexpr int kEventCount = 8;
inline constexpr std::array<const char*, kEventCount> kEventNames = {
    "sunrise",       "sunset",        "civil_dawn",        "civil_dusk",
    "nautical_dawn", "nautical_dusk", "astronomical_dawn", "astronomical_dusk"};
inline constexpr std::array<bool, kEventCount> kEventRising = {true, false, true, false,
                                                               true, false, true, false};
inline constexpr int kDurationCount = 4;  // day length, civil, nautical, astronomical

struct Event {
  std::string state;  // empty when it occurs; "above", "below" or "other"
  double minute = 0;  // clock minute from 00:00 of the date
  double rate = 0;    // |dh/dt|, deg per minute
  bool occurs() const { return state.empty(); }
};

struct Row {
  int year = 0;
  int month = 0;
  int day = 0;
  int latitudeMinutes = 0;   // arc minutes, north positive
  int longitudeMinutes = 0;  // arc minutes, east positive
  int zone = 0;              // hours ahead of UT
  double highest = 0;        // deg, the centre over the clock day
  double lowest = 0;
  std::array<Event, kEventCount> events;
  std::optional<double> sunriseDeclination;                     // deg
  std::optional<double> sunriseAzimuth;                         // deg
  std::array<std::optional<double>, kDurationCount> durations;  // minutes

  double latitude() const { return latitudeMinutes / 60.0; }
  double longitude() const { return longitudeMinutes / 60.0; }
};

inline std::optional<double> optionalNumber(const std::string& s) {
  if (s.empty()) return std::nullopt;
  return std::strtod(s.c_str(), nullptr);
}

// Empty when the file cannot be read.
inline std::vector<Row> readTable(const std::string& path) {
  std::vector<Row> rows;
  std::ifstream in(path);
  std::string line;
  if (!std::getline(in, line)) return rows;  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) f.push_back(cell);
    while (f.size() < 6 + 2 * kEventCount + 2 + kDurationCount) f.emplace_back();
    Row r;
    std::sscanf(f[0].c_str(), "%d-%d-%d", &r.year, &r.month, &r.day);
    r.latitudeMinutes = std::atoi(f[1].c_str());
    r.longitudeMinutes = std::atoi(f[2].c_str());
    r.zone = std::atoi(f[3].c_str());
    r.highest = std::strtod(f[4].c_str(), nullptr);
    r.lowest = std::strtod(f[5].c_str(), nullptr);
    std::size_t k = 6;
    for (Event& e : r.events) {
      const std::string& time = f[k++];
      const std::string& rate = f[k++];
      if (time.empty() || (time[0] >= 'a' && time[0] <= 'z')) {
        e.state = time;
      } else {
        e.minute = std::strtod(time.c_str(), nullptr);
        e.rate = std::strtod(rate.c_str(), nullptr);
      }
    }
    r.sunriseDeclination = optionalNumber(f[k++]);
    r.sunriseAzimuth = optionalNumber(f[k++]);
    for (auto& d : r.durations) d = optionalNumber(f[k++]);
    rows.push_back(r);
  }
  return rows;
}

}  // namespace sunrise::reference
