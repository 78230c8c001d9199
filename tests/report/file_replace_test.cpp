// SPDX-License-Identifier: GPL-3.0-or-later
// replaceFile: at every moment of a write the path holds the old file or the
// new one, nothing else is left in the folder, and the file keeps what it
// was (mode, owner, a link to it).

#include "files/file_replace.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "report_support.hpp"

namespace sunrise::report {
namespace {

namespace fs = std::filesystem;
using files::kNotRegularReason;
using files::OldBytes;
using files::replaceFile;
using files::WriteHooks;
using testing::FileSizeLimit;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Some chunks' worth, each line told apart.
std::string newDocument() {
  std::string text;
  for (int line = 0; text.size() < 100'000; ++line) text += "row " + std::to_string(line) + "\r\n";
  return text;
}

struct Way {
  const char* name;
  OldBytes old;
  bool named;
};
constexpr Way kWays[] = {{"append, unnamed", OldBytes::Kept, false},
                         {"append, named", OldBytes::Kept, true},
                         {"whole, unnamed", OldBytes::Dropped, false},
                         {"whole, named", OldBytes::Dropped, true}};

TEST(ReplaceFile, BetweenAnyTwoChunksThePathHoldsTheOldFile) {
  const std::string old = "<html>the earlier document</html>\r\n";
  const std::string bytes = newDocument();
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    const TempFolder temp;
    const fs::path file = temp.path() / "report.html";
    writeFile(file, old);
    int stops = 0;
    WriteHooks hooks;
    hooks.namedTemporary = way.named;
    hooks.betweenChunks = [&] {
      ++stops;
      EXPECT_EQ(readFile(file), old);
      // A killed writer leaves nothing beside the file unless it had a name
      // for its new one, which the next write removes.
      EXPECT_EQ(namesIn(temp.path()).size(), way.named ? 2u : 1u);
    };
    EXPECT_EQ(replaceFile(file, way.old, bytes, hooks), "");
    EXPECT_GT(stops, 2);
    EXPECT_EQ(readFile(file), way.old == OldBytes::Kept ? old + bytes : bytes);
    EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{"report.html"});
  }
}

TEST(ReplaceFile, AFailedWriteLeavesTheFileAndNothingElse) {
  const std::string old = "<html>the earlier document</html>\r\n";
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    const TempFolder temp;
    const fs::path file = temp.path() / "report.html";
    writeFile(file, old);
    WriteHooks hooks;
    hooks.namedTemporary = way.named;
    std::string reason;
    {
      const FileSizeLimit limit(4096);
      reason = replaceFile(file, way.old, newDocument(), hooks);
    }
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{"report.html"});
  }
}

// A file no rename may replace while it lasts (only the superuser, with a
// file system that has the flag, makes one).
class Immutable {
 public:
  explicit Immutable(const fs::path& file) : fd_(::open(file.c_str(), O_RDONLY)) {
    made_ = fd_ >= 0 && setFlag(true);
  }
  ~Immutable() {
    if (made_) setFlag(false);
    if (fd_ >= 0) ::close(fd_);
  }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool made() const { return made_; }

 private:
  bool setFlag(bool on) {
    int flags = 0;
    if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return false;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }

  int fd_;
  bool made_ = false;
};

// The rename is the last step, made apart from the writer: its refusal still
// comes back as the reason, and the new file goes with it.
TEST(ReplaceFile, ARefusedRenameIsToldAndLeavesNothing) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    const TempFolder temp;
    const fs::path file = temp.path() / "report.html";
    writeFile(file, "old");
    const Immutable immutable(file);
    if (!immutable.made()) GTEST_SKIP() << "no immutable file here";
    WriteHooks hooks;
    hooks.namedTemporary = way.named;
    EXPECT_EQ(replaceFile(file, way.old, "new", hooks), "Operation not permitted");
    EXPECT_EQ(readFile(file), "old");
    EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{"report.html"});
  }
}

TEST(ReplaceFile, TheTemporaryFilesOfKilledWritesAreRemovedByTheNext) {
  const TempFolder temp;
  const fs::path file = temp.path() / "chart.svg";
  writeFile(temp.path() / ".sunrise-0123456789ab.tmp", "a killed write's bytes");
  writeFile(temp.path() / ".sunrise-notes", "the user's own");
  writeFile(temp.path() / "chart.svg.tmp", "the user's own");
  fs::create_directory(temp.path() / ".sunrise-folder.tmp");
  EXPECT_EQ(replaceFile(file, OldBytes::Dropped, "new"), "");
  EXPECT_EQ(namesIn(temp.path()), (std::set<std::string>{"chart.svg", ".sunrise-notes",
                                                         "chart.svg.tmp", ".sunrise-folder.tmp"}));
  EXPECT_EQ(readFile(file), "new");
}

TEST(ReplaceFile, TheFileKeepsItsModeAndOwner) {
  const TempFolder temp;
  const fs::path file = temp.path() / "report.html";
  writeFile(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  // Only the superuser can give a file away.
  constexpr uid_t kOther = 65534;
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(file.c_str(), kOther, kOther), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  for (const OldBytes old : {OldBytes::Kept, OldBytes::Dropped}) {
    ASSERT_EQ(replaceFile(file, old, "new"), "");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
  }
  // A new file has the user's umask, as any other.
  const mode_t umask = ::umask(022);
  ::umask(umask);
  const fs::path made = temp.path() / "new.html";
  ASSERT_EQ(replaceFile(made, OldBytes::Kept, "new"), "");
  struct stat status {};
  ASSERT_EQ(::stat(made.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0666 & ~umask);
}

TEST(ReplaceFile, ALinkIsWrittenThroughAndStaysALink) {
  const TempFolder temp;
  fs::create_directories(temp.path() / "elsewhere");
  fs::create_directories(temp.path() / "reports");
  const fs::path target = temp.path() / "elsewhere" / "report.html";
  writeFile(target, "old");
  // A relative link to a link, each read from its own folder.
  const fs::path second = temp.path() / "elsewhere" / "second.html";
  fs::create_symlink("report.html", second);
  const fs::path link = temp.path() / "reports" / "report.html";
  fs::create_symlink("../elsewhere/second.html", link);
  ASSERT_EQ(replaceFile(link, OldBytes::Kept, "+new"), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(second));
  EXPECT_EQ(readFile(target), "old+new");
  EXPECT_EQ(namesIn(temp.path() / "reports"), std::set<std::string>{"report.html"});
  EXPECT_EQ(namesIn(temp.path() / "elsewhere"),
            (std::set<std::string>{"report.html", "second.html"}));

  // A link to no file makes its target.
  const fs::path dangling = temp.path() / "reports" / "dangling.html";
  fs::create_symlink("../elsewhere/made.html", dangling);
  ASSERT_EQ(replaceFile(dangling, OldBytes::Kept, "made"), "");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(readFile(temp.path() / "elsewhere" / "made.html"), "made");

  // A loop of links is no file.
  const fs::path loop = temp.path() / "reports" / "loop.html";
  fs::create_symlink("loop.html", loop);
  EXPECT_EQ(replaceFile(loop, OldBytes::Kept, "x"), "Too many levels of symbolic links");
}

TEST(ReplaceFile, WhatIsNoRegularFileIsRefusedAsItStands) {
  const TempFolder temp;
  const fs::path folder = temp.path() / "folder.html";
  fs::create_directory(folder);
  const fs::path fifo = temp.path() / "pipe.html";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {folder, fifo}) {
    for (const OldBytes old : {OldBytes::Kept, OldBytes::Dropped}) {
      EXPECT_EQ(replaceFile(path, old, "x"), kNotRegularReason) << path;
    }
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(replaceFile(temp.path() / "missing" / "file.html", OldBytes::Kept, "x"),
            "No such file or directory");
}

}  // namespace
}  // namespace sunrise::report
