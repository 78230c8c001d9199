// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the result lines, shared by the Calculate command and the
// command line's precise form, which shows its values in the same lines.

#include <string_view>

namespace sunrise::text {

namespace result_text {
// Holds the fixed Russian wording of the result lines as compile-time views of string literals, so
// using one allocates nothing and the view stays valid for the whole run. The blanks inside the
// literals do the spacing: a label that a value follows ends in one, and a unit starts with one,
// so the parts are joined with nothing between them. The messages that end in "!" take no value.
inline constexpr std::string_view kJulianDate = "Юлианская дата ";
// Ends in two blanks, where the other labels end in one.
inline constexpr std::string_view kDurations = "Продолжительность сумерек  ";
inline constexpr std::string_view kDurationsTwoTip =
    "Продолжительность гражданских / навигационных сумерек";
inline constexpr std::string_view kDurationsCivilTip = "Продолжительность гражданских сумерек";
inline constexpr std::string_view kDayLength = "Долгота дня ";
inline constexpr std::string_view kCulmination = "Кульминация в ";
inline constexpr std::string_view kSunrise = "Восход солнца в ";
inline constexpr std::string_view kSunset = "Заход солнца в ";
inline constexpr std::string_view kDeclination = "Склонение Солнца ";
inline constexpr std::string_view kAzimuth = "Азимут восхода ";
// Its leading blank parts it from the number: 23.4 gives "23.4 град".
inline constexpr std::string_view kDegrees = " град";
inline constexpr std::string_view kEast = " E";
inline constexpr std::string_view kCivilDawn = "Начало гражданских сумерек в ";
inline constexpr std::string_view kCivilDusk = "Конец гражданских сумерек в ";
inline constexpr std::string_view kNauticalDawn = "Начало навигационных сумерек в ";
inline constexpr std::string_view kNauticalDusk = "Конец навигационных сумерек в ";
inline constexpr std::string_view kAstroDawn = "Начало астрономических сумерек в ";
inline constexpr std::string_view kAstroDusk = "Конец астрономических сумерек в ";
inline constexpr std::string_view kAstroAllNight = "Астрономические сумерки всю ночь!";
// The blank before "!" belongs to the text; kAstroAllNight has none, so a comparison must keep the
// difference.
inline constexpr std::string_view kNauticalAllNight = "Навигационные сумерки всю ночь !";
inline constexpr std::string_view kPolarNight = "Полярная ночь!";
inline constexpr std::string_view kPolarDay = "Полярный день!";
inline constexpr std::string_view kTwilightNight = "Сумеречная ночь!";
inline constexpr std::string_view kWhiteTwilightDay = "Белый сумеречный день!";
inline constexpr std::string_view kWhiteNights = "Белые ночи!";
inline constexpr std::string_view kTwilightDay = "Сумеречный день!";
inline constexpr std::string_view kMoonrise = "Восход Луны в ";
inline constexpr std::string_view kMoonset = "Заход Луны в ";
inline constexpr std::string_view kMoonTransit = "Кульминация Луны в ";
// One blank, not an empty view: empty() is false for it.
inline constexpr std::string_view kBlankLine = " ";
// Blanks on both sides, as the minutes follow: 7, kHour, 5, kMinute join to "7 час 5 мин".
inline constexpr std::string_view kHour = " час ";
inline constexpr std::string_view kMinute = " мин";
}  // namespace result_text

}  // namespace sunrise::text
