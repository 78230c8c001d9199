// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/field_rules.hpp"

#include <array>
#include <limits>

#include "form/observer_input.hpp"
#include "text/number_text.hpp"

namespace sunrise::form {
namespace {

// Holds the typing rules of the fields in two tables. The first limits characters and length, and
// couldBeTyped() tests a text against it. The second gives numeric ranges with a warning, and
// rangeWarning() looks a field up there. The two are independent: a text can be typeable and still
// draw a warning, as day 45 does.
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kZoneCharacters = "0123456789-";
constexpr std::string_view kLatitudeLetters = "NS";
constexpr std::string_view kLongitudeLetters = "WE";
constexpr std::string_view kSummerHour = "1";
constexpr std::string_view kTwilightAltitude = "67-";

struct FieldRule {
  Field field;
  std::string_view admitted;
  // Empty means no limit on length.
  std::optional<int> maxLength;
};

// Sets and length limits of the twelve fields.
constexpr std::array<FieldRule, kFieldCount> kFieldRules = {{
    {Field::Day, kDigits, 2},
    {Field::Month, kDigits, 2},
    {Field::Year, kDigits, 4},
    {Field::LatitudeDegrees, kDigits, 2},
    {Field::LongitudeDegrees, kDigits, 3},
    {Field::ZoneNumber, kZoneCharacters, std::nullopt},
    {Field::LatitudeMinutes, kDigits, 2},
    {Field::LongitudeMinutes, kDigits, 2},
    {Field::LatitudeLetter, kLatitudeLetters, 1},
    {Field::LongitudeLetter, kLongitudeLetters, 1},
    {Field::SummerHour, kSummerHour, 1},
    {Field::TwilightAltitude, kTwilightAltitude, 2},
}};

constexpr const FieldRule& ruleOf(Field field) {
  // The field's numeric value is the index, so the rows must stay in the order of the Field enum.
  return kFieldRules[static_cast<std::size_t>(field)];
}

// No number is less than this, so such a rule warns only from above.
constexpr double kNoLowerBound = -std::numeric_limits<double>::infinity();

struct RangeRule {
  Field field;
  double lowest;           // below it warns
  double highest;          // above it warns
  bool highestIsExcluded;  // the value itself warns as well (day 32, minute 60)
  std::string_view exclamation;
  std::string_view message;
};

constexpr std::string_view kShiverMeTimbers = "Полундра!";
constexpr std::string_view kCaramba = "Карамба!";
constexpr std::string_view kThunder = "Гром и молния!";
constexpr std::string_view kThreeThousandDevils = "Три тысячи чертей!";
constexpr std::string_view kMinutesMessage = "В 1 градусе не более 60 минут!";

// A field without a row here, such as Year, never warns.
constexpr RangeRule kRangeRules[] = {
    {Field::Day, 0, 32, true, kShiverMeTimbers, messages::kThirtyOneDays},
    {Field::Month, 0, 12, false, kCaramba, messages::kTwelveMonths},
    {Field::LatitudeDegrees, 0, 90, false, kThunder, "Широта не может быть более 90 градусов!"},
    {Field::LatitudeMinutes, 0, 60, true, kThreeThousandDevils, kMinutesMessage},
    {Field::LongitudeDegrees, 0, 180, false, kThunder, "Долгота не может быть более 180 градусов!"},
    {Field::LongitudeMinutes, 0, 60, true, kThunder, kMinutesMessage},
    {Field::ZoneNumber, -12, 12, false, kThunder, "Часовой пояс не может быть более 12!"},
    {Field::SummerHour, kNoLowerBound, 1, false, kCaramba, "Летом +1 час, не больше и не меньше!"},
};

}  // namespace

std::string_view admittedCharacters(Field field) {
  return ruleOf(field).admitted;
}

std::optional<int> maxLength(Field field) {
  return ruleOf(field).maxLength;
}

bool couldBeTyped(Field field, std::string_view text) {
  const FieldRule& rule = ruleOf(field);
  if (rule.maxLength && text.size() > static_cast<std::size_t>(*rule.maxLength)) return false;
  // Only the set of characters is tested, not their arrangement: "1-2" passes for the zone, and an
  // empty text passes everywhere.
  return text.find_first_not_of(rule.admitted) == std::string_view::npos;
}

std::optional<RangeWarning> rangeWarning(Field field, std::string_view text) {
  for (const RangeRule& rule : kRangeRules) {
    if (rule.field != field) continue;
    const double v = text::leadingNumber(text);
    // Day 32 warns because its limit is excluded, while month 12 passes and 13 warns. Zero passes
    // for both here and is refused later by the input check.
    const bool tooHigh = rule.highestIsExcluded ? v >= rule.highest : v > rule.highest;
    if (tooHigh || v < rule.lowest) return RangeWarning{rule.exclamation, rule.message};
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace sunrise::form
