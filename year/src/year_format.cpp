// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/year_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "text/number_text.hpp"

namespace sunrise::year {
namespace {

constexpr std::string_view kCsvLineEnd = "\r\n";
constexpr std::string_view kCsvSeparator = ",";
// A field holding one of these would break the row apart if written bare, so csvField quotes it.
constexpr std::string_view kCsvSpecials = ",\"\r\n";
constexpr char kQuote = '"';
constexpr std::string_view kStateSeparator = ";";
constexpr std::string_view kJsonIndent = "  ";
constexpr std::size_t kJsonRecordBytes = 512;  // a record with the Moon and the method, about
constexpr int kPaddedBelow = 10;
constexpr std::size_t kIsoYearDigits = 4;

namespace words {
constexpr std::string_view kNormal = "normal";
constexpr std::string_view kPolarDay = "polar-day";
constexpr std::string_view kPolarNight = "polar-night";
constexpr std::string_view kAllNight = "all-night";
constexpr std::string_view kNone = "none";
constexpr std::string_view kClassic = "classic";
constexpr std::string_view kPrecise = "precise";
// moonPhaseWord uses the enum's numeric value as the index, so the order here must stay that of
// precise::MoonPhase.
constexpr std::string_view kMoonPhases[] = {
    "new",  "waxing-crescent", "first-quarter", "waxing-gibbous",
    "full", "waning-gibbous",  "last-quarter",  "waning-crescent"};
constexpr std::string_view kAlwaysUp = "always-up";
constexpr std::string_view kAlwaysDown = "always-down";
}  // namespace words

void appendPaddedTwoDigits(std::string& out, int value) {
  // Only 0 to 9 get a leading zero: 7 becomes "07", while 12 and negative values are written as
  // they are.
  if (value >= 0 && value < kPaddedBelow) out += '0';
  out += std::to_string(value);
}

std::string isoDate(const DayRecord& r) {
  // At least four digits for the year, as ISO 8601 writes it; otherwise the
  // year reads as in the report's row.
  std::string text = text::formatNumber(r.year, kRecordDecimalPoint);
  // The year 987 becomes "0987". A negative year is left alone, since zeros put at the front would
  // stand before its sign.
  if (r.year >= 0 && text.size() < kIsoYearDigits) {
    text.insert(0, kIsoYearDigits - text.size(), '0');
  }
  text += '-';
  appendPaddedTwoDigits(text, r.month);
  text += '-';
  appendPaddedTwoDigits(text, r.day);
  return text;
}

std::optional<std::string> clockText(const std::optional<core::ClockReading>& t) {
  // A missing time stays missing instead of becoming a made-up one. It ends as an empty CSV field
  // or a JSON null.
  if (!t) return std::nullopt;
  std::string text;
  appendPaddedTwoDigits(text, t->hour);
  text += ':';
  appendPaddedTwoDigits(text, t->minute);
  return text;
}

// One value of a record: text, a number or nothing.
struct Value {
  // Empty is the default, so a Value{} or an array element without an initializer counts as having
  // no value.
  enum class Kind { Text, Number, Empty } kind = Kind::Empty;
  std::string text;
  double number = 0;
};

// This function shares its name with the namespace text. A name before :: is looked up among
// namespaces and types only, so text::formatNumber still reaches the namespace.
Value text(std::string t) {
  return {Value::Kind::Text, std::move(t), 0};
}
Value text(const std::optional<std::string>& t) {
  return t ? text(*t) : Value{};
}
Value number(double n) {
  return {Value::Kind::Number, {}, n};
}
Value number(const std::optional<double>& n) {
  return n ? number(*n) : Value{};
}

// The values of a record in the column order.
std::array<Value, std::size(kYearColumns)> values(const DayRecord& r) {
  // The position alone ties a value to its column, so this order must match kYearColumns. A column
  // added there without a value here still compiles and comes out empty, and a value in the wrong
  // place goes out under another column's name.
  return {text(isoDate(r)),
          number(r.zoneTotal),
          text(clockText(r.sunrise)),
          text(clockText(r.sunset)),
          text(clockText(r.civil.dawn)),
          text(clockText(r.civil.dusk)),
          text(clockText(r.nautical.dawn)),
          text(clockText(r.nautical.dusk)),
          text(clockText(r.astronomical.dawn)),
          text(clockText(r.astronomical.dusk)),
          number(r.civil.minutes),
          number(r.nautical.minutes),
          number(r.astronomical.minutes),
          text(clockText(r.dayLength)),
          number(r.declination),
          number(r.azimuth),
          text(stateText(r))};
}

using MoonValues = std::array<Value, std::size(kMoonColumns)>;

MoonValues moonValues(const MoonRecord& m) {
  // The order must match kMoonColumns, as with values and kYearColumns.
  return {text(clockText(m.rise)),
          text(clockText(m.set)),
          text(clockText(m.transit)),
          number(m.illumination),
          text(std::string(moonPhaseWord(m.phase))),
          text(std::string(moonStateWord(m.state)))};
}

// Every record of a call carries its Moon or none does; a record without one
// under a Moon header keeps the row's width with empty fields.
std::optional<MoonValues> moonValuesOf(const DayRecord& r,
                                       const std::optional<MethodChoice>& note) {
  // The wish for the Moon is part of the note, so without a note a record's Moon is left out even
  // when it is present.
  if (!note || !note->moon) return std::nullopt;
  if (!r.moon) return MoonValues{};
  return moonValues(*r.moon);
}

using NoteValues = std::array<Value, std::size(kMethodColumns)>;

// The same for every record of a call, so made once per call.
std::optional<NoteValues> noteValues(const std::optional<MethodChoice>& note) {
  if (!note) return std::nullopt;
  // The order must match kMethodColumns: first the method's word, then the height of eye in
  // metres.
  return NoteValues{
      text(std::string(note->method == Method::Precise ? words::kPrecise : words::kClassic)),
      number(note->heightOfEye.metres())};
}

std::string csvValue(const Value& v) {
  // Only text goes through the quoting. An empty value gives a field of no characters, which still
  // takes its place between the separators.
  switch (v.kind) {
    case Value::Kind::Text:
      return csvField(v.text);
    case Value::Kind::Number:
      return text::formatNumber(v.number, kRecordDecimalPoint);
    case Value::Kind::Empty:
      break;
  }
  return {};
}

// Numbers as the records have always been written, Qt's JSON form: a whole
// number below 2^53 in full; any other the shortest digits that read back to
// it, in decimal or with an exponent of at least two digits, whichever is not
// longer; null when not finite.
constexpr double kJsonWholeBelow = 9007199254740992.0;  // 2^53
constexpr std::string_view kJsonNull = "null";
constexpr int kTwoDigitExponentBelow = 100;
constexpr int kExponentMarks = 2;  // "e" and its sign

void appendJsonNumber(std::string& out, double v) {
  // JSON has no form for infinity or NaN, so they are caught before std::to_chars could write them
  // as words.
  if (!std::isfinite(v)) {
    out += kJsonNull;
    return;
  }
  std::array<char, text::kNumberBytes> buffer{};
  char* const begin = buffer.data();
  char* const end = begin + buffer.size();
  // The range check also keeps the cast to long long within bounds. Zero ends here, and negative
  // zero loses its sign and becomes "0", so the code below sees only nonzero values.
  if (std::trunc(v) == v && std::fabs(v) < kJsonWholeBelow) {
    out.append(begin, std::to_chars(begin, end, static_cast<long long>(v)).ptr);
    return;
  }
  // "-d.ddde-XX": the shortest digits and the power of ten of the first.
  const char* const last = std::to_chars(begin, end, v, std::chars_format::scientific).ptr;
  const char* p = begin;
  // The sign is written now and skipped. Both notations would carry it, so the lengths compared
  // below leave it out.
  if (*p == '-') out += *p++;
  const char* const mark = std::find(p, last, 'e');
  std::array<char, text::kNumberBytes> digits{};
  int count = 0;
  // Collects the digits without the point: "1.25" gives "125" and a count of 3.
  for (const char* q = p; q < mark; ++q) {
    if (*q != '.') digits[count++] = *q;
  }
  int exponent = 0;
  // std::from_chars accepts a minus but no plus, so a plus is stepped over. The example gives -2.
  std::from_chars(mark + 1 + (mark[1] == '+' ? 1 : 0), last, exponent);
  // For 0.0125 this is -1: the point stands one zero before the first digit. For 23.45 the
  // exponent is 1 and the point follows two digits.
  const int point = exponent + 1;  // digits before the decimal point
  // A double's decimal exponent never needs more than three digits, and std::to_chars writes at
  // least two.
  const int exponentDigits = std::abs(exponent) < kTwoDigitExponentBelow ? 2 : 3;
  // The length in exponent form, with a point only when there is more than one digit. For 0.0125
  // it is 3 + 1 + 2 + 2 = 8, the length of "1.25e-02".
  const int withExponent = count + (count > 1 ? 1 : 0) + kExponentMarks + exponentDigits;
  // The length in decimal form. With the point at or before the first digit it counts "0.", the
  // zeros and the digits: 2 + 1 + 3 = 6 for "0.0125". With the point among the digits it is one
  // more than their count, and otherwise zeros fill the number up to the point.
  const int decimal = point <= 0 ? 2 - point + count : point < count ? count + 1 : point;
  // A tie goes to the decimal form. 0.0125 stays decimal with 6 against 8, while 0.00001234 needs
  // 10 against 9 and becomes "1.234e-05".
  if (decimal > withExponent) {
    // The digits must be copied out before the exponent is written, because p points into the same
    // buffer that the exponent overwrites below.
    out.append(p, mark);
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    if (exponentDigits == 2) {
      char* const two = text::detail::writePaddedTwoDigits(begin, std::abs(exponent));
      out.append(begin, two);
    } else {
      out.append(begin, std::to_chars(begin, end, std::abs(exponent)).ptr);
    }
    return;
  }
  const std::string_view all(digits.data(), static_cast<std::size_t>(count));
  // For 0.0125, point is -1, so one zero goes between "0." and "125".
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += all;
  } else if (point < count) {
    // For 23.45, the digits "2345" are split after the second.
    out += all.substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += all.substr(static_cast<std::size_t>(point));
  } else {
    out += all;
    // Whole numbers from 2^53 up can arrive here. 2^53 itself has 16 digits and its point after
    // the sixteenth, so no zero is added.
    out.append(static_cast<std::size_t>(point - count), '0');
  }
}

// A string as Qt's JSON writer escapes it; every other byte as it is.
void appendJsonText(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789abcdef";
  constexpr unsigned char kControlBelow = 0x20;
  constexpr int kNibble = 4;
  constexpr unsigned kNibbleMask = 0xf;
  out += kQuote;
  const auto plain = [](char c) {
    // Without the cast, a platform with signed char would see the bytes of non-ASCII UTF-8 as
    // negative and take them for control characters.
    return static_cast<unsigned char>(c) >= kControlBelow && c != '"' && c != '\\';
  };
  // Text with nothing to escape is appended in one piece. Empty text takes this path too and
  // becomes a pair of quotes.
  if (std::all_of(text.begin(), text.end(), plain)) {
    out += text;
    out += kQuote;
    return;
  }
  for (const char c : text) {
    // Each continue moves on to the next character of the loop. Only characters without a short
    // escape leave the switch and reach the code below.
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= kControlBelow) {
      out += c;
      continue;
    }
    out += "\\u00";
    out += kHex[byte >> kNibble];
    out += kHex[byte & kNibbleMask];
  }
  out += kQuote;
}

void appendJsonValue(std::string& out, const Value& v) {
  switch (v.kind) {
    case Value::Kind::Text:
      appendJsonText(out, v.text);
      return;
    case Value::Kind::Number:
      appendJsonNumber(out, v.number);
      return;
    case Value::Kind::Empty:
      break;
  }
  // An empty value is written as null and its key is kept, so objects made with the same note have
  // the same keys.
  out += kJsonNull;
}

// An object with its keys in the column order.
void appendMember(std::string& out, bool first, std::string_view key, const Value& value) {
  if (!first) out += ',';
  appendJsonText(out, key);
  out += ':';
  appendJsonValue(out, value);
}

void appendJsonObject(std::string& out, const DayRecord& r, const std::optional<NoteValues>& extra,
                      const std::optional<MoonValues>& moon) {
  // The members come in the same order as the CSV columns: the day, then the method, then the
  // Moon. Date is always written first, so the later groups always start with a comma.
  const auto record = values(r);
  out += '{';
  for (std::size_t i = 0; i < record.size(); ++i) {
    appendMember(out, i == 0, kYearColumns[i], record[i]);
  }
  if (extra) {
    for (std::size_t i = 0; i < extra->size(); ++i) {
      appendMember(out, false, kMethodColumns[i], (*extra)[i]);
    }
  }
  if (moon) {
    for (std::size_t i = 0; i < moon->size(); ++i) {
      appendMember(out, false, kMoonColumns[i], (*moon)[i]);
    }
  }
  out += '}';
}

std::string_view twilightWord(core::TwilightState state) {
  // Every state but AllNight reads as "none" here, Shown included, so stateText skips the shown
  // ones before it calls this.
  return state == core::TwilightState::AllNight ? words::kAllNight : words::kNone;
}

}  // namespace

std::string_view moonPhaseWord(precise::MoonPhase phase) {
  // The index is not checked, so the phase must be one of the eight that the table covers.
  return words::kMoonPhases[static_cast<int>(phase)];
}

std::string_view moonStateWord(precise::MoonState state) {
  switch (state) {
    case precise::MoonState::AlwaysUp:
      return words::kAlwaysUp;
    case precise::MoonState::AlwaysDown:
      return words::kAlwaysDown;
    case precise::MoonState::Normal:
      break;
  }
  return words::kNormal;
}

std::string stateText(const DayRecord& r) {
  // A polar day or night returns its word alone, and the twilight states are then not looked at.
  switch (r.kind) {
    case core::DayKind::PolarDay:
      return std::string(words::kPolarDay);
    case core::DayKind::PolarNight:
      return std::string(words::kPolarNight);
    case core::DayKind::Normal:
      break;
  }
  std::string state(words::kNormal);
  // Adds a word for each twilight that is not shown, in the order civil, nautical, astronomical.
  // With only the astronomical one lasting all night the result is "normal;all-night". The
  // semicolon is not among kCsvSpecials, so the field stays unquoted in CSV.
  for (const TwilightRecord* t : {&r.civil, &r.nautical, &r.astronomical}) {
    if (t->state == core::TwilightState::Shown) continue;
    state += kStateSeparator;
    state += twilightWord(t->state);
  }
  return state;
}

std::string csvField(std::string_view field) {
  if (field.find_first_of(kCsvSpecials) == std::string_view::npos) return std::string(field);
  std::string quoted(1, kQuote);
  for (char c : field) {
    // A quote inside a quoted field is doubled, so a"b is written as "a""b".
    if (c == kQuote) quoted += kQuote;
    quoted += c;
  }
  quoted += kQuote;
  return quoted;
}

std::string yearCsv(std::span<const DayRecord> records, const std::optional<MethodChoice>& note) {
  std::string out;
  // The header must name the columns in the order and under the conditions in which the rows below
  // write their values. Without records the result is this header line alone.
  for (std::size_t i = 0; i < std::size(kYearColumns); ++i) {
    if (i > 0) out += kCsvSeparator;
    out += csvField(kYearColumns[i]);
  }
  if (note) {
    for (std::string_view column : kMethodColumns) {
      out += kCsvSeparator;
      out += csvField(column);
    }
    // The same condition as in moonValuesOf, so the header and every row agree on whether the
    // Moon's columns are there.
    if (note->moon) {
      for (std::string_view column : kMoonColumns) {
        out += kCsvSeparator;
        out += csvField(column);
      }
    }
  }
  out += kCsvLineEnd;
  const std::optional<NoteValues> extra = noteValues(note);
  for (const DayRecord& r : records) {
    const auto record = values(r);
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i > 0) out += kCsvSeparator;
      out += csvValue(record[i]);
    }
    if (extra) {
      for (const Value& v : *extra) {
        out += kCsvSeparator;
        out += csvValue(v);
      }
    }
    if (const std::optional<MoonValues> moon = moonValuesOf(r, note)) {
      for (const Value& v : *moon) {
        out += kCsvSeparator;
        out += csvValue(v);
      }
    }
    out += kCsvLineEnd;
  }
  return out;
}

std::string yearJson(std::span<const DayRecord> records, const std::optional<MethodChoice>& note) {
  const std::optional<NoteValues> extra = noteValues(note);
  std::string out = "[";
  // The reserve only spares repeated growth; a longer result still fits, as the string grows by
  // itself.
  out.reserve(records.size() * kJsonRecordBytes);
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The comma goes before each record but the first, so none trails the last. Without records
    // the text is "[", a line break and "]".
    out += i > 0 ? ",\n" : "\n";
    out += kJsonIndent;
    appendJsonObject(out, records[i], extra, moonValuesOf(records[i], note));
  }
  out += "\n]\n";
  return out;
}

std::string dayJson(const DayRecord& record, const std::optional<MethodChoice>& note) {
  std::string out;
  // A single day is a bare object, not an array of one, built by the same function as the records
  // of yearJson and so with the same keys for the same note.
  appendJsonObject(out, record, noteValues(note), moonValuesOf(record, note));
  out += '\n';
  return out;
}

}  // namespace sunrise::year
