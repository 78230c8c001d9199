// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A voyage's plan from its route file: the file read, its kind found, its
// route taken and the events computed along it, for the command line and the
// window alike; each words the problem in its own language.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "voyage/route.hpp"
#include "voyage/voyage.hpp"

namespace sunrise::voyage {

// A kind of route file beside the CSV route, which is every file that no
// other kind takes. A reader of another layer (the GPX one) brings its own.
struct RouteFileKind {
  // Whether the file is of this kind, by its text and its path.
  bool (*takes)(std::string_view text, std::string_view path) = nullptr;
  core::Expected<Route, RouteError> (*parse)(std::string_view text) = nullptr;
};

struct VoyagePlan {
  Route route;
  std::vector<VoyageRecord> records;
};

// Why a route file gave no plan.
struct PlanProblem {
  enum class Kind {
    NotRead,       // the file could not be read: reason says why, as the system does,
                   // russianReason in the window's words
    RouteRefused,  // route holds the first line that cannot be taken
    DateRefused,   // the precise engine refuses a date of the voyage
  };
  Kind kind = Kind::NotRead;
  std::string reason, russianReason;
  RouteError route;
};

// The file's route by the first of kinds that takes it (the CSV route when
// none does), and its events by options.
core::Expected<VoyagePlan, PlanProblem> planFromFile(const std::string& path,
                                                     const VoyageOptions& options,
                                                     std::span<const RouteFileKind> kinds = {});

}  // namespace sunrise::voyage
