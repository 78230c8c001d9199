// SPDX-License-Identifier: GPL-3.0-or-later
#include "year/year_format.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <array>
#include <optional>

#include "app/number_text.hpp"

namespace sunrise::year {
namespace {

// Written alike on each platform, as RFC 4180 ends its rows; a writer that translates newlines
// would double the carriage return on Windows.
constexpr std::string_view kCsvLineEnd = "\r\n";
constexpr std::string_view kCsvSeparator = ",";
// A field holding one of these has to be quoted, or a reader would split it into two fields or two
// rows.
constexpr std::string_view kCsvSpecials = ",\"\r\n";
constexpr char kQuote = '"';
// Not one of kCsvSpecials, so a joined state such as normal;none stays one field without quotes.
constexpr std::string_view kStateSeparator = ";";
constexpr std::string_view kJsonIndent = "  ";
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
// Indexed by the value of MoonPhase in moonPhaseWord, so the words must keep the order of its
// enumerators.
constexpr std::string_view kMoonPhases[] = {
    "new",  "waxing-crescent", "first-quarter", "waxing-gibbous",
    "full", "waning-gibbous",  "last-quarter",  "waning-crescent"};
constexpr std::string_view kAlwaysUp = "always-up";
constexpr std::string_view kAlwaysDown = "always-down";
}  // namespace words

// Only 0 to 9 get the zero: 7 gives 07, 12 stays 12, and -3 stays -3, as a zero before the minus
// would spoil the number.
void appendPaddedTwoDigits(std::string& out, int value) {
  if (value >= 0 && value < kPaddedBelow) out += '0';
  out += std::to_string(value);
}

std::string isoDate(const DayRecord& r) {
  // At least four digits for the year, as ISO 8601 writes it; otherwise the
  // year reads as in the report's row.
  std::string text = app::formatNumber(r.year, kRecordDecimalPoint);
  // Year 87 becomes 0087. A negative year is left alone because the zeros would land before its
  // minus sign.
  if (r.year >= 0 && text.size() < kIsoYearDigits) {
    text.insert(0, kIsoYearDigits - text.size(), '0');
  }
  text += '-';
  appendPaddedTwoDigits(text, r.month);
  text += '-';
  appendPaddedTwoDigits(text, r.day);
  return text;
}

// A missing time stays missing instead of turning into 00:00, which is a real reading. Hour 4 and
// minute 5 give 04:05.
std::optional<std::string> clockText(const std::optional<core::ClockReading>& t) {
  if (!t) return std::nullopt;
  std::string text;
  appendPaddedTwoDigits(text, t->hour);
  text += ':';
  appendPaddedTwoDigits(text, t->minute);
  return text;
}

// One value of a record: text, a number or nothing.
struct Value {
  // Empty is the default, so Value{} stands for no value: an empty field in CSV and null in JSON.
  enum class Kind { Text, Number, Empty } kind = Kind::Empty;
  std::string text;
  double number = 0;
};

Value text(std::string t) {
  return {Value::Kind::Text, std::move(t), 0};
}
// The dereferenced text is a std::string and matches the overload above exactly, so this does not
// call itself.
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
  // Paired with kYearColumns by position alone, so both must change together. A column added only
  // there would still compile and come out empty, as the array fills its missing entries with
  // Value{}.
  return {text(isoDate(r)),
          number(r.utcOffset),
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
  // In the order of kMoonColumns, again matched by position only.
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
  // No value means no Moon columns at all. The test is the one yearCsv makes for its header, so
  // header and rows keep the same width.
  if (!note || !note->moon) return std::nullopt;
  if (!r.moon) return MoonValues{};
  return moonValues(*r.moon);
}

using NoteValues = std::array<Value, std::size(kMethodColumns)>;

// The same for every record of a call, so made once per call.
std::optional<NoteValues> noteValues(const std::optional<MethodChoice>& note) {
  // Without a note the method columns are left out, not left empty.
  if (!note) return std::nullopt;
  return NoteValues{
      text(std::string(note->method == Method::Precise ? words::kPrecise : words::kClassic)),
      number(note->heightOfEyeMetres)};
}

std::string csvValue(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Text:
      return csvField(v.text);
    case Value::Kind::Number:
      // Numbers skip csvField, so kRecordDecimalPoint must not be one of kCsvSpecials.
      return app::formatNumber(v.number, kRecordDecimalPoint);
    case Value::Kind::Empty:
      break;
  }
  return {};
}

// Qt writes the value; a one-element array is the smallest document that holds it.
std::string jsonValue(const QJsonValue& value) {
  // The compact form is the value between two brackets, so dropping the first and last byte leaves
  // it alone: ["new"] has 7 bytes, and the 5 from index 1 are "new" with its quotes.
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return array.mid(1, array.size() - 2).toStdString();
}

std::string jsonValue(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Text:
      return jsonValue(QJsonValue(QString::fromStdString(v.text)));
    case Value::Kind::Number:
      return jsonValue(QJsonValue(v.number));
    case Value::Kind::Empty:
      break;
  }
  // An empty value is written as null rather than skipped, so the objects of one call keep the
  // same keys.
  return jsonValue(QJsonValue(QJsonValue::Null));
}

// An object with its keys in the column order, which a QJsonObject would sort.
void appendMember(std::string& out, std::string_view key, const Value& value) {
  // The object starts as a single brace, so a size of 1 means that no member is written yet and no
  // comma is due. A caller must start with exactly one character.
  if (out.size() > 1) out += ',';
  // The key goes through jsonValue for its quotes and escapes. Its size is passed because a string
  // view need not end in a null character.
  out += jsonValue(QJsonValue(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))));
  out += ':';
  out += jsonValue(value);
}

std::string jsonObject(const DayRecord& r, const std::optional<NoteValues>& extra,
                       const std::optional<MoonValues>& moon) {
  // Year columns, then method, then Moon: the same order as the header in yearCsv.
  const auto record = values(r);
  std::string out = "{";
  for (std::size_t i = 0; i < record.size(); ++i) appendMember(out, kYearColumns[i], record[i]);
  if (extra) {
    for (std::size_t i = 0; i < extra->size(); ++i) {
      appendMember(out, kMethodColumns[i], (*extra)[i]);
    }
  }
  if (moon) {
    for (std::size_t i = 0; i < moon->size(); ++i) appendMember(out, kMoonColumns[i], (*moon)[i]);
  }
  out += '}';
  return out;
}

std::string_view twilightWord(core::TwilightState state) {
  // Any state but AllNight reads as none, so the caller has to skip Shown first, as stateText
  // does.
  return state == core::TwilightState::AllNight ? words::kAllNight : words::kNone;
}

}  // namespace

std::string_view moonPhaseWord(precise::MoonPhase phase) {
  // The index is not checked: phase must be one of the enumerators that kMoonPhases has a word
  // for.
  return words::kMoonPhases[static_cast<int>(phase)];
}

std::string_view moonStateWord(precise::MoonState state) {
  switch (state) {
    case precise::MoonState::AlwaysUp:
      return words::kAlwaysUp;
    case precise::MoonState::AlwaysDown:
      return words::kAlwaysDown;
    case precise::MoonState::Normal:
      // Leaves the switch for the return below. With no default, a compiler can warn when a new
      // enumerator is not handled.
      break;
  }
  return words::kNormal;
}

// A polar day or night is the whole text, and its twilights are not looked at. Only a normal day
// gets twilight words appended.
std::string stateText(const DayRecord& r) {
  switch (r.kind) {
    case core::DayKind::PolarDay:
      return std::string(words::kPolarDay);
    case core::DayKind::PolarNight:
      return std::string(words::kPolarNight);
    case core::DayKind::Normal:
      break;
  }
  std::string state(words::kNormal);
  // Always civil, nautical, astronomical. With civil shown and the other two lasting all night,
  // the text is normal;all-night;all-night.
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
    // A quote inside a quoted field is doubled, so a"b becomes "a""b".
    if (c == kQuote) quoted += kQuote;
    quoted += c;
  }
  quoted += kQuote;
  return quoted;
}

// Header and rows add their groups under the same conditions: method columns with a note, Moon
// columns only when that note asks for them. Each row ends with a line end, the last included; no
// records give the header alone.
std::string yearCsv(std::span<const DayRecord> records, const std::optional<MethodChoice>& note) {
  std::string out;
  for (std::size_t i = 0; i < std::size(kYearColumns); ++i) {
    if (i > 0) out += kCsvSeparator;
    out += csvField(kYearColumns[i]);
  }
  if (note) {
    for (std::string_view column : kMethodColumns) {
      out += kCsvSeparator;
      out += csvField(column);
    }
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
  // Each object stands on its own line. No records give an opening and a closing bracket on two
  // lines, still a valid empty array.
  std::string out = "[";
  for (std::size_t i = 0; i < records.size(); ++i) {
    // The comma is written before each object but the first, because JSON allows none after the
    // last.
    out += i > 0 ? ",\n" : "\n";
    out += kJsonIndent;
    out += jsonObject(records[i], extra, moonValuesOf(records[i], note));
  }
  out += "\n]\n";
  return out;
}

std::string dayJson(const DayRecord& record, const std::optional<MethodChoice>& note) {
  // The same object as one element of yearJson, without the array and the indent, so both outputs
  // share their keys.
  return jsonObject(record, noteValues(note), moonValuesOf(record, note)) + "\n";
}

}  // namespace sunrise::year
