// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_rules.hpp"

#include <array>
#include <limits>

#include "app/number_text.hpp"

namespace sunrise::ui {
namespace {

using app::Field;

constexpr QStringView kDigits = u"0123456789";
constexpr QStringView kZoneCharacters = u"0123456789-";
constexpr QStringView kLatitudeLetters = u"NS";
constexpr QStringView kLongitudeLetters = u"WE";
constexpr QStringView kSummerHour = u"1";
constexpr QStringView kTwilightAltitude = u"67-";

struct FieldRule {
  Field field;
  QStringView allowed;
  std::optional<int> maxLength;
};

// Sets and length limits of the twelve fields.
constexpr std::array<FieldRule, app::kFieldCount> kFieldRules = {{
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
  return kFieldRules[static_cast<std::size_t>(field)];
}

constexpr double kNoLowerBound = -std::numeric_limits<double>::infinity();

struct RangeRule {
  Field field;
  double lowest;           // below it warns
  double highest;          // above it warns
  bool highestIsExcluded;  // the value itself warns as well (day 32, minute 60)
  QStringView exclamation;
  QStringView message;
};

constexpr QStringView kShiverMeTimbers = u"Полундра!";
constexpr QStringView kCaramba = u"Карамба!";
constexpr QStringView kThunder = u"Гром и молния!";
constexpr QStringView kThreeThousandDevils = u"Три тысячи чертей!";
constexpr QStringView kMinutesMessage = u"В 1 градусе не более 60 минут!";

constexpr RangeRule kRangeRules[] = {
    {Field::Day, 0, 32, true, kShiverMeTimbers, u"В месяце не более 31 дня!"},
    {Field::Month, 0, 12, false, kCaramba, u"В году 12 месяцев!"},
    {Field::LatitudeDegrees, 0, 90, false, kThunder, u"Широта не может быть более 90 градусов!"},
    {Field::LatitudeMinutes, 0, 60, true, kThreeThousandDevils, kMinutesMessage},
    {Field::LongitudeDegrees, 0, 180, false, kThunder,
     u"Долгота не может быть более 180 градусов!"},
    {Field::LongitudeMinutes, 0, 60, true, kThunder, kMinutesMessage},
    {Field::ZoneNumber, -12, 12, false, kThunder, u"Часовой пояс не может быть более 12!"},
    {Field::SummerHour, kNoLowerBound, 1, false, kCaramba, u"Летом +1 час, не больше и не меньше!"},
};

// Russian ЙЦУКЕН letters and the Latin letters on the same keys of a QWERTY board.
constexpr QStringView kRussianLetters = u"йцукенгшщзфывапролдячсмить";
constexpr QStringView kLatinLetters = u"qwertyuiopasdfghjklzxcvbnm";
static_assert(kRussianLetters.size() == kLatinLetters.size());

}  // namespace

QStringView allowedCharacters(Field field) {
  return ruleOf(field).allowed;
}

std::optional<int> maxLength(Field field) {
  return ruleOf(field).maxLength;
}

char16_t filterKey(char16_t typed, QStringView allowed) {
  const char16_t upper = QChar(typed).toUpper().unicode();
  if (upper == kBackspace || (upper != kDropped && allowed.contains(QChar(upper)))) return upper;
  return kDropped;
}

char16_t latinOnSameKey(char16_t typed) {
  const QChar c(typed);
  const qsizetype at = kRussianLetters.indexOf(c.toLower());
  if (at < 0) return typed;
  const QChar latin = kLatinLetters[at];
  return (c.isUpper() ? latin.toUpper() : latin).unicode();
}

std::optional<RangeWarning> rangeWarning(Field field, QStringView text) {
  for (const RangeRule& rule : kRangeRules) {
    if (rule.field != field) continue;
    const double v = app::leadingNumber(text.toString().toStdString());
    const bool tooHigh = rule.highestIsExcluded ? v >= rule.highest : v > rule.highest;
    if (tooHigh || v < rule.lowest) return RangeWarning{rule.exclamation, rule.message};
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace sunrise::ui
