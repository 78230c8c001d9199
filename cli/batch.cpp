// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch.hpp"

#include <poll.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "form/calculate.hpp"
#include "form/form_names.hpp"
#include "report/annual_report.hpp"
#include "settings/load_settings.hpp"
#include "text/control_characters.hpp"

namespace sunrise::cli {
namespace {

using form::Picture;

constexpr char kFieldSeparator = '\t';
constexpr char kLineEnd = '\n';
constexpr char kCarriageReturn = '\r';
constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;
constexpr int kErrors = STDERR_FILENO;
// Read size; the buffer holds the longest line and one read after it, never more.
constexpr std::size_t kReadBytes = 64 * 1024;
// Less room than this after the unread bytes, and they move to the front before the next read.
constexpr std::size_t kLeastReadRoom = kReadBytes / 2;
// Written out once this much is waiting, even if more lines are at hand.
constexpr std::size_t kOutputFlushBytes = 64 * 1024;
// An unknown command word is echoed up to this many bytes, so that a long
// line does not come back whole on standard error.
constexpr std::size_t kShownCommandBytes = 32;
constexpr std::string_view kCutMark = "…";

// Field order of a batch line.
constexpr auto& kBatchFields = form::kFieldsInRows;
constexpr std::size_t kBatchFieldCount = std::size(kBatchFields);

constexpr Picture kPictures[] = {Picture::DayStrip, Picture::NightStrip, Picture::TwilightRegime,
                                 Picture::ReportButton, Picture::ReportStandIn};
constexpr std::string_view kVisible = ".visible";
constexpr std::string_view kToolTip = ".tooltip";
constexpr std::string_view kTop = ".top";

// Standard output, kept in one buffer. It is written out before the next read
// that could wait for input, so that a program feeding one line at a time
// gets its answer at once, and before anything goes to standard error, so
// that a shared 2>&1 keeps the order of the lines.
class Output {
 public:
  text::TextBuffer& text() { return text_; }

  bool flush() {
    if (failed_) return false;
    if (!writeAll(kOutput, text_.view())) {
      failed_ = true;
      const std::string message =
          std::string("sunrise-cli: standard output: ") + std::strerror(errno) + '\n';
      writeAll(kErrors, message);
    }
    text_.clear();
    return !failed_;
  }
  bool failed() const { return failed_; }

  void error(std::string_view message) {
    flush();
    writeAll(kErrors, message);
  }

 private:
  text::TextBuffer text_;
  bool failed_ = false;
};

// Lines of standard input as views into one buffer of fixed size, which
// holds the line being read and what has arrived after it. A line longer than
// kMaxBatchLineBytes is skipped to its end as it comes, unkept.
class LineReader {
 public:
  enum class Result { Line, TooLong, End };

  // The line is valid until the next call; text::kPaddingBytes readable bytes follow it.
  Result next(std::string_view& line, Output& output) {
    bool tooLong = false;
    for (;;) {
      const char* begin = buffer_.data() + start_;
      const auto* newline = static_cast<const char*>(std::memchr(begin, kLineEnd, end_ - start_));
      const std::size_t held = newline ? static_cast<std::size_t>(newline - begin) : end_ - start_;
      if (held > kMaxBatchLineBytes) tooLong = true;
      if (newline) {
        line = std::string_view(begin, held);
        start_ = static_cast<std::size_t>(newline - buffer_.data()) + 1;
        return tooLong ? Result::TooLong : Result::Line;
      }
      if (atEnd_) {
        if (start_ == end_) return tooLong ? Result::TooLong : Result::End;
        line = std::string_view(begin, end_ - start_);
        start_ = end_;
        return tooLong ? Result::TooLong : Result::Line;
      }
      if (tooLong) {
        start_ = end_ = 0;  // the rest of an oversized line is dropped as it comes
      } else if (kBufferBytes - end_ < kLeastReadRoom) {
        std::memmove(buffer_.data(), begin, end_ - start_);
        end_ -= start_;
        start_ = 0;
      }
      if (!output.flush()) return Result::End;
      fill();
    }
  }

  // The system's reason when reading stopped on an error, not at the end; 0 otherwise.
  int readError() const { return readError_; }

 private:
  void fill() {
    for (;;) {
      const ssize_t got = ::read(kInput, buffer_.data() + end_, kBufferBytes - end_);
      if (got > 0) {
        end_ += static_cast<std::size_t>(got);
        return;
      }
      if (got < 0 && errno == EINTR) continue;
      // Standard input left non-blocking by whoever opened it: wait for it.
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitForInput()) continue;
      if (got < 0) readError_ = errno;
      atEnd_ = true;
      return;
    }
  }

  static bool waitForInput() {
    pollfd input{kInput, POLLIN, 0};
    for (;;) {
      if (::poll(&input, 1, -1) >= 0) return true;
      if (errno != EINTR) return false;
    }
  }

  // A line of the greatest length and the byte that tells it is longer, and a read's room.
  static constexpr std::size_t kBufferBytes = kMaxBatchLineBytes + 1 + kReadBytes;
  // Beyond them, never read into, the padding that every line has after it.
  std::string buffer_ = std::string(kBufferBytes + text::kPaddingBytes, '\0');
  std::size_t start_ = 0, end_ = 0;
  bool atEnd_ = false;
  int readError_ = 0;
};

// Prints the window state as NAME TAB VALUE lines and an empty line.
class StatePrinter {
 public:
  explicit StatePrinter(text::TextBuffer& out) : out_(out) {
    std::size_t i = 0;
    for (Label label : kResultLabels) names_[i++] = withTab(labelName(label));
    names_[i++] = withTab(std::string(labelName(Label::TwilightDurations)) + std::string(kToolTip));
    names_[i++] = withTab(labelName(Label::ReportStatus));
    names_[i++] = withTab(std::string(labelName(Label::ReportStatus)) + std::string(kVisible));
    for (Picture picture : kPictures) {
      names_[i++] = withTab(std::string(pictureName(picture)) + std::string(kVisible));
    }
    names_[i++] = withTab(std::string(pictureName(Picture::ReportButton)) + std::string(kTop));
    for (Field field : kPrintedFields) names_[i++] = withTab(fieldName(field));
  }

  void print(const MemoryWindowState& w) {
    // Room for the whole state at once: its texts, and each line's name, TAB,
    // longest value besides them and line end.
    constexpr auto kResultIndices = std::make_index_sequence<std::size(kResultLabels)>{};
    const std::size_t textBytes = w.labelToolTipView(Label::TwilightDurations).size() +
                                  w.labelTextView(Label::ReportStatus).size() +
                                  resultBytes(w, kResultIndices) + fieldBytes(w);
    char* const start = out_.room(
        textBytes + kLines * (Name::kBytes + kNumberBytes + 1 + text::kWordPairBytes) + 1);
    char* p = start;
    p = resultLines(p, w, kResultIndices);
    std::size_t i = std::size(kResultLabels);
    p = line(p, i++, w.labelToolTipView(Label::TwilightDurations));
    p = line(p, i++, w.labelTextView(Label::ReportStatus));
    p = flagLine(p, i++, w.labelVisible(Label::ReportStatus));
    for (Picture picture : kPictures) p = flagLine(p, i++, w.pictureVisible(picture));
    p = name(p, i++);
    p = std::to_chars(p, p + kNumberBytes, w.pictureTopTwips(Picture::ReportButton)).ptr;
    *p++ = '\n';
    for (Field field : kPrintedFields) p = line(p, i++, w.fieldTextView(field));
    *p++ = '\n';
    out_.advance(static_cast<std::size_t>(p - start));
  }

 private:
  static constexpr Field kPrintedFields[] = {Field::LatitudeMinutes, Field::LongitudeMinutes,
                                             Field::SummerHour};
  // The durations' tooltip, the report status and its visibility; the report
  // button's top.
  static constexpr std::size_t kStatusLines = 3;
  static constexpr std::size_t kPictureTopLines = 1;
  static constexpr std::size_t kLines = std::size(kResultLabels) + kStatusLines +
                                        std::size(kPictures) + kPictureTopLines +
                                        std::size(kPrintedFields);
  // The longest value that is not a text: a flag or an int.
  static constexpr std::size_t kNumberBytes = std::numeric_limits<int>::digits10 + 2;

  // A name and its TAB, padded to a fixed size so that copying it needs no length.
  struct Name {
    static constexpr std::size_t kBytes = 16;
    std::array<char, kBytes> bytes{};
    std::size_t size = 0;
  };
  static Name withTab(std::string_view name) {
    Name padded;
    padded.size = std::min(name.size(), Name::kBytes - 1);
    std::memcpy(padded.bytes.data(), name.data(), padded.size);
    padded.bytes[padded.size++] = '\t';
    return padded;
  }
  // The result lines, unrolled so that each label's place is a constant.
  template <std::size_t... I>
  static std::size_t resultBytes(const MemoryWindowState& w, std::index_sequence<I...>) {
    return (w.labelTextView(kResultLabels[I]).size() + ...);
  }
  static std::size_t fieldBytes(const MemoryWindowState& w) {
    std::size_t bytes = 0;
    for (Field field : kPrintedFields) bytes += w.fieldTextView(field).size();
    return bytes;
  }
  template <std::size_t... I>
  char* resultLines(char* p, const MemoryWindowState& w, std::index_sequence<I...>) const {
    ((p = line(p, I, w.labelTextView(kResultLabels[I]))), ...);
    return p;
  }
  // Each writes at p, within the room print() made, and returns the end. The
  // values are texts of text::TextBuffer, which copyWords reads.
  char* name(char* p, std::size_t i) const {
    std::memcpy(p, names_[i].bytes.data(), Name::kBytes);
    return p + names_[i].size;
  }
  char* line(char* p, std::size_t i, std::string_view value) const {
    p = text::copyWords(name(p, i), value.data(), value.size());
    *p++ = '\n';
    return p;
  }
  char* flagLine(char* p, std::size_t i, bool on) const {
    p = name(p, i);
    *p++ = on ? '1' : '0';
    *p++ = '\n';
    return p;
  }

  text::TextBuffer& out_;
  std::array<Name, kLines> names_;
};

#if defined(__SSE2__)
constexpr std::size_t kBlockBytes = 16;
#else
constexpr std::size_t kBlockBytes = 1;
#endif
// Where the fields after the command word start, the byte after each TAB: the
// first kBatchFieldCount, then, for the line's end, one more; and room for the
// TABs of the block that passes them.
using FieldStarts = std::array<const char*, kBatchFieldCount + 1 + kBlockBytes>;

// Bit i set where byte i of the line's block at c is a TAB, for the bytes
// before end. The line's padding holds the block's bytes past its end.
std::uint32_t tabsOfBlock(const char* c, const char* end) {
  static_assert(kBlockBytes <= text::kPaddingBytes);
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
  auto tabs = static_cast<std::uint32_t>(
      _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(kFieldSeparator))));
  if (const auto left = static_cast<std::size_t>(end - c); left < kBlockBytes) {
    tabs &= (std::uint32_t{1} << left) - 1;
  }
  return tabs;
#else
  (void)end;
  return *c == kFieldSeparator ? 1 : 0;
#endif
}

// Fills starts and returns the number of fields, a block at a time.
std::size_t fieldStarts(std::string_view line, FieldStarts& starts) {
  std::size_t fields = 0;
  const char* const end = line.data() + line.size();
  for (const char* c = line.data(); c < end; c += kBlockBytes) {
    std::uint32_t tabs = tabsOfBlock(c, end);
    if (fields > kBatchFieldCount) {
      fields += static_cast<std::size_t>(std::popcount(tabs));  // only counted
      continue;
    }
    for (; tabs != 0; tabs &= tabs - 1) starts[fields++] = c + std::countr_zero(tabs) + 1;
  }
  if (fields == kBatchFieldCount) starts[kBatchFieldCount] = end + 1;
  return fields;
}

// Each field's text from the line into the window, in the line's order.
template <std::size_t... I>
void setFields(MemoryWindowState& window, const FieldStarts& starts, std::index_sequence<I...>) {
  (window.setFieldText(kBatchFields[I],
                       text::PaddedText{std::string_view(starts[I], starts[I + 1] - 1)}),
   ...);
}

// The command word cut to its first kShownCommandBytes, at a character's
// start, with a mark where it was cut.
std::string shownCommand(std::string_view command) {
  if (command.size() <= kShownCommandBytes) return std::string(command);
  constexpr unsigned char kContinuationMask = 0xc0, kContinuation = 0x80;
  std::size_t cut = kShownCommandBytes;
  while (cut > 0 &&
         (static_cast<unsigned char>(command[cut]) & kContinuationMask) == kContinuation) {
    --cut;
  }
  return std::string(command.substr(0, cut)) + std::string(kCutMark);
}

std::string lineMessage(long number, std::string_view text) {
  std::string message = "line ";
  message += std::to_string(number);
  message += ": ";
  message += text;
  return message;
}

}  // namespace

int runBatch(const std::string& decimalSeparator, const SettingsOverrides& overrides,
             const files::WriteHooks& hooks) {
  report::FileStorage files(hooks);
  MemoryWindowState window;
  form::CommandContext context{window, decimalSeparator};
  // The printed state has no notes line.
  context.notesShown = false;
  std::optional<settings::Settings> settings;  // read once, when a report needs them
  bool malformed = false;
  bool notWritten = false;
  Output output;
  StatePrinter printer(output.text());
  LineReader reader;
  std::string_view line;
  long number = 1;
  for (LineReader::Result got; (got = reader.next(line, output)) != LineReader::Result::End;
       ++number) {
    if (got == LineReader::Result::TooLong) {
      output.error(
          lineMessage(number, "longer than " + std::to_string(kMaxBatchLineBytes) + " bytes\n"));
      malformed = true;
      continue;
    }
    if (!line.empty() && line.back() == kCarriageReturn) line.remove_suffix(1);
    // Fields are counted before any is copied, so a line costs no more memory than itself.
    FieldStarts starts;
    const std::size_t fields = fieldStarts(line, starts);
    const std::string_view command(line.data(),
                                   fields > 0 ? starts[0] - 1 - line.data() : line.size());
    if (command != "calc" && command != kReportCommand) {
      std::string message = lineMessage(number, "unknown command \"");
      // A terminal would act on the escapes of a line's control characters.
      message += text::withControlsAs(shownCommand(command), text::kShownForControl);
      message += "\"\n";
      output.error(message);
      malformed = true;
      continue;
    }
    if (fields != kBatchFieldCount) {
      std::string message = lineMessage(number, "expected ");
      message += std::to_string(kBatchFieldCount);
      message += " TAB-separated field texts after \"";
      message += command;
      message += "\", got ";
      message += std::to_string(fields);
      message += '\n';
      output.error(message);
      malformed = true;
      continue;
    }
    setFields(window, starts, std::make_index_sequence<kBatchFieldCount>{});
    if (command == kReportCommand) {
      // Whatever the report's libraries say on standard error comes after the lines before it.
      if (!output.flush()) break;
      if (!settings) {
        const settings::LoadedSettings loaded = settings::loadSettings();
        if (const std::string notRead = settings::notReadLine(loaded.file); !notRead.empty()) {
          output.error(notRead + '\n');
        }
        settings = overrides.apply(loaded.settings);
      }
      const report::ReportResult result =
          report::runAnnualReport(context, *settings, noEvents, files);
      if (result.outcome == report::ReportFile::NotWritten) notWritten = true;
    } else {
      form::calculate(context);
    }
    printer.print(window);
    if (output.text().size() >= kOutputFlushBytes && !output.flush()) break;
  }
  if (reader.readError() != 0) {
    output.error(std::string("sunrise-cli: standard input: ") + std::strerror(reader.readError()) +
                 '\n');
  }
  output.flush();
  if (output.failed() || reader.readError() != 0) return kExitStreamFailed;
  if (malformed) return kExitMalformed;
  if (notWritten) return kExitNotWritten;
  return 0;
}

}  // namespace sunrise::cli
