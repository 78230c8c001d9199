// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each input field takes: the characters its key filter lets in, its
// length limit and its range warning. The window's filters and the command
// line read the same table, so both take what a user could type.

#include <optional>
#include <string_view>

#include "form/window_state.hpp"

namespace sunrise::form {

// The characters typing can put into the field, all ASCII; the filter
// upper-cases a typed letter first.
std::string_view admittedCharacters(Field field);
// The field's length limit; nullopt for the zone number, which has none.
std::optional<int> maxLength(Field field);
// Whether typing could have made the text: every character admitted, the
// length within the limit.
bool couldBeTyped(Field field, std::string_view text);

struct RangeWarning {
  std::string_view exclamation;
  std::string_view message;
};

// The warning the field's text calls for, if any. Only eight fields have a range.
std::optional<RangeWarning> rangeWarning(Field field, std::string_view text);

}  // namespace sunrise::form
