#pragma once
// Reading the twelve input fields and the one chain of checks in front of both
// commands. The first failing check writes its message into Label1.

#include <cstdint>
#include <optional>
#include <string>

#include "app/window_state.hpp"
#include "core/day_computation.hpp"

namespace sunrise::app {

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
  std::string latitudeLetter;  // Text9 as typed

  core::ObserverPosition position() const {
    return {latitude, longitudeHours, zoneTotal, twilightCorrection};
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
inline constexpr std::string_view kBadLatitude = "Введите правильно широту!";
inline constexpr std::string_view kBadLongitude = "Введите правильно долготу!";
inline constexpr std::string_view kNotLeapYear = "Год не високосный, 28 дней в феврале!";
}  // namespace messages

// Reads the fields and runs the chain. The Calculate command's run includes
// the leap-year check; the report runs that check itself, after writing its
// file's head. Both callers change pictures at two fixed points of the chain.
std::optional<ObserverInput> readObserverInput(WindowState& window, Command command);

// The 29-February check. Writes its message into Label1 when it fails.
bool checkLeapYear(WindowState& window, const ObserverInput& input);

}  // namespace sunrise::app
