// SPDX-License-Identifier: GPL-3.0-or-later
// ERFA's and libnova's solar positions at the reference table's instants: how
// far each puts the Sun from the event's altitude, as minutes at the altitude
// rate there. This measures the positions alone, apart from any root search.
//
//     build/bin/position_sources tests/precise/reference.tsv

#include <libnova/dynamical_time.h>
#include <libnova/julian_day.h>
#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "precise/sun_events.hpp"
#include "support/method_events_support.hpp"
#include "support/reference_table_support.hpp"

namespace {

using namespace sunrise::reference;

constexpr double kRad = 3.14159265358979323846 / 180.0;

// libnova 0.16 gives the Sun's place on the mean equator of J2000 (whatever its
// header says), while its horizontal transform takes the true equator of date;
// precession and the nutation in right ascension and declination bring it there.
ln_equ_posn solarTrueOfDate(double jde) {
  ln_equ_posn mean2000{};
  ln_get_solar_equ_coords(jde, &mean2000);
  ln_equ_posn mean{};
  ln_get_equ_prec(&mean2000, jde, &mean);
  ln_nutation n{};
  ln_get_nutation(jde, &n);
  const double a = mean.ra * kRad;
  const double d = mean.dec * kRad;
  const double e = (n.ecliptic + n.obliquity) * kRad;
  ln_equ_posn out = mean;
  out.ra += n.longitude * (std::cos(e) + std::sin(e) * std::sin(a) * std::tan(d)) -
            n.obliquity * std::cos(a) * std::tan(d);
  out.dec += n.longitude * std::sin(e) * std::cos(a) + n.obliquity * std::sin(a);
  return out;
}

double libnovaAltitude(const Row& row, double minute, bool toDate) {
  ln_date d{};
  d.years = row.year;
  d.months = row.month;
  d.days = row.day;
  const double jd = ln_get_julian_day(&d) + (minute / kMinutesPerHour - row.zone) / 24.0;
  ln_equ_posn sun{};
  if (toDate) {
    sun = solarTrueOfDate(ln_get_jde(jd));
  } else {
    ln_get_solar_equ_coords(ln_get_jde(jd), &sun);
  }
  ln_lnlat_posn observer{row.longitude(), row.latitude()};
  ln_hrz_posn h{};
  ln_get_hrz_from_equ(&sun, &observer, jd, &h);
  return h.alt;
}

void print(const char* name, const std::vector<double>& e) {
  std::printf("%-46s %6zu events: median %.3f, p95 %.3f, max %.3f minutes\n", name, e.size(),
              quantile(e, 0.5), quantile(e, 0.95), quantile(e, 1.0));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s reference.tsv\n", argv[0]);
    return 2;
  }
  const std::vector<Row> rows = readTable(argv[1]);
  std::vector<double> erfa;
  std::vector<double> nova;
  std::vector<double> novaOfDate;
  for (const Row& row : rows) {
    for (int i = 0; i < kEventCount; ++i) {
      const Event& e = row.events[i];
      if (!e.occurs() || e.rate <= 0) continue;
      const double h0 = eventAltitude(i);
      const auto p = sunrise::precise::sunPlaceAt(civilDate(row), e.minute / kMinutesPerHour,
                                                  observerOf(row), row.zone);
      if (p) erfa.push_back(std::fabs(p->altitude - h0) / e.rate);
      nova.push_back(std::fabs(libnovaAltitude(row, e.minute, false) - h0) / e.rate);
      novaOfDate.push_back(std::fabs(libnovaAltitude(row, e.minute, true) - h0) / e.rate);
    }
  }
  print("ERFA", erfa);
  print("libnova, as it comes", nova);
  print("libnova, brought to the true equator of date", novaOfDate);
  return 0;
}
