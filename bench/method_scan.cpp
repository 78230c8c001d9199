// SPDX-License-Identifier: GPL-3.0-or-later
// The classic method against the precise mode, day by day: every difference of
// a sunrise, sunset, day length or culmination above a limit, by class. Not a
// timing; ./test does not run it.
//
//     build/bin/method_scan [first_year last_year day_stride threads limit_minutes]
//
// Defaults: 1900 2100, every 3rd day, 8 threads, 90 min. Latitudes 0..89 deg N
// and S, every degree; the longitude moves with the latitude and the year so
// that every zone offset and every part of a zone is met; the clock is the
// zone's (no summer hour). A class is the event, what the classic method
// reckoned on that day (its sunset cosine out of range on a day it calls
// normal, or not), and the band of latitude.

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/calendar.hpp"
#include "core/day_computation.hpp"
#include "form/observer_input.hpp"
#include "year/precise_days.hpp"
#include "year/year_data.hpp"

namespace {

using namespace sunrise;

constexpr int kMinutesPerDay = 1440;
constexpr int kExamples = 4;

struct Settings {
  int firstYear = 1900;
  int lastYear = 2100;
  int stride = 3;
  int threads = 8;
  double limit = 90;
};

struct Tally {
  long count = 0;
  double worst = 0;
  std::vector<std::string> examples;
};

bool gregorianLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

double longitudeFor(int latitude, int year) {
  // Steps that share no factor with 360, so that the pairs cover the circle.
  const int step = (latitude + 90) * 37 + year * 53;
  return static_cast<double>(step % 360) - 180.0 + 0.5;
}

std::optional<int> minutes(const std::optional<core::ClockReading>& r) {
  if (!r) return std::nullopt;
  return r->hour * 60 + r->minute;
}

// Minutes apart on the clock's circle.
int clockApart(int a, int b) {
  int d = std::abs(a - b) % kMinutesPerDay;
  return std::min(d, kMinutesPerDay - d);
}

const char* bandOf(double latitude) {
  const double a = std::fabs(latitude);
  if (a < 60) return "0-59";
  if (a < 66) return "60-65";
  if (a < 70) return "66-69";
  if (a < 80) return "70-79";
  return "80-89";
}

class Scan {
 public:
  explicit Scan(const Settings& s) : s_(s) {}

  void latitude(int lat) {
    std::map<std::string, Tally> local;
    long days = 0;
    long kindMismatch = 0;
    for (int year = s_.firstYear; year <= s_.lastYear; ++year) {
      const double lon = longitudeFor(lat, year);
      const int zone = static_cast<int>(std::lround(lon / 15));
      form::ObserverInput input;
      input.latitude = lat;
      input.longitude = lon;
      input.longitudeHours = lon / 15;
      input.zoneNumber = static_cast<std::int16_t>(zone);
      input.zoneTotal = zone;
      input.twilightCorrection = core::kCivilAltitude6DegBelow;
      const core::ObserverPosition position = input.position({});
      core::SolarDayResult first{};
      core::computeCalendar(first, 1, 1, year);
      const int count = gregorianLeap(year) ? 366 : 365;
      for (int k = (lat + year) % s_.stride; k < count; k += s_.stride) {
        core::SolarDayResult r{};
        const double jd = first.julianDate + k;
        const core::CalendarDate date = core::calendarDate(jd);
        core::ObserverPosition p = position;
        const core::DayKind kind =
            core::computeReportDay(r, p, static_cast<std::int16_t>(k + 1), jd);
        const year::DayRecord classic = year::dayRecord(
            year::ReportDay{r, date, static_cast<double>(zone), false, std::nullopt});
        const auto day = year::computePreciseDay(date, input, zone, {});
        if (!day) continue;
        const year::DayRecord precise = year::preciseRecord(*day, date, zone, false);
        ++days;
        if (classic.kind != precise.kind) ++kindMismatch;
        const bool setEdge = kind == core::DayKind::Normal && !(r.setCos > -1 && r.setCos < 1);
        const std::string cause = std::string(setEdge ? "sunset cosine out of range" : "other") +
                                  ", |lat| " + bandOf(lat);
        auto note = [&](const char* event, double apart, int shown, int truth) {
          if (apart <= s_.limit) return;
          Tally& t = local[std::string(event) + " | " + cause];
          ++t.count;
          t.worst = std::max(t.worst, apart);
          if (static_cast<int>(t.examples.size()) < kExamples) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "%04d-%02d-%02d %+d %+.1f zone %+d: classic %02d:%02d, precise %02d:%02d",
                          year, static_cast<int>(date.month), static_cast<int>(date.day), lat, lon,
                          zone, shown / 60, shown % 60, truth / 60, truth % 60);
            t.examples.emplace_back(line);
          }
        };
        if (classic.kind == core::DayKind::Normal && precise.kind == core::DayKind::Normal) {
          const auto cr = minutes(classic.sunrise), pr = minutes(precise.sunrise);
          const auto cs = minutes(classic.sunset), ps = minutes(precise.sunset);
          const auto cl = minutes(classic.dayLength), pl = minutes(precise.dayLength);
          if (cr && pr) note("sunrise", clockApart(*cr, *pr), *cr, *pr);
          if (cs && ps) note("sunset", clockApart(*cs, *ps), *cs, *ps);
          if (cl && pl) note("day length", std::abs(*cl - *pl), *cl, *pl);
          if (day->sun.transit.occurs()) {
            const int cc = static_cast<int>(r.culminationHour * 60 + r.culminationMinute);
            const int pc = static_cast<int>(std::lround(day->sun.transit.clockHours * 60));
            note("culmination", clockApart(cc, pc),
                 (cc % kMinutesPerDay + kMinutesPerDay) % kMinutesPerDay, pc % kMinutesPerDay);
          }
        }
      }
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    days_ += days;
    kindMismatch_ += kindMismatch;
    for (auto& [name, t] : local) {
      Tally& all = tallies_[name];
      all.count += t.count;
      all.worst = std::max(all.worst, t.worst);
      for (auto& e : t.examples) {
        if (static_cast<int>(all.examples.size()) < kExamples) all.examples.push_back(e);
      }
    }
  }

  void print() const {
    std::printf("%ld days, %ld with another polar state; differences above %.0f min:\n", days_,
                kindMismatch_, s_.limit);
    for (const auto& [name, t] : tallies_) {
      std::printf("%6ld  max %5.0f  %s\n", t.count, t.worst, name.c_str());
      for (const auto& e : t.examples) std::printf("          %s\n", e.c_str());
    }
  }

 private:
  Settings s_;
  std::mutex mutex_;
  long days_ = 0;
  long kindMismatch_ = 0;
  std::map<std::string, Tally> tallies_;
};

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  if (argc != 1 && argc != 6) {
    std::fprintf(stderr, "usage: %s [first_year last_year day_stride threads limit_minutes]\n",
                 argv[0]);
    return 2;
  }
  if (argc == 6) {
    s.firstYear = std::atoi(argv[1]);
    s.lastYear = std::atoi(argv[2]);
    s.stride = std::max(1, std::atoi(argv[3]));
    s.threads = std::max(1, std::atoi(argv[4]));
    s.limit = std::atof(argv[5]);
  }
  Scan scan(s);
  std::atomic<int> next{-89};
  std::vector<std::thread> workers;
  for (int i = 0; i < s.threads; ++i) {
    workers.emplace_back([&] {
      for (int lat = next++; lat <= 89; lat = next++) scan.latitude(lat);
    });
  }
  for (auto& w : workers) w.join();
  scan.print();
  return 0;
}
