// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year's commands on typed fields, as the window's year menu runs them:
// the chain on the fields' texts, with no effect on the window, then the records.

#include "core/refusal.hpp"
#include "form/observer_input.hpp"
#include "form/window_state.hpp"
#include "year/method.hpp"
#include "year/year_data.hpp"

namespace sunrise::fuzz {

// The year's records and the Calculate command's day from the typed fields,
// as the window's year menu computes them, on the typed zone's clock.
inline core::OrRefusal<year::YearData> yearDataOf(const form::WindowState& window,
                                                  const year::MethodChoice& method = {}) {
  const year::YearInput checked = year::checkYearInput(window, {});
  if (!checked.input) return core::unexpected(checked.input.error());
  return year::computeYearData(*checked.input, {}, method);
}

inline core::OrRefusal<year::YearData> calculateDataOf(const form::WindowState& window,
                                                       const year::MethodChoice& method) {
  const form::InputCheck check = form::checkFields(window, form::Command::Calculate);
  if (!check.input) return core::unexpected(core::Refusal::InputRejected);
  return year::computeCalculateData(*check.input, {}, method);
}

}  // namespace sunrise::fuzz
