// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/report_support.hpp"

namespace sunrise::report {
namespace {

using form::Field;
using form::Label;
using form::Picture;

using testing::crlfLines;
using testing::Desk;
using testing::FileSizeLimit;
using testing::kHeadLines;
using testing::readFile;
using testing::TempFolder;
using testing::toUtf8;
using testing::writeFile;

namespace fs = std::filesystem;

// Lists files at any depth but no folders, so an empty report folder counts as nothing. The error
// code makes a folder that cannot be opened give an empty list instead of an exception. The order
// is the file system's own, so compare whole lists only where at most one file is expected.
std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
    if (!entry.is_directory()) files.push_back(entry.path());
  }
  return files;
}

const std::string kDecember31Name = "Восход и заход Солнца с 31.12.2011 на широте 59,95.html";
const std::string kJanuaryName = "Восход и заход Солнца с 1.1.2011 на широте 59,95.html";

// A run covers the days from the typed date to the end of that year, so the default of 31 December
// computes one day; 1 December gives 31 and 1 January 2011 gives 365. The report folder is set
// below the temporary one but not created here.
struct FileDesk : Desk {
  TempFolder temp;
  FileStorage files;

  FileDesk() {
    settings.reportFolder = temp.setting("Sunrise");
    type("31", "12", "2011", testing::kPetersburg);
  }
  ReportResult runOnDisk() { return run(files); }
  // Holds only while the folder setting is the constructor's; a test that changes the setting must
  // look at the result's path instead.
  fs::path reportPath(const std::string& name = kDecember31Name) const {
    return temp.path() / "Sunrise" / pathFromUtf8(name);
  }
};

// Checks a run that computed everything but could not store it. The days are those from the start
// date to 31 December. The status text is built from the result's own path, so message and result
// must agree.
void expectNotWritten(const FileDesk& desk, const ReportResult& result, int days) {
  EXPECT_EQ(result.outcome, ReportFile::NotWritten);
  EXPECT_EQ(desk.label(Label::ReportStatus),
            std::string(kNotWrittenText) + pathToUtf8(result.path));
  // The run still went through every day and ended as usual.
  EXPECT_EQ(desk.eventCalls, days);
  EXPECT_EQ(desk.field(Field::SummerHour), "");
  EXPECT_EQ(desk.window.greetingTimerEnables(), 2);
  EXPECT_FALSE(desk.context.reportRunning);
}

TEST(ReportFile, MissingFolderIsCreatedAndTheNameIsUtf8) {
  FileDesk desk;
  const ReportResult result = desk.runOnDisk();
  EXPECT_EQ(result.outcome, ReportFile::Written);
  EXPECT_EQ(result.path, desk.reportPath());
  EXPECT_EQ(desk.label(Label::ReportStatus), kFinishedText);
  // Folders are left out of the list, so a count of one also shows that no temporary file stayed
  // beside the report.
  const std::vector<fs::path> files = filesIn(desk.temp.path());
  ASSERT_EQ(files.size(), 1u);
  // The file system holds the name's UTF-8 bytes as they are.
  EXPECT_EQ(files.front().filename().string(), kDecember31Name);
  const std::vector<std::string> lines = crlfLines(toUtf8(readFile(files.front())));
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.front().starts_with("<html>"));
  EXPECT_TRUE(lines.back().ends_with("</html>"));
}

TEST(ReportFile, ASecondRunAppendsASecondDocument) {
  FileDesk desk;
  desk.runOnDisk();
  const std::string first = readFile(desk.reportPath());
  desk.type("31", "12", "2011", testing::kPetersburg);
  EXPECT_EQ(desk.runOnDisk().outcome, ReportFile::Written);
  // The same input must give the same bytes, so the file is exactly the first document twice;
  // anything in it that varied from run to run would break this.
  EXPECT_EQ(readFile(desk.reportPath()), first + first);

  // Another start date is another file.
  desk.type("30", "12", "2011", testing::kPetersburg);
  desk.runOnDisk();
  EXPECT_EQ(filesIn(desk.temp.path()).size(), 2u);
  EXPECT_EQ(readFile(desk.reportPath()), first + first);
}

TEST(ReportFile, FolderThatCannotBeCreated) {
  FileDesk desk;
  // A regular file stands where a folder on the way should be.
  std::ofstream(desk.temp.path() / "plain") << "x";
  // The parent of the wanted folder is a regular file, so creating the folder fails before there
  // is any report file to open.
  desk.settings.reportFolder = desk.temp.setting("plain/Sunrise");
  desk.type("1", "12", "2011", testing::kPetersburg);
  const ReportResult result = desk.runOnDisk();
  expectNotWritten(desk, result, 31);
  EXPECT_EQ(filesIn(desk.temp.path()), std::vector<fs::path>{desk.temp.path() / "plain"});
}

TEST(ReportFile, FileThatCannotBeOpenedLeavesNothingBehind) {
  FileDesk desk;
  // This also creates the parent folder, so making the folder succeeds and the failure comes from
  // the report's own path.
  fs::create_directories(desk.reportPath());  // a folder by the report's name
  const ReportResult result = desk.runOnDisk();
  expectNotWritten(desk, result, 1);
  EXPECT_TRUE(fs::is_directory(desk.reportPath()));
  // The folder by the report's name is not listed, so any entry here would be a leftover of the
  // failed write.
  EXPECT_TRUE(filesIn(desk.temp.path()).empty());
}

TEST(ReportFile, FileSinkReportsAFullDevice) {
  // The file storage's own sink on a device where every write fails (ENOSPC).
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FileDesk desk;
  const fs::path file = desk.reportPath("Восход и заход Солнца с 1.1.2011 на широте 59,95.html");
  fs::create_directories(file.parent_path());
  // Every write there would fail with ENOSPC; a device is refused before that.
  fs::create_symlink("/dev/full", file);
  desk.type("1", "1", "2011", testing::kPetersburg);
  const ReportResult result = desk.runOnDisk();
  expectNotWritten(desk, result, 365);
}

TEST(ReportFile, EmptyFolderSettingWritesNowhere) {
  FileDesk desk;
  desk.settings.reportFolder.clear();
  const ReportResult result = desk.runOnDisk();
  // With no folder the path is the bare file name, which would resolve against the working
  // directory; the last check looks there for a stray file.
  EXPECT_EQ(result.path, pathFromUtf8(kDecember31Name));
  expectNotWritten(desk, result, 1);
  EXPECT_FALSE(fs::exists(kDecember31Name));
}

// Storage that takes nothing, keeping what it was handed.
class RefusingStorage final : public ReportStorage {
 public:
  std::vector<std::string> documents;

  bool makeFolder(const fs::path&) override { return true; }
  bool append(const fs::path&, std::string_view document) override {
    // Copies the text, since the view is only borrowed for the call. One entry for each call lets
    // a test count how often a document was handed over.
    documents.emplace_back(document);
    return false;
  }
};

TEST(ReportFile, AStorageThatCannotTakeTheDocumentIsReported) {
  constexpr std::size_t kRowLines = 3;
  constexpr std::size_t kFootLines = 4;
  FileDesk desk;
  desk.type("29", "12", "2011", testing::kPetersburg);
  RefusingStorage storage;
  const ReportResult result = desk.run(storage);
  expectNotWritten(desk, result, 3);
  // The whole document, handed over once.
  ASSERT_EQ(storage.documents.size(), 1u);
  const std::vector<std::string> lines = crlfLines(toUtf8(storage.documents.front()));
  // From 29 December there are three days, so the body is 3 * 3 = 9 lines between the head and the
  // 4 lines of the foot.
  EXPECT_EQ(lines.size(), kHeadLines + 3 * kRowLines + kFootLines);
  EXPECT_TRUE(lines.front().starts_with("<html>"));
  EXPECT_TRUE(lines.back().ends_with("</html>"));
}

TEST(ReportFile, AWriteFailingMidwayLeavesTheFileAsItWas) {
  // A year's document is some 100 KB; the disk fills after a few.
  constexpr rlim_t kRoomBytes = 4096;
  // A failed write must restore either state: an earlier document stays byte for byte, and a file
  // that was not there must not appear, not even empty.
  for (const bool existed : {true, false}) {
    FileDesk desk;
    const fs::path file = desk.reportPath(kJanuaryName);
    const std::string before = "<html>an earlier document</html>\r\n";
    fs::create_directories(file.parent_path());
    if (existed) writeFile(file, before);
    desk.type("1", "1", "2011", testing::kPetersburg);
    ReportResult result;
    {
      // The limit lasts only for this block, so it is lifted before the checks below; the result
      // is declared outside to outlive it.
      const FileSizeLimit full(kRoomBytes);
      result = desk.runOnDisk();
    }
    expectNotWritten(desk, result, 365);
    EXPECT_EQ(fs::exists(file), existed);
    if (existed) {
      EXPECT_EQ(readFile(file), before);
    }
  }
}

// A run killed on any day leaves the file as these calls find it.
TEST(ReportFile, NothingReachesTheFileBeforeTheLastDayIsComputed) {
  FileDesk desk;
  desk.type("1", "1", "2011", testing::kPetersburg);
  desk.runOnDisk();
  const fs::path file = desk.reportPath(kJanuaryName);
  const std::string earlier = readFile(file);
  desk.type("1", "1", "2011", testing::kPetersburg);
  int unchanged = 0;
  desk.eventCalls = 0;
  // Adds 1 for each call that finds the file still equal to the first document. The hook is set
  // after the first run, so a total of 365 means that every day of the second run saw the old
  // file.
  desk.onEvents = [&] { unchanged += readFile(file) == earlier; };
  EXPECT_EQ(desk.runOnDisk().outcome, ReportFile::Written);
  EXPECT_EQ(unchanged, 365);
  EXPECT_EQ(readFile(file), earlier + earlier);
}

TEST(ReportFile, ARunWaitsForTheLockOfAnotherWriterAndAppendsAfterIt) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "no /proc/locks";
  constexpr auto kPatience = std::chrono::seconds(30);
  // The other writer finishes its document, or removes the file it could not
  // fill (as a failed run's rollback does): the run then writes its own alone.
  for (const bool removes : {false, true}) {
    SCOPED_TRACE(removes ? "the other writer removes the file" : "the other writer finishes");
    FileDesk desk;
    const fs::path file = desk.reportPath();
    fs::create_directories(file.parent_path());
    // Another writer holds the folder's lock while it appends its document in two parts.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    const int other = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    const std::string first = "<html>another run's head\r\n";
    const std::string second = "and its foot</html>\r\n";
    ASSERT_EQ(::write(other, first.data(), first.size()), static_cast<ssize_t>(first.size()));
    struct stat status {};
    ASSERT_EQ(::fstat(folder, &status), 0);

    std::atomic<bool> done = false;
    ReportResult result;
    std::thread run([&] {
      result = desk.runOnDisk();
      done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done && !testing::someoneWaitsForLock(status.st_ino) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    EXPECT_FALSE(done) << "the run did not wait for the lock";
    EXPECT_EQ(readFile(file), first);
    if (removes) {
      EXPECT_EQ(::unlink(file.c_str()), 0);
    } else {
      EXPECT_EQ(::write(other, second.data(), second.size()), static_cast<ssize_t>(second.size()));
    }
    ::close(other);
    ::close(folder);
    run.join();

    EXPECT_EQ(result.outcome, ReportFile::Written);
    const std::string before = removes ? "" : first + second;
    const std::string bytes = readFile(file);
    ASSERT_TRUE(bytes.starts_with(before));
    const std::vector<std::string> lines = crlfLines(toUtf8(bytes.substr(before.size())));
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().starts_with("<html>"));
    EXPECT_TRUE(lines.back().ends_with("</html>"));
    EXPECT_EQ(bytes.find("another run's") == std::string::npos, removes);
  }
}

TEST(ReportFile, RefusedRunsTouchNoFile) {
  struct Case {
    const char* name;
    const char* day;
    const char* month;
    const char* year;
    core::Refusal refusal;
  };
  const Case cases[] = {
      {"29 February of a common year", "29", "2", "2013", core::Refusal::NotLeapYear},
      {"no day", "", "2", "2013", core::Refusal::InputRejected},
  };
  for (const Case& c : cases) {
    FileDesk desk;
    desk.type(c.day, c.month, c.year, testing::kPetersburg);
    EXPECT_EQ(desk.runOnDisk().outcome, core::unexpected(c.refusal)) << c.name;
    EXPECT_TRUE(fs::is_empty(desk.temp.path())) << c.name;
  }
}

TEST(ReportFile, FolderWithAControlCharacterIsRefused) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    // A std::string, because a plain C string would end at the NUL and lose the rest of the
    // setting.
    std::string below;  // the folder below the temporary one, as the setting holds it
    std::string shown;  // how the message shows it
  };
  // Each control character is shown as one question mark, however many bytes it takes: the two
  // bytes C2 85 are the single character U+0085, so "a?z/" has one mark, and after an escape the
  // printable "[31m" stays.
  const Case cases[] = {
      // The system would read the path up to the NUL: the file beside the folder.
      {"NUL", "notes.txt\0/"s, "notes.txt?/"},
      {"line feed", "a\nb/", "a?b/"},
      {"escape", "\x1b[31m/", "?[31m/"},
      {"C1 next line", "a\xc2\x85z/", "a?z/"},
  };
  for (const Case& c : cases) {
    FileDesk desk;
    const std::string notes = "my notes\n";
    writeFile(desk.temp.path() / "notes.txt", notes);
    const std::string base = desk.temp.setting();
    desk.settings.reportFolder = base + c.below;
    const ReportResult result = desk.runOnDisk();
    EXPECT_EQ(result.outcome, ReportFile::NotWritten) << c.name;
    // Spelled out by hand, as the shown path differs from the real one wherever a character was
    // replaced.
    EXPECT_EQ(desk.label(Label::ReportStatus),
              std::string(kNotWrittenText) + base + c.shown + kDecember31Name)
        << c.name;
    EXPECT_EQ(filesIn(desk.temp.path()), std::vector<fs::path>{desk.temp.path() / "notes.txt"})
        << c.name;
    EXPECT_EQ(readFile(desk.temp.path() / "notes.txt"), notes) << c.name;
  }
}

TEST(ReportFile, AReportPathThatIsNotARegularFileIsRefusedAtOnce) {
  for (const bool reader : {false, true}) {
    FileDesk desk;
    const fs::path fifo = desk.reportPath();
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // With a reader on the other end, opening for writing would succeed.
    const int readEnd = reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    const ReportResult result = desk.runOnDisk();
    expectNotWritten(desk, result, 1);
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    if (reader) {
      char byte = 0;
      // Zero means no writer and nothing to read, and -1 an empty pipe with a writer still there;
      // only a positive count would mean the run had written.
      EXPECT_LE(::read(readEnd, &byte, 1), 0) << "bytes went into the FIFO";
      ::close(readEnd);
    }
  }
}

}  // namespace
}  // namespace sunrise::report
