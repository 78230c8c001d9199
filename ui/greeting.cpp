/*
 * Turns a tick count into flags for counts 1, 2, and 5 upwards.
 */
#include "ui/greeting.hpp"

namespace sunrise::ui {
namespace {
constexpr GreetingCounter::Count kGreetingTick = 1;
constexpr GreetingCounter::Count kHidingTick = 2;
constexpr GreetingCounter::Count kFirstEmptyingTick = 5;
}  // namespace

GreetingStep GreetingCounter::tick() {
  // Stopping at the limit keeps a wrapped count from greeting again.
  if (count_ < kLargest) ++count_;
  return {count_ == kGreetingTick, count_ == kHidingTick, count_ >= kFirstEmptyingTick};
}

}  // namespace sunrise::ui
