// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that may run beside the caller, in a thread of its own, or else at
// once on the caller's thread: a process at its limit of threads, or without
// the memory for a thread's stack, still does it, only not at the same time.

#include <functional>
#include <thread>

namespace sunrise::ui {

// Starts a thread running work; throws std::system_error where none can be made.
using ThreadStart = std::function<std::jthread(const std::function<void()>& work)>;

std::jthread startThread(const std::function<void()>& work);

class WorkBeside {
 public:
  explicit WorkBeside(const std::function<void()>& work, const ThreadStart& start = startThread);
  // Returns once the work is done.
  void join();
  // Whether it ran in a thread of its own.
  bool ranBeside() const { return ranBeside_; }

 private:
  std::jthread thread_;
  bool ranBeside_ = false;
};

}  // namespace sunrise::ui
