// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/day_record.hpp"

#include <cstdint>

#include "core/checked.hpp"
#include "core/day_computation.hpp"

namespace sunrise::year {
namespace {

// The computation keeps its clock values as whole numbers in doubles; one
// that is not a small whole number is no time at all.
std::optional<core::ClockReading> reading(double hour, double minute) {
  const std::optional<std::int16_t> h = core::toInt16(hour);
  const std::optional<std::int16_t> m = core::toInt16(minute);
  // Comparing back with the doubles refuses a value that the conversion altered: 7 and 30 give
  // 07:30, while a minute of 30.5 gives no reading. Either part failing drops the whole time.
  if (!h || !m || *h != hour || *m != minute) return std::nullopt;
  return core::ClockReading{*h, *m};
}

std::optional<core::ClockReading> reading(const core::SolarEvent& event) {
  return reading(event.time.hour, event.time.minute);
}

TwilightRecord twilight(core::TwilightState state, const core::TwilightEvents& events) {
  TwilightRecord t;
  t.state = state;
  // A twilight that is not shown carries its state alone; dawn, dusk and minutes stay as a fresh
  // record has them.
  if (state != core::TwilightState::Shown) return t;
  t.dawn = reading(events.dawn);
  t.dusk = reading(events.dusk);
  t.minutes = events.spanMinutes;
  return t;
}

}  // namespace

std::array<core::TwilightState, core::kTwilightCount> twilightStates(
    const core::DayEvents& events) {
  std::array<core::TwilightState, core::kTwilightCount> states{};
  for (std::size_t i = 0; i < states.size(); ++i) {
    const auto t = static_cast<core::Twilight>(i);
    // Only the dusk is tested. Shown means no more than that the dusk was not lost to the Sun
    // staying above, so a dusk missing for another reason counts as Shown too.
    if (events[t].dusk.occurrence != core::Occurrence::SunStaysAbove) {
      states[i] = core::TwilightState::Shown;
    } else {
      states[i] = core::lastsAllNight(events, t) ? core::TwilightState::AllNight
                                                 : core::TwilightState::None;
    }
  }
  return states;
}

// A month or day that does not fit 16 bits is stored as 0, while the year is taken over unchecked.
void DayRecord::setDate(const core::CalendarDate& date) {
  year = date.year;
  month = core::toInt16(date.month).value_or(0);
  day = core::toInt16(date.day).value_or(0);
}

// Date, clock, kind and declination are filled for every day. The rest depends on the kind, so
// readers must expect empty fields.
DayRecord dayRecord(const ReportDay& day, PolarNightTwilights polarNight) {
  const core::SolarDayResult& r = day.result;
  DayRecord record;
  record.setDate(day.date);
  record.zoneTotal = day.zoneTotal;
  record.summerTime = day.summerTime;
  record.kind = core::dayKind(r.riseCos);
  record.declination = r.sunriseDeclination;
  const core::DayEvents events = core::eventsByCosines(r);
  if (record.kind == core::DayKind::PolarNight && polarNight == PolarNightTwilights::Kept) {
    // A twilight occurs when its cosine has an angle; the Sun stays below the
    // others all day.
    TwilightRecord* cells[] = {&record.civil, &record.nautical, &record.astronomical};
    // The cells stand in the order of events.twilights; changing one order alone would put a
    // twilight's times into another's field.
    for (std::size_t i = 0; i < std::size(cells); ++i) {
      const core::TwilightEvents& t = events.twilights[i];
      if (t.dusk.occurs()) *cells[i] = twilight(core::TwilightState::Shown, t);
    }
  }
  // A polar day or night ends here, without sunrise, sunset, day length or azimuth; a polar night
  // keeps the twilights filled above.
  if (record.kind != core::DayKind::Normal) return record;

  record.sunrise = reading(events.sunrise);
  record.sunset = reading(events.sunset);
  // The states come indexed by core::Twilight, so 0, 1 and 2 must stay civil, nautical and
  // astronomical.
  const std::array<core::TwilightState, core::kTwilightCount> states = twilightStates(events);
  record.civil = twilight(states[0], events[core::Twilight::Civil]);
  record.nautical = twilight(states[1], events[core::Twilight::Nautical]);
  record.astronomical = twilight(states[2], events[core::Twilight::Astronomical]);
  record.dayLength = reading(r.dayLengthHours, r.dayLengthMinutes);
  record.azimuth = r.sunriseAzimuth;
  return record;
}

}  // namespace sunrise::year
