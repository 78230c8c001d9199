// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ship lying still against the one-day form: its records compared with the
// precise engine's events of each date at the same place and zone.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "precise/sun_events.hpp"
#include "voyage/voyage.hpp"

namespace sunrise::voyage {

// The one-day form's minute of an event, or -1 when it has none that day.
inline long oneDayMinute(const precise::Event& e) {
  if (!e.occurs()) return -1;
  return std::lround(e.clockHours * 60) % 1440;
}

// For each of 10 to 12 June 2011: each Sun event of the records on that ship's
// day at the minute of the one-day form for the observer, the clock zoneTotal
// hours ahead of UT, and none where it has none. Returns how many events were
// compared.
inline int compareWithTheOneDayForm(const std::vector<VoyageRecord>& records,
                                    const core::Observer& observer, double zoneTotal) {
  constexpr long kMjdOfMay31st2011 = 55712;
  int compared = 0;
  for (int day = 10; day <= 12; ++day) {
    const auto sun =
        precise::computeSunDay({static_cast<double>(day), 6, 2011}, observer, zoneTotal);
    if (!sun) {
      ADD_FAILURE() << day << ": no precise day";
      continue;
    }
    const std::pair<precise::PathEventKind, const precise::Event*> events[] = {
        {precise::PathEventKind::Sunrise, &sun->sunrise},
        {precise::PathEventKind::Sunset, &sun->sunset},
        {precise::PathEventKind::CivilDawn, &sun->twilights[0].dawn},
        {precise::PathEventKind::CivilDusk, &sun->twilights[0].dusk},
        {precise::PathEventKind::Culmination, &sun->transit}};
    for (const auto& [kind, event] : events) {
      std::vector<long> minutes;
      for (const VoyageRecord& r : records) {
        const long m = shipMinutes(r);
        if (r.state == DayState::None && r.event == kind && m / 1440 == kMjdOfMay31st2011 + day) {
          minutes.push_back(m % 1440);
        }
      }
      if (oneDayMinute(*event) < 0) {
        EXPECT_TRUE(minutes.empty()) << day << " " << eventName(kind);
        continue;
      }
      EXPECT_EQ(minutes.size(), 1u) << day << " " << eventName(kind);
      if (minutes.size() != 1) continue;
      EXPECT_EQ(minutes[0], oneDayMinute(*event)) << day << " " << eventName(kind);
      ++compared;
    }
  }
  return compared;
}

}  // namespace sunrise::voyage
