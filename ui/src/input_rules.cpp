// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_rules.hpp"

#include "form/field_rules.hpp"

namespace sunrise::ui {
namespace {

// Russian ЙЦУКЕН letters and the Latin letters on the same keys of a QWERTY board.
constexpr QStringView kRussianLetters = u"йцукенгшщзфывапролдячсмить";
constexpr QStringView kLatinLetters = u"qwertyuiopasdfghjklzxcvbnm";
// Letters are paired by position: ф and a both stand at index 10. Unequal lengths would let
// latinOnSameKey read past the Latin row.
static_assert(kRussianLetters.size() == kLatinLetters.size());

constexpr char16_t kLastAscii = 0x7f;

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Backspace passes whatever the field allows. Letters are looked up and returned in upper case, so
// allowed must list capitals.
char16_t filterKey(char16_t typed, std::string_view allowed) {
  const char16_t upper = QChar(typed).toUpper().unicode();
  if (upper == kBackspace) return upper;
  // The ASCII test comes before the narrowing to char, which would otherwise turn U+0141 into
  // 0x41, the letter A.
  if (upper != kDropped && upper <= kLastAscii &&
      allowed.find(static_cast<char>(upper)) != std::string_view::npos) {
    return upper;
  }
  return kDropped;
}

// Keeps the case, Ф giving A and ф giving a; a character outside the Russian row comes back
// unchanged.
char16_t latinOnSameKey(char16_t typed) {
  const QChar c(typed);
  const qsizetype at = kRussianLetters.indexOf(c.toLower());
  if (at < 0) return typed;
  const QChar latin = kLatinLetters[at];
  return (c.isUpper() ? latin.toUpper() : latin).unicode();
}

std::optional<RangeWarning> rangeWarning(form::Field field, QStringView text) {
  const std::optional<form::RangeWarning> warning =
      form::rangeWarning(field, text.toString().toStdString());
  if (!warning) return std::nullopt;
  return RangeWarning{fromUtf8(warning->exclamation), fromUtf8(warning->message)};
}

}  // namespace sunrise::ui
