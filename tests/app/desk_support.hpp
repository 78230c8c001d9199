#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "app/calculate.hpp"
#include "app/window_state.hpp"

namespace sunrise::app::testing {

struct FieldText {
  Field field;
  const char* text;
};

// The worked example: 15.5.2010, 55°45' N 37°37' E, zone 3, summer hour 1.
inline constexpr FieldText kWorkedExample[] = {
    {Field::Text1, "15"}, {Field::Text2, "5"}, {Field::Text3, "2010"}, {Field::Text4, "55"},
    {Field::Text7, "45"}, {Field::Text9, "N"}, {Field::Text5, "37"},   {Field::Text8, "37"},
    {Field::Text10, "E"}, {Field::Text6, "3"}, {Field::Text11, "1"},   {Field::Text12, "-6"}};

// A window with the worked example typed in, and the command context on it.
struct Desk {
  MemoryWindowState window;
  CommandContext context{window, ","};

  Desk() { type(kWorkedExample); }
  template <class Range>
  void type(const Range& texts) {
    for (const FieldText& t : texts) window.setFieldText(t.field, t.text);
  }
  void type(std::initializer_list<FieldText> texts) {
    for (const FieldText& t : texts) window.setFieldText(t.field, t.text);
  }
  CalculateOutcome calculate() { return app::calculate(context); }
  std::string label(Label l) const { return window.labelText(l); }
};

}  // namespace sunrise::app::testing
