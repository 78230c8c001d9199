#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support.hpp"

namespace sunrise::report {
namespace {

using app::Field;
using app::Label;
using app::Picture;

using testing::crlfLines;
using testing::Desk;
using testing::kHeadLines;
using testing::TempFolder;
using testing::toUtf8;

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> filesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
    if (!entry.is_directory()) files.push_back(entry.path());
  }
  return files;
}

const std::string kDecember31Name = "Восход и заход Солнца с 31.12.2011 на широте 59,95.html";

struct FileDesk : Desk {
  TempFolder temp;
  FileStorage files;

  FileDesk() {
    settings.reportFolder = temp.setting("Sunrise");
    type("31", "12", "2011", testing::kPetersburg);
  }
  ReportResult runOnDisk() { return run(files); }
  fs::path reportPath(const std::string& name = kDecember31Name) const {
    return temp.path() / "Sunrise" / pathFromUtf8(name);
  }
};

void expectNotWritten(const FileDesk& desk, const ReportResult& result, int days) {
  EXPECT_EQ(result.outcome, ReportOutcome::NotWritten);
  EXPECT_EQ(desk.label(Label::Label38), std::string(kNotWrittenText) + pathToUtf8(result.path));
  // The run still went through every day and ended as usual.
  EXPECT_EQ(desk.eventCalls, days);
  EXPECT_EQ(desk.field(Field::Text11), "");
  EXPECT_EQ(desk.window.greetingTimerEnables(), 2);
  EXPECT_FALSE(desk.context.reportRunning);
}

TEST(ReportFile, MissingFolderIsCreatedAndTheNameIsUtf8) {
  FileDesk desk;
  const ReportResult result = desk.runOnDisk();
  EXPECT_EQ(result.outcome, ReportOutcome::Written);
  EXPECT_EQ(result.path, desk.reportPath());
  EXPECT_EQ(desk.label(Label::Label38), kFinishedText);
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
  EXPECT_EQ(desk.runOnDisk().outcome, ReportOutcome::Written);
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
  desk.settings.reportFolder = desk.temp.setting("plain/Sunrise");
  desk.type("1", "12", "2011", testing::kPetersburg);
  const ReportResult result = desk.runOnDisk();
  expectNotWritten(desk, result, 31);
  EXPECT_EQ(filesIn(desk.temp.path()), std::vector<fs::path>{desk.temp.path() / "plain"});
}

TEST(ReportFile, FileThatCannotBeOpenedLeavesNothingBehind) {
  FileDesk desk;
  fs::create_directories(desk.reportPath());  // a folder by the report's name
  const ReportResult result = desk.runOnDisk();
  expectNotWritten(desk, result, 1);
  EXPECT_TRUE(fs::is_directory(desk.reportPath()));
  EXPECT_TRUE(filesIn(desk.temp.path()).empty());
}

TEST(ReportFile, FileSinkReportsAFullDevice) {
  // The file storage's own sink on a device where every write fails (ENOSPC).
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FileDesk desk;
  const fs::path file = desk.reportPath("Восход и заход Солнца с 1.1.2011 на широте 59,95.html");
  fs::create_directories(file.parent_path());
  fs::create_symlink("/dev/full", file);
  desk.type("1", "1", "2011", testing::kPetersburg);
  const ReportResult result = desk.runOnDisk();
  expectNotWritten(desk, result, 365);
}

TEST(ReportFile, EmptyFolderSettingWritesNowhere) {
  FileDesk desk;
  desk.settings.reportFolder.clear();
  const ReportResult result = desk.runOnDisk();
  EXPECT_EQ(result.path, pathFromUtf8(kDecember31Name));
  expectNotWritten(desk, result, 1);
  EXPECT_FALSE(fs::exists(kDecember31Name));
}

// Storage whose file fills up after a number of writes, counting every try.
class FillingStorage final : public ReportStorage {
 public:
  int writesBeforeFull = 0;
  int tried = 0;
  bool closed = false;

  bool makeFolder(const fs::path&) override { return true; }
  std::unique_ptr<ReportSink> openForAppend(const fs::path&) override {
    return std::make_unique<Sink>(*this);
  }

 private:
  struct Sink final : ReportSink {
    explicit Sink(FillingStorage& s) : storage(s) {}
    bool write(std::string_view) override { return storage.tried++ < storage.writesBeforeFull; }
    bool close() override { return storage.closed = true; }
    FillingStorage& storage;
  };
};

TEST(ReportFile, FullDisk) {
  // Every write fails, as on a full disk: each line of the year is still tried.
  constexpr int kRowLines = 3;
  constexpr int kFootLines = 3;  // the empty line travels inside the second one
  constexpr int kDays = 365;
  constexpr int kHeadWrites = static_cast<int>(kHeadLines) - 1;  // the empty sixth line likewise
  FileDesk desk;
  desk.type("1", "1", "2011", testing::kPetersburg);
  FillingStorage storage;
  const ReportResult result = desk.run(storage);
  expectNotWritten(desk, result, kDays);
  EXPECT_EQ(storage.tried, kHeadWrites + kDays * kRowLines + kFootLines);
  EXPECT_TRUE(storage.closed);
}

TEST(ReportFile, AWriteFailingMidwayIsReportedAndTheRestIsTried) {
  constexpr int kRowLines = 3;
  constexpr int kFootLines = 3;  // the empty line travels inside the second one
  FileDesk desk;
  desk.type("29", "12", "2011", testing::kPetersburg);
  FillingStorage storage;
  storage.writesBeforeFull = static_cast<int>(kHeadLines);
  const ReportResult result = desk.run(storage);
  expectNotWritten(desk, result, 3);
  EXPECT_EQ(storage.tried, static_cast<int>(kHeadLines) - 1 + 3 * kRowLines + kFootLines);
  EXPECT_TRUE(storage.closed);
}

}  // namespace
}  // namespace sunrise::report
