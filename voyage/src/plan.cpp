// SPDX-License-Identifier: GPL-3.0-or-later
#include "voyage/plan.hpp"

#include <utility>

namespace sunrise::voyage {

// Turns a route file into a computed voyage in three steps: read the text, parse it, compute the
// events. The first step that fails ends the work, and the PlanProblem carries that step's
// details.
core::Expected<VoyagePlan, PlanProblem> planFromFile(const std::string& path,
                                                     const VoyageOptions& options,
                                                     std::span<const RouteFileKind> kinds) {
  PlanProblem problem;
  const core::Expected<std::string, RouteNotRead> text = readRouteText(path);
  if (!text) {
    problem.reason = text.error().reason;
    problem.russianReason = text.error().russianReason;
    return core::unexpected(std::move(problem));
  }
  auto parse = &parseRoute;
  // The first kind that takes the text wins, so the order of kinds matters; with no match the CSV
  // parser stays.
  for (const RouteFileKind& kind : kinds) {
    if (kind.takes(*text, path)) {
      parse = kind.parse;
      break;
    }
  }
  core::Expected<Route, RouteError> parsed = parse(*text);
  if (!parsed) {
    problem.kind = PlanProblem::Kind::RouteRefused;
    problem.route = std::move(parsed).error();
    return core::unexpected(std::move(problem));
  }
  // The route moves into the plan before the computing, which must read it from there.
  VoyagePlan plan{*std::move(parsed), {}};
  auto records = computeVoyage(plan.route, options);
  if (!records) {
    problem.kind = PlanProblem::Kind::DateRefused;
    return core::unexpected(std::move(problem));
  }
  plan.records = std::move(*records);
  return plan;
}

}  // namespace sunrise::voyage
