// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/observer_input.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/calendar.hpp"
#include "core/checked.hpp"
#include "core/constants.hpp"
#include "text/number_text.hpp"

namespace sunrise::form {
namespace {

using core::Checked;
using core::toInt16;

constexpr std::string_view kMinutesWhenEmpty = "00";
constexpr std::string_view kSouth = "S";
constexpr std::string_view kWest = "W";
constexpr double kMaxZoneTotal = 12.0;
constexpr double kMaxZoneSum = 24.0;
constexpr double kZoneAheadLimit = 3.0;   // zone may exceed the longitude in hours by less
constexpr double kZoneBehindLimit = 2.0;  // and fall short of it by at most this
constexpr double kMaxLatitude = 90.0;
constexpr double kMaxLongitude = 180.0;
constexpr double kDaysInFebruaryLeap = 29.0;
constexpr double kDaysInShortMonth = 30.0;
constexpr double kDaysInFebruaryCommon = 28.0;
constexpr std::int16_t kFebruary = 2;

constexpr double kFirstMonth = 1.0;
constexpr double kLastMonth = 12.0;
constexpr double kFirstDay = 1.0;
constexpr double kLongestMonth = 31.0;

struct MonthLimit {
  double month;
  double maxDay;
  std::string_view message;
};
constexpr MonthLimit kMonthLimits[] = {
    {kFebruary, kDaysInFebruaryLeap, messages::kFebruary},
    {4, kDaysInShortMonth, messages::kApril},
    {6, kDaysInShortMonth, messages::kJune},
    {9, kDaysInShortMonth, messages::kSeptember},
    {11, kDaysInShortMonth, messages::kNovember},
};

// The date's own checks, by the numbers the texts spell ("04" is April): a
// date the calendar has not is never computed as another one.
std::optional<std::string_view> impossibleDate(double day, double month) {
  // Where the field warns while typed, its warning; the zero it lets by, its own.
  if (!(kFirstMonth <= month && month <= kLastMonth)) {
    return month == 0 ? messages::kNoMonthZero : messages::kTwelveMonths;
  }
  if (!(kFirstDay <= day && day <= kLongestMonth)) {
    return day == 0 ? messages::kNoDayZero : messages::kThirtyOneDays;
  }
  // No month is shorter than February's common year.
  if (day <= kDaysInFebruaryCommon) return std::nullopt;
  for (const MonthLimit& limit : kMonthLimits) {
    if (month == limit.month && day > limit.maxDay) return limit.message;
  }
  return std::nullopt;
}

// toInt16 without its rounding call for the whole numbers that the fields hold.
[[gnu::always_inline]] inline std::optional<std::int16_t> int16Of(double value) {
  if (std::fabs(value) <= std::numeric_limits<std::int16_t>::max()) {
    const auto whole = static_cast<std::int16_t>(value);
    if (whole == value) return whole;
  }
  return toInt16(value);
}

// A text that is a whole number as it stands (an optional sign and digits).
std::optional<double> wholeNumber(const text::NumberText& number) {
  if (!number.whole) return std::nullopt;
  return number.value;
}

void firstPicturePoint(WindowState& window, Command command) {
  window.setPictureVisible(Picture::DayStrip, false);
  window.setPictureVisible(Picture::NightStrip, false);
  window.setPictureVisible(Picture::TwilightRegime, false);
  if (command == Command::Calculate) {
    window.setPictureTopTwips(Picture::ReportButton, kReportPictureMovedTopTwips);
    window.setPictureTopTwips(Picture::ReportStandIn, kReportPictureMovedTopTwips);
  } else {
    window.setPictureVisible(Picture::ReportButton, false);
    window.setPictureVisible(Picture::ReportStandIn, false);
  }
}

void secondPicturePoint(WindowState& window, Command command) {
  if (command == Command::Calculate) {
    window.setPictureVisible(Picture::DayStrip, false);
  } else {
    window.setLabelText(Label::SunriseOrMessage, "");
    window.setPictureVisible(Picture::DayStrip, true);
    window.setPictureVisible(Picture::ReportButton, true);
  }
}

double degreesAndMinutes(std::string_view degrees, std::string_view minutes) {
  return text::leadingNumber(degrees) + text::leadingNumber(minutes) / core::kArcminutesPerDegree;
}

InputCheck stop(InputCheck& check, std::string_view message) {
  check.message = message;
  return check;
}

// The check, and then what it passed on the way shown in the chain's order.
std::optional<ObserverInput> applyCheck(WindowState& window, Command command,
                                        const FieldTexts& texts) {
  InputCheck check = checkObserverInput(texts, command);
  if (check.fillLongitudeMinutes) window.setFieldText(Field::LongitudeMinutes, kMinutesWhenEmpty);
  if (check.picturePointsPassed >= 1) firstPicturePoint(window, command);
  if (check.fillLatitudeMinutes) window.setFieldText(Field::LatitudeMinutes, kMinutesWhenEmpty);
  if (check.picturePointsPassed >= 2) secondPicturePoint(window, command);
  if (!check.input) window.setLabelText(Label::SunriseOrMessage, check.message);
  return std::move(check.input);
}

}  // namespace

bool isSouthLetter(std::string_view letter) {
  return letter == kSouth;
}

bool leapYearPasses(const ObserverInput& input) {
  return input.month != kFebruary || input.day <= kDaysInFebruaryCommon ||
         core::isGregorianLeapYear(input.year);
}

InputCheck checkObserverInput(const FieldTexts& texts, Command command) {
  auto text = [&](Field f) { return texts[static_cast<std::size_t>(f)]; };
  InputCheck check;
  ObserverInput in;

  in.summerHour = int16Of(text::leadingNumber(text(Field::SummerHour))).value_or(0);
  in.twilightCorrection = int16Of(text::leadingNumber(text(Field::TwilightAltitude))).value_or(0);
  const std::optional<std::int16_t> zone = int16Of(text::leadingNumber(text(Field::ZoneNumber)));
  in.zoneNumber = zone.value_or(0);
  in.zoneTotal = in.zoneNumber + in.summerHour;

  // An empty text and "00" read as the same 0 minutes.
  check.fillLongitudeMinutes = text(Field::LongitudeMinutes).empty();
  in.longitude = degreesAndMinutes(text(Field::LongitudeDegrees), text(Field::LongitudeMinutes));
  if (text(Field::LongitudeLetter) == kWest) in.longitude = -in.longitude;
  in.longitudeHours = in.longitude / core::kDegreesPerHour;

  if (text(Field::Day).empty() || text(Field::Month).empty() || text(Field::Year).empty()) {
    return stop(check, messages::kIncomplete);
  }
  if (text(Field::LatitudeDegrees).empty()) return stop(check, messages::kNoLatitude);
  if (text(Field::LongitudeDegrees).empty()) return stop(check, messages::kNoLongitude);
  if (text(Field::ZoneNumber).empty()) return stop(check, messages::kNoZone);
  if (text(Field::LatitudeLetter).empty()) return stop(check, messages::kNoLatitudeLetter);
  if (text(Field::LongitudeLetter).empty()) return stop(check, messages::kNoLongitudeLetter);

  // A zone that does not fit 16 bits is an error, not a reason to reuse an old one.
  if (!zone || !(-kMaxZoneTotal <= in.zoneTotal && in.zoneTotal <= kMaxZoneTotal)) {
    return stop(check, messages::kTimeCorrections);
  }
  if (in.zoneNumber - in.longitudeHours >= kZoneAheadLimit) {
    return stop(check, messages::kCheckZone);
  }
  const double zoneSum = in.zoneNumber + in.longitudeHours;
  if (!(-kMaxZoneSum <= zoneSum && zoneSum <= kMaxZoneSum)) {
    return stop(check, messages::kTimeCorrections);
  }
  if (in.zoneNumber + kZoneBehindLimit < in.longitudeHours) {
    return stop(check, messages::kTimeCorrections);
  }
  // The solver knows no other civil twilight altitude.
  if (in.twilightCorrection != core::kCivilAltitude6DegBelow &&
      in.twilightCorrection != core::kCivilAltitude7DegBelow) {
    return stop(check, messages::kTwilightAltitude);
  }

  const text::NumberText dayNumber = text::readNumberText(text(Field::Day));
  const std::string_view monthText = text(Field::Month);
  const text::NumberText monthNumber = text::readNumberText(monthText);
  // A pasted text that is no whole number is refused below as incomplete.
  if (dayNumber.whole && monthNumber.whole) {
    if (const std::optional<std::string_view> refusal =
            impossibleDate(dayNumber.value, monthNumber.value)) {
      return stop(check, *refusal);
    }
  }

  check.picturePointsPassed = 1;

  check.fillLatitudeMinutes = text(Field::LatitudeMinutes).empty();
  in.latitude = degreesAndMinutes(text(Field::LatitudeDegrees), text(Field::LatitudeMinutes));
  in.latitudeLetter = text(Field::LatitudeLetter);
  if (isSouthLetter(in.latitudeLetter)) in.latitude = -in.latitude;

  // Written so that no number (infinite degrees less infinite minutes) passes.
  if (!(std::fabs(in.latitude) <= kMaxLatitude)) return stop(check, messages::kBadLatitude);
  if (!(std::fabs(in.longitude) <= kMaxLongitude)) return stop(check, messages::kBadLongitude);

  check.picturePointsPassed = 2;

  // Only pasting can bring a text here that is not a whole number.
  const std::optional<double> month = wholeNumber(monthNumber);
  const std::optional<double> day = wholeNumber(dayNumber);
  const std::optional<double> year = wholeNumber(text::readNumberText(text(Field::Year)));
  const std::optional<std::int16_t> month16 = month ? int16Of(*month) : std::nullopt;
  const std::optional<std::int16_t> day16 = day ? int16Of(*day) : std::nullopt;
  if (!month16 || !day16 || !year || !std::isfinite(*year)) {
    return stop(check, messages::kIncomplete);
  }
  in.month = *month16;
  in.day = *day16;
  in.year = *year;

  if (command == Command::Calculate && !leapYearPasses(in)) {
    return stop(check, messages::kNotLeapYear);
  }
  check.input = std::move(in);
  return check;
}

namespace {

// Hands the fields' texts to use: as views where the window has them, else as
// copies, made only then (the batch reads each line through the views). The
// views follow the window's fields, so a use that writes a field reads no
// text after it.
template <class Use>
auto withFieldTexts(const WindowState& window, Use use) {
  if (const FieldTexts* views = window.fieldTextViews()) return use(*views);
  FieldTexts texts;
  std::array<std::string, kFieldCount> copies;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    texts[i] = window.fieldTextView(static_cast<Field>(i), copies[i]);
  }
  return use(texts);
}

}  // namespace

std::optional<ObserverInput> readObserverInput(WindowState& window, Command command) {
  return withFieldTexts(
      window, [&](const FieldTexts& texts) { return applyCheck(window, command, texts); });
}

std::optional<ObserverInput> peekObserverInput(const WindowState& window, Command command) {
  return withFieldTexts(
      window, [&](const FieldTexts& texts) { return checkObserverInput(texts, command).input; });
}

InputCheck checkFields(const WindowState& window, Command command) {
  return withFieldTexts(
      window, [&](const FieldTexts& texts) { return checkObserverInput(texts, command); });
}

core::Expected<void, core::Refusal> checkLeapYear(WindowState& window, const ObserverInput& input) {
  if (leapYearPasses(input)) return {};
  window.setLabelText(Label::SunriseOrMessage, messages::kNotLeapYear);
  return core::unexpected(core::Refusal::NotLeapYear);
}

}  // namespace sunrise::form
