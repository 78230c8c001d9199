// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year as data: CSV or JSON, one record per report row.

#include "human.hpp"

namespace sunrise::cli {

enum class DataFormat { Csv, Json };

int runYear(const HumanArguments& args, DataFormat format,
            const std::optional<year::MethodChoice>& method = std::nullopt);

}  // namespace sunrise::cli
