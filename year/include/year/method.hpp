// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/observer.hpp"

namespace sunrise::year {

// Which computation gives the times: the program's own algorithm, or the
// Sun's place from ERFA with our own search for the moments.
enum class Method { Classic, Precise };

// How the year's commands compute their days, as one value from the command
// line or the window to the records and their formats.
struct MethodChoice {
  Method method = Method::Classic;
  // The eye's height above the sea: its dip lowers the horizon of sunrise and
  // sunset, and the Moon's.
  core::HeightOfEye heightOfEye{};
  bool moon = false;  // the records carry the Moon, always by ERFA
  friend bool operator==(const MethodChoice&, const MethodChoice&) = default;
};

}  // namespace sunrise::year
