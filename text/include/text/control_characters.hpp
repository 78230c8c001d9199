// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Control characters in UTF-8 texts that come from outside (settings, the
// command line, paths): C0 and DEL in one byte, C1 (U+0080 to U+009F) as
// C2 80 to C2 9F. Such a character garbles the line or terminal that shows it,
// and a NUL ends a path early.

#include <cstddef>
#include <string>
#include <string_view>

namespace sunrise::text {

inline constexpr unsigned char kFirstPrintableByte = 0x20;
inline constexpr unsigned char kDeleteByte = 0x7f;
inline constexpr unsigned char kC1LeadByte = 0xc2;
inline constexpr unsigned char kC1FirstByte = 0x80;
inline constexpr unsigned char kC1LastByte = 0x9f;

// C0 or DEL.
constexpr bool isAsciiControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < kFirstPrintableByte || byte == kDeleteByte;
}

// The length in bytes of the control character at the front of text; 0 when
// there is none or text is empty.
constexpr std::size_t controlLength(std::string_view text) {
  if (text.empty()) return 0;
  if (isAsciiControl(text[0])) return 1;
  if (static_cast<unsigned char>(text[0]) != kC1LeadByte || text.size() < 2) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  return kC1FirstByte <= second && second <= kC1LastByte ? 2 : 0;
}

constexpr bool hasControlCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (controlLength(text.substr(at)) > 0) return true;
  }
  return false;
}

// What a message shows in place of a control character of an outside text.
inline constexpr char kShownForControl = '?';

// The length of the UTF-8 character of two to four bytes at the front of
// text (its lead byte and continuation bytes, 80 to BF); 0 when there is none.
constexpr std::size_t multiByteLength(std::string_view text) {
  constexpr unsigned char kFirstLead = 0xc2, kFirstOfThree = 0xe0, kFirstOfFour = 0xf0,
                          kLastLead = 0xf4, kFirstContinuation = 0x80, kLastContinuation = 0xbf;
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < kFirstLead || lead > kLastLead) return 0;
  const std::size_t length = lead < kFirstOfThree ? 2 : lead < kFirstOfFour ? 3 : 4;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < kFirstContinuation || byte > kLastContinuation) return 0;
  }
  return length;
}

// The text with each control character written as shown, one for each; so is
// a byte of 80 to 9F that is no part of a UTF-8 character, which a terminal
// of eight bits takes as C1 (9B as CSI, the start of an escape sequence).
inline std::string withControlsAs(std::string_view text, char shown) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view rest = text.substr(at);
    const std::size_t control = controlLength(rest);
    const std::size_t character = multiByteLength(rest);
    const auto byte = static_cast<unsigned char>(rest[0]);
    if (control > 0) {
      out += shown;
      at += control;
    } else if (character > 0) {
      out += rest.substr(0, character);
      at += character;
    } else if (kC1FirstByte <= byte && byte <= kC1LastByte) {
      out += shown;
      ++at;
    } else {
      out += text[at++];
    }
  }
  return out;
}

}  // namespace sunrise::text
