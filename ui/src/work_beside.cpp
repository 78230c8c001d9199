// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/work_beside.hpp"

#include <system_error>

namespace sunrise::ui {

// Runs work on its own thread, or in the constructor itself when starting one throws system_error.
std::jthread startThread(const std::function<void()>& work) {
  return std::jthread(work);
}

WorkBeside::WorkBeside(const std::function<void()>& work, const ThreadStart& start) {
  try {
    thread_ = start(work);
    ranBeside_ = true;
  } catch (const std::system_error&) {
    work();
  }
}

void WorkBeside::join() {
  // Not joinable after the fallback or an earlier join.
  if (thread_.joinable()) thread_.join();
}

}  // namespace sunrise::ui
