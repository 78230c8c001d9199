// SPDX-License-Identifier: GPL-3.0-or-later
// The precise engine against PyEphem's times in the reference table, and the
// day's regimes it tells.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "precise/sun_events.hpp"
#include "support/method_events_support.hpp"
#include "support/reference_table_support.hpp"

namespace sunrise::reference {
namespace {

// Holds the computed solar day to two standards: rows of a reference table, and the engine's own
// positions, where an event's time is fed back to sunPlaceAt and the altitude found there must be
// the level the event was searched for. The table tests turn each row into a date, an observer and
// a zone, compute the day and compare it item by item, so the two sides must list events and
// durations in the same order. The tests share nothing but the table, which is parsed once, and
// may run in any order.
constexpr double kToleranceMinutes = 1.0;
constexpr double kGrazingToleranceMinutes = 3.0;
// A slow Sun turns a small difference of altitude into a large one of time: 0.01 deg is 0.2 minute
// at this rate, but 2 minutes at 0.005 deg per minute. Below the rate an event gets the wider
// tolerance.
constexpr double kGrazingRate = 0.05;              // deg per minute
constexpr double kHingeAltitude = 1.0 / 60.0;      // deg: existence decided by less than 1'
constexpr double kPlaceToleranceDeg = 1.0 / 3600;  // declination and azimuth at one instant
// PyEphem's rise search stops within about 0.1 s, which is 1.5" of altitude at
// the equator's rate.
constexpr double kRiseAltitudeToleranceDeg = 3.0 / 3600;
constexpr double kTransitAltitudeToleranceDeg = 0.002;

// The file is parsed at the first call and kept for the whole run. The caller gets its own copy,
// which a range-for over table() keeps alive until the loop ends.
std::vector<Row> table() {
  static const std::vector<Row> rows = readTable(SUNRISE_REFERENCE_TABLE);
  return rows;
}

// Names the row in failure messages, with the coordinates in whole arcminutes, so 55.75 deg shows
// as 3345'. The default event of -1 leaves the event's name out; any other value must be a valid
// index into kEventNames.
std::string where(const Row& r, int event = -1) {
  char s[120];
  std::snprintf(s, sizeof s, "%04d-%02d-%02d lat %d' lon %d' zone %d%s%s", r.year, r.month, r.day,
                r.latitudeMinutes, r.longitudeMinutes, r.zone, event >= 0 ? " " : "",
                event >= 0 ? kEventNames[event] : "");
  return s;
}

// These words are compared with the table's state column, so they must be spelled as it spells
// them. Occurs gives an empty string, which is why the failure message below prints "occurs"
// itself. The switch has no default, so a compiler can warn when an enumerator is added.
const char* word(core::Occurrence o) {
  switch (o) {
    case core::Occurrence::Occurs:
      return "";
    case core::Occurrence::SunStaysAbove:
      return "above";
    case core::Occurrence::SunStaysBelow:
      return "below";
    case core::Occurrence::OtherDate:
      return "other";
  }
  return "?";
}

// The rate is the table's, not the engine's, so an error in the engine cannot widen its own
// tolerance. A rate of exactly 0.05 still gets the narrow one.
double tolerance(const Event& e) {
  return e.rate < kGrazingRate ? kGrazingToleranceMinutes : kToleranceMinutes;
}

TEST(PreciseAccuracy, EventsAndStatesAgreeWithReferenceTable) {
  const std::vector<Row> rows = table();
  // A table that is missing or cut short would otherwise let the loop pass with little or nothing
  // compared.
  ASSERT_GE(rows.size(), 300U);
  std::vector<double> errors;
  int hinged = 0;
  for (const Row& row : rows) {
    const auto day = precise::computeSunDay(civilDate(row), observerOf(row), row.zone);
    ASSERT_TRUE(day) << where(row);
    const auto ours = preciseEventList(*day);
    for (int i = 0; i < kEventCount; ++i) {
      const Event& ref = row.events[i];
      // Clock times are compared only where both sides have the event; otherwise the states
      // decide.
      if (ref.occurs() && ours[i].occurs()) {
        const double err = clockError(ours[i].clockHours * kMinutesPerHour, ref.minute);
        errors.push_back(err);
        EXPECT_LE(err, tolerance(ref)) << where(row, i) << " rate " << ref.rate;
        continue;
      }
      if (ref.state == word(ours[i].occurrence)) continue;
      const double h0 = eventAltitude(i);
      // When the day's extreme altitude all but touches the event's level, a tiny difference
      // decides whether the event exists, so the disagreement is counted and not failed. With a
      // level of -6 deg, a highest Sun of -5.99 is 0.01 deg away and hinged; one of -5.98 is 0.02
      // deg away, more than 1/60, and fails.
      if (std::fabs(row.highest - h0) < kHingeAltitude ||
          std::fabs(row.lowest - h0) < kHingeAltitude) {
        ++hinged;
        continue;
      }
      ADD_FAILURE() << where(row, i) << ": table " << (ref.occurs() ? "occurs" : ref.state)
                    << ", ours " << (ours[i].occurs() ? "occurs" : word(ours[i].occurrence));
    }
  }
  ASSERT_FALSE(errors.empty());
  std::printf("precise vs reference: %zu events, max %.3f min, p95 %.3f min, %d states hinged\n",
              errors.size(), quantile(errors, 1.0), quantile(errors, 0.95), hinged);
}

// Day length and evening twilights: the differences of two events, each within
// its own tolerance.
TEST(PreciseAccuracy, DurationsAgreeWithReferenceTable) {
  struct Span {
    int from;
    int to;  // events in the table's order
  };
  // Each twilight begins where the one before it ends: sunset is event 1, and events 3, 5 and 7
  // close the civil, nautical and astronomical twilights. The spans, the array below and
  // row.durations share the index k, so their orders must change together.
  constexpr std::array<Span, kDurationCount> kSpans = {{{0, 1}, {1, 3}, {3, 5}, {5, 7}}};
  int compared = 0;
  for (const Row& row : table()) {
    const auto day = precise::computeSunDay(civilDate(row), observerOf(row), row.zone);
    ASSERT_TRUE(day);
    const std::array<std::optional<double>, kDurationCount> ours = {
        day->dayLengthMinutes(), day->twilightMinutes(core::Twilight::Civil),
        day->twilightMinutes(core::Twilight::Nautical),
        day->twilightMinutes(core::Twilight::Astronomical)};
    for (int k = 0; k < kDurationCount; ++k) {
      const auto [from, to] = kSpans[k];
      // A duration must be present on both sides or absent on both; hinged days get no allowance
      // here.
      EXPECT_EQ(ours[k].has_value(), row.durations[k].has_value()) << where(row, to);
      if (!row.durations[k] || !ours[k]) continue;
      // The two ends can err in opposite directions, so their tolerances add up: 2 minutes for two
      // ordinary events, 4 when one of them is grazing, 6 when both are.
      const double limit = tolerance(row.events[from]) + tolerance(row.events[to]);
      EXPECT_NEAR(*ours[k], *row.durations[k], limit) << where(row, to);
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000);
}

// The Sun's place at PyEphem's instant of sunrise, and the transit's altitude:
// the positions themselves, apart from any search.
TEST(PreciseAccuracy, SunPlaceAgreesWithReferenceTable) {
  for (const Row& row : table()) {
    const auto day = precise::computeSunDay(civilDate(row), observerOf(row), row.zone);
    ASSERT_TRUE(day);
    // The table gives the day's highest Sun, which stands for the transit only away from the
    // poles. Nearer to them the hour angle moves the altitude less, and the drift of the
    // declination shifts the highest point off the meridian.
    if (day->transit.occurs() && std::fabs(row.latitude()) < 60) {
      const auto top =
          precise::sunPlaceAt(civilDate(row), day->transit.clockHours, observerOf(row), row.zone);
      ASSERT_TRUE(top);
      EXPECT_NEAR(top->hourAngle, 0, 1e-4) << where(row);
      EXPECT_NEAR(top->altitude, row.highest, kTransitAltitudeToleranceDeg) << where(row);
      // Exact equality: the day must take its midday declination from the same computation at the
      // same instant as sunPlaceAt.
      EXPECT_EQ(day->middayDeclination, top->declination) << where(row);
    }
    if (!row.sunriseDeclination) continue;
    // The instant is the table's sunrise, not the engine's, so the search has no part in the
    // result. The azimuth is read below on the strength of the declination's check, so a row must
    // carry both or neither.
    const auto s = precise::sunPlaceAt(civilDate(row), row.events[0].minute / kMinutesPerHour,
                                       observerOf(row), row.zone);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->declination, *row.sunriseDeclination, kPlaceToleranceDeg) << where(row);
    EXPECT_NEAR(s->azimuth, *row.sunriseAzimuth, kPlaceToleranceDeg) << where(row);
    EXPECT_NEAR(s->altitude, precise::kSunriseAltitude, kRiseAltitudeToleranceDeg) << where(row);
  }
}

// Over every latitude, the poles included, and the seasons, with the highest
// eye and civil twilight at -7 deg: each event lies on its altitude, and each state agrees with the
// day's highest and lowest Sun.
TEST(PreciseSearch, EventsLieOnTheirAltitudesEverywhere) {
  // The check is on altitude because time is a poor measure near the poles, where the Sun may
  // change its altitude by only some 0.0003 deg in a minute. At the equator's 0.25 deg per minute
  // the tolerance is about 0.02 s.
  constexpr double kAltitudeTolerance = 1e-4;  // deg
  const double latitudes[] = {-90, -89.99, -80, -72, -66.5, -60, -45, -20, 0,     12.5,
                              35,  50,     58,  63,  67,    71,  78,  85,  89.99, 90};
  for (double lat : latitudes) {
    for (int month = 1; month <= 12; ++month) {
      for (int dayOfMonth : {3, 20}) {
        const core::CalendarDate date{static_cast<double>(dayOfMonth), static_cast<double>(month),
                                      2024};
        const core::Observer place{lat, 30.0, core::HeightOfEye(100.0)};
        const auto day = precise::computeSunDay(date, place, 2.0, precise::kCivilSevenAltitude);
        ASSERT_TRUE(day);
        ASSERT_EQ(day->twilightAltitudes[0], precise::kCivilSevenAltitude);
        // Each event is paired with the level it was searched for. Sunrise and sunset take the
        // day's own horizon, lowered by the dip of the 100 m eye, and not the sea-level constant.
        std::vector<std::pair<precise::Event, double>> events = {
            {day->sunrise, day->horizonAltitude}, {day->sunset, day->horizonAltitude}};
        for (std::size_t t = 0; t < core::kTwilightCount; ++t) {
          events.push_back({day->twilights[t].dawn, day->twilightAltitudes[t]});
          events.push_back({day->twilights[t].dusk, day->twilightAltitudes[t]});
        }
        for (const auto& [e, h0] : events) {
          const std::string at = std::to_string(lat) + " " + std::to_string(month) + "/" +
                                 std::to_string(dayOfMonth) + " h0 " + std::to_string(h0);
          switch (e.occurrence) {
            case core::Occurrence::Occurs: {
              ASSERT_GE(e.clockHours, 0) << at;
              // The clock day is half open: an event at 24:00 belongs to the next date.
              ASSERT_LT(e.clockHours, 24) << at;
              const auto s = precise::sunPlaceAt(date, e.clockHours, place, 2.0);
              EXPECT_NEAR(s->altitude, h0, kAltitudeTolerance) << at;
              EXPECT_GE(day->highestAltitude, h0) << at;
              EXPECT_LE(day->lowestAltitude, h0) << at;
              break;
            }
            case core::Occurrence::SunStaysAbove:
              EXPECT_GT(day->lowestAltitude, h0) << at;
              break;
            case core::Occurrence::SunStaysBelow:
              EXPECT_LT(day->highestAltitude, h0) << at;
              break;
            // The level lies within the day's range, so the Sun is not on one side of it all day,
            // which sets this state apart from the two above.
            case core::Occurrence::OtherDate:
              EXPECT_GE(day->highestAltitude, h0) << at;
              EXPECT_LE(day->lowestAltitude, h0) << at;
              break;
          }
        }
      }
    }
  }
}

TEST(PreciseStates, DayRegimes) {
  using core::DayKind;
  using core::Twilight;
  using core::TwilightState;
  struct Case {
    const char* name;
    core::CalendarDate date;
    double latitude;
    DayKind day;
    TwilightState civil;
    TwilightState nautical;
    TwilightState astronomical;
  };
  constexpr TwilightState S = TwilightState::Shown;
  constexpr TwilightState All = TwilightState::AllNight;
  constexpr TwilightState None = TwilightState::None;
  // The noon and midnight altitudes explain the rows. At 78 N in December the noon Sun stands near
  // 90 - 78 - 23.4 = -11.4 deg: too low for civil twilight, high enough for nautical. In Moscow in
  // mid-May midnight is near 55.75 + 18.8 - 90 = -15.5 deg, so only astronomical twilight lasts
  // all night.
  const Case cases[] = {
      {"equinox on the equator", {21, 3, 2015}, 0.0, DayKind::Normal, S, S, S},
      {"Moscow in May, no astronomical night", {15, 5, 2010}, 55.75, DayKind::Normal, S, S, All},
      {"polar night with nautical twilight at noon",
       {20, 12, 2020},
       78.0,
       DayKind::PolarNight,
       None,
       S,
       S},
      {"polar day", {21, 6, 2020}, 70.0, DayKind::PolarDay, All, All, All},
      {"southern white night", {21, 12, 2020}, -62.0, DayKind::Normal, All, All, All},
  };
  for (const Case& c : cases) {
    const auto day = precise::computeSunDay(c.date, {c.latitude, 0}, 0);
    ASSERT_TRUE(day) << c.name;
    EXPECT_EQ(day->kind(), c.day) << c.name;
    EXPECT_EQ(day->twilightState(Twilight::Civil), c.civil) << c.name;
    EXPECT_EQ(day->twilightState(Twilight::Nautical), c.nautical) << c.name;
    EXPECT_EQ(day->twilightState(Twilight::Astronomical), c.astronomical) << c.name;
    // The Sun crosses the meridian even when it does not rise, so the transit is expected in polar
    // night too.
    EXPECT_TRUE(day->transit.occurs()) << c.name;
    EXPECT_EQ(day->sunrise.occurs(), c.day == DayKind::Normal) << c.name;
  }
}

// Clock days that hold two crossings of a setting event: just after midnight
// the one of the evening before, late in the evening the date's own.
TEST(PreciseSearch, TwoDusksInAClockDayGiveTheEveningsOwn) {
  struct Case {
    const char* name;
    core::CalendarDate date;
    double latitude, longitude, zone;
    int twilight;                // -1 for the sunset
    int ownMinute, otherMinute;  // of the clock day
  };
  // At 33 deg 5' E in zone 3 the place lies almost 12 deg west of the zone's meridian, so the Sun
  // is lowest some 48 minutes after clock midnight, give or take the equation of time. A dusk
  // shortly before that falls near 00:00, and as it shifts from day to day one date can hold two.
  const Case cases[] = {
      {"sunset at 66 N", {7, 7, 2011}, 66, 33 + 5 / 60.0, 3, -1, 23 * 60 + 57, 2},
      {"nautical dusk at 55 N", {11, 7, 2011}, 55, 33 + 5 / 60.0, 3, 1, 23 * 60 + 57, 1},
      {"astronomical dusk at 55 S", {3, 2, 2011}, -55, 10, 1, 2, 23 * 60 + 50, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::Observer o{c.latitude, c.longitude};
    const auto day = precise::computeSunDay(c.date, o, c.zone);
    ASSERT_TRUE(day);
    ASSERT_TRUE(day->transit.occurs());
    const bool sunset = c.twilight < 0;
    const precise::Event& e = sunset ? day->sunset : day->twilights[c.twilight].dusk;
    const double level =
        sunset ? precise::kSunriseAltitude : precise::kTwilightAltitude[c.twilight];
    ASSERT_TRUE(e.occurs());
    // The time is rounded to the nearest minute, so 23:57, minute 1437, allows half a minute
    // either way.
    EXPECT_EQ(std::lround(e.clockHours * 60), c.ownMinute);
    EXPECT_GT(e.clockHours, day->transit.clockHours);
    // The other crossing is there: the Sun goes down through the level then too.
    const double other = c.otherMinute / 60.0;
    // Above the level a minute before and below it a minute after means a downward crossing in
    // between, so the engine had two to choose from.
    EXPECT_GT(precise::sunPlaceAt(c.date, other - 1 / 60.0, o, c.zone)->altitude, level);
    EXPECT_LT(precise::sunPlaceAt(c.date, other + 1 / 60.0, o, c.zone)->altitude, level);
  }
}

// ERFA's calendar begins with the year -4799: the engine computes its first
// day, whose earliest place lies in the hours before, and the year 9999's last.
// A year its int cannot hold is refused, not cast.
TEST(PreciseRange, FirstAndLastDays) {
  const struct {
    core::CalendarDate date;
    bool computed;
  } cases[] = {{{1, 1, -4799}, true},
               {{31, 12, -4800}, false},
               {{31, 12, 9999}, true},
               {{1, 1, 3e9}, false},
               {{1, 1, -3e9}, false}};
  const core::Observer moscow{55.75, 37.62};
  for (const auto& c : cases) {
    const auto day = precise::computeSunDay(c.date, moscow, 3.0);
    EXPECT_EQ(day.has_value(), c.computed) << c.date.year;
    if (day) {
      // At Moscow's latitude the Sun rises on every date, so the edge days must give a real event
      // and not just a result.
      EXPECT_TRUE(day->sunrise.occurs()) << c.date.year;
    }
  }
}

}  // namespace
}  // namespace sunrise::reference
