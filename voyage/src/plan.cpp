// SPDX-License-Identifier: GPL-3.0-or-later
#include "voyage/plan.hpp"

#include <optional>
#include <utility>

namespace sunrise::voyage {

std::variant<VoyagePlan, PlanProblem> planFromFile(const std::string& path,
                                                   const VoyageOptions& options,
                                                   std::span<const RouteFileKind> kinds) {
  PlanProblem problem;
  const std::optional<std::string> text =
      readRouteText(path, problem.reason, &problem.russianReason);
  if (!text) return problem;
  auto parse = &parseRoute;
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
    return problem;
  }
  VoyagePlan plan{*std::move(parsed), {}};
  std::optional<std::vector<VoyageRecord>> records = computeVoyage(plan.route, options);
  if (!records) {
    problem.kind = PlanProblem::Kind::DateRefused;
    return problem;
  }
  plan.records = std::move(*records);
  return plan;
}

}  // namespace sunrise::voyage
