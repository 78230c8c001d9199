// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The form's own names of the window's parts, kept here and nowhere else.
// They are the Qt object names, the batch protocol's field order and the
// names in its state dumps; everywhere else a part goes by what it holds.

#include <string_view>

#include "form/window_state.hpp"

namespace sunrise::form {

std::string_view fieldName(Field field);
std::string_view labelName(Label label);
std::string_view pictureName(Picture picture);

// Parts that only the Qt window has.
namespace form_name {
inline constexpr std::string_view kMainWindow = "Form1";
inline constexpr std::string_view kCalculateButton = "Command1";
inline constexpr std::string_view kClock = "Label10";
inline constexpr std::string_view kToday = "Label11";
inline constexpr std::string_view kTitle = "Label15";
inline constexpr std::string_view kDatePrompt = "Label16";
inline constexpr std::string_view kDayCaption = "Label17";
inline constexpr std::string_view kMonthCaption = "Label18";
inline constexpr std::string_view kYearCaption = "Label19";
inline constexpr std::string_view kCoordinatesLink = "Label20";  // the latitude prompt
inline constexpr std::string_view kLatitudeDegreesCaption = "Label21";
inline constexpr std::string_view kLatitudeMinutesCaption = "Label22";
inline constexpr std::string_view kLongitudePrompt = "Label24";
inline constexpr std::string_view kLongitudeDegreesCaption = "Label25";
inline constexpr std::string_view kLongitudeMinutesCaption = "Label26";
inline constexpr std::string_view kLatitudeLetterCaption = "Label27";
inline constexpr std::string_view kLongitudeLetterCaption = "Label28";
inline constexpr std::string_view kCorrectionsPrompt = "Label29";
inline constexpr std::string_view kNoticeProgram = "Label30";
inline constexpr std::string_view kNoticeName = "Label31";
inline constexpr std::string_view kNoticeVersion = "Label32";
inline constexpr std::string_view kNoticeAuthor = "Label33";
inline constexpr std::string_view kSummerHourCaption = "Label34";
inline constexpr std::string_view kZoneCaption = "Label35";
inline constexpr std::string_view kTwilightAltitudeCaption = "Label36";
inline constexpr std::string_view kAboutButton = "Image3";
inline constexpr std::string_view kExitButton = "Image4";
inline constexpr std::string_view kExitPressed = "Image5";
inline constexpr std::string_view kAboutPressed = "Image6";
inline constexpr std::string_view kPortrait = "Image10";
inline constexpr std::string_view kClockTimer = "Timer1";
inline constexpr std::string_view kGreetingTimer = "Timer2";

// The about box and its lines.
inline constexpr std::string_view kAboutBox = "spr";
inline constexpr std::string_view kAboutName = "Label1";
inline constexpr std::string_view kAboutDescription = "Label2";
inline constexpr std::string_view kAboutAuthor = "Label3";
inline constexpr std::string_view kAboutVersion = "Label4";
inline constexpr std::string_view kAboutOk = "Command1";
}  // namespace form_name

}  // namespace sunrise::form
