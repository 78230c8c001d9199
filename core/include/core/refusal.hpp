// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a command on the window's input gives no result, and the value each
// command returns: its result or its refusal. A refusal is a normal outcome,
// not a fault: the window already says why, in the sunrise line or the status
// line, and the caller only chooses what follows.

#include <utility>
#include <variant>

namespace sunrise::core {

enum class Refusal {
  ReportRunning,    // a report was running: nothing was read, nothing changed
  InputRejected,    // a check of the input chain failed; its message is in the sunrise line
  NotLeapYear,      // 29 February of a common year; the message is in the sunrise line
  UnknownRule,      // the settings name a summer-time rule nobody knows (the status line)
  DateRefused,      // the precise engine reckons no such date of the Sun
  MoonDateRefused,  // the same for the Moon, asked for beside the Sun's other method
};

// The result of type T, or the refusal in its place: the shape of C++23's
// std::expected with a Refusal for the error.
template <class T>
class OrRefusal {
 public:
  OrRefusal(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  OrRefusal(Refusal refusal) : state_(std::in_place_index<1>, refusal) {}

  // True when there is a result.
  explicit operator bool() const { return state_.index() == 0; }
  const T& operator*() const { return *std::get_if<0>(&state_); }
  T& operator*() { return *std::get_if<0>(&state_); }
  const T* operator->() const { return std::get_if<0>(&state_); }
  T* operator->() { return std::get_if<0>(&state_); }
  // Only when there is no result.
  Refusal refusal() const { return *std::get_if<1>(&state_); }

  friend bool operator==(const OrRefusal&, const OrRefusal&) = default;
  friend bool operator==(const OrRefusal& a, const T& value) { return a && *a == value; }
  friend bool operator==(const OrRefusal& a, Refusal refusal) {
    return !a && a.refusal() == refusal;
  }

 private:
  std::variant<T, Refusal> state_;
};

}  // namespace sunrise::core
