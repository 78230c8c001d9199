// SPDX-License-Identifier: GPL-3.0-or-later
#include "gpx/route_file.hpp"

#include <algorithm>
#include <cctype>

namespace sunrise::gpx {

// Chooses between the GPX and the CSV parser for a route file: a .gpx suffix in either letter case
// settles it, otherwise a first character '<' after an optional byte order mark and white space
// does.
bool isGpxFile(std::string_view text, std::string_view path) {
  constexpr std::string_view kSuffix = ".gpx";
  if (path.size() >= kSuffix.size()) {
    const std::string_view tail = path.substr(path.size() - kSuffix.size());
    if (std::equal(tail.begin(), tail.end(), kSuffix.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        })) {
      return true;
    }
  }
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  // Dropped for this test only; parseRouteFile hands its parser the text with the mark still on.
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  const auto first = std::find_if_not(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
  });
  return first != text.end() && *first == '<';
}

core::Expected<voyage::Route, voyage::RouteError> parseRouteFile(std::string_view text,
                                                                 std::string_view path) {
  return isGpxFile(text, path) ? parseGpxRoute(text) : voyage::parseRoute(text);
}

}  // namespace sunrise::gpx
