// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/precise_days.hpp"

#include <cmath>
#include <vector>

#include "core/constants.hpp"
#include "form/entered_clock.hpp"
#include "year/report_days.hpp"

namespace sunrise::year {
namespace {

using core::kMinutesPerHour;
using core::Twilight;

using core::kWholeMinutesPerDay;
// Computes a day's Sun by the precise method, shapes it into the same DayRecord as the classic
// report, and adds the Moon to finished records. computePreciseDay gives unrounded values, and
// preciseRecord rounds them and decides which fields a polar day or night leaves empty;
// computePreciseEnteredDay joins the two for the entered date. Dates outside the supported years
// are refused before any computation. The Moon is a separate last step, because addMoonRecords
// reads the date and zone total already stored in each record.
constexpr double kHundredths = 100.0;

// Halves go away from zero, so both signs round alike: 23.456 gives 23.46 and -23.456 gives
// -23.46.
double toHundredths(double v) {
  return std::round(v * kHundredths) / kHundredths;
}

// Both limits are included. A year with a fraction is refused even between them.
bool withinPreciseYears(const core::CalendarDate& date) {
  return date.year >= kFirstPreciseYear && date.year <= kLastPreciseYear &&
         date.year == std::trunc(date.year);
}

// Splits without wrapping, for minutes that are not negative: 754 gives 12:34 and 1440 gives
// 24:00. A time of day must be brought into one day first, as nearestMinute does.
core::ClockReading hoursAndMinutes(long minutes) {
  const auto perHour = static_cast<long>(kMinutesPerHour);
  return {static_cast<int>(minutes / perHour), static_cast<int>(minutes % perHour)};
}

std::optional<core::ClockReading> reading(const precise::Event& e) {
  if (!e.occurs()) return std::nullopt;
  return nearestMinute(e.clockHours);
}

std::optional<double> wholeMinutes(const std::optional<double>& minutes) {
  if (!minutes) return std::nullopt;
  return std::round(*minutes);
}

std::optional<core::ClockReading> reading(const precise::MoonEvent& e) {
  if (!e.occurs) return std::nullopt;
  return nearestMinute(e.clockHours);
}

}  // namespace

// Rounds to the minute first and wraps afterwards, so 23.995 h becomes 1440 minutes and reads
// 00:00, never 24:00.
core::ClockReading nearestMinute(double clockHours) {
  long minutes = std::lround(clockHours * kMinutesPerHour) % kWholeMinutesPerDay;
  // The remainder keeps the sign of a negative time: -0.5 h gives -30, and one day more makes it
  // 1410, that is 23:30.
  if (minutes < 0) minutes += kWholeMinutesPerDay;
  return hoursAndMinutes(minutes);
}

core::Expected<PreciseDay, precise::DateRefused> computePreciseDay(const core::CalendarDate& date,
                                                                   const form::ObserverInput& input,
                                                                   double zoneTotal,
                                                                   const core::HeightOfEye& eye) {
  if (!withinPreciseYears(date)) return core::unexpected(precise::DateRefused{});
  // The entered correction is matched exactly against one constant and moves the civil limit only;
  // any other value means the usual civil altitude.
  const double civilAltitude = input.twilightCorrection == core::kCivilAltitude7DegBelow
                                   ? precise::kCivilSevenAltitude
                                   : precise::kTwilightAltitude[0];
  const auto sun = precise::computeSunDay(date, input.observer(eye), zoneTotal, civilAltitude);
  if (!sun) return core::unexpected(sun.error());
  // A day without a sunrise takes the declination at midday, so polar days have one to show too.
  return PreciseDay{*sun, sun->sunrise.occurs() ? sun->sunriseDeclination : sun->middayDeclination};
}

// The zone total must be the one the day was computed with: it is only stored here, and the clock
// times are not shifted to it.
DayRecord preciseRecord(const PreciseDay& day, const core::CalendarDate& date, double zoneTotal,
                        bool summerTime) {
  const precise::SunDay& sun = day.sun;
  DayRecord record;
  record.setDate(date);
  record.zoneTotal = zoneTotal;
  record.summerTime = summerTime;
  record.kind = sun.kind();
  record.declination = toHundredths(day.declination);

  // A polar day shows no twilight, as in the report's rows.
  if (record.kind == core::DayKind::PolarDay) return record;
  // As in the report's cells: once a twilight lasts all night, the deeper
  // ones do not happen at all.
  bool allNightAbove = false;
  TwilightRecord* cells[] = {&record.civil, &record.nautical, &record.astronomical};
  for (std::size_t i = 0; i < core::kTwilightCount; ++i) {
    const auto t = static_cast<Twilight>(i);
    TwilightRecord& cell = *cells[i];
    // With nautical twilight lasting all night, astronomical is set to None whatever the Sun's own
    // state for it says.
    cell.state = allNightAbove ? core::TwilightState::None : sun.twilightState(t);
    if (cell.state == core::TwilightState::AllNight) allNightAbove = true;
    // Goes on to the next cell instead of leaving the loop, because the deeper twilights still
    // need their states.
    if (cell.state != core::TwilightState::Shown) continue;
    cell.dawn = reading(sun.twilight(t).dawn);
    cell.dusk = reading(sun.twilight(t).dusk);
    cell.minutes = wholeMinutes(sun.twilightMinutes(t));
  }
  // A polar night leaves here with the twilights it has, but without sunrise, sunset, day length
  // and azimuth.
  if (record.kind != core::DayKind::Normal) return record;

  record.sunrise = reading(sun.sunrise);
  record.sunset = reading(sun.sunset);
  if (const std::optional<double> length = sun.dayLengthMinutes()) {
    // A length, not a moment: nearly 24 h does not read 0 h.
    record.dayLength = hoursAndMinutes(std::lround(*length));
  }
  // The azimuth belongs to the sunrise, so without one the field stays empty, although the
  // declination is filled.
  if (sun.sunrise.occurs()) record.azimuth = toHundredths(sun.sunriseAzimuth);
  return record;
}

core::Expected<PreciseEnteredDay, precise::DateRefused> computePreciseEnteredDay(
    const form::ObserverInput& input, const core::DayClock& clock, const core::HeightOfEye& eye) {
  // One reading of the clock serves both the computation and the record, so the times and the
  // stored zone total agree.
  const core::ZoneHours hours = form::enteredDateClock(clock, input);
  const double zoneTotal = hours.zoneTotal;
  const core::CalendarDate date = input.date();
  auto day = computePreciseDay(date, input, zoneTotal, eye);
  if (!day) return core::unexpected(day.error());
  DayRecord record = preciseRecord(*day, date, zoneTotal, hours.summer != kSummerHourOff);
  // The day is moved only now, after the record has been built from it.
  return PreciseEnteredDay{std::move(*day), std::move(record)};
}

// All or nothing: the Moons are gathered apart, and the first refused date returns with every
// record unchanged. An empty span succeeds.
core::Expected<void, precise::DateRefused> addMoonRecords(std::span<DayRecord> records,
                                                          const core::Observer& observer) {
  std::vector<MoonRecord> moons;
  moons.reserve(records.size());
  for (const DayRecord& r : records) {
    if (!withinPreciseYears(r.date())) return core::unexpected(precise::DateRefused{});
    const auto day = precise::computeMoonDay(r.date(), observer, r.zoneTotal);
    if (!day) return core::unexpected(day.error());
    // The values fill MoonRecord by position; the three readings share one type, so swapping them
    // would still compile.
    moons.push_back({reading(day->rise), reading(day->set), reading(day->transit),
                     precise::illuminationPercent(day->noon), day->phase, day->state});
  }
  // Reached only when every date succeeded, so moons has exactly one entry per record, in the same
  // order.
  for (std::size_t i = 0; i < records.size(); ++i) records[i].moon = moons[i];
  return {};
}

}  // namespace sunrise::year
