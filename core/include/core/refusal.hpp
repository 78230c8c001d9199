// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a command on the window's input gives no result, and the value each
// command returns: its result or its refusal. A refusal is a normal outcome,
// not a fault: the window already says why, in the sunrise line or the status
// line, and the caller only chooses what follows.

#include "core/expected.hpp"

namespace sunrise::core {

enum class Refusal {
  ReportRunning,    // a report was running: nothing was read, nothing changed
  InputRejected,    // a check of the input chain failed; its message is in the sunrise line
  NotLeapYear,      // 29 February of a common year; the message is in the sunrise line
  UnknownRule,      // the settings name a summer-time rule nobody knows (the status line)
  DateRefused,      // the precise engine reckons no such date of the Sun
  MoonDateRefused,  // the same for the Moon, asked for beside the Sun's other method
};

// The result of type T, or the refusal in its place.
template <class T>
using OrRefusal = Expected<T, Refusal>;

}  // namespace sunrise::core
