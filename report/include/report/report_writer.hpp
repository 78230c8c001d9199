// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The HTML report: its file name, head, one row per day and foot. Lines are
// written in Windows-1251 and ended by CR LF, the last one included. Numbers
// use the caller's decimal separator. Texts from settings or the command line
// are written with HTML's special characters as entities and no control
// characters.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/calendar.hpp"
#include "core/solar_day_result.hpp"
#include "report/report_sink.hpp"
#include "text/text_buffer.hpp"
#include "year/day_record.hpp"

namespace sunrise::report {

class Windows1251Encoder;

// Texts from outside the program (settings, the command line), each kept
// encoded for as long as it stays the same.
enum class OutsideText { DecimalSeparator, LatitudeLetter, Other, Count };

// The line writer the four operations share. Without a sink every line is
// skipped; any skipped or failed line marks the document as not written.
class ReportLines {
 public:
  explicit ReportLines(ReportSink* sink = nullptr);
  ~ReportLines();
  ReportLines(const ReportLines&) = delete;
  ReportLines& operator=(const ReportLines&) = delete;

  // A line already in Windows-1251, its CR LF included.
  void writeEncoded(std::string_view bytes);
  // A text from outside as the file holds it: the characters HTML gives a
  // meaning written as entities, control characters as spaces, in
  // Windows-1251. Valid until the next call for the same kind.
  std::string_view outsideText(std::string_view utf8, OutsideText kind);
  // Closes the sink; a line written after that counts as failed.
  void close();
  bool failed() const { return failed_; }
  // The line being built: one buffer for every line, not one per row.
  text::TextBuffer& lineBuffer() { return line_; }

 private:
  ReportSink* sink_;
  text::TextBuffer line_;
  std::unique_ptr<Windows1251Encoder> encoder_;
  bool failed_ = false;
  struct Encoded {
    std::string source;
    std::string bytes;
    bool valid = false;
  };
  std::array<Encoded, static_cast<std::size_t>(OutsideText::Count)> outside_;
};

// "Восход и заход Солнца с 5.3.2009 на широте 59,95.html": the entered date
// without leading zeros and the latitude (south negative) to 2 decimals.
std::string reportFileName(std::int16_t day, std::int16_t month, double year, double latitude,
                           std::string_view decimalSeparator);

// The position fields as typed: the latitude's degrees, minutes and
// letter, then the longitude's.
struct PositionTexts {
  std::string latitudeDegrees;
  std::string latitudeMinutes;
  std::string latitudeLetter;
  std::string longitudeDegrees;
  std::string longitudeMinutes;
  std::string longitudeLetter;
};

// Title, period, position and the table head: fourteen lines, the sixth empty.
// Notes stand after the longitude's line, one line each: what the rows' clock
// and method are when the reader could not assume them (year::zoneLine,
// year::methodLine).
void writeReportHead(ReportLines& out, std::int16_t day, std::int16_t month, double year,
                     const PositionTexts& position, std::string_view clubSiteBase,
                     std::string_view decimalSeparator, std::span<const std::string> notes = {});

// One day: three lines for an ordinary day, two for polar night or day. A
// twilight whose cosine is below -1 lasts all night and its cell says so;
// the deeper twilights' cells then read " - ".
void writeReportRow(ReportLines& out, const core::SolarDayResult& result,
                    const core::CalendarDate& date, std::string_view latitudeLetter,
                    std::string_view decimalSeparator);

// The same row from a precise day's record, in the same cells. A polar row
// names its regime in the twilight cells, as above, whatever twilight the
// record keeps; a time that falls on the neighbouring date reads " - ".
void writeReportRow(ReportLines& out, const year::DayRecord& record,
                    std::string_view latitudeLetter, std::string_view decimalSeparator);

// A line of its own after a day's row, across the table: what the row's
// figures need said beside them ("\n" between its sentences).
void writeReportNote(ReportLines& out, std::string_view note);

// Closes the table; the last line credits the author and ends the document.
void writeReportFoot(ReportLines& out, std::string_view authorName);

}  // namespace sunrise::report
