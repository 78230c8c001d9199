// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clock minutes both methods give for a reference row, in the table's event
// order, and their errors against it.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/day_computation.hpp"
#include "precise/sun_events.hpp"
#include "support/reference_table_support.hpp"

namespace sunrise::reference {

// Turns a reference row into the inputs of the precise and the classic computation and brings both
// results to one shape: clock minutes by event index, with no value where an event is not given.
// The index follows kEventNames, so a test can set either result beside the row's events.
// clockError() measures a difference, while band() and quantile() help to group and sum up the
// errors.
inline constexpr double kMinutesPerDay = 1440.0;
inline constexpr double kMinutesPerHour = 60.0;
inline constexpr std::int16_t kCivilSixDegrees = -6;

using Minutes = std::array<std::optional<double>, kEventCount>;

inline core::Observer observerOf(const Row& row, double heightOfEye = 0) {
  return {row.latitude(), row.longitude(), core::HeightOfEye(heightOfEye)};
}

// The members are in the order day, month, year, unlike the row's.
inline core::CalendarDate civilDate(const Row& row) {
  return {static_cast<double>(row.day), static_cast<double>(row.month),
          static_cast<double>(row.year)};
}

// The order must match kEventNames, as callers pair the two by index alone.
inline std::array<precise::Event, kEventCount> preciseEventList(const precise::SunDay& d) {
  using core::Twilight;
  return {d.sunrise,
          d.sunset,
          d.twilight(Twilight::Civil).dawn,
          d.twilight(Twilight::Civil).dusk,
          d.twilight(Twilight::Nautical).dawn,
          d.twilight(Twilight::Nautical).dusk,
          d.twilight(Twilight::Astronomical).dawn,
          d.twilight(Twilight::Astronomical).dusk};
}

inline Minutes preciseMinutes(const Row& row) {
  Minutes m;
  const auto day = precise::computeSunDay(civilDate(row), observerOf(row), row.zone);
  // A refused computation leaves all the events without a value.
  if (!day) return m;
  const auto events = preciseEventList(*day);
  for (int i = 0; i < kEventCount; ++i) {
    if (events[i].occurs()) m[i] = events[i].clockHours * kMinutesPerHour;
  }
  return m;
}

inline core::ObserverPosition classicPosition(const Row& row) {
  core::ObserverPosition p;
  p.observer = observerOf(row);
  // The Earth turns 15 degrees an hour, so 37.5 E is 2.5 h.
  p.longitudeHours = row.longitude() / 15.0;
  p.zoneTotal = row.zone;
  p.twilightCorrection = kCivilSixDegrees;
  return p;
}

// The Calculate command's values; an event whose hour-angle cosine is out of
// range is not given.
inline Minutes classicMinutes(const Row& row) {
  Minutes m;
  core::SolarDayResult r{};
  const core::DayKind kind =
      core::computeDay(r, classicPosition(row), static_cast<std::int16_t>(row.day),
                       static_cast<std::int16_t>(row.month), row.year);
  // On any other kind of day no event is given.
  if (kind != core::DayKind::Normal) return m;
  // Also false for NaN, as both comparisons then fail.
  auto inRange = [](double c) { return c >= -1 && c <= 1; };
  auto clock = [](double h, double min) { return h * kMinutesPerHour + min; };
  if (inRange(r.riseCos)) m[0] = clock(r.riseHour, r.riseMinute);
  if (inRange(r.setCos)) m[1] = clock(r.setHour, r.setMinute);
  // Twilight is given only when both sunrise and sunset are. One cosine then decides for a dawn
  // and its dusk together.
  if (inRange(r.setCos) && inRange(r.riseCos)) {
    if (inRange(r.civilCos)) {
      m[2] = clock(r.civilDawnHour, r.civilDawnMinute);
      m[3] = clock(r.civilDuskHour, r.civilDuskMinute);
    }
    if (inRange(r.nauticalCos)) {
      m[4] = clock(r.nauticalDawnHour, r.nauticalDawnMinute);
      m[5] = clock(r.nauticalDuskHour, r.nauticalDuskMinute);
    }
    if (inRange(r.astroCos)) {
      m[6] = clock(r.astroDawnHour, r.astroDawnMinute);
      m[7] = clock(r.astroDuskHour, r.astroDuskMinute);
    }
  }
  return m;
}

// Minutes between two clock readings, across midnight the short way.
inline double clockError(double a, double b) {
  // For 1438 and 3 the difference of 1435 is more than half a day, so it becomes -5 and the error
  // is 5 min.
  double d = std::fmod(a - b, kMinutesPerDay);
  if (d > kMinutesPerDay / 2) d -= kMinutesPerDay;
  if (d < -kMinutesPerDay / 2) d += kMinutesPerDay;
  return std::fabs(d);
}

// The altitude of the centre for each event, deg.
inline double eventAltitude(int event) {
  if (event < 2) return precise::kSunriseAltitude;
  // Dawn and dusk share an altitude: events 2 and 3 give index 0, 4 and 5 give 1, 6 and 7 give 2.
  return precise::kTwilightAltitude[(event - 2) / 2];
}

// Bands of latitude, by |latitude|.
inline constexpr std::array<double, 9> kBandEdges = {0, 10, 20, 30, 40, 50, 60, 66, 72.01};
// A lower edge belongs to its band: 59.9 is in band 5, 60 in band 6. The last edge lies just above
// 72 so that 72 itself falls inside; anything beyond joins the last band, 7.
inline int band(const Row& row) {
  const double a = std::fabs(row.latitude());
  for (std::size_t i = 1; i < kBandEdges.size(); ++i) {
    if (a < kBandEdges[i]) return static_cast<int>(i) - 1;
  }
  return static_cast<int>(kBandEdges.size()) - 2;
}

// The q-quantile of the values (nearest rank); 0 when empty.
inline double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // For ten values and q = 0.95 this is 9.5 rounded up to 10, the largest value. With q = 0 the
  // rank is 0, and the clamp lifts it to 1, the smallest.
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

}  // namespace sunrise::reference
