// SPDX-License-Identifier: GPL-3.0-or-later
// Any text as a settings file. Every value read is its key's default or a
// piece of one line of the text, without a line end and without blanks at
// its ends; the report folder is the default or a line's piece with at most
// its "~" expanded.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/load_settings.hpp"

namespace {

using namespace sunrise;

[[noreturn]] void fail(const char* what, const std::string& value) {
  std::fprintf(stderr, "settings fuzz: %s: \"%s\"\n", what, value.c_str());
  std::abort();
}

void checkValue(const char* key, const std::string& value, const std::string& fallback,
                std::string_view text) {
  if (value == fallback) return;
  if (value.find('\n') != std::string::npos) fail(key, value);
  constexpr std::string_view kBlanks = " \t\r\v\f";
  if (!value.empty() && (kBlanks.find(value.front()) != std::string_view::npos ||
                         kBlanks.find(value.back()) != std::string_view::npos)) {
    fail(key, value);
  }
  if (text.find(value) == std::string_view::npos) fail(key, value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const settings::Settings defaults;
  const settings::Settings read = settings::readSettings(text);
  checkValue("AuthorName", read.authorName, defaults.authorName, text);
  checkValue("ContactEmail", read.contactEmail, defaults.contactEmail, text);
  checkValue("ClubSiteBase", read.clubSiteBase, defaults.clubSiteBase, text);
  const std::string folder = read.reportFolder;
  if (folder != settings::defaultReportFolder() && folder.find('\n') != std::string::npos) {
    fail("ReportFolder", folder);
  }
  return 0;
}
