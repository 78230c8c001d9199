// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one chain of checks in front of both commands: a pure check of the
// twelve field texts, and the reading that applies its effects to the window.
// The first failing check's message goes into the sunrise line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar.hpp"
#include "core/day_computation.hpp"
#include "core/refusal.hpp"
#include "form/window_state.hpp"

namespace sunrise::form {

// The command the input is read for: the two differ in the pictures they set
// on the way and in where the leap-year check runs.
enum class Command { Calculate, Report };

struct ObserverInput {
  std::int16_t day = 0;
  std::int16_t month = 0;
  double year = 0;
  double latitude = 0;        // deg, north positive
  double longitude = 0;       // deg, east positive
  double longitudeHours = 0;  // longitude / 15
  std::int16_t zoneNumber = 0;
  std::int16_t summerHour = 0;
  double zoneTotal = 0;  // zoneNumber + summerHour
  std::int16_t twilightCorrection = 0;
  std::string latitudeLetter;  // the latitude letter as typed

  core::CalendarDate date() const {
    return {static_cast<double>(day), static_cast<double>(month), year};
  }
  core::Observer observer(const core::HeightOfEye& eye) const { return {latitude, longitude, eye}; }
  core::ObserverPosition position(const core::HeightOfEye& eye) const {
    return {observer(eye), longitudeHours, zoneTotal, twilightCorrection};
  }
};

namespace messages {
inline constexpr std::string_view kIncomplete = "Вы ввели неполные данные!";
inline constexpr std::string_view kNoLatitude = "Вы не ввели широту!";
inline constexpr std::string_view kNoLongitude = "Вы не ввели долготу!";
inline constexpr std::string_view kNoZone = "Вы не ввели номер часового пояса!";
inline constexpr std::string_view kNoLatitudeLetter = "Вы не ввели наименование широты!";
inline constexpr std::string_view kNoLongitudeLetter = "Вы не ввели наименование долготы!";
inline constexpr std::string_view kTimeCorrections = "Вы ошиблись в поправках времени!";
inline constexpr std::string_view kCheckZone = "Проверьте, правильно ли вы ввели часовой пояс!";
inline constexpr std::string_view kTwilightAltitude = "Для сумерек введите -6 или -7 градусов!";
inline constexpr std::string_view kFebruary = "В феврале не более 29 дней!";
inline constexpr std::string_view kApril = "В апреле 30 дней!";
inline constexpr std::string_view kJune = "В июне 30 дней!";
inline constexpr std::string_view kSeptember = "В сентябре 30 дней!";
inline constexpr std::string_view kNovember = "В ноябре 30 дней!";
// The day's and the month's range warnings, and the zeros they let by.
inline constexpr std::string_view kThirtyOneDays = "В месяце не более 31 дня!";
inline constexpr std::string_view kTwelveMonths = "В году 12 месяцев!";
inline constexpr std::string_view kNoDayZero = "В месяце нет дня 0!";
inline constexpr std::string_view kNoMonthZero = "В году нет месяца 0!";
inline constexpr std::string_view kBadLatitude = "Введите правильно широту!";
inline constexpr std::string_view kBadLongitude = "Введите правильно долготу!";
inline constexpr std::string_view kNotLeapYear = "Год не високосный, 28 дней в феврале!";
}  // namespace messages

// The one latitude letter that makes the latitude south, as typed.
bool isSouthLetter(std::string_view letter);

// The chain's verdict on the texts, and what the window shows on the way.
struct InputCheck {
  std::optional<ObserverInput> input;  // when every check passed
  std::string_view message;            // the first failing check's, for the sunrise line
  // "00" into the empty longitude minutes, before any check.
  bool fillLongitudeMinutes = false;
  // "00" into the empty latitude minutes, right after the first picture point.
  bool fillLatitudeMinutes = false;
  // How many of the chain's two picture points were passed (0, 1 or 2).
  int picturePointsPassed = 0;
};

// The chain itself, on texts alone. For the Calculate command it includes the
// leap-year check; the report runs that check itself, after its file's head.
InputCheck checkObserverInput(const FieldTexts& texts, Command command);

// Reads the fields, runs the chain and applies its effects to the window in
// the chain's order: the fills, the command's pictures at the two points, the
// message.
std::optional<ObserverInput> readObserverInput(WindowState& window, Command command);
// The same reading with no effect on the window: for a command that has run
// the chain already and needs its values again.
std::optional<ObserverInput> peekObserverInput(const WindowState& window, Command command);
// The chain on a window's field texts with no effect on the window, for the
// commands that read the fields apart from the panel (the year's records,
// the chart, the Moon): the input, or the message the sunrise line would show.
InputCheck checkFields(const WindowState& window, Command command);

// The 29-February check, by the Gregorian calendar, on the month's number
// however it was typed ("2", "02"): a table never starts on a day that does
// not exist. When it fails, the message is messages::kNotLeapYear.
bool leapYearPasses(const ObserverInput& input);
// The same for the tables: when it fails, the message in the sunrise line and
// the refusal NotLeapYear.
core::Expected<void, core::Refusal> checkLeapYear(WindowState& window, const ObserverInput& input);

}  // namespace sunrise::form
