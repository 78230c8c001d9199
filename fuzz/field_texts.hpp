// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fuzz input as the fields' texts: TAB-separated, in the window's row order;
// missing texts are empty, extra ones are ignored.

#include <string_view>

#include "form/window_state.hpp"

namespace sunrise::fuzz {

inline void typeFieldTexts(form::WindowState& window, std::string_view line) {
  std::size_t start = 0;
  for (form::Field field : form::kFieldsInRows) {
    std::size_t end = line.find('\t', start);
    if (end == std::string_view::npos) end = line.size();
    window.setFieldText(field, start <= line.size() ? line.substr(start, end - start) : "");
    start = end + 1;
  }
}

}  // namespace sunrise::fuzz
