// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The precise engine's one failure: a date ERFA refuses (before 4800 BC).

#include "core/expected.hpp"

namespace sunrise::precise {

struct DateRefused {
  friend bool operator==(DateRefused, DateRefused) = default;
};

}  // namespace sunrise::precise
