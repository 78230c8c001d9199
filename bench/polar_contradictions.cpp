// SPDX-License-Identifier: GPL-3.0-or-later
// How many days each of the polar rules touches: a twilight's dawn after
// the culmination, its dusk before it (as the panel shows its twilights,
// not under a twilight regime's message, and as the report's cells show
// them), and a sunrise whose short azimuth cosine is out of range. Every
// date from 1900 to 2100 at every whole degree from 60 to 89, north and
// south, at the zone's own meridian (the rules do not depend on the
// longitude). Not a timing; ./test does not run it.
//
//     build/bin/polar_contradictions [first_year last_year]

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/calendar.hpp"
#include "core/contradictions.hpp"
#include "core/day_computation.hpp"
#include "form/calculate.hpp"

namespace {

using namespace sunrise;

constexpr int kFirstLatitude = 60;
constexpr int kLastLatitude = 89;
constexpr int kBandWidth = 10;
constexpr int kBands = (kLastLatitude - kFirstLatitude) / kBandWidth + 1;
constexpr int kMonths = 12;
constexpr std::int16_t kCivilMinus6 = -6;

int daysInMonth(int month, int year) {
  constexpr int kDays[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  constexpr int kFebruary = 2;
  return kDays[month - 1] + (month == kFebruary && core::isGregorianLeapYear(year) ? 1 : 0);
}

struct Counts {
  long days = 0;
  long normalDays = 0;
  long dawnAfter = 0;
  long duskBefore = 0;
  long either = 0;
  std::array<long, core::kTwilightCount> byTwilight{};
  long azimuthOutOfRange = 0;

  // shownTwilights: whether the reader shows the twilights' lines at all
  // (the panel shows a twilight regime's message instead).
  void add(const core::SolarDayResult& r, const core::DayEvents& events, double latitude,
           bool shownTwilights) {
    ++days;
    if (core::sunOccurrence(r.riseCos) != core::Occurrence::Occurs) return;
    ++normalDays;
    const core::Contradictions c =
        shownTwilights ? core::twilightContradictions(
                             events, core::ClockTime{r.culminationHour, r.culminationMinute})
                       : core::Contradictions{};
    bool dawn = false;
    bool dusk = false;
    for (std::size_t i = 0; i < core::kTwilightCount; ++i) {
      dawn = dawn || c[i].dawnAfterCulmination;
      dusk = dusk || c[i].duskBeforeCulmination;
      if (c[i].any()) ++byTwilight[i];
    }
    dawnAfter += dawn;
    duskBefore += dusk;
    either += dawn || dusk;
    const double cosine = std::sin(r.sunriseDeclination * core::kRadiansPerDegree) /
                          std::cos(latitude * core::kRadiansPerDegree);
    if (!(cosine >= -1 && cosine <= 1)) ++azimuthOutOfRange;
  }
};

void print(const char* name, const Counts (&bands)[kBands]) {
  std::printf(
      "%s\n  band      days      normal  dawn>culm  dusk<culm   either  civil  nautical"
      "  astro  azimuth cos out of range\n",
      name);
  Counts total;
  for (int b = 0; b < kBands; ++b) {
    const Counts& c = bands[b];
    std::printf("  %d-%d  %9ld  %9ld  %9ld  %9ld  %7ld  %5ld  %8ld  %5ld  %ld\n",
                kFirstLatitude + b * kBandWidth,
                std::min(kLastLatitude, kFirstLatitude + b * kBandWidth + kBandWidth - 1), c.days,
                c.normalDays, c.dawnAfter, c.duskBefore, c.either, c.byTwilight[0], c.byTwilight[1],
                c.byTwilight[2], c.azimuthOutOfRange);
    total.days += c.days;
    total.normalDays += c.normalDays;
    total.dawnAfter += c.dawnAfter;
    total.duskBefore += c.duskBefore;
    total.either += c.either;
    for (std::size_t i = 0; i < core::kTwilightCount; ++i) total.byTwilight[i] += c.byTwilight[i];
    total.azimuthOutOfRange += c.azimuthOutOfRange;
  }
  std::printf("  all    %9ld  %9ld  %9ld  %9ld  %7ld  %5ld  %8ld  %5ld  %ld\n", total.days,
              total.normalDays, total.dawnAfter, total.duskBefore, total.either,
              total.byTwilight[0], total.byTwilight[1], total.byTwilight[2],
              total.azimuthOutOfRange);
}

}  // namespace

int main(int argc, char** argv) {
  const int firstYear = argc > 1 ? std::atoi(argv[1]) : 1900;
  const int lastYear = argc > 2 ? std::atoi(argv[2]) : 2100;
  for (const int sign : {1, -1}) {
    Counts panel[kBands];
    Counts report[kBands];
    for (int degrees = kFirstLatitude; degrees <= kLastLatitude; ++degrees) {
      const double latitude = sign * degrees;
      const core::ObserverPosition position{{latitude, 0}, 0, 0, kCivilMinus6};
      Counts& panelBand = panel[(degrees - kFirstLatitude) / kBandWidth];
      Counts& reportBand = report[(degrees - kFirstLatitude) / kBandWidth];
      for (int year = firstYear; year <= lastYear; ++year) {
        for (int month = 1; month <= kMonths; ++month) {
          for (int day = 1; day <= daysInMonth(month, year); ++day) {
            core::SolarDayResult r{};
            core::computeCalendar(r, static_cast<std::int16_t>(day),
                                  static_cast<std::int16_t>(month), year);
            core::SolarDayResult p = r;
            core::computeDayFromDate(p, position, core::kPanelDay);
            form::MemoryWindowState window;
            const bool regime = form::checkTwilightRegimes(window, p, latitude);
            panelBand.add(p, core::eventsByTwilightHours(p), latitude, !regime);
            core::computeDayFromDate(r, position, core::kReportDay);
            reportBand.add(r, core::eventsByCosines(r), latitude, true);
          }
        }
      }
    }
    std::printf("%s, %d-%d, every day, civil twilight at -6 deg\n", sign > 0 ? "North" : "South",
                firstYear, lastYear);
    print("The panel (Calculate):", panel);
    print("The report:", report);
  }
  return 0;
}
