// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1251.hpp"

#include <cerrno>

namespace sunrise::report {
namespace {

constexpr const char* kTargetCode = "WINDOWS-1251";
constexpr const char* kSourceCode = "UTF-8";
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
const std::size_t kConversionError = static_cast<std::size_t>(-1);
constexpr char kReplacement = '?';

constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuation = 0x80;
constexpr std::size_t kLongestSequence = 4;

// The bytes of the one character at the front: its lead byte and the
// continuation bytes after it.
std::size_t characterLength(const char* text, std::size_t size) {
  std::size_t n = 1;
  while (n < size && n < kLongestSequence &&
         (static_cast<unsigned char>(text[n]) & kContinuationMask) == kContinuation) {
    ++n;
  }
  return n;
}

}  // namespace

Windows1251Encoder::Windows1251Encoder() : converter_(iconv_open(kTargetCode, kSourceCode)) {}

Windows1251Encoder::~Windows1251Encoder() {
  if (available()) iconv_close(converter_);
}

bool Windows1251Encoder::available() const {
  return converter_ != kNoConverter;
}

bool Windows1251Encoder::append(std::string_view utf8, std::string& out) {
  if (!available()) return false;
  // One byte out per character in, never more than one per byte in.
  const std::size_t start = out.size();
  out.resize(start + utf8.size());
  char* in = const_cast<char*>(utf8.data());  // iconv's signature; it does not write there
  std::size_t inLeft = utf8.size();
  char* next = out.data() + start;
  std::size_t outLeft = utf8.size();
  while (inLeft > 0) {
    if (iconv(converter_, &in, &inLeft, &next, &outLeft) != kConversionError) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    const std::size_t skip = characterLength(in, inLeft);
    in += skip;
    inLeft -= skip;
    *next++ = kReplacement;
    --outLeft;
  }
  iconv(converter_, nullptr, nullptr, nullptr, nullptr);
  out.resize(static_cast<std::size_t>(next - out.data()));
  return true;
}

}  // namespace sunrise::report
