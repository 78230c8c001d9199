// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/report_support.hpp"
#include "text/number_text.hpp"
#include "year/human_lines.hpp"
#include "year/year_data.hpp"
#include "year/year_format.hpp"

namespace sunrise::report {
namespace {

using core::ClockReading;
using core::TwilightState;
using form::Field;
using testing::Desk;
using testing::Place;
using year::csvField;
using year::DayRecord;
using year::kYearColumns;
using year::stateText;
using year::TwilightRecord;
using year::yearCsv;
using year::YearData;
using year::yearJson;

constexpr int kMinutesPerDay = 24 * 60;
constexpr int kMinutesPerHour = 60;

// The report's row for a record, built from the record's values in the
// report's own notation; equal rows mean every shown field agrees.
// The record keeps the azimuth from north; a southern row counts it from south.
double southAzimuth(double fromNorth, const std::string& letter) {
  // The rounding to two decimals removes the noise of the subtraction, which would otherwise show
  // as extra digits in the row's text. An azimuth of 56.78 from north becomes 123.22 from south;
  // with the letter N the value passes unchanged.
  return letter == "S" ? std::round((180 - fromNorth) * 100) / 100 : fromNorth;
}

// The strings match the row's lines one for one: a normal day has three (date and events,
// twilights, declination and azimuth), a day of polar night or polar day has two. A change in the
// report's markup or in its line breaks must be repeated here.
std::vector<std::string> rowFor(const DayRecord& r, const std::string& letter) {
  auto number = [](double v) { return text::formatNumber(v, ","); };
  // Only the date is padded to two digits; the clock times below are not, so six minutes past two
  // reads "2 ч 6 м ".
  auto two = [&](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  // A missing time is recorded as a failure and written as "?", so the comparison of the rows goes
  // on and an empty optional is not dereferenced.
  auto clock = [&](const std::optional<ClockReading>& t) {
    EXPECT_TRUE(t.has_value());
    return t ? std::to_string(t->hour) + " ч " + std::to_string(t->minute) + " м " : "?";
  };
  const std::string date = two(r.day) + "." + two(r.month) + "." + number(r.year);
  const std::string start = "<tr><td><h3>" + date;
  // The report has no times to show on such a day, so the row alone could not reveal a stray value
  // in the record. The checks here demand that the events are empty and the twilights equal a
  // default record.
  if (r.kind != core::DayKind::Normal) {
    EXPECT_FALSE(r.sunrise || r.sunset || r.dayLength || r.azimuth) << date;
    for (const TwilightRecord* t : {&r.civil, &r.nautical, &r.astronomical}) {
      EXPECT_EQ(*t, TwilightRecord{}) << date;
    }
    const bool night = r.kind == core::DayKind::PolarNight;
    const std::string regime = night ? "Полярная ночь" : "Полярный день";
    // In a polar night the sentence stands in the sunrise cell and the dash in the sunset cell; on
    // a polar day they change places.
    const std::string events = night ? "</td><td><h3>Солнце не восходит</td><td><h3> - </td>"
                                     : "</td><td><h3> - </td><td><h3>Солнце не заходит</td>";
    // The declination is read without a check: a record must carry it on polar days too, though
    // the azimuth is absent and its cell holds a dash.
    return {start + events, "<td><h3>" + regime + "</td><td><h3 align=center>" + regime +
                                "</td><td><h3 align=center>" + regime +
                                "</td><td><h3 align=center>" + number(*r.declination) +
                                "</td><td> - </td></tr>"};
  }
  std::string twilights;
  // The order civil, nautical, astronomical is the order of the row's cells. Each state has its
  // own text, and only Shown may carry times and minutes; for the other two the record must leave
  // all three empty.
  for (const TwilightRecord* t : {&r.civil, &r.nautical, &r.astronomical}) {
    twilights += "<td><h4>";
    if (t->state == TwilightState::AllNight) twilights += "всю ночь";
    if (t->state == TwilightState::None) twilights += " - ";
    if (t->state == TwilightState::Shown) {
      twilights += clock(t->dawn) + "<br>" + clock(t->dusk) + "<br>" + number(*t->minutes) + " м ";
    } else {
      EXPECT_FALSE(t->dawn || t->dusk || t->minutes) << date;
    }
    twilights += "</td>";
  }
  return {start + "</td><td><h3>" + clock(r.sunrise) + "</td><td><h3>" + clock(r.sunset) + "</td>",
          twilights,
          "<td><h3 align=center>" + number(*r.declination) + "</td><td><h3 align=center>" + letter +
              " " + number(southAzimuth(*r.azimuth, letter)) + " E</td></tr>"};
}

int minutesOf(const ClockReading& t) {
  return t.hour * kMinutesPerHour + t.minute;
}

// One run of the report: what is typed into the form, and what the records must then show about
// summer time and polar days. The rows themselves need no expected values here, since the report's
// own output supplies them.
struct YearCase {
  const char* name;
  const char* day;
  const char* month;
  const char* year;
  Place place;
  // Typed into the summer hour field: "1" starts the run with the hour on, an empty text without
  // it.
  const char* summer;
  std::vector<std::string> summerStarts;  // first day of each stretch with the hour on
  std::vector<std::string> summerEnds;    // first day of each stretch with it off
  // Whether at least one day of the run is a polar night or a polar day.
  bool polar;
};

// The CSV of no records is the header alone, so its length is where the first record starts; the
// ten characters from there are the date, as in 2010-03-28.
std::string iso(const DayRecord& r) {
  return yearCsv(std::vector<DayRecord>{r}).substr(yearCsv({}).size(), 10);
}

constexpr Place kMurmansk{"68", "58", "N", "33", "05", "E", "3"};

// Runs the year data and the report from the same typed fields and compares them day by day, so a
// change to one calculation and not the other shows up at the first date where they part.
class YearAgainstReport : public ::testing::TestWithParam<YearCase> {};

TEST_P(YearAgainstReport, EveryRecordIsItsRow) {
  const YearCase& c = GetParam();
  Desk desk;
  desk.type(c.day, c.month, c.year, c.place, c.summer);
  // Taken before the report runs, because the report changes the summer hour field that both start
  // from.
  const auto data = desk.yearData();
  ASSERT_TRUE(data);
  // The year data leaves the summer field as typed; the report clears it.
  EXPECT_EQ(desk.field(Field::SummerHour), c.summer);
  ASSERT_EQ(desk.run().outcome, ReportFile::Written);
  const std::vector<testing::Row> rows = testing::rowsOf(desk.lines());
  // Must stop the test on a difference, since the loop below uses one index for both lists.
  ASSERT_EQ(rows.size(), data->days.size());

  // The cases have zones of whole hours, so the offset in force is this number, or one more with
  // the summer hour on.
  const int zone = std::stoi(c.place.zone);
  std::vector<std::string> starts, ends;
  bool polar = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DayRecord& r = data->days[i];
    EXPECT_EQ(rows[i].lines, rowFor(r, c.place.latitudeLetter)) << rows[i].date;
    EXPECT_EQ(r.zoneTotal, zone + (r.summerTime ? 1 : 0)) << rows[i].date;
    // A switch is a change from the day before, so the first day is never one. A run that begins
    // in summer time therefore lists no start, only the autumn end.
    if (i > 0 && r.summerTime != data->days[i - 1].summerTime) {
      (r.summerTime ? starts : ends).push_back(iso(r));
    }
    polar = polar || r.kind != core::DayKind::Normal;
    if (r.dayLength) {
      // The added day keeps the difference from going negative when the Sun sets after midnight: a
      // sunrise at 2:06 and a sunset at 1:44 give 104 - 126 + 1440 = 1418 minutes, which is 23:38.
      const int length =
          (minutesOf(*r.sunset) - minutesOf(*r.sunrise) + kMinutesPerDay) % kMinutesPerDay;
      EXPECT_EQ(minutesOf(*r.dayLength), length) << rows[i].date;
    }
  }
  EXPECT_EQ(starts, c.summerStarts);
  EXPECT_EQ(ends, c.summerEnds);
  EXPECT_EQ(polar, c.polar);
}

// The expected switch dates follow the year and not the place: Sydney has the same two as Moscow
// in 2010. Petersburg and Murmansk start with the hour on and so expect only an end. The two
// northern places beyond the polar circle are the ones that reach the polar branch of the expected
// row.
INSTANTIATE_TEST_SUITE_P(Runs, YearAgainstReport,
                         ::testing::Values(YearCase{"Moscow",
                                                    "1",
                                                    "1",
                                                    "2010",
                                                    testing::kMoscow,
                                                    "",
                                                    {"2010-03-28"},
                                                    {"2010-10-31"},
                                                    false},
                                           YearCase{"PetersburgInSummerTime",
                                                    "1",
                                                    "1",
                                                    "2011",
                                                    testing::kPetersburg,
                                                    "1",
                                                    {},
                                                    {"2011-10-30"},
                                                    false},
                                           YearCase{"Sydney",
                                                    "1",
                                                    "3",
                                                    "2010",
                                                    testing::kSydney,
                                                    "",
                                                    {"2010-03-28"},
                                                    {"2010-10-31"},
                                                    false},
                                           YearCase{"SeventyNorth",
                                                    "1",
                                                    "1",
                                                    "2012",
                                                    Place{"70", "0", "N", "25", "0", "E", "2"},
                                                    "",
                                                    {"2012-03-25"},
                                                    {"2012-10-28"},
                                                    true},
                                           YearCase{"MurmanskFromTheEveOfThePolarDay",
                                                    "21",
                                                    "5",
                                                    "2026",
                                                    kMurmansk,
                                                    "1",
                                                    {},
                                                    {"2026-10-25"},
                                                    true}),
                         [](const ::testing::TestParamInfo<YearCase>& info) {
                           // GoogleTest puts this name into the test's own name, so it may hold
                           // only letters, digits and underscores and must differ from case to
                           // case.
                           return std::string(info.param.name);
                         });

// The eve of the polar day: the Sun rises at 2:06 and sets only at 1:44 after
// midnight, near the lower culmination; the row and the record say so.
TEST(YearData, TheEveOfThePolarDaySetsAfterMidnight) {
  Desk desk;
  desk.type("21", "5", "2026", kMurmansk, "1");
  const auto data = desk.yearData();
  ASSERT_TRUE(data);
  const DayRecord& eve = data->days.front();
  EXPECT_EQ(eve.sunrise, (ClockReading{2, 6}));
  EXPECT_EQ(eve.sunset, (ClockReading{1, 44}));
  EXPECT_EQ(eve.dayLength, (ClockReading{23, 38}));
  // The Sun dips so little between this sunset and the next sunrise that civil twilight does not
  // end; the day after has no sunset at all.
  EXPECT_EQ(eve.civil.state, TwilightState::AllNight);
  EXPECT_EQ(data->days[1].kind, core::DayKind::PolarDay);
  ASSERT_EQ(desk.run().outcome, ReportFile::Written);
  const std::vector<testing::Row> rows = testing::rowsOf(desk.lines());
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().lines.front(),
            "<tr><td><h3>21.05.2026</td><td><h3>2 ч 6 м </td><td><h3>1 ч 44 м </td>");
}

TEST(YearData, PolarYearLeavesTheEventsEmptyAndNamesTheState) {
  Desk desk;
  desk.type("1", "1", "2012", Place{"70", "0", "N", "25", "0", "E", "2"});
  const auto data = desk.yearData();
  ASSERT_TRUE(data);
  int nights = 0, days = 0, civilAllNight = 0;
  for (const DayRecord& r : data->days) {
    if (r.kind == core::DayKind::PolarNight) ++nights;
    if (r.kind == core::DayKind::PolarDay) ++days;
    // When civil twilight lasts all night, the Sun does not get low enough for the two darker
    // ones, so the state reads all-night followed by none twice.
    if (r.civil.state == TwilightState::AllNight) {
      ++civilAllNight;
      EXPECT_EQ(stateText(r), "normal;all-night;none;none");
    }
  }
  // The counts only make sure that the year holds each kind of day; without them the check inside
  // the loop could pass by never being reached.
  EXPECT_GT(nights, 0);
  EXPECT_GT(days, 0);
  EXPECT_GT(civilAllNight, 0);
  const DayRecord& first = data->days.front();
  EXPECT_EQ(first.kind, core::DayKind::PolarNight);
  EXPECT_EQ(stateText(first), "polar-night");
  const std::string csv = yearCsv(std::vector<DayRecord>{first});
  // Skips the header line and compares the whole record. The twelve fields from sunrise to
  // day_length are empty but keep their commas, then come the declination, an empty azimuth and
  // the state, so a reader finds every value in its usual column.
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2), "2012-01-01,2,,,,,,,,,,,,," +
                                                  text::formatNumber(*first.declination, ".") +
                                                  ",,polar-night\r\n");
}

TEST(YearData, RefusedInputGivesTheChainsMessageAndARunningReportIsLeftAlone) {
  Desk desk;
  desk.type("29", "2", "2011", testing::kMoscow);
  // The check gives the refusal and its text together as a result, so the caller decides where to
  // show the message.
  const year::YearInput leap = year::checkYearInput(desk.window, desk.context.clock);
  EXPECT_EQ(leap.input, core::unexpected(core::Refusal::NotLeapYear));
  EXPECT_EQ(leap.message, form::messages::kNotLeapYear);
  desk.type("1", "1", "2011", testing::kMoscow);
  desk.window.setFieldText(Field::ZoneNumber, "");
  const year::YearInput noZone = year::checkYearInput(desk.window, desk.context.clock);
  EXPECT_EQ(noZone.input, core::unexpected(core::Refusal::InputRejected));
  EXPECT_EQ(noZone.message, form::messages::kNoZone);
  // The check writes nothing into the window: the sunrise line, the
  // minutes it would fill and the pictures stay as they were.
  EXPECT_EQ(desk.label(form::Label::SunriseOrMessage), "");
  desk.window.setFieldText(Field::LongitudeMinutes, "");
  EXPECT_EQ(year::checkYearInput(desk.window, desk.context.clock).input,
            core::unexpected(core::Refusal::InputRejected));
  EXPECT_EQ(desk.field(Field::LongitudeMinutes), "");
  EXPECT_TRUE(desk.window.pictureVisible(form::Picture::ReportButton));

  // Asked while a report runs (from the events it lets through): the records
  // come from the fields, and the report's rows and summer field are left alone.
  desk.type("1", "1", "2011", testing::kMoscow, "1");
  // Makes the same report with nobody asking for records meanwhile; its lines are the measure for
  // the disturbed run below.
  Desk alone;
  alone.type("1", "1", "2011", testing::kMoscow, "1");
  ASSERT_EQ(alone.run().outcome, ReportFile::Written);
  std::vector<std::string> shown;
  // Called from inside desk.run(), so the records are calculated on the same window while the
  // report is halfway through its days. The field is noted after each request, to see that the
  // request has not changed what the report put there.
  desk.onEvents = [&] {
    EXPECT_TRUE(desk.yearData());
    shown.push_back(desk.field(Field::SummerHour));
  };
  EXPECT_EQ(desk.run().outcome, ReportFile::Written);
  EXPECT_GT(desk.eventCalls, 0);
  EXPECT_EQ(desk.lines(), alone.lines());
  // The field shows the report's switches: "1" until the autumn one, then "0".
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "1");
  EXPECT_EQ(shown.back(), "0");
}

// A summer hour the chain reads as none must not reach the rows as a number.
TEST(YearData, SummerHourIsReadAsTheChainReadsIt) {
  // The typed text is thirty digits ending in 1. It is read as no summer hour, so both the report
  // and the records must come out as they do for an empty field.
  const std::string huge(29, '2');
  Desk plain, odd;
  plain.type("1", "1", "2010", testing::kMoscow, "");
  odd.type("1", "1", "2010", testing::kMoscow, huge + "1");
  ASSERT_EQ(plain.run().outcome, ReportFile::Written);
  ASSERT_EQ(odd.run().outcome, ReportFile::Written);
  EXPECT_EQ(odd.lines(), plain.lines());

  // Typed again because the report that has just run changes the summer hour field.
  odd.type("1", "1", "2010", testing::kMoscow, huge + "1");
  const auto data = odd.yearData();
  ASSERT_TRUE(data);
  // Moscow's zone of 3 with nothing added for summer time.
  EXPECT_EQ(data->days.front().zoneTotal, 3);
  EXPECT_FALSE(data->days.front().summerTime);
}

TEST(YearFormat, CsvHeaderAndQuoting) {
  // An empty list still gives the header with its line end; the date helper above measures the
  // header this way.
  EXPECT_EQ(yearCsv({}),
            "date,utc_offset,sunrise,sunset,civil_dawn,civil_dusk,nautical_dawn,nautical_dusk,"
            "astronomical_dawn,astronomical_dusk,civil_minutes,nautical_minutes,"
            "astronomical_minutes,day_length,declination,azimuth,state\r\n");
  // A comma, a quote or a line break puts the field in quotes, and a quote inside is doubled. A
  // semicolon does not separate fields, so the state words joined by it stay bare, as does text
  // outside ASCII.
  const struct {
    const char* field;
    const char* written;
  } cases[] = {
      {"normal;all-night", "normal;all-night"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"lf\nonly", "\"lf\nonly\""},
      {"Полярная ночь", "Полярная ночь"},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.field), c.written) << c.field;
}

TEST(YearFormat, StateWords) {
  DayRecord r;
  // A twilight that is Shown adds no word, so an ordinary day is plain "normal".
  r.civil.state = r.nautical.state = r.astronomical.state = TwilightState::Shown;
  EXPECT_EQ(stateText(r), "normal");
  // One word after "normal" belongs to the astronomical twilight, since the lighter two are Shown
  // and say nothing. With the nautical one all night as well there are two words, the nautical
  // first.
  r.astronomical.state = TwilightState::AllNight;
  EXPECT_EQ(stateText(r), "normal;all-night");
  r.nautical.state = TwilightState::AllNight;
  r.astronomical.state = TwilightState::None;
  EXPECT_EQ(stateText(r), "normal;all-night;none");
  // The twilight states set above are still in the record, but a polar day gives its own word
  // alone.
  r.kind = core::DayKind::PolarDay;
  EXPECT_EQ(stateText(r), "polar-day");
}

// Each of the eight phases by its name in the records and its line in the
// one-day form and the Moon's window.
TEST(YearFormat, EveryMoonPhaseNamedRightly) {
  using precise::MoonPhase;
  // The illumination is the same 37 in each case, so the differences in the lines come from the
  // phase alone. The new and full Moon and the two quarters are named without a percentage; the
  // four phases between them say waxing or waning and give it.
  const struct {
    MoonPhase phase;
    const char* word;
    const char* line;
  } cases[] = {
      {MoonPhase::New, "new", "Новолуние"},
      {MoonPhase::WaxingCrescent, "waxing-crescent", "Луна растущая, освещено 37 %"},
      {MoonPhase::FirstQuarter, "first-quarter", "Первая четверть"},
      {MoonPhase::WaxingGibbous, "waxing-gibbous", "Луна растущая, освещено 37 %"},
      {MoonPhase::Full, "full", "Полнолуние"},
      {MoonPhase::WaningGibbous, "waning-gibbous", "Луна убывающая, освещено 37 %"},
      {MoonPhase::LastQuarter, "last-quarter", "Последняя четверть"},
      {MoonPhase::WaningCrescent, "waning-crescent", "Луна убывающая, освещено 37 %"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(year::moonPhaseWord(c.phase), c.word);
    year::MoonRecord moon;
    moon.illumination = 37;
    moon.phase = c.phase;
    // The phase is the last of the Moon's lines. The rest of the record keeps its defaults, so the
    // lines before it are not compared.
    const std::vector<std::string> lines = year::moonLines(moon, ",");
    ASSERT_FALSE(lines.empty()) << c.word;
    EXPECT_EQ(lines.back(), c.line) << c.word;
  }
}

TEST(YearFormat, JsonIsOneArrayOfObjectsInColumnOrder) {
  Desk desk;
  desk.type("10", "5", "2010", testing::kMoscow, "1");  // astronomical twilight all night
  auto data = desk.yearData();
  ASSERT_TRUE(data);
  // Copies two days of May, so the desk can be typed over for the polar year and its first day
  // added as the third record.
  std::vector<DayRecord> records(data->days.begin(), data->days.begin() + 2);
  desk.type("1", "1", "2012", Place{"70", "0", "N", "25", "0", "E", "2"});
  const auto polar = desk.yearData();
  ASSERT_TRUE(polar);
  records.push_back(polar->days.front());  // polar night

  const std::string json = yearJson(records);
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << json;
  ASSERT_TRUE(document.isArray());
  const QJsonArray array = document.array();
  ASSERT_EQ(array.size(), 3);
  for (const QJsonValue& v : array) {
    ASSERT_TRUE(v.isObject());
    // A value the day does not have is written as null and its key is kept, so the polar night has
    // as many keys as an ordinary day.
    EXPECT_EQ(v.toObject().size(), static_cast<qsizetype>(std::size(kYearColumns)));
  }
  // Keys in the column order within the text.
  std::size_t at = 0;
  // The order is looked for in the text because QJsonObject sorts its keys and would hide it.
  for (std::string_view key : kYearColumns) {
    const std::size_t next = json.find("\"" + std::string(key) + "\":", at);
    ASSERT_NE(next, std::string::npos) << key;
    at = next;
  }
  const QJsonObject may = array[0].toObject();
  EXPECT_EQ(may["date"].toString(), "2010-05-10");
  // The zone of 3 and the summer hour typed as "1".
  EXPECT_EQ(may["utc_offset"].toDouble(), 4);
  EXPECT_TRUE(may["sunrise"].isString());
  EXPECT_TRUE(may["civil_minutes"].isDouble());
  EXPECT_TRUE(may["declination"].isDouble());
  // A twilight that lasts all night has neither a dawn nor a length, so both are null while the
  // state tells the reason.
  EXPECT_TRUE(may["astronomical_dawn"].isNull());
  EXPECT_TRUE(may["astronomical_minutes"].isNull());
  EXPECT_EQ(may["state"].toString(), "normal;all-night");
  const ClockReading rise = *records[0].sunrise;
  // The records pad hours and minutes to two digits, unlike the report's rows: six minutes past
  // two is "02:06" here.
  EXPECT_EQ(may["sunrise"].toString(), QString::asprintf("%02d:%02d", rise.hour, rise.minute));
  const QJsonObject night = array[2].toObject();
  for (const char* key :
       {"sunrise", "sunset", "civil_dawn", "civil_minutes", "day_length", "azimuth"}) {
    EXPECT_TRUE(night[key].isNull()) << key;
  }
  EXPECT_TRUE(night["declination"].isDouble());
  EXPECT_EQ(night["state"].toString(), "polar-night");
}

// The records' numbers have always been Qt's JSON writing of them: whole
// numbers in full below 2^53, the shortest digits otherwise, decimal or with
// an exponent, whichever is shorter; what is not finite is null.
TEST(YearFormat, JsonNumbersAsQtWritesThem) {
  // The values sit where the writing changes. 9007199254740991 and 9007199254740992 are the two
  // sides of 2^53; 5e-324 and 1.7976931348623157e308 are the smallest and largest positive
  // doubles; 0.1 + 0.2 needs all seventeen digits, 0.30000000000000004, to read back as the same
  // number.
  const double cases[] = {0.0,
                          -0.0,
                          3,
                          5.75,
                          -9.5,
                          23.44,
                          -0.05,
                          0.001,
                          0.0001,
                          1.5e-5,
                          1e-100,
                          5e-324,
                          0.1 + 0.2,
                          1.0 / 3,
                          1e15,
                          9007199254740991.0,
                          9007199254740992.0,
                          1e16,
                          12345678901234567890.0,
                          1.7976931348623157e308,
                          -1e21,
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (const double v : cases) {
    DayRecord r;
    r.declination = v;
    const std::string json = year::dayJson(r);
    // A JSON document needs an array or an object at the top, so the number is wrapped in an array
    // of one. Compact writing gives "[5.75]", and taking off the first and last characters leaves
    // Qt's text of the number.
    const QByteArray qt = QJsonDocument(QJsonArray{QJsonValue(v)}).toJson(QJsonDocument::Compact);
    const std::string expected =
        "\"declination\":" + qt.mid(1, qt.size() - 2).toStdString() + ",\"azimuth\"";
    // The next key is part of the text looked for, so the number must end where Qt's does: 3 would
    // not be accepted as the beginning of 3.0.
    EXPECT_NE(json.find(expected), std::string::npos) << v << ": " << json;
  }
}

}  // namespace
}  // namespace sunrise::report
