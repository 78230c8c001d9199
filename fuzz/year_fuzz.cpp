// SPDX-License-Identifier: GPL-3.0-or-later
// Any field texts through the year's records, by either method and with a
// height of eye: the first byte chooses the method (bit 0) and whether the
// records name it (bit 1), the second the height (0 to 100 m), the rest are
// the fields' texts, as far as they could be typed. The CSV must read back,
// field by field, as the records hold them, and the JSON must be a valid
// array holding the same values. The precise method computes a whole year
// only from a December date (a year takes it 0.2 s), otherwise the entered
// day.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "field_texts.hpp"
#include "form/calculate.hpp"
#include "form/field_rules.hpp"
#include "text/number_text.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"
#include "year_commands.hpp"

namespace {

using namespace sunrise;
using core::ClockReading;
using core::TwilightState;
using year::DayRecord;
using year::TwilightRecord;

constexpr double kMaxHeight = 100;
constexpr int kDecember = 12;
constexpr double kRounding = 0.005;  // the records' numbers keep two decimals

[[noreturn]] void fail(const char* what, const std::string& where) {
  std::fprintf(stderr, "year fuzz: %s: %s\n", what, where.c_str());
  std::abort();
}

// RFC 4180: CR LF line ends, fields quoted when they hold a comma, a quote or a line end.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else if (c == '"' || c == '\r' || c == '\n') {
      fail("a bare quote or line end in a field", text.substr(0, i + 1));
    } else {
      field += c;
    }
  }
  if (quoted || !field.empty() || !row.empty()) fail("a CSV that does not end its line", text);
  return rows;
}

std::optional<double> numberOf(const std::string& field) {
  if (field.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(field.c_str(), &end);
  if (end != field.c_str() + field.size() || !std::isfinite(v)) fail("not a number", field);
  return v;
}

std::optional<ClockReading> clockOf(const std::string& field) {
  if (field.empty()) return std::nullopt;
  if (field.size() != 5 || field[2] != ':') fail("not HH:MM", field);
  const std::optional<double> h = numberOf(field.substr(0, 2));
  const std::optional<double> m = numberOf(field.substr(3, 2));
  return ClockReading{static_cast<int>(*h), static_cast<int>(*m)};
}

bool near(const std::optional<double>& a, const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::fabs(*a - *b) < kRounding;
}

std::string twilightWord(const TwilightRecord& t) {
  return t.state == TwilightState::AllNight ? "all-night" : "none";
}

// What the state column says: the day's kind, then on an ordinary day each
// twilight that is not shown, civil first.
std::string expectedState(const DayRecord& r) {
  switch (r.kind) {
    case core::DayKind::PolarDay:
      return "polar-day";
    case core::DayKind::PolarNight:
      return "polar-night";
    case core::DayKind::Normal:
      break;
  }
  std::string state = "normal";
  for (const TwilightRecord* t : {&r.civil, &r.nautical, &r.astronomical}) {
    if (t->state != TwilightState::Shown) state += ";" + twilightWord(*t);
  }
  return state;
}

void checkRow(const std::vector<std::string>& f, const DayRecord& r,
              const std::optional<year::MethodChoice>& note) {
  const std::string where = f[0];
  const std::size_t dash = f[0].find('-', 1);
  if (dash == std::string::npos || f[0].size() != dash + 6 || f[0][dash + 3] != '-' || dash < 4) {
    fail("not YYYY-MM-DD", where);
  }
  if (*numberOf(f[0].substr(0, dash)) != r.year || *numberOf(f[0].substr(dash + 1, 2)) != r.month ||
      *numberOf(f[0].substr(dash + 4, 2)) != r.day) {
    fail("another date", where);
  }
  if (!near(numberOf(f[1]), r.zoneTotal)) fail("another offset", where);
  const std::optional<ClockReading> clocks[] = {
      r.sunrise,       r.sunset,        r.civil.dawn,        r.civil.dusk,
      r.nautical.dawn, r.nautical.dusk, r.astronomical.dawn, r.astronomical.dusk};
  for (std::size_t i = 0; i < std::size(clocks); ++i) {
    if (clockOf(f[2 + i]) != clocks[i]) fail("another time", where + " " + f[2 + i]);
  }
  if (!near(numberOf(f[10]), r.civil.minutes) || !near(numberOf(f[11]), r.nautical.minutes) ||
      !near(numberOf(f[12]), r.astronomical.minutes)) {
    fail("another duration", where);
  }
  if (clockOf(f[13]) != r.dayLength) fail("another day length", where);
  if (!near(numberOf(f[14]), r.declination)) fail("another declination", where);
  if (!near(numberOf(f[15]), r.azimuth)) fail("another azimuth", where);
  if (f[16] != expectedState(r)) fail("another state", where + " " + f[16]);
  if (!note) return;
  if (f[17] != (note->method == year::Method::Precise ? "precise" : "classic")) {
    fail("another method", where);
  }
  if (!near(numberOf(f[18]), note->heightOfEye.metres())) fail("another height", where);
}

// Each object holds the CSV's values under the header's keys.
void checkJson(const std::string& json, const std::vector<std::vector<std::string>>& csv) {
  QJsonParseError error{};
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
  if (error.error != QJsonParseError::NoError || !doc.isArray()) fail("invalid JSON", json);
  const QJsonArray array = doc.array();
  if (static_cast<std::size_t>(array.size()) + 1 != csv.size()) fail("JSON objects", json);
  const std::vector<std::string>& keys = csv.front();
  for (qsizetype i = 0; i < array.size(); ++i) {
    const QJsonObject object = array[i].toObject();
    const std::vector<std::string>& row = csv[static_cast<std::size_t>(i) + 1];
    if (static_cast<std::size_t>(object.size()) != keys.size()) fail("JSON keys", row[0]);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const QJsonValue v = object.value(QString::fromStdString(keys[k]));
      const std::string& field = row[k];
      const bool ok = v.isNull()     ? field.empty()
                      : v.isString() ? v.toString().toStdString() == field
                      : v.isDouble() ? !field.empty() && near(v.toDouble(), numberOf(field))
                                     : false;
      if (!ok) fail("JSON and CSV differ", row[0] + " " + keys[k] + " " + field);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool precise = (data[0] & 1) != 0;
  const bool named = (data[0] & 2) != 0;
  const double height = data[1] * kMaxHeight / UINT8_MAX;
  const std::string_view texts(reinterpret_cast<const char*>(data) + 2, size - 2);

  form::MemoryWindowState window;
  fuzz::typeFieldTexts(window, texts);
  // Texts the window's filters and the command line would not let in.
  for (form::Field field : form::kFieldsInRows) {
    if (!form::couldBeTyped(field, window.fieldText(field))) return 0;
  }
  const year::Method method = precise ? year::Method::Precise : year::Method::Classic;
  const year::MethodChoice choice{method, core::HeightOfEye(height)};
  const bool wholeYear =
      !precise || text::leadingNumber(window.fieldText(form::Field::Month)) == kDecember;
  const core::OrRefusal<year::YearData> year =
      wholeYear ? fuzz::yearDataOf(window, choice) : fuzz::calculateDataOf(window, choice);
  // A refused input has no records to check.
  if (!year) return 0;
  std::optional<year::MethodChoice> note;
  if (named || precise || height > 0) note = choice;

  const std::string csv = year::yearCsv(year->days, note);
  const std::vector<std::vector<std::string>> rows = readCsv(csv);
  const std::size_t columns =
      std::size(year::kYearColumns) + (note ? std::size(year::kMethodColumns) : 0);
  if (rows.size() != year->days.size() + 1) fail("a CSV line per record", csv.substr(0, 200));
  for (std::size_t k = 0; k < columns; ++k) {
    const std::string_view key = k < std::size(year::kYearColumns)
                                     ? year::kYearColumns[k]
                                     : year::kMethodColumns[k - std::size(year::kYearColumns)];
    if (rows[0].size() != columns || rows[0][k] != key) fail("another header", csv.substr(0, 200));
  }
  for (std::size_t i = 0; i < year->days.size(); ++i) {
    if (rows[i + 1].size() != columns) fail("a row of another width", rows[i + 1][0]);
    checkRow(rows[i + 1], year->days[i], note);
  }
  checkJson(year::yearJson(year->days, note), rows);
  return 0;
}
