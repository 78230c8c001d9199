// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Calculate command under the window's choice of method: the program's
// algorithm at a height of eye, or the precise engine's lines in the same
// labels; with the Moon, its lines below the Sun's; and the line that names
// a choice other than the default. The window and the one-day form of
// sunrise-cli give the same lines.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/day_clock.hpp"
#include "form/calculate.hpp"
#include "form/observer_input.hpp"
#include "year/day_record.hpp"
#include "year/method.hpp"
#include "year/precise_days.hpp"

namespace sunrise::year {

// In the sunrise line, for a date the precise engine does not reckon.
inline constexpr std::string_view kPreciseYearsMessage =
    "Точный метод считает по григорианскому календарю с -4799 по 9999 год!";
// In the Moon's line, for a date whose Moon the engine does not reckon.
inline constexpr std::string_view kMoonYearsMessage =
    "Луну считаем по григорианскому календарю с -4799 по 9999 год!";

// The label texts of the panel, indexed by form::Label.
using LabelTexts = std::array<std::string, form::kLabelCount>;

// The precise engine's day as the panel's lines, each in the label the
// program's algorithm puts it in; a label whose event has no time on this
// date stays empty. The twilights that occur on a polar night are shown.
LabelTexts preciseLabelTexts(const PreciseDay& day, const DayRecord& record,
                             const form::ObserverInput& input, std::string_view decimalSeparator);

// The Moon of the entered date, in the clock of that date; empty when the
// engine refuses the date.
std::optional<MoonRecord> enteredMoon(const form::ObserverInput& input, const core::DayClock& clock,
                                      const core::HeightOfEye& eye);

// The window's line naming the choice; empty for the default, which it does not name.
std::string choiceLine(const MethodChoice& method, std::string_view decimalSeparator);

// The Calculate command with the choice: under the default exactly
// form::calculate. Label::Method takes choiceLine, Label::Moon the Moon's
// lines ("\n" between them) or why there are none. DateRefused, with the
// message in the sunrise line, for a date the precise engine refuses.
form::CalculateOutcome calculatePanel(form::CommandContext& context, const MethodChoice& method);

}  // namespace sunrise::year
