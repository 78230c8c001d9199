// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UTF-8 text to Windows-1251 bytes through iconv. A character the code page
// lacks becomes "?", as the system's own conversion to its 8-bit code page does.

#include <iconv.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace sunrise::report {

// A fixed text of the program in Windows-1251, encoded when the program is
// compiled. Only ASCII and the Russian letters are accepted; any other
// character fails the compilation.
template <std::size_t N>
struct Windows1251Text {
  std::array<char, N> bytes{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return {bytes.data(), size}; }
};

namespace windows1251 {
inline constexpr unsigned char kAsciiEnd = 0x80;
inline constexpr unsigned char kTwoByteLeadMask = 0xE0;
inline constexpr unsigned char kTwoByteLead = 0xC0;
inline constexpr unsigned char kLeadBits = 0x1F;
inline constexpr unsigned char kContinuationBits = 0x3F;
inline constexpr int kContinuationShift = 6;
inline constexpr char32_t kCapitalA = 0x410;   // А
inline constexpr char32_t kSmallYa = 0x44F;    // я
inline constexpr char32_t kCapitalYo = 0x401;  // Ё
inline constexpr char32_t kSmallYo = 0x451;    // ё
inline constexpr unsigned char kCapitalACode = 0xC0;
inline constexpr unsigned char kCapitalYoCode = 0xA8;
inline constexpr unsigned char kSmallYoCode = 0xB8;
}  // namespace windows1251

template <std::size_t N>
consteval Windows1251Text<N> encodeAtCompileTime(const char (&utf8)[N]) {
  using namespace windows1251;
  Windows1251Text<N> text;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < kAsciiEnd) {
      text.bytes[text.size++] = static_cast<char>(lead);
      continue;
    }
    if ((lead & kTwoByteLeadMask) != kTwoByteLead || i + 2 >= N) {
      throw "not a Russian letter";
    }
    const char32_t code = static_cast<char32_t>((lead & kLeadBits) << kContinuationShift) |
                          (static_cast<unsigned char>(utf8[++i]) & kContinuationBits);
    unsigned char byte = 0;
    if (code >= kCapitalA && code <= kSmallYa) {
      byte = static_cast<unsigned char>(kCapitalACode + (code - kCapitalA));
    } else if (code == kCapitalYo) {
      byte = kCapitalYoCode;
    } else if (code == kSmallYo) {
      byte = kSmallYoCode;
    } else {
      throw "not a Russian letter";
    }
    text.bytes[text.size++] = static_cast<char>(byte);
  }
  return text;
}

class Windows1251Encoder {
 public:
  Windows1251Encoder();
  // False when the system's iconv lacks the code page.
  bool available() const;
  ~Windows1251Encoder();
  Windows1251Encoder(const Windows1251Encoder&) = delete;
  Windows1251Encoder& operator=(const Windows1251Encoder&) = delete;

  // Appends the encoded text to out; false when the converter is unavailable.
  bool append(std::string_view utf8, std::string& out);

 private:
  iconv_t converter_;
};

}  // namespace sunrise::report
