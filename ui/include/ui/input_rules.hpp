// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of what each input field lets in and when it warns; the
// table itself is the application's. Both are conveniences in front of the
// commands' own validation: a warning never changes the field.

#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

#include "form/window_state.hpp"

namespace sunrise::ui {

// Always admitted, so that deleting works in every field.
inline constexpr char16_t kBackspace = 8;
// What the key filter returns for a keystroke it drops.
inline constexpr char16_t kDropped = 0;

// The code to insert for a typed character: its upper-case form when the
// field's set (form::admittedCharacters) admits it or it is Backspace,
// otherwise kDropped.
char16_t filterKey(char16_t typed, std::string_view allowed);

// The program's stand-in for switching the keyboard to English: a letter typed
// with the Russian (ЙЦУКЕН) layout becomes the Latin letter of the same key,
// in the same case. Every other character is returned unchanged.
char16_t latinOnSameKey(char16_t typed);

struct RangeWarning {
  QString exclamation;
  QString message;
};

// The warning the field's text calls for, if any. Only eight fields have a range.
std::optional<RangeWarning> rangeWarning(form::Field field, QStringView text);

}  // namespace sunrise::ui
