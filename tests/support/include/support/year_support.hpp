// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's commands as the window's year menu runs them on a window's
// fields: the chain on the fields' texts, with no effect on the window, and
// then the records.

#include "core/day_clock.hpp"
#include "core/refusal.hpp"
#include "form/observer_input.hpp"
#include "form/window_state.hpp"
#include "year/method.hpp"
#include "year/year_data.hpp"

namespace sunrise::testing {

inline core::OrRefusal<year::YearData> yearDataOf(const form::WindowState& window,
                                                  const core::DayClock& clock = {},
                                                  const year::MethodChoice& method = {}) {
  const year::YearInput checked = year::checkYearInput(window, clock);
  if (!checked.input) return core::unexpected(checked.input.error());
  return year::computeYearData(*checked.input, clock, method);
}

inline core::OrRefusal<year::YearData> calculateDataOf(const form::WindowState& window,
                                                       const core::DayClock& clock = {},
                                                       const year::MethodChoice& method = {}) {
  const form::InputCheck check = form::checkFields(window, form::Command::Calculate);
  if (!check.input) return core::unexpected(core::Refusal::InputRejected);
  return year::computeCalculateData(*check.input, clock, method);
}

}  // namespace sunrise::testing
