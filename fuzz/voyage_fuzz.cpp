// SPDX-License-Identifier: GPL-3.0-or-later
// A route file's bytes: read as the voyage form reads them, and a route that
// is taken and short enough runs through the moving observer's search and
// all three writers.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "voyage/route.hpp"
#include "voyage/voyage.hpp"

namespace {
// Longer routes cost time, not coverage: every path is met within a few days.
constexpr double kLongestRouteDays = 3;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sunrise::voyage;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = parseRoute(text);
  if (!parsed) {
    const RouteError& error = parsed.error();
    if (error.line < 1 || error.message().empty() || error.russianMessage().empty())
      __builtin_trap();
    return 0;
  }
  const Route& route = *parsed;
  if (route.lastMjd() - route.firstMjd() > kLongestRouteDays) return 0;
  const auto records = computeVoyage(route, {});
  if (!records) return 0;
  double before = route.firstMjd();
  for (const VoyageRecord& r : *records) {
    // In time order, within the route.
    if (r.mjdUtc < before || r.mjdUtc > route.lastMjd()) __builtin_trap();
    before = r.mjdUtc;
  }
  voyageCsv(*records);
  voyageJson(*records);
  voyageText(route, *records, ",");
  voyageRows(*records, ".");
  return 0;
}
