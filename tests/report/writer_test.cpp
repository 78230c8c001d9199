// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/solar_day_result.hpp"
#include "report/report_writer.hpp"
#include "support/report_support.hpp"

namespace sunrise::report {
namespace {

using core::CalendarDate;
using core::SolarDayResult;
using testing::count;
using testing::crlfLines;
using testing::toUtf8;

// Collects what the writer sends; can be told to fail from some write on.
class RecordingSink final : public ReportSink {
 public:
  // Holds what the writes that succeeded sent, still in the encoding of the file and not in UTF-8.
  std::string bytes;
  // Counts attempts, failed ones included, which shows whether the writer goes on after an error.
  int writes = 0;
  // Lets a test see that closing twice reaches the sink only once.
  int closes = 0;
  int failFromWrite = -1;  // -1: never

  bool write(std::string_view b) override {
    // Decided before the counter moves, so the limit is a number counted from zero: with 1, write
    // 0 succeeds while write 1 and those after it fail.
    const bool fail = failFromWrite >= 0 && writes >= failFromWrite;
    ++writes;
    if (!fail) bytes += b;
    return !fail;
  }
  bool close() override {
    ++closes;
    return true;
  }
};

// Decodes to UTF-8 before splitting, so that the lines can be compared directly with the literals
// in this source.
std::vector<std::string> decodedLines(const RecordingSink& sink) {
  return crlfLines(toUtf8(sink.bytes));
}

// The latitude is in decimal degrees and negative in the south. The separator is the decimal sign
// that the name should use.
struct FileNameCase {
  std::int16_t day, month;
  double year, latitude;
  const char* separator;
  const char* expected;
};

// 33°52' south is -(33 + 52/60) = -33.8667 and becomes -33,87, while 60.0 loses its fraction
// altogether. The divisor has to be 60.0: with whole numbers 57 / 60 would be 0.
TEST(ReportFileName, DateWithoutZerosAndLatitudeToHundredths) {
  const FileNameCase cases[] = {
      {5, 3, 2009, 59 + 57 / 60.0, ",", "Восход и заход Солнца с 5.3.2009 на широте 59,95.html"},
      {5, 3, 2009, 59 + 57 / 60.0, ".", "Восход и заход Солнца с 5.3.2009 на широте 59.95.html"},
      {12, 11, 2010, -(33 + 52 / 60.0), ",",
       "Восход и заход Солнца с 12.11.2010 на широте -33,87.html"},
      {1, 1, 2011, 60.0, ",", "Восход и заход Солнца с 1.1.2011 на широте 60.html"},
      {1, 1, 2011, 0.0, ",", "Восход и заход Солнца с 1.1.2011 на широте 0.html"},
      // A southern latitude that rounds to zero has no sign left.
      {1, 1, 2011, -0.004, ",", "Восход и заход Солнца с 1.1.2011 на широте 0.html"},
  };
  for (const FileNameCase& c : cases) {
    EXPECT_EQ(reportFileName(c.day, c.month, c.year, c.latitude, c.separator), c.expected);
  }
}

// Adjacent literals join into one line, and only a comma starts the next, so this is fourteen
// lines. The heading has eight cells, the same number as a day row. The test of escaped texts also
// uses the length of this list.
const std::vector<std::string> kHead = {
    "<html><head><title>Zovoraz ederidar-ezor Зюйдар</title><LINK REL='SHORTCUT ICON' "
    "HREF='https://club.example/favicon.ico'></head><body><h2 align=center><font "
    "color=blue><i>Dirive dadarev i zorari Razozo</i></font></h2>",
    "<br><h3 align=center><font color=navy>на период с 5.3.2009 до конца года",
    "<br><br>Широта 59 град. 0 мин.  N",
    "<br>Долгота 30 град. 18 мин.  E",
    "</font></h3><br><br>",
    "",
    "<table align=center border=1 width=96% bordercolor=navy cellpadding=10 "
    "cellspacing=0><tr><td width=12%>",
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

// Compares the decoded lines with the whole list, so a line added, dropped or moved is noticed as
// well as a changed text.
TEST(ReportHead, FourteenLinesWithLeadingNumbersOfTheFields) {
  RecordingSink sink;
  ReportLines out(&sink);
  // Minutes "00" (filled in by the input chain) read 0; "0018" reads 18.
  writeReportHead(out, 5, 3, 2009, {"59", "00", "N", "30", "0018", "E"}, "https://club.example",
                  ",");
  EXPECT_EQ(decodedLines(sink), kHead);
  EXPECT_FALSE(out.failed());
}

// Works on the raw bytes, since the decoded lines used elsewhere no longer show the encoding or
// the line ends.
TEST(ReportHead, WindowsCodePageAndCrLfBytes) {
  RecordingSink sink;
  ReportLines out(&sink);
  writeReportHead(out, 5, 3, 2009, {"59", "00", "N", "30", "18", "E"}, "https://club.example", ",");
  // "Дата" in Windows-1251, and the empty sixth line as a bare CR LF pair.
  EXPECT_NE(sink.bytes.find("\r\n<h3 align=center>\xC4\xE0\xF2\xE0\r\n"), std::string::npos);
  EXPECT_NE(sink.bytes.find("<br><br>\r\n\r\n<table"), std::string::npos);
  // In Windows-1251 this byte is a capital Р, which the heading does not contain. Finding it would
  // therefore mean that UTF-8 got through undecoded.
  EXPECT_EQ(sink.bytes.find('\xD0'), std::string::npos) << "UTF-8 lead byte of Cyrillic";
  // The last line is closed by CR LF as well, so whatever is written next starts on a line of its
  // own.
  EXPECT_EQ(sink.bytes.rfind("\r\n"), sink.bytes.size() - 2);
}

// A day with every value distinct, so that a value in the wrong cell shows.
SolarDayResult sampleDay() {
  // The braces set every field to zero first, so a field not assigned below has a defined value.
  SolarDayResult r{};
  // All four cosines lie between -1 and 1, which makes this an ordinary day on which each twilight
  // ends. Tests of other days change only the cosines they need.
  r.riseCos = -0.5;
  r.civilCos = -0.6;
  r.nauticalCos = -0.7;
  r.astroCos = -0.8;
  r.riseHour = 5;
  r.riseMinute = 7;
  r.setHour = 21;
  r.setMinute = 34;
  r.civilDawnHour = 4;
  r.civilDawnMinute = 18;
  r.civilDuskHour = 21;
  r.civilDuskMinute = 57;
  // The lengths are set by hand and deliberately do not match the times: from 21:34 to 21:57 it is
  // 23 minutes, not 49. The rows show 49, so the writer prints the field and does not work it out.
  r.civilSpanMinutes = 49;
  r.nauticalDawnHour = 3;
  r.nauticalDawnMinute = 1;
  r.nauticalDuskHour = 23;
  r.nauticalDuskMinute = 39;
  r.nauticalSpanMinutes = 76;
  r.astroDawnHour = 0;
  r.astroDawnMinute = 59;
  r.astroDuskHour = 1;
  r.astroDuskMinute = 2;
  r.astroSpanMinutes = 0;
  r.sunriseDeclination = -5.1;
  // Counted from north. With the letter S the writer prints 180 - 45.31 = 134.69 instead.
  r.sunriseAzimuth = 45.31;
  return r;
}

constexpr CalendarDate kMarch5{5, 3, 2009};
// Start, end and length of one twilight, as the writer prints them for sampleDay().
const std::string kCivil = "<td><h4>4 ч 18 м <br>21 ч 57 м <br>49 м </td>";
const std::string kNautical = "<td><h4>3 ч 1 м <br>23 ч 39 м <br>76 м </td>";
const std::string kAstro = "<td><h4>0 ч 59 м <br>1 ч 2 м <br>0 м </td>";
// Stands in the cell of the first twilight that lasts all night; the cells after it get the dash
// below.
const std::string kAllNight = "<td><h4>всю ночь</td>";
const std::string kDeeper = "<td><h4> - </td>";

// The date is padded to two digits, 05.03, while hours and minutes are not: seven minutes past
// five is "5 ч 7 м".
TEST(ReportRow, NormalDayThreeLines) {
  RecordingSink sink;
  ReportLines out(&sink);
  writeReportRow(out, sampleDay(), kMarch5, "N", ",");
  const std::vector<std::string> expected = {
      "<tr><td><h3>05.03.2009</td><td><h3>5 ч 7 м </td><td><h3>21 ч 34 м </td>",
      kCivil + kNautical + kAstro,
      "<td><h3 align=center>-5,1</td><td><h3 align=center>N 45,31 E</td></tr>",
  };
  EXPECT_EQ(decodedLines(sink), expected);
}

// A cosine above 1 means the Sun does not rise, one below -1 that it does not set. The twilight
// cosines stay ordinary here, so the sunrise cosine alone turns the row into a polar one.
TEST(ReportRow, PolarRowsTwoLinesWithTheDeclination) {
  struct Case {
    double riseCos;
    std::vector<std::string> expected;
  };
  // Both values lie just outside the limits, and the test after this one takes the limits
  // themselves, so together they fix where the polar rows begin.
  const Case cases[] = {
      {1.0000001,
       {"<tr><td><h3>15.10.2009</td><td><h3>Солнце не восходит</td><td><h3> - </td>",
        "<td><h3>Полярная ночь</td><td><h3 align=center>Полярная ночь</td><td><h3 "
        "align=center>Полярная ночь</td><td><h3 align=center>-5.1</td><td> - </td></tr>"}},
      {-1.0000001,
       {"<tr><td><h3>15.10.2009</td><td><h3> - </td><td><h3>Солнце не заходит</td>",
        "<td><h3>Полярный день</td><td><h3 align=center>Полярный день</td><td><h3 "
        "align=center>Полярный день</td><td><h3 align=center>-5.1</td><td> - </td></tr>"}},
  };
  for (const Case& c : cases) {
    SolarDayResult r = sampleDay();
    r.riseCos = c.riseCos;
    RecordingSink sink;
    ReportLines out(&sink);
    writeReportRow(out, r, {15, 10, 2009}, "N", ".");
    const std::vector<std::string> lines = decodedLines(sink);
    EXPECT_EQ(lines, c.expected);
    // Same eight cells as an ordinary row.
    std::string row;
    for (const std::string& line : lines) row += line;
    EXPECT_EQ(count(row, "<td"), 8u);
  }
}

// The limits belong to the ordinary days: at exactly 1 or -1 the row still has three lines and
// clock times.
TEST(ReportRow, RiseCosOfExactlyOneIsAnOrdinaryDay) {
  for (double riseCos : {1.0, -1.0}) {
    SolarDayResult r = sampleDay();
    r.riseCos = riseCos;
    RecordingSink sink;
    ReportLines out(&sink);
    writeReportRow(out, r, kMarch5, "S", ",");
    const std::vector<std::string> lines = decodedLines(sink);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "<td><h3 align=center>-5,1</td><td><h3 align=center>S 134,69 E</td></tr>");
  }
}

// The line break inside the note becomes a br tag, so a note of two sentences is still one line of
// the file. The cell spans 8 columns, the full width of the table.
TEST(ReportRow, ANoteIsARowOfItsOwnAcrossTheTable) {
  RecordingSink sink;
  ReportLines out(&sink);
  writeReportNote(out,
                  "Гражданские сумерки по алгоритму: начало после кульминации\n"
                  "Астрономические сумерки по алгоритму: конец до кульминации");
  const std::vector<std::string> lines = decodedLines(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "<tr><td colspan=8><h4>Гражданские сумерки по алгоритму: начало после кульминации<br>"
            "Астрономические сумерки по алгоритму: конец до кульминации</td></tr>");
}

// The cells are decided in the order civil, nautical, astronomical. The first cosine below -1
// gives the all-night text and the rest get dashes, even where their own cosines are below -1 too.
TEST(ReportRow, TwilightLastingAllNightAndTheDeeperOnes) {
  struct Case {
    const char* name;
    double civilCos, nauticalCos, astroCos;
    std::string expected;
  };
  // Nautical all night, for example: -0.8 is within the limit, so civil keeps its times; -1.02 is
  // below it and gives the all-night text; -1.3 comes after that and gives only a dash.
  const Case cases[] = {
      {"every twilight ends", -0.6, -0.7, -0.8, kCivil + kNautical + kAstro},
      {"a cosine of exactly -1 still ends", -0.6, -0.9, -1.0, kCivil + kNautical + kAstro},
      {"astronomical all night", -0.6, -0.9, -1.08, kCivil + kNautical + kAllNight},
      {"nautical all night", -0.8, -1.02, -1.3, kCivil + kAllNight + kDeeper},
      {"civil all night", -1.01, -1.2, -1.4, kAllNight + kDeeper + kDeeper},
  };
  for (const Case& c : cases) {
    SolarDayResult r = sampleDay();
    r.civilCos = c.civilCos;
    r.nauticalCos = c.nauticalCos;
    r.astroCos = c.astroCos;
    RecordingSink sink;
    ReportLines out(&sink);
    writeReportRow(out, r, kMarch5, "N", ",");
    const std::vector<std::string> lines = decodedLines(sink);
    ASSERT_EQ(lines.size(), 3u) << c.name;
    EXPECT_EQ(lines[1], c.expected) << c.name;
    EXPECT_EQ(count(lines[0] + lines[1] + lines[2], "<td"), 8u) << c.name;
  }
}

// Numbers take only the digits they need: 127 has no decimals and the year 987 no leading zero.
// Zero hours and minutes are printed as 0 and not left empty.
TEST(ReportRow, NumbersInTheGeneralFormat) {
  SolarDayResult r = sampleDay();
  r.riseHour = 0;
  r.riseMinute = 0;
  r.setHour = 23;
  r.setMinute = 59;
  r.sunriseDeclination = 23.44;
  r.sunriseAzimuth = 127;
  RecordingSink sink;
  ReportLines out(&sink);
  writeReportRow(out, r, {1, 12, 987}, "N", ",");
  const std::vector<std::string> lines = decodedLines(sink);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "<tr><td><h3>01.12.987</td><td><h3>0 ч 0 м </td><td><h3>23 ч 59 м </td>");
  EXPECT_EQ(lines[2], "<td><h3 align=center>23,44</td><td><h3 align=center>N 127 E</td></tr>");
}

// Compares the whole text with its line ends, so the empty line after the table and the final CR
// LF are fixed too.
TEST(ReportFoot, ClosesTheDocumentWithTheAuthor) {
  RecordingSink sink;
  ReportLines out(&sink);
  writeReportFoot(out, "Капитан Немо");
  EXPECT_EQ(toUtf8(sink.bytes),
            "</table>\r\n\r\n<br><br><h3><font color=navy>Программа ''Dirive dadarev i zorari "
            "Razozo''</font>\r\n<br>Капитан Немо</h3></body></html>\r\n");
}

// One question mark stands for one character and not for one byte: the four-byte character gives a
// single mark, and so does the stray byte. Ё exists in the code page and stays.
TEST(ReportFoot, CharactersTheCodePageLacksBecomeQuestionMarks) {
  RecordingSink sink;
  ReportLines out(&sink);
  // A Greek letter, a four-byte character and a stray byte that is no UTF-8.
  writeReportFoot(out, "Ω Ёж \xF0\x9F\x8C\x85 \xFF!");
  const std::vector<std::string> lines = decodedLines(sink);
  // The author stands on the fourth line, so the index 3 needs this check first.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "<br>? Ёж ? ?!</h3></body></html>");
}

// Settings and the command line may hand over any text: HTML's special
// characters become entities, control characters spaces, so that neither the
// markup nor the CR LF lines break.
TEST(ReportOutsideTexts, EscapedForHtmlWithoutControlCharacters) {
  RecordingSink head;
  ReportLines headLines(&head);
  // The address lands in an attribute quoted with apostrophes, so an apostrophe left as it is
  // would end the attribute early.
  writeReportHead(headLines, 5, 3, 2009, {"59", "00", "N<", "30", "18", "E\r\n"},
                  "https://club.example/?a=1&b='2'", ",");
  const std::vector<std::string> lines = decodedLines(head);
  // The CR LF given with the letter E must not add a line. Its two characters come back as two
  // spaces at the end of the longitude line.
  ASSERT_EQ(lines.size(), kHead.size());
  EXPECT_NE(lines[0].find("HREF='https://club.example/?a=1&amp;b=&#39;2&#39;/favicon.ico'"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(lines[2], "<br><br>Широта 59 град. 0 мин.  N&lt;");
  EXPECT_EQ(lines[3], "<br>Долгота 30 град. 18 мин.  E  ");

  struct RowCase {
    const char* letter;
    const char* separator;
    const char* lastLine;
  };
  // Only the plain letter S turns the azimuth round: with a quotation mark after it the value
  // stays 45,31 instead of becoming 134,69. The separator is escaped in both numbers, declination
  // and azimuth.
  const RowCase rows[] = {
      {"S\"", ",", "<td><h3 align=center>-5,1</td><td><h3 align=center>S&quot; 45,31 E</td></tr>"},
      {"N\t>", "<",
       "<td><h3 align=center>-5&lt;1</td><td><h3 align=center>N &gt; 45&lt;31 E</td></tr>"},
      // NEL, a control character of two bytes, which Windows-1251 has no place for.
      {"N\xc2\x85", ",", "<td><h3 align=center>-5,1</td><td><h3 align=center>N  45,31 E</td></tr>"},
  };
  for (const RowCase& c : rows) {
    RecordingSink sink;
    ReportLines out(&sink);
    writeReportRow(out, sampleDay(), kMarch5, c.letter, c.separator);
    const std::vector<std::string> row = decodedLines(sink);
    ASSERT_EQ(row.size(), 3u) << c.letter;
    EXPECT_EQ(row[2], c.lastLine);
  }

  RecordingSink foot;
  ReportLines footLines(&foot);
  // The two control characters at the end of the name become the two spaces before the closing
  // tag.
  writeReportFoot(footLines, "Tom & \"Jerry\" <b>\x01\x7F");
  EXPECT_EQ(decodedLines(foot).back(),
            "<br>Tom &amp; &quot;Jerry&quot; &lt;b&gt;  </h3></body></html>");
}

// An error neither stops the writer nor is forgotten when later writes follow, so it is enough to
// ask failed() once at the end.
TEST(ReportLines, AFailedWriteIsRememberedAndTheNextOnesAreTried) {
  RecordingSink sink;
  sink.failFromWrite = 1;
  ReportLines out(&sink);
  writeReportFoot(out, "A");
  EXPECT_TRUE(out.failed());
  // The four lines of the foot go out in three writes, and all three are attempted although the
  // second already fails.
  EXPECT_EQ(sink.writes, 3);
  // Only the first write, number 0, was accepted.
  EXPECT_EQ(sink.bytes, "</table>\r\n");
  out.close();
  out.close();  // once is enough
  EXPECT_EQ(sink.closes, 1);
}

// A null sink is allowed and does not count as a failure by itself; the first line written to it
// does. Closing without a sink does nothing harmful and keeps the failure.
TEST(ReportLines, WithoutAFileEveryLineFails) {
  ReportLines out(nullptr);
  EXPECT_FALSE(out.failed());
  writeReportFoot(out, "A");
  out.close();
  EXPECT_TRUE(out.failed());
}

}  // namespace
}  // namespace sunrise::report
