// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_writer.hpp"

#include "app/control_characters.hpp"
#include "app/number_text.hpp"
#include "app/observer_input.hpp"
#include "app/text_buffer.hpp"
#include "core/bearing.hpp"
#include "core/checked.hpp"
#include "core/day_computation.hpp"
#include "core/day_events.hpp"
#include "windows1251.hpp"
#include "year/day_record.hpp"

namespace sunrise::report {
namespace {

using core::SolarDayResult;

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kFileNameLatitudeDecimals = 2;
constexpr double kPaddedBelow = 10.0;  // day and month of a row's date take two digits

namespace text {
constexpr std::string_view kFileNameStart = "Восход и заход Солнца с ";
constexpr std::string_view kFileNameLatitude = " на широте ";
constexpr std::string_view kFileNameEnd = ".html";
// ASCII, so the same bytes in the file name's UTF-8.
constexpr auto kDateSeparator = encodeAtCompileTime(".");
constexpr std::string_view kEntityAmpersand = "&amp;";
constexpr std::string_view kEntityLess = "&lt;";
constexpr std::string_view kEntityGreater = "&gt;";
constexpr std::string_view kEntityQuote = "&quot;";
constexpr std::string_view kEntityApostrophe = "&#39;";

constexpr auto kHeadTitle = encodeAtCompileTime(
    "<html><head><title>Zovoraz ederidar-ezor Зюйдар</title><LINK REL='SHORTCUT ICON' HREF='");
constexpr auto kHeadTitleEnd = encodeAtCompileTime(
    "/favicon.ico'></head><body><h2 align=center><font color=blue><i>Dirive dadarev i zorari "
    "Razozo</i></font></h2>");
constexpr auto kHeadPeriod =
    encodeAtCompileTime("<br><h3 align=center><font color=navy>на период с ");
constexpr auto kHeadPeriodEnd = encodeAtCompileTime(" до конца года");
constexpr auto kHeadLatitude = encodeAtCompileTime("<br><br>Широта ");
constexpr auto kHeadLongitude = encodeAtCompileTime("<br>Долгота ");
constexpr auto kHeadZone = encodeAtCompileTime("<br>");
constexpr auto kHeadDegrees = encodeAtCompileTime(" град. ");
constexpr auto kHeadMinutes = encodeAtCompileTime(" мин. ");
constexpr auto kHeadBeforeLetter = encodeAtCompileTime(" ");
// Ends with its own CR LF, so that an empty line follows.
constexpr auto kHeadPositionEnd = encodeAtCompileTime("</font></h3><br><br>\r\n");
constexpr auto kTableStart = encodeAtCompileTime(
    "<table align=center border=1 width=96% bordercolor=navy cellpadding=10 cellspacing=0><tr><td "
    "width=12%>");
constexpr auto kTableDate = encodeAtCompileTime("<h3 align=center>Дата");
constexpr auto kTableNarrowCell = encodeAtCompileTime("</td><td width=12%>");
constexpr auto kTableRise = encodeAtCompileTime("<h3 align=center>Восход");
constexpr auto kTableSet = encodeAtCompileTime("<h3 align=center>Заход");
constexpr auto kTableTwilights = encodeAtCompileTime(
    "</td><td><h3 align=center>Гражданские <br>сумерки </h3><br><h4 "
    "align=center>начало/конец/длит.</td><td><h3 align=center>Навигационные <br>сумерки "
    "</h3><br><h4 align=center>начало/конец/длит.</td><td><h3 align=center>Астрономические "
    "<br>сумерки </h3><br><h4 align=center>начало/конец/длит.</td>");
constexpr auto kTableLast = encodeAtCompileTime(
    "<td width=12%><h3 align=center>Склонение <br>на t<sub>восх</sub></td><td width=12%><h3 "
    "align=center>Азимут восхода</td></tr>");
// The table head's lines, one literal each.
constexpr std::string_view kTableHead[] = {
    kTableStart.view(),      kTableDate.view(), kTableNarrowCell.view(), kTableRise.view(),
    kTableNarrowCell.view(), kTableSet.view(),  kTableTwilights.view(),  kTableLast.view(),
};

constexpr auto kRowStart = encodeAtCompileTime("<tr><td><h3>");
constexpr auto kCellH3 = encodeAtCompileTime("</td><td><h3>");
constexpr auto kCellEnd = encodeAtCompileTime("</td>");
constexpr auto kHours = encodeAtCompileTime(" ч ");
constexpr auto kMinutes = encodeAtCompileTime(" м ");
constexpr auto kBreak = encodeAtCompileTime("<br>");
constexpr auto kTwilightCell = encodeAtCompileTime("<td><h4>");
constexpr auto kAllNight = encodeAtCompileTime("всю ночь");
constexpr auto kNoTwilight = encodeAtCompileTime(" - ");
constexpr auto kDeclinationCell = encodeAtCompileTime("<td><h3 align=center>");
constexpr auto kCentredCell = encodeAtCompileTime("</td><td><h3 align=center>");
constexpr auto kBeforeAzimuth = encodeAtCompileTime(" ");
constexpr auto kAzimuthEnd = encodeAtCompileTime(" E");
constexpr auto kRowEnd = encodeAtCompileTime("</td></tr>");

constexpr auto kNoRise = encodeAtCompileTime("</td><td><h3>Солнце не восходит");
constexpr auto kNoSet = encodeAtCompileTime("</td><td><h3>Солнце не заходит");
constexpr auto kNoEvent = encodeAtCompileTime("</td><td><h3> - ");
constexpr auto kPolarNight = encodeAtCompileTime("Полярная ночь");
constexpr auto kPolarDay = encodeAtCompileTime("Полярный день");
constexpr auto kPolarFirstCell = encodeAtCompileTime("<td><h3>");
constexpr auto kPolarRowEnd = encodeAtCompileTime("</td><td> - </td></tr>");

constexpr auto kFootTable = encodeAtCompileTime("</table>");
// Starts with a CR LF: an empty line stands between the table and the credit.
constexpr auto kFootProgram = encodeAtCompileTime(
    "\r\n<br><br><h3><font color=navy>Программа ''Dirive dadarev i zorari Razozo''</font>");
constexpr auto kFootAuthor = encodeAtCompileTime("<br>");
constexpr auto kFootEnd = encodeAtCompileTime("</h3></body></html>");
}  // namespace text

// Builds one line in Windows-1251, its CR LF included: the fixed texts come
// encoded, numbers are ASCII with the separator as the run encoded it.
class Line {
 public:
  Line(ReportLines& out, std::string_view decimalSeparator)
      : out_(out),
        separator_(out.outsideText(decimalSeparator, OutsideText::DecimalSeparator)),
        text_(out.lineBuffer()) {
    text_.clear();
  }
  template <std::size_t N>
  Line& operator<<(const Windows1251Text<N>& part) {
    text_ += part.view();
    return *this;
  }
  // Bytes already in the code page.
  Line& encoded(std::string_view bytes) {
    text_ += bytes;
    return *this;
  }
  Line& operator<<(double number) {
    app::appendSmallNumber(text_, number, separator_);
    return *this;
  }
  Line& paddedTwoDigits(double number) {
    if (number < kPaddedBelow) text_ += '0';
    return *this << number;
  }
  Line& clock(const core::ClockTime& time) {
    return *this << time.hour << text::kHours << time.minute << text::kMinutes;
  }
  void write() {
    text_ += kLineEnd;
    out_.writeEncoded(text_.view());
    text_.clear();
  }

 private:
  ReportLines& out_;
  std::string_view separator_;  // no other separator is encoded while a line is built
  app::TextBuffer& text_;
};

void dateCell(Line& line, const core::CalendarDate& date) {
  line.paddedTwoDigits(date.day) << text::kDateSeparator;
  line.paddedTwoDigits(date.month) << text::kDateSeparator << date.year;
}

void twilightCell(Line& line, core::TwilightState kind, const core::TwilightEvents& twilight) {
  line << text::kTwilightCell;
  if (kind == core::TwilightState::AllNight) {
    line << text::kAllNight;
  } else if (kind == core::TwilightState::None) {
    line << text::kNoTwilight;
  } else {
    line.clock(twilight.dawn.time) << text::kBreak;
    line.clock(twilight.dusk.time) << text::kBreak << twilight.spanMinutes << text::kMinutes;
  }
  line << text::kCellEnd;
}

void normalRow(Line& line, const SolarDayResult& r, const core::DayEvents& events,
               const core::CalendarDate& date, std::string_view letter, bool south) {
  line << text::kRowStart;
  dateCell(line, date);
  line << text::kCellH3;
  line.clock(events.sunrise.time) << text::kCellH3;
  line.clock(events.sunset.time) << text::kCellEnd;
  line.write();

  const std::array<core::TwilightState, 3> kinds = year::twilightStates(events);
  twilightCell(line, kinds[0], events[core::Twilight::Civil]);
  twilightCell(line, kinds[1], events[core::Twilight::Nautical]);
  twilightCell(line, kinds[2], events[core::Twilight::Astronomical]);
  line.write();

  line << text::kDeclinationCell << r.sunriseDeclination << text::kCentredCell;
  line.encoded(letter) << text::kBeforeAzimuth << core::shownSunriseAzimuth(r.sunriseAzimuth, south)
                       << text::kAzimuthEnd << text::kRowEnd;
  line.write();
}

void polarRow(Line& line, const SolarDayResult& r, const core::CalendarDate& date, bool night) {
  line << text::kRowStart;
  dateCell(line, date);
  if (night) {
    line << text::kNoRise << text::kNoEvent << text::kCellEnd;
  } else {
    line << text::kNoEvent << text::kNoSet << text::kCellEnd;
  }
  line.write();

  const std::string_view regime = night ? text::kPolarNight.view() : text::kPolarDay.view();
  line << text::kPolarFirstCell;
  line.encoded(regime) << text::kCentredCell;
  line.encoded(regime) << text::kCentredCell;
  line.encoded(regime) << text::kCentredCell << r.sunriseDeclination << text::kPolarRowEnd;
  line.write();
}

// The text with the characters that HTML gives a meaning as entities, and
// every control character as a space.
void appendForHtml(std::string& out, std::string_view text) {
  for (char c : app::withControlsAs(text, ' ')) {
    switch (c) {
      case '&':
        out += text::kEntityAmpersand;
        break;
      case '<':
        out += text::kEntityLess;
        break;
      case '>':
        out += text::kEntityGreater;
        break;
      case '"':
        out += text::kEntityQuote;
        break;
      case '\'':
        out += text::kEntityApostrophe;
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

ReportLines::ReportLines(ReportSink* sink)
    : sink_(sink), encoder_(std::make_unique<Windows1251Encoder>()) {}

ReportLines::~ReportLines() = default;

void ReportLines::writeEncoded(std::string_view bytes) {
  if (!sink_ || !encoder_->available()) {
    failed_ = true;
    return;
  }
  if (!sink_->write(bytes)) failed_ = true;
}

void ReportLines::close() {
  if (!sink_) return;
  if (!sink_->close()) failed_ = true;
  sink_ = nullptr;
}

std::string_view ReportLines::outsideText(std::string_view utf8, OutsideText kind) {
  Encoded& slot = outside_[static_cast<std::size_t>(kind)];
  if (slot.valid && slot.source == utf8) return slot.bytes;
  slot.source = utf8;
  std::string safe;
  appendForHtml(safe, utf8);
  slot.bytes.clear();
  slot.valid = encoder_->append(safe, slot.bytes);
  if (!slot.valid) failed_ = true;
  return slot.bytes;
}

std::string reportFileName(std::int16_t day, std::int16_t month, double year, double latitude,
                           std::string_view decimalSeparator) {
  double rounded = latitude;
  core::assign(rounded, core::roundDecimals(latitude, kFileNameLatitudeDecimals));
  std::string name(text::kFileNameStart);
  app::appendNumber(name, day, decimalSeparator);
  name += text::kDateSeparator.view();
  app::appendNumber(name, month, decimalSeparator);
  name += text::kDateSeparator.view();
  app::appendNumber(name, year, decimalSeparator);
  name += text::kFileNameLatitude;
  app::appendNumber(name, rounded, decimalSeparator);
  name += text::kFileNameEnd;
  return name;
}

void writeReportHead(ReportLines& out, std::int16_t day, std::int16_t month, double year,
                     const PositionTexts& p, std::string_view clubSiteBase,
                     std::string_view decimalSeparator, std::string_view zoneLine) {
  using app::leadingNumber;
  Line line(out, decimalSeparator);
  line << text::kHeadTitle;
  line.encoded(out.outsideText(clubSiteBase, OutsideText::Other)) << text::kHeadTitleEnd;
  line.write();
  line << text::kHeadPeriod << day << text::kDateSeparator << month << text::kDateSeparator << year
       << text::kHeadPeriodEnd;
  line.write();
  line << text::kHeadLatitude << leadingNumber(p.latitudeDegrees) << text::kHeadDegrees
       << leadingNumber(p.latitudeMinutes) << text::kHeadMinutes << text::kHeadBeforeLetter;
  line.encoded(out.outsideText(p.latitudeLetter, OutsideText::Other));
  line.write();
  line << text::kHeadLongitude << leadingNumber(p.longitudeDegrees) << text::kHeadDegrees
       << leadingNumber(p.longitudeMinutes) << text::kHeadMinutes << text::kHeadBeforeLetter;
  line.encoded(out.outsideText(p.longitudeLetter, OutsideText::Other));
  line.write();
  if (!zoneLine.empty()) {
    line << text::kHeadZone;
    line.encoded(out.outsideText(zoneLine, OutsideText::Other));
    line.write();
  }
  line << text::kHeadPositionEnd;
  line.write();
  for (std::string_view literal : text::kTableHead) {
    line.encoded(literal);
    line.write();
  }
}

void writeReportRow(ReportLines& out, const SolarDayResult& result, const core::CalendarDate& date,
                    std::string_view latitudeLetter, std::string_view decimalSeparator) {
  Line line(out, decimalSeparator);
  const core::DayEvents events = core::eventsByCosines(result);
  switch (core::dayKind(result.riseCos)) {
    case core::DayKind::Normal:
      normalRow(line, result, events, date,
                out.outsideText(latitudeLetter, OutsideText::LatitudeLetter),
                app::isSouthLetter(latitudeLetter));
      break;
    case core::DayKind::PolarNight:
      polarRow(line, result, date, true);
      break;
    case core::DayKind::PolarDay:
      polarRow(line, result, date, false);
      break;
  }
}

void writeReportFoot(ReportLines& out, std::string_view authorName) {
  Line line(out, "");
  line << text::kFootTable;
  line.write();
  line << text::kFootProgram;
  line.write();
  line << text::kFootAuthor;
  line.encoded(out.outsideText(authorName, OutsideText::Other)) << text::kFootEnd;
  line.write();
}

}  // namespace sunrise::report
