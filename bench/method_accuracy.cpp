// SPDX-License-Identifier: GPL-3.0-or-later
// Both methods against the reference table, per band of latitude: the median,
// 95th percentile and maximum error in minutes of the events both give, the
// events the table has and the method misses, and those it gives that the
// table does not.
//
//     build/bin/method_accuracy tests/precise/reference.tsv

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/method_events_support.hpp"
#include "support/reference_table_support.hpp"

namespace {

using namespace sunrise::reference;

struct Tally {
  std::vector<double> errors;
  int missed = 0;
  int extra = 0;
};

void add(Tally& t, const Row& row, const Minutes& m) {
  for (int i = 0; i < kEventCount; ++i) {
    const Event& ref = row.events[i];
    if (ref.occurs() && m[i]) {
      t.errors.push_back(clockError(*m[i], ref.minute));
    } else if (ref.occurs()) {
      ++t.missed;
    } else if (m[i]) {
      ++t.extra;
    }
  }
}

void print(const Tally& t) {
  std::printf(" | %6zu %6.3f %6.3f %6.3f %4d %5d", t.errors.size(), quantile(t.errors, 0.5),
              quantile(t.errors, 0.95), quantile(t.errors, 1.0), t.missed, t.extra);
}

// As a clock shows them: to the nearest minute.
Minutes toClockMinute(Minutes m) {
  for (auto& v : m) {
    if (v) v = std::nearbyint(*v);
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s reference.tsv\n", argv[0]);
    return 2;
  }
  const std::vector<Row> rows = readTable(argv[1]);
  if (rows.empty()) {
    std::fprintf(stderr, "%s: no rows\n", argv[1]);
    return 1;
  }
  constexpr int kBands = static_cast<int>(kBandEdges.size()) - 1;
  std::vector<Tally> classic(kBands + 1);
  std::vector<Tally> precise(kBands + 1);
  std::vector<Tally> shown(kBands + 1);
  std::vector<int> days(kBands + 1);
  for (const Row& row : rows) {
    const int b = band(row);
    const Minutes c = classicMinutes(row);
    const Minutes p = preciseMinutes(row);
    for (int k : {b, kBands}) {
      add(classic[k], row, c);
      add(precise[k], row, p);
      add(shown[k], row, toClockMinute(p));
      ++days[k];
    }
  }
  std::printf("%-9s %5s | %-39s | %-39s | %-39s\n", "", "", "classic, as shown (min)",
              "precise (min)", "precise, to the minute (min)");
  std::printf("%-9s %5s", "|lat|", "days");
  for (int i = 0; i < 3; ++i) {
    std::printf(" | %5s %6s %6s %6s %5s %5s", "events", "median", "p95", "max", "miss", "extra");
  }
  std::printf("\n");
  for (int k = 0; k <= kBands; ++k) {
    char name[32];
    if (k == kBands) {
      std::snprintf(name, sizeof name, "all");
    } else {
      std::snprintf(name, sizeof name, "%.0f-%.0f", kBandEdges[k], kBandEdges[k + 1]);
    }
    std::printf("%-9s %5d", name, days[k]);
    print(classic[k]);
    print(precise[k]);
    print(shown[k]);
    std::printf("\n");
  }
  return 0;
}
