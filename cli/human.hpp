// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human forms: one date and place given as arguments, printed as the
// panel's lines or written as the annual report.

#include <optional>
#include <string>
#include <string_view>

#include "common.hpp"
#include "core/refusal.hpp"
#include "form/calculate.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"

namespace sunrise::cli {

struct HumanArguments {
  std::string date, latitude, longitude, zone, summer, twilight{"-6"};
  std::optional<std::string> decimalSeparator;
  // --summer-rule and --tz as given, and the clock they make.
  std::optional<std::string> summerRule, timeZone;
  core::DayClock clock{};
};

// The field texts the arguments make, as the window would take them typed;
// none after a message on standard error (exit status kExitRejected).
std::optional<form::FieldStrings> argumentTexts(const HumanArguments& args);
// The same texts typed into the panel's fields: true, or false after the message.
bool typeIntoFields(MemoryWindowState& window, const HumanArguments& args);
// The commands' context on the typed window, on the arguments' clock.
form::CommandContext argumentsContext(MemoryWindowState& window, const HumanArguments& args,
                                      std::string decimalSeparator);

// The forms' method is empty when none of --precise, --height-of-eye and --moon
// was given: the form then gives the program's algorithm at sea level and
// names no method; with one of them, a header line or two more fields say
// which method and height gave the times, and --moon adds the Moon's lines or
// fields.
int runHuman(const HumanArguments& args, const std::string& decimalSeparator,
             const std::optional<year::MethodChoice>& method = std::nullopt);
// The one-day form's values as one JSON object.
int runHumanJson(const HumanArguments& args,
                 const std::optional<year::MethodChoice>& method = std::nullopt);
int runHumanReport(const HumanArguments& args, const std::string& decimalSeparator,
                   const SettingsOverrides& overrides, const files::WriteHooks& hooks = {},
                   const std::optional<year::MethodChoice>& method = std::nullopt);

// The message and exit status for a date the precise engine refuses, named
// after the option that asked for it.
int preciseDateRefused(const HumanArguments& args, std::string_view option = "--precise");

// The chain's message on standard error, and the exit status for input it refused.
int inputRejected(std::string_view message);
// The same with the message the chain left in the panel's sunrise line.
int inputRejected(const MemoryWindowState& window);

// The exit status, after its message, for a year or day that was not
// computed; message: the chain's, for a refused input.
int rejected(std::string_view message, const HumanArguments& args, core::Refusal refusal);

}  // namespace sunrise::cli
