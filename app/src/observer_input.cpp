/*
 * Turns the field texts into numbers and tests them in one fixed chain that ends at the first
 * failure, with its message in Label1. Corrections and longitude are parsed first; then come the
 * tests for empty fields, zone, twilight altitude and month length, then latitude and the ranges,
 * and last a strict reading of the date. Picture changes sit between these stages, so the check
 * that fails decides how far the pictures have changed.
 */
#include "app/observer_input.hpp"

#include <cmath>
#include <limits>

#include "app/number_text.hpp"
#include "core/calendar.hpp"
#include "core/checked.hpp"
#include "core/constants.hpp"

namespace sunrise::app {
namespace {

using core::Checked;
using core::toInt16;

constexpr std::string_view kMinutesWhenEmpty = "00";
constexpr std::string_view kSouth = "S";
constexpr std::string_view kWest = "W";
// Limits zone and summer hour together: 11 plus 1 passes, 12 plus 1 is refused.
constexpr double kMaxZoneTotal = 12.0;
constexpr double kMaxZoneSum = 24.0;
constexpr double kZoneAheadLimit = 3.0;   // zone may exceed the longitude in hours by less
constexpr double kZoneBehindLimit = 2.0;  // and fall short of it by at most this
constexpr double kMaxLatitude = 90.0;
constexpr double kMaxLongitude = 180.0;
constexpr double kDaysInFebruaryLeap = 29.0;
constexpr double kDaysInShortMonth = 30.0;
constexpr double kDaysInFebruaryCommon = 28.0;
constexpr std::string_view kFebruaryText = "2";

struct MonthLimit {
  std::string_view monthText;
  double maxDay;
  std::string_view message;
};
// February allows 29 days here whatever the year; checkLeapYear later refuses the 29th in a common
// year, with its own message.
constexpr MonthLimit kMonthLimits[] = {
    {kFebruaryText, kDaysInFebruaryLeap, messages::kFebruary},
    {"4", kDaysInShortMonth, messages::kApril},
    {"6", kDaysInShortMonth, messages::kJune},
    {"9", kDaysInShortMonth, messages::kSeptember},
    {"11", kDaysInShortMonth, messages::kNovember},
};

// A text that is a whole number as it stands (an optional sign and digits).
std::optional<double> wholeNumber(std::string_view text) {
  // Steps over one sign, so that an empty text and a lone sign both end at the next test.
  std::size_t i = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (std::size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  }
  // leadingNumber alone would read "12.5" or "5x" as a number, which is why each character is
  // checked first.
  return leadingNumber(text);
}

// Returns false so that a check can write its message and leave the chain in one statement.
bool stop(WindowState& window, std::string_view message) {
  window.setLabelText(Label::Label1, message);
  return false;
}

// Reached once the zone, twilight and month-length checks have passed; an earlier failure leaves
// the previous run's pictures in place.
void firstPicturePoint(WindowState& window, Command command) {
  window.setPictureVisible(Picture::Image1, false);
  window.setPictureVisible(Picture::Image2, false);
  window.setPictureVisible(Picture::Image7, false);
  if (command == Command::Calculate) {
    window.setPictureTopTwips(Picture::Image8, kReportPictureMovedTopTwips);
    window.setPictureTopTwips(Picture::Image9, kReportPictureMovedTopTwips);
  } else {
    window.setPictureVisible(Picture::Image8, false);
    window.setPictureVisible(Picture::Image9, false);
  }
}

// Reached once both coordinates are in range. The report clears an old message here, but the date
// checks that follow can still write a new one.
void secondPicturePoint(WindowState& window, Command command) {
  if (command == Command::Calculate) {
    window.setPictureVisible(Picture::Image1, false);
  } else {
    window.setLabelText(Label::Label1, "");
    window.setPictureVisible(Picture::Image1, true);
    window.setPictureVisible(Picture::Image8, true);
  }
}

// 55 degrees and 45 minutes give 55.75. The caller applies the sign from the hemisphere letter.
double degreesAndMinutes(const WindowState& window, Field degrees, Field minutes) {
  return leadingNumber(window.fieldText(degrees)) +
         leadingNumber(window.fieldText(minutes)) / core::kArcminutesPerDegree;
}

bool runChain(WindowState& window, Command command, ObserverInput& in) {
  auto text = [&](Field f) { return window.fieldText(f); };

  // A value that does not fit 16 bits becomes 0; as a twilight altitude, 0 is then refused further
  // down.
  in.summerHour = toInt16(leadingNumber(text(Field::Text11))).value_or(0);
  in.twilightCorrection = toInt16(leadingNumber(text(Field::Text12))).value_or(0);
  const std::optional<std::int16_t> zone = toInt16(leadingNumber(text(Field::Text6)));
  in.zoneNumber = zone.value_or(0);
  in.zoneTotal = in.zoneNumber + in.summerHour;

  // The "00" goes into the window itself, before the longitude is read and even if a later check
  // fails.
  if (text(Field::Text8).empty()) window.setFieldText(Field::Text8, kMinutesWhenEmpty);
  in.longitude = degreesAndMinutes(window, Field::Text5, Field::Text8);
  if (text(Field::Text10) == kWest) in.longitude = -in.longitude;
  in.longitudeHours = in.longitude / core::kDegreesPerHour;

  // Empty fields may have been read as 0 above, but these checks stop the chain before such a
  // value is used.
  if (text(Field::Text1).empty() || text(Field::Text2).empty() || text(Field::Text3).empty()) {
    return stop(window, messages::kIncomplete);
  }
  if (text(Field::Text4).empty()) return stop(window, messages::kNoLatitude);
  if (text(Field::Text5).empty()) return stop(window, messages::kNoLongitude);
  if (text(Field::Text6).empty()) return stop(window, messages::kNoZone);
  if (text(Field::Text9).empty()) return stop(window, messages::kNoLatitudeLetter);
  if (text(Field::Text10).empty()) return stop(window, messages::kNoLongitudeLetter);

  // A zone that does not fit 16 bits is an error, not a reason to reuse an old one.
  if (!zone || !(-kMaxZoneTotal <= in.zoneTotal && in.zoneTotal <= kMaxZoneTotal)) {
    return stop(window, messages::kTimeCorrections);
  }
  // At 30 degrees east, which is 2 hours, zone 5 is 3 ahead and refused, while zone 4 passes.
  if (in.zoneNumber - in.longitudeHours >= kZoneAheadLimit) {
    return stop(window, messages::kCheckZone);
  }
  const double zoneSum = in.zoneNumber + in.longitudeHours;
  if (!(-kMaxZoneSum <= zoneSum && zoneSum <= kMaxZoneSum)) {
    return stop(window, messages::kTimeCorrections);
  }
  // At 30 degrees east zone 0 still passes, being exactly 2 behind; at 31 degrees it is refused.
  if (in.zoneNumber + kZoneBehindLimit < in.longitudeHours) {
    return stop(window, messages::kTimeCorrections);
  }
  // The solver knows no other civil twilight altitude.
  if (in.twilightCorrection != core::kCivilAltitude6DegBelow &&
      in.twilightCorrection != core::kCivilAltitude7DegBelow) {
    return stop(window, messages::kTwilightAltitude);
  }

  const std::string monthText = text(Field::Text2);
  const double dayValue = leadingNumber(text(Field::Text1));
  for (const MonthLimit& limit : kMonthLimits) {
    if (monthText == limit.monthText && dayValue > limit.maxDay) {
      return stop(window, limit.message);
    }
  }

  firstPicturePoint(window, command);

  if (text(Field::Text7).empty()) window.setFieldText(Field::Text7, kMinutesWhenEmpty);
  in.latitude = degreesAndMinutes(window, Field::Text4, Field::Text7);
  in.latitudeLetter = text(Field::Text9);
  if (in.latitudeLetter == kSouth) in.latitude = -in.latitude;

  if (std::fabs(in.latitude) > kMaxLatitude) return stop(window, messages::kBadLatitude);
  if (std::fabs(in.longitude) > kMaxLongitude) return stop(window, messages::kBadLongitude);

  secondPicturePoint(window, command);

  // Only pasting can bring a text here that is not a whole number.
  const std::optional<double> month = wholeNumber(monthText);
  const std::optional<double> day = wholeNumber(text(Field::Text1));
  const std::optional<double> year = wholeNumber(text(Field::Text3));
  const std::optional<std::int16_t> month16 = month ? toInt16(*month) : std::nullopt;
  const std::optional<std::int16_t> day16 = day ? toInt16(*day) : std::nullopt;
  // A year with too many digits passes wholeNumber but comes back from leadingNumber as infinity,
  // hence the finite test. The year stays a double and need not fit 16 bits.
  if (!month16 || !day16 || !year || !std::isfinite(*year)) {
    return stop(window, messages::kIncomplete);
  }
  in.month = *month16;
  in.day = *day16;
  in.year = *year;

  if (command == Command::Calculate) return checkLeapYear(window, in);
  return true;
}

}  // namespace

// Needs the day from a completed chain and reads the month from the window again, so the field
// must not change in between. 29 February passes for 2024 and fails for 2023.
bool checkLeapYear(WindowState& window, const ObserverInput& input) {
  if (window.fieldText(Field::Text2) == kFebruaryText && input.day > kDaysInFebruaryCommon &&
      !core::isLeapYear(input.year)) {
    return stop(window, messages::kNotLeapYear);
  }
  return true;
}

// An empty return means Label1 holds the reason; the partly filled input is dropped.
std::optional<ObserverInput> readObserverInput(WindowState& window, Command command) {
  ObserverInput input;
  if (!runChain(window, command, input)) return std::nullopt;
  return input;
}

}  // namespace sunrise::app
