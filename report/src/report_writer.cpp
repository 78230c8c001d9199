// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_writer.hpp"

#include <optional>

#include "core/bearing.hpp"
#include "core/checked.hpp"
#include "core/day_computation.hpp"
#include "core/day_events.hpp"
#include "form/observer_input.hpp"
#include "text/control_characters.hpp"
#include "text/number_text.hpp"
#include "text/text_buffer.hpp"
#include "windows1251.hpp"
#include "year/day_record.hpp"

namespace sunrise::report {
namespace {

using core::SolarDayResult;

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kFileNameLatitudeDecimals = 2;
constexpr double kPaddedBelow = 10.0;  // day and month of a row's date take two digits

namespace lines {
// The file name's texts stay in UTF-8, unlike the document's texts below, because the name becomes
// a path and not part of the page.
constexpr std::string_view kFileNameStart = "Восход и заход Солнца с ";
constexpr std::string_view kFileNameLatitude = " на широте ";
constexpr std::string_view kFileNameEnd = ".html";
// ASCII, so the same bytes in the file name's UTF-8.
constexpr auto kDateSeparator = encodeAtCompileTime(".");
// Plain ASCII and not encoded here: appendForHtml puts the entities into UTF-8 text, which
// outsideText encodes afterwards as a whole.
constexpr std::string_view kEntityAmpersand = "&amp;";
constexpr std::string_view kEntityLess = "&lt;";
constexpr std::string_view kEntityGreater = "&gt;";
constexpr std::string_view kEntityQuote = "&quot;";
constexpr std::string_view kEntityApostrophe = "&#39;";

// Ends inside an HREF value held in single quotes; the site base follows and kHeadTitleEnd closes
// the quote. An apostrophe in the base must therefore arrive as an entity.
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
constexpr auto kHeadNote = encodeAtCompileTime("<br>");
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
// A precise row's value that falls on the neighbouring date.
constexpr auto kNoValue = encodeAtCompileTime(" - ");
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

// Spans the table's eight columns: date, sunrise, sunset, three twilights, declination and
// azimuth. It has to follow the table head when a column is added or removed.
constexpr auto kNoteStart = encodeAtCompileTime("<tr><td colspan=8><h4>");
constexpr char kNoteSentenceEnd = '\n';

constexpr auto kFootTable = encodeAtCompileTime("</table>");
// Starts with a CR LF: an empty line stands between the table and the credit.
constexpr auto kFootProgram = encodeAtCompileTime(
    "\r\n<br><br><h3><font color=navy>Программа ''Dirive dadarev i zorari Razozo''</font>");
constexpr auto kFootAuthor = encodeAtCompileTime("<br>");
constexpr auto kFootEnd = encodeAtCompileTime("</h3></body></html>");
}  // namespace lines

// Builds one line in Windows-1251, its CR LF included: the fixed texts come
// encoded, numbers are ASCII with the separator as the run encoded it.
class Line {
 public:
  // The line is built in a buffer borrowed from the ReportLines, so two Lines on the same
  // ReportLines must not be in use at once: making the second would clear what the first has
  // gathered.
  Line(ReportLines& out, std::string_view decimalSeparator)
      : out_(out),
        separator_(out.outsideText(decimalSeparator, OutsideText::DecimalSeparator)),
        text_(out.lineBuffer()) {
    text_.clear();
  }
  // Takes nothing but texts encoded at compile time. A plain string_view does not compile here,
  // which keeps UTF-8 from slipping into the page; bytes encoded at run time go through encoded().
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
  // Whole numbers such as the head's day and month also come here, converted to double.
  Line& operator<<(double number) {
    text::appendSmallNumber(text_, number, separator_);
    return *this;
  }
  Line& paddedTwoDigits(double number) {
    if (number < kPaddedBelow) text_ += '0';
    return *this << number;
  }
  // Minutes get no leading zero: 5 hours 7 minutes reads "5 ч 7 м ", with the closing space that
  // is part of the minutes text.
  Line& clock(const core::ClockTime& time) {
    return *this << time.hour << lines::kHours << time.minute << lines::kMinutes;
  }
  // A precise time, or " - " where it falls on the neighbouring date.
  Line& clock(const std::optional<core::ClockReading>& time) {
    if (!time) return *this << lines::kNoValue;
    // Converted to the other clock type so that precise and classic times share one way of being
    // written.
    return clock(
        core::ClockTime{static_cast<double>(time->hour), static_cast<double>(time->minute)});
  }
  // Hands the line over and empties the buffer, so the same Line can build the next one. Text not
  // followed by write() is lost, since there is no destructor that would send it.
  void write() {
    text_ += kLineEnd;
    out_.writeEncoded(text_.view());
    text_.clear();
  }

 private:
  ReportLines& out_;
  std::string_view separator_;  // no other separator is encoded while a line is built
  text::TextBuffer& text_;
};

// Day and month are padded but the year is not: 5 March 2024 gives "05.03.2024". The cell is
// neither opened nor closed here; the row's start opens it and the caller's next text closes it.
void dateCell(Line& line, const core::CalendarDate& date) {
  line.paddedTwoDigits(date.day) << lines::kDateSeparator;
  line.paddedTwoDigits(date.month) << lines::kDateSeparator << date.year;
}

// The state is passed in because it depends on the other twilights of the day too. For AllNight
// and None the times in the events are not read.
void twilightCell(Line& line, core::TwilightState kind, const core::TwilightEvents& twilight) {
  line << lines::kTwilightCell;
  if (kind == core::TwilightState::AllNight) {
    line << lines::kAllNight;
  } else if (kind == core::TwilightState::None) {
    line << lines::kNoTwilight;
  } else {
    line.clock(twilight.dawn.time) << lines::kBreak;
    line.clock(twilight.dusk.time) << lines::kBreak << twilight.spanMinutes << lines::kMinutes;
  }
  line << lines::kCellEnd;
}

// The same cell from a record. Here dawn, dusk and duration may each be missing on their own, so a
// twilight in the Shown state can still have " - " in place of one of its three values.
void twilightCell(Line& line, const year::TwilightRecord& twilight) {
  line << lines::kTwilightCell;
  if (twilight.state == core::TwilightState::AllNight) {
    line << lines::kAllNight;
  } else if (twilight.state == core::TwilightState::None) {
    line << lines::kNoTwilight;
  } else {
    line.clock(twilight.dawn) << lines::kBreak;
    line.clock(twilight.dusk) << lines::kBreak;
    if (twilight.minutes) {
      line << *twilight.minutes << lines::kMinutes;
    } else {
      line << lines::kNoValue;
    }
  }
  line << lines::kCellEnd;
}

// One table row written as three lines of the document: the first opens the row, the last closes
// it. The letter comes already encoded, so whether it means south has to be passed separately,
// judged from the text before encoding.
void normalRow(Line& line, const SolarDayResult& r, const core::DayEvents& events,
               const core::CalendarDate& date, std::string_view letter, bool south) {
  line << lines::kRowStart;
  dateCell(line, date);
  line << lines::kCellH3;
  line.clock(events.sunrise.time) << lines::kCellH3;
  line.clock(events.sunset.time) << lines::kCellEnd;
  line.write();

  // The three states are found together: once one twilight lasts all night, the deeper ones read
  // as None whatever their own times say.
  const std::array<core::TwilightState, 3> kinds = year::twilightStates(events);
  twilightCell(line, kinds[0], events[core::Twilight::Civil]);
  twilightCell(line, kinds[1], events[core::Twilight::Nautical]);
  twilightCell(line, kinds[2], events[core::Twilight::Astronomical]);
  line.write();

  line << lines::kDeclinationCell << r.sunriseDeclination << lines::kCentredCell;
  line.encoded(letter) << lines::kBeforeAzimuth
                       << core::shownSunriseAzimuth(r.sunriseAzimuth, south) << lines::kAzimuthEnd
                       << lines::kRowEnd;
  line.write();
}

// The precise engine's counterpart of the row above. Both fill the same table head, so their cells
// must keep the same number and order.
void normalRow(Line& line, const year::DayRecord& r, const core::CalendarDate& date,
               std::string_view letter, bool south) {
  line << lines::kRowStart;
  dateCell(line, date);
  line << lines::kCellH3;
  line.clock(r.sunrise) << lines::kCellH3;
  line.clock(r.sunset) << lines::kCellEnd;
  line.write();

  twilightCell(line, r.civil);
  twilightCell(line, r.nautical);
  twilightCell(line, r.astronomical);
  line.write();

  line << lines::kDeclinationCell;
  if (r.declination) {
    line << *r.declination;
  } else {
    line << lines::kNoValue;
  }
  line << lines::kCentredCell;
  // The latitude letter and the closing " E" belong to the number: without an azimuth the cell
  // holds just " - ".
  if (r.azimuth) {
    line.encoded(letter) << lines::kBeforeAzimuth << core::shownSunriseAzimuth(*r.azimuth, south)
                         << lines::kAzimuthEnd;
  } else {
    line << lines::kNoValue;
  }
  line << lines::kRowEnd;
  line.write();
}

// Fills the same eight columns as an ordinary row: date, sunrise, sunset, the regime's name three
// times in place of the twilights, the declination, and " - " for the azimuth.
void polarRow(Line& line, double declination, const core::CalendarDate& date, bool night) {
  line << lines::kRowStart;
  dateCell(line, date);
  // The sentence stands in the column of the event that fails to happen: a polar night says
  // "Солнце не восходит" under sunrise and " - " under sunset, a polar day " - " under sunrise and
  // "Солнце не заходит" under sunset. These texts begin by closing the cell before them, so the
  // date cell needs no end of its own.
  if (night) {
    line << lines::kNoRise << lines::kNoEvent << lines::kCellEnd;
  } else {
    line << lines::kNoEvent << lines::kNoSet << lines::kCellEnd;
  }
  line.write();

  const std::string_view regime = night ? lines::kPolarNight.view() : lines::kPolarDay.view();
  line << lines::kPolarFirstCell;
  line.encoded(regime) << lines::kCentredCell;
  line.encoded(regime) << lines::kCentredCell;
  line.encoded(regime) << lines::kCentredCell << declination << lines::kPolarRowEnd;
  line.write();
}

// The text with the characters that HTML gives a meaning as entities, and
// every control character as a space.
void appendForHtml(std::string& out, std::string_view text) {
  // Goes through the source once, so the "&" of an entity just added is not escaped again: "a&b<c"
  // becomes "a&amp;b&lt;c". Going byte by byte works in UTF-8 because the bytes of a multibyte
  // character never equal an ASCII one. With control characters turned into spaces, a line break
  // in outside text cannot split a line of the document.
  for (char c : text::withControlsAs(text, ' ')) {
    switch (c) {
      case '&':
        out += lines::kEntityAmpersand;
        break;
      case '<':
        out += lines::kEntityLess;
        break;
      case '>':
        out += lines::kEntityGreater;
        break;
      case '"':
        out += lines::kEntityQuote;
        break;
      case '\'':
        out += lines::kEntityApostrophe;
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

// The sink is not owned and may be null; the first write then marks the output as failed.
ReportLines::ReportLines(ReportSink* sink)
    : sink_(sink), encoder_(std::make_unique<Windows1251Encoder>()) {}

// Defined here, where the encoder's full type is known, as unique_ptr needs it to delete the
// object. It does not close the sink; that takes a call to close().
ReportLines::~ReportLines() = default;

// A failure is remembered and not returned, so the writers below run on without checks and the
// caller asks failed() once at the end. A later write that succeeds does not clear the mark.
void ReportLines::writeEncoded(std::string_view bytes) {
  if (!sink_ || !encoder_->available()) {
    failed_ = true;
    return;
  }
  if (!sink_->write(bytes)) failed_ = true;
}

// Closing can fail as well, so failed() gives the final answer only after this call. A second
// close does nothing, while a write after closing counts as a failure.
void ReportLines::close() {
  if (!sink_) return;
  if (!sink_->close()) failed_ = true;
  sink_ = nullptr;
}

// Keeps the last text of each kind with its encoded bytes, so the latitude letter and the
// separator, which repeat from row to row, are encoded once. The returned view points into that
// slot and holds until another text of the same kind is asked for. This is why those two have
// kinds of their own, and why a text of kind Other has to be copied into the line before the next
// one is requested.
std::string_view ReportLines::outsideText(std::string_view utf8, OutsideText kind) {
  Encoded& slot = outside_[static_cast<std::size_t>(kind)];
  if (slot.valid && slot.source == utf8) return slot.bytes;
  slot.source = utf8;
  std::string safe;
  // Escaping comes before encoding, as it works on UTF-8 and its entities must pass through the
  // encoder with the rest.
  appendForHtml(safe, utf8);
  slot.bytes.clear();
  // A text that cannot be encoded marks the whole output as failed, and its slot stays invalid, so
  // the same text is tried again next time.
  slot.valid = encoder_->append(safe, slot.bytes);
  if (!slot.valid) failed_ = true;
  return slot.bytes;
}

std::string reportFileName(std::int16_t day, std::int16_t month, double year, double latitude,
                           std::string_view decimalSeparator) {
  double rounded = latitude;
  core::assign(rounded, core::roundDecimals(latitude, kFileNameLatitudeDecimals));
  std::string name(lines::kFileNameStart);
  text::appendNumber(name, day, decimalSeparator);
  name += lines::kDateSeparator.view();
  text::appendNumber(name, month, decimalSeparator);
  name += lines::kDateSeparator.view();
  text::appendNumber(name, year, decimalSeparator);
  name += lines::kFileNameLatitude;
  text::appendNumber(name, rounded, decimalSeparator);
  name += lines::kFileNameEnd;
  return name;
}

// Has to come before the rows, since its last lines open the table they go into. The position is
// printed from the texts of the entry fields, by the number each begins with, and not from the
// computed coordinates.
void writeReportHead(ReportLines& out, std::int16_t day, std::int16_t month, double year,
                     const PositionTexts& p, std::string_view clubSiteBase,
                     std::string_view decimalSeparator, std::span<const std::string> notes) {
  using text::leadingNumber;
  Line line(out, decimalSeparator);
  line << lines::kHeadTitle;
  // encoded() copies the bytes at once, which frees the shared slot for the letters and notes
  // further down.
  line.encoded(out.outsideText(clubSiteBase, OutsideText::Other)) << lines::kHeadTitleEnd;
  line.write();
  line << lines::kHeadPeriod << day << lines::kDateSeparator << month << lines::kDateSeparator
       << year << lines::kHeadPeriodEnd;
  line.write();
  line << lines::kHeadLatitude << leadingNumber(p.latitudeDegrees) << lines::kHeadDegrees
       << leadingNumber(p.latitudeMinutes) << lines::kHeadMinutes << lines::kHeadBeforeLetter;
  line.encoded(out.outsideText(p.latitudeLetter, OutsideText::Other));
  line.write();
  line << lines::kHeadLongitude << leadingNumber(p.longitudeDegrees) << lines::kHeadDegrees
       << leadingNumber(p.longitudeMinutes) << lines::kHeadMinutes << lines::kHeadBeforeLetter;
  line.encoded(out.outsideText(p.longitudeLetter, OutsideText::Other));
  line.write();
  // Without notes nothing is written here, and the position is followed directly by the end of the
  // heading.
  for (const std::string& note : notes) {
    line << lines::kHeadNote;
    line.encoded(out.outsideText(note, OutsideText::Other));
    line.write();
  }
  line << lines::kHeadPositionEnd;
  line.write();
  // The pieces depend on their order: some open a cell that the next one fills, and the last
  // closes the head's row.
  for (std::string_view literal : lines::kTableHead) {
    line.encoded(literal);
    line.write();
  }
}

// The cosine at sunrise decides between an ordinary and a polar row. The letter is used twice:
// encoded for the page, and as it was entered to tell south from north.
void writeReportRow(ReportLines& out, const SolarDayResult& result, const core::CalendarDate& date,
                    std::string_view latitudeLetter, std::string_view decimalSeparator) {
  Line line(out, decimalSeparator);
  const core::DayEvents events = core::eventsByCosines(result);
  switch (core::dayKind(result.riseCos)) {
    case core::DayKind::Normal:
      normalRow(line, result, events, date,
                out.outsideText(latitudeLetter, OutsideText::LatitudeLetter),
                form::isSouthLetter(latitudeLetter));
      break;
    case core::DayKind::PolarNight:
      polarRow(line, result.sunriseDeclination, date, true);
      break;
    case core::DayKind::PolarDay:
      polarRow(line, result.sunriseDeclination, date, false);
      break;
  }
}

void writeReportRow(ReportLines& out, const year::DayRecord& record,
                    std::string_view latitudeLetter, std::string_view decimalSeparator) {
  Line line(out, decimalSeparator);
  // The order is day, month, year. The year is passed on as the double it already is, since it may
  // exceed the whole-number types.
  const core::CalendarDate date{static_cast<double>(record.day), static_cast<double>(record.month),
                                record.year};
  // A polar record always has its declination (at the culmination).
  const double declination = record.declination.value_or(0);
  switch (record.kind) {
    case core::DayKind::Normal:
      normalRow(line, record, date, out.outsideText(latitudeLetter, OutsideText::LatitudeLetter),
                form::isSouthLetter(latitudeLetter));
      break;
    case core::DayKind::PolarNight:
      polarRow(line, declination, date, true);
      break;
    case core::DayKind::PolarDay:
      polarRow(line, declination, date, false);
      break;
  }
}

// The empty separator is enough because no number is written here; a note brings its numbers as
// finished text. It does replace the cached separator, so a row's Line must be finished before a
// note is started.
void writeReportNote(ReportLines& out, std::string_view note) {
  Line line(out, "");
  line << lines::kNoteStart;
  // The note is split before outsideText sees it, which would turn the line breaks into spaces:
  // "A\nB" becomes "A<br>B". For the last piece end is npos, and substr cuts the oversized length
  // at the end of the text. A note that ends in a line break is fine too: start then equals its
  // length, which substr accepts, and an empty piece follows the last break.
  for (std::size_t start = 0;;) {
    const std::size_t end = note.find(lines::kNoteSentenceEnd, start);
    line.encoded(out.outsideText(note.substr(start, end - start), OutsideText::Other));
    if (end == std::string_view::npos) break;
    line << lines::kBreak;
    start = end + 1;
  }
  line << lines::kRowEnd;
  line.write();
}

// Closes the table and the page, so it must be the last thing written before close(). With an
// empty author name the credit still gets its line, just without a name.
void writeReportFoot(ReportLines& out, std::string_view authorName) {
  Line line(out, "");
  line << lines::kFootTable;
  line.write();
  line << lines::kFootProgram;
  line.write();
  line << lines::kFootAuthor;
  line.encoded(out.outsideText(authorName, OutsideText::Other)) << lines::kFootEnd;
  line.write();
}

}  // namespace sunrise::report
