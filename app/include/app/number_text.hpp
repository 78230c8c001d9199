#pragma once
// Numbers as the window and the report show them: the shortest form with at
// most 15 significant digits, no trailing zeros, "-" only below zero, and the
// decimal separator of the user's locale (passed in).

#include <string>
#include <string_view>

#include "app/text_buffer.hpp"

namespace sunrise::app {

std::string formatNumber(double value, std::string_view decimalSeparator);
// The same, appended to a text being built.
void appendNumber(std::string& out, double value, std::string_view decimalSeparator);
void appendNumber(TextBuffer& out, double value, std::string_view decimalSeparator);

// The number an optional sign and the digits at the start of a text form, with
// "." as the decimal point; 0 when the text does not start with a number.
double leadingNumber(std::string_view text);

}  // namespace sunrise::app
