// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "app/calculate.hpp"
#include "app/form_names.hpp"
#include "app/window_state.hpp"

namespace sunrise::app::testing {

// A field and the text to type into it. The text is not owned, so it must stay alive until it has
// been typed; an empty text clears the field.
struct FieldText {
  Field field;
  const char* text;
};

// The worked example: 15.5.2010, 55°45' N 37°37' E, zone 3, summer hour 1.
inline constexpr FieldText kWorkedExample[] = {{Field::Day, "15"},
                                               {Field::Month, "5"},
                                               {Field::Year, "2010"},
                                               {Field::LatitudeDegrees, "55"},
                                               {Field::LatitudeMinutes, "45"},
                                               {Field::LatitudeLetter, "N"},
                                               {Field::LongitudeDegrees, "37"},
                                               {Field::LongitudeMinutes, "37"},
                                               {Field::LongitudeLetter, "E"},
                                               {Field::ZoneNumber, "3"},
                                               {Field::SummerHour, "1"},
                                               {Field::TwilightAltitude, "-6"}};

// A window with the worked example typed in, and the command context on it.
struct Desk {
  // Declared before the context on purpose: members are initialized in declaration order, and the
  // context is built from this window.
  MemoryWindowState window;
  CommandContext context{window, ","};

  // Starting from a complete, valid input lets a test change only the fields it is about.
  Desk() { type(kWorkedExample); }
  template <class Range>
  void type(const Range& texts) {
    // Texts are set one after the other, so if a field occurs twice the later text stands. Fields
    // not mentioned keep what they had.
    for (const FieldText& t : texts) window.setFieldText(t.field, t.text);
  }
  // Needed beside the template because a braced list such as {{Field::Text4, ""}} gives a template
  // parameter nothing to deduce; arrays and vectors go to the template.
  void type(std::initializer_list<FieldText> texts) {
    for (const FieldText& t : texts) window.setFieldText(t.field, t.text);
  }
  // The app:: prefix reaches the free function, which this member's own name would otherwise hide.
  CalculateOutcome calculate() { return app::calculate(context); }
  std::string label(Label l) const { return window.labelText(l); }
};

}  // namespace sunrise::app::testing
