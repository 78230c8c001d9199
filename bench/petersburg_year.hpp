// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' year: from 1 January 2011 at 59°57' N 30°18' E, zone 3,
// with no summer hour typed; 365 ordinary rows.

#include <utility>

#include "form/window_state.hpp"

namespace sunrise::bench {

// Puts one fixed set of inputs into whichever window state the caller passes, as text, one
// setFieldText call per field. It computes and checks nothing itself, so the caller runs its own
// command on the window afterwards. Since the same texts are set on each call, a window reused
// between runs gets the same input again.
inline void typePetersburgYear(form::WindowState& window) {
  using form::Field;
  // An angle takes three entries, so 30°18' E goes in as "30", "18" and "E".
  const std::pair<Field, const char*> texts[] = {{Field::Day, "1"},
                                                 {Field::Month, "1"},
                                                 {Field::Year, "2011"},
                                                 {Field::LatitudeDegrees, "59"},
                                                 {Field::LatitudeMinutes, "57"},
                                                 {Field::LatitudeLetter, "N"},
                                                 {Field::LongitudeDegrees, "30"},
                                                 {Field::LongitudeMinutes, "18"},
                                                 {Field::LongitudeLetter, "E"},
                                                 {Field::ZoneNumber, "3"},
                                                 {Field::SummerHour, ""},
                                                 {Field::TwilightAltitude, "-6"}};
  for (const auto& [field, text] : texts) window.setFieldText(field, text);
}

}  // namespace sunrise::bench
