#include "report/report_writer.hpp"

#include "app/number_text.hpp"
#include "core/checked.hpp"
#include "core/day_computation.hpp"
#include "core/day_events.hpp"
#include "report/year_data.hpp"
#include "windows1251.hpp"

namespace sunrise::report {
namespace {

using core::SolarDayResult;

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kFileNameLatitudeDecimals = 2;
constexpr double kPaddedBelow = 10.0;  // day and month of a row's date take two digits
// A line of the report is rarely longer; reserving it saves regrowing.
constexpr std::size_t kTypicalLineBytes = 640;

namespace text {
constexpr std::string_view kFileNameStart = "Восход и заход Солнца с ";
constexpr std::string_view kFileNameLatitude = " на широте ";
constexpr std::string_view kFileNameEnd = ".html";
constexpr std::string_view kDateSeparator = ".";

constexpr std::string_view kHeadTitle =
    "<html><head><title>Zovoraz ederidar-ezor Зюйдар</title><LINK REL='SHORTCUT ICON' HREF='";
constexpr std::string_view kHeadTitleEnd =
    "/favicon.ico'></head><body><h2 align=center><font color=blue><i>Dirive dadarev i zorari "
    "Razozo</i></font></h2>";
constexpr std::string_view kHeadPeriod = "<br><h3 align=center><font color=navy>на период с ";
constexpr std::string_view kHeadPeriodEnd = " до конца года";
constexpr std::string_view kHeadLatitude = "<br><br>Широта ";
constexpr std::string_view kHeadLongitude = "<br>Долгота ";
constexpr std::string_view kHeadDegrees = " град. ";
constexpr std::string_view kHeadMinutes = " мин. ";
constexpr std::string_view kHeadBeforeLetter = " ";
// Ends with its own CR LF, so that an empty line follows.
constexpr std::string_view kHeadPositionEnd = "</font></h3><br><br>\r\n";
constexpr std::string_view kTableHead[] = {
    "<table align=center border=1 width=96% bordercolor=navy cellpadding=10 cellspacing=0><tr><td "
    "width=12%>",
    "<h3 align=center>Дата",
    "</td><td width=12%>",
    "<h3 align=center>Восход",
    "</td><td width=12%>",
    "<h3 align=center>Заход",
    "</td><td><h3 align=center>Гражданские <br>сумерки </h3><br><h4 "
    "align=center>начало/конец/длит.</td><td><h3 align=center>Навигационные <br>сумерки "
    "</h3><br><h4 align=center>начало/конец/длит.</td><td><h3 align=center>Астрономические "
    "<br>сумерки </h3><br><h4 align=center>начало/конец/длит.</td>",
    "<td width=12%><h3 align=center>Склонение <br>на t<sub>восх</sub></td><td width=12%><h3 "
    "align=center>Азимут восхода</td></tr>",
};

constexpr std::string_view kRowStart = "<tr><td><h3>";
constexpr std::string_view kCellH3 = "</td><td><h3>";
constexpr std::string_view kCellEnd = "</td>";
constexpr std::string_view kHours = " ч ";
constexpr std::string_view kMinutes = " м ";
constexpr std::string_view kBreak = "<br>";
constexpr std::string_view kTwilightCell = "<td><h4>";
constexpr std::string_view kAllNight = "всю ночь";
constexpr std::string_view kNoTwilight = " - ";
constexpr std::string_view kDeclinationCell = "<td><h3 align=center>";
constexpr std::string_view kCentredCell = "</td><td><h3 align=center>";
constexpr std::string_view kBeforeAzimuth = " ";
constexpr std::string_view kAzimuthEnd = " E";
constexpr std::string_view kRowEnd = "</td></tr>";

constexpr std::string_view kNoRise = "</td><td><h3>Солнце не восходит";
constexpr std::string_view kNoSet = "</td><td><h3>Солнце не заходит";
constexpr std::string_view kNoEvent = "</td><td><h3> - ";
constexpr std::string_view kPolarNight = "Полярная ночь";
constexpr std::string_view kPolarDay = "Полярный день";
constexpr std::string_view kPolarFirstCell = "<td><h3>";
constexpr std::string_view kPolarRowEnd = "</td><td> - </td></tr>";

constexpr std::string_view kFootTable = "</table>";
// Starts with a CR LF: an empty line stands between the table and the credit.
constexpr std::string_view kFootProgram =
    "\r\n<br><br><h3><font color=navy>Программа ''Dirive dadarev i zorari Razozo''</font>";
constexpr std::string_view kFootAuthor = "<br>";
constexpr std::string_view kFootEnd = "</h3></body></html>";
}  // namespace text

// Builds one line; numbers in the caller's format.
class Line {
 public:
  explicit Line(std::string_view decimalSeparator) : separator_(decimalSeparator) {
    text_.reserve(kTypicalLineBytes);
  }
  Line& operator<<(std::string_view part) {
    text_ += part;
    return *this;
  }
  Line& operator<<(double number) {
    app::appendNumber(text_, number, separator_);
    return *this;
  }
  Line& twoDigits(double number) {
    if (number < kPaddedBelow) text_ += '0';
    return *this << number;
  }
  Line& clock(const core::ClockTime& time) {
    return *this << time.hour << text::kHours << time.minute << text::kMinutes;
  }
  void writeTo(ReportLines& out) {
    out.writeLine(text_);
    text_.clear();
  }

 private:
  std::string_view separator_;
  std::string text_;
};

void dateCell(Line& line, const core::CalendarDate& date) {
  line.twoDigits(date.day) << text::kDateSeparator;
  line.twoDigits(date.month) << text::kDateSeparator << date.year;
}

void twilightCell(Line& line, TwilightState kind, const core::TwilightEvents& twilight) {
  line << text::kTwilightCell;
  if (kind == TwilightState::AllNight) {
    line << text::kAllNight;
  } else if (kind == TwilightState::None) {
    line << text::kNoTwilight;
  } else {
    line.clock(twilight.dawn.time) << text::kBreak;
    line.clock(twilight.dusk.time) << text::kBreak << twilight.spanMinutes << text::kMinutes;
  }
  line << text::kCellEnd;
}

void normalRow(ReportLines& out, Line& line, const SolarDayResult& r, const core::DayEvents& events,
               const core::CalendarDate& date, std::string_view letter) {
  line << text::kRowStart;
  dateCell(line, date);
  line << text::kCellH3;
  line.clock(events.sunrise.time) << text::kCellH3;
  line.clock(events.sunset.time) << text::kCellEnd;
  line.writeTo(out);

  const std::array<TwilightState, 3> kinds = twilightStates(events);
  twilightCell(line, kinds[0], events[core::Twilight::Civil]);
  twilightCell(line, kinds[1], events[core::Twilight::Nautical]);
  twilightCell(line, kinds[2], events[core::Twilight::Astronomical]);
  line.writeTo(out);

  line << text::kDeclinationCell << r.sunriseDeclination << text::kCentredCell << letter
       << text::kBeforeAzimuth << r.sunriseAzimuth << text::kAzimuthEnd << text::kRowEnd;
  line.writeTo(out);
}

void polarRow(ReportLines& out, Line& line, const SolarDayResult& r, const core::CalendarDate& date,
              bool night) {
  line << text::kRowStart;
  dateCell(line, date);
  if (night) {
    line << text::kNoRise << text::kNoEvent << text::kCellEnd;
  } else {
    line << text::kNoEvent << text::kNoSet << text::kCellEnd;
  }
  line.writeTo(out);

  const std::string_view regime = night ? text::kPolarNight : text::kPolarDay;
  line << text::kPolarFirstCell << regime << text::kCentredCell << regime << text::kCentredCell
       << regime << text::kCentredCell << r.sunriseDeclination << text::kPolarRowEnd;
  line.writeTo(out);
}

}  // namespace

ReportLines::ReportLines(ReportSink* sink)
    : sink_(sink), encoder_(std::make_unique<Windows1251Encoder>()) {
  bytes_.reserve(kTypicalLineBytes);
}

ReportLines::~ReportLines() = default;

bool ReportLines::canEncode() const {
  return encoder_->available();
}

void ReportLines::writeLine(std::string_view utf8) {
  bytes_.clear();
  if (!sink_ || !encoder_->append(utf8, bytes_)) {
    failed_ = true;
    return;
  }
  bytes_ += kLineEnd;
  if (!sink_->write(bytes_)) failed_ = true;
}

void ReportLines::close() {
  if (!sink_) return;
  if (!sink_->close()) failed_ = true;
  sink_ = nullptr;
}

std::string reportFileName(std::int16_t day, std::int16_t month, double year, double latitude,
                           std::string_view decimalSeparator) {
  double rounded = latitude;
  core::assign(rounded, core::roundDecimals(latitude, kFileNameLatitudeDecimals));
  std::string name(text::kFileNameStart);
  app::appendNumber(name, day, decimalSeparator);
  name += text::kDateSeparator;
  app::appendNumber(name, month, decimalSeparator);
  name += text::kDateSeparator;
  app::appendNumber(name, year, decimalSeparator);
  name += text::kFileNameLatitude;
  app::appendNumber(name, rounded, decimalSeparator);
  name += text::kFileNameEnd;
  return name;
}

void writeReportHead(ReportLines& out, std::int16_t day, std::int16_t month, double year,
                     const PositionTexts& p, std::string_view clubSiteBase,
                     std::string_view decimalSeparator) {
  using app::leadingNumber;
  Line line(decimalSeparator);
  line << text::kHeadTitle << clubSiteBase << text::kHeadTitleEnd;
  line.writeTo(out);
  line << text::kHeadPeriod << day << text::kDateSeparator << month << text::kDateSeparator << year
       << text::kHeadPeriodEnd;
  line.writeTo(out);
  line << text::kHeadLatitude << leadingNumber(p.latitudeDegrees) << text::kHeadDegrees
       << leadingNumber(p.latitudeMinutes) << text::kHeadMinutes << text::kHeadBeforeLetter
       << p.latitudeLetter;
  line.writeTo(out);
  line << text::kHeadLongitude << leadingNumber(p.longitudeDegrees) << text::kHeadDegrees
       << leadingNumber(p.longitudeMinutes) << text::kHeadMinutes << text::kHeadBeforeLetter
       << p.longitudeLetter;
  line.writeTo(out);
  line << text::kHeadPositionEnd;
  line.writeTo(out);
  for (std::string_view literal : text::kTableHead) {
    line << literal;
    line.writeTo(out);
  }
}

void writeReportRow(ReportLines& out, const SolarDayResult& result, const core::CalendarDate& date,
                    std::string_view latitudeLetter, std::string_view decimalSeparator) {
  Line line(decimalSeparator);
  const core::DayEvents events = core::eventsByCosines(result);
  switch (events.sunrise.occurrence) {
    case core::Occurrence::Occurs:
      normalRow(out, line, result, events, date, latitudeLetter);
      break;
    case core::Occurrence::SunStaysBelow:
      polarRow(out, line, result, date, true);
      break;
    case core::Occurrence::SunStaysAbove:
      polarRow(out, line, result, date, false);
      break;
  }
}

void writeReportFoot(ReportLines& out, std::string_view authorName) {
  out.writeLine(text::kFootTable);
  out.writeLine(text::kFootProgram);
  std::string last(text::kFootAuthor);
  last += authorName;
  last += text::kFootEnd;
  out.writeLine(last);
}

}  // namespace sunrise::report
