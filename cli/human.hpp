#pragma once
// The human forms: one date and place given as arguments, printed as the
// panel's lines or written as the annual report.

#include <optional>
#include <string>

#include "common.hpp"

namespace sunrise::cli {

struct HumanArguments {
  std::string date, latitude, longitude, zone, summer, twilight{"-6"};
  std::optional<std::string> decimalSeparator;
};

// Fills the window's fields from the arguments; 0, or the exit status after
// a message on standard error.
int fillFields(MemoryWindowState& window, const HumanArguments& args);

int runHuman(const HumanArguments& args, const std::string& decimalSeparator);
int runHumanReport(const HumanArguments& args, const std::string& decimalSeparator,
                   const SettingsOverrides& overrides);

}  // namespace sunrise::cli
