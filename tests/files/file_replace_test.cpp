// SPDX-License-Identifier: GPL-3.0-or-later
// replaceFile: at every moment of a write the path holds the old file or the
// new one, nothing else is left in the folder, and the file keeps what it
// was (mode, owner, a link to it).

#include "files/file_replace.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "support/file_support.hpp"

namespace sunrise::files {
namespace {

namespace fs = std::filesystem;
using sunrise::testing::FileSizeLimit;
using sunrise::testing::readFile;
using sunrise::testing::TempFolder;
using sunrise::testing::writeFile;

// Empty when written, else the reason: what each case below compares.
std::string reasonOf(const Written& written) {
  return written ? std::string() : written.error().reason;
}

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
    EXPECT_EQ(reasonOf(replaceFile(file, way.old, bytes, hooks)), "");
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
      reason = reasonOf(replaceFile(file, way.old, newDocument(), hooks));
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

// What a refused rename of the way leaves: the reason, and whether the file
// and its folder are as they were.
std::string refusedRenameOutcome(const fs::path& file, const Way& way) {
  WriteHooks hooks;
  hooks.namedTemporary = way.named;
  const std::string reason = reasonOf(replaceFile(file, way.old, "new", hooks));
  const bool untouched = readFile(file) == "old" &&
                         namesIn(file.parent_path()) == std::set<std::string>{"report.html"};
  return reason + (untouched ? "" : " (and the folder changed)");
}

// The same in a child that has made the file a mount point, which no rename
// may replace either, in a mount namespace of its own: the superuser's
// directly, anyone else's within a user namespace. Empty when the system
// gives no such namespace.
std::string refusedRenameOverAMount(const fs::path& file, const Way& way) {
  int result[2];
  if (::pipe(result) != 0) return {};
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(result[0]);
    auto mapTo = [](const char* path, const std::string& line) { std::ofstream(path) << line; };
    const bool root = uid == 0;
    if (::unshare(root ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(1);
    if (!root) {
      mapTo("/proc/self/setgroups", "deny");
      mapTo("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      mapTo("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      ::_exit(1);
    }
    const std::string outcome = refusedRenameOutcome(file, way);
    const bool sent =
        ::write(result[1], outcome.data(), outcome.size()) == static_cast<ssize_t>(outcome.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(result[1]);
  std::string outcome;
  char buffer[256];
  for (ssize_t got; (got = ::read(result[0], buffer, sizeof buffer)) > 0;) {
    outcome.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(result[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? outcome : std::string();
}

// The rename is the last step, made apart from the writer: its refusal still
// comes back as the reason, and the new file goes with it.
TEST(ReplaceFile, ARefusedRenameIsToldAndLeavesNothing) {
  int ran = 0;
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.name);
    const TempFolder temp;
    const fs::path file = temp.path() / "report.html";
    writeFile(file, "old");
    {
      const Immutable immutable(file);
      if (immutable.made()) {
        EXPECT_EQ(refusedRenameOutcome(file, way), "Operation not permitted");
        ++ran;
      }
    }
    const std::string overAMount = refusedRenameOverAMount(file, way);
    if (!overAMount.empty()) {
      EXPECT_EQ(overAMount, "Device or resource busy");
      ++ran;
    }
  }
  if (ran == 0) GTEST_SKIP() << "neither an immutable file nor a mount namespace here";
}

TEST(ReplaceFile, TheTemporaryFilesOfKilledWritesAreRemovedByTheNext) {
  const TempFolder temp;
  const fs::path file = temp.path() / "chart.svg";
  writeFile(temp.path() / ".sunrise-0123456789ab.tmp", "a killed write's bytes");
  writeFile(temp.path() / ".sunrise-notes", "the user's own");
  writeFile(temp.path() / "chart.svg.tmp", "the user's own");
  fs::create_directory(temp.path() / ".sunrise-folder.tmp");
  EXPECT_EQ(reasonOf(replaceFile(file, OldBytes::Dropped, "new")), "");
  EXPECT_EQ(namesIn(temp.path()), (std::set<std::string>{"chart.svg", ".sunrise-notes",
                                                         "chart.svg.tmp", ".sunrise-folder.tmp"}));
  EXPECT_EQ(readFile(file), "new");
}

// The old file's mode and owner on the new one.
void expectKeptModeAndOwner(const fs::path& file) {
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  for (const OldBytes old : {OldBytes::Kept, OldBytes::Dropped}) {
    ASSERT_EQ(reasonOf(replaceFile(file, old, "new")), "");
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
  }
}

// Only the superuser can give a file away; no one else has a file of
// another owner to write.
TEST(ReplaceFile, TheFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser has a file of another owner";
  const TempFolder temp;
  const fs::path file = temp.path() / "report.html";
  writeFile(file, "old");
  constexpr uid_t kOther = 65534;
  ASSERT_EQ(::chown(file.c_str(), kOther, kOther), 0);
  expectKeptModeAndOwner(file);
}

TEST(ReplaceFile, TheFileKeepsItsModeAndANewOneHasTheUmask) {
  const TempFolder temp;
  const fs::path file = temp.path() / "report.html";
  writeFile(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  expectKeptModeAndOwner(file);
  // A new file has the user's umask, as any other: a shared folder's 002 too.
  const mode_t umask = ::umask(022);
  for (const auto& [mask, mode] :
       {std::pair<mode_t, mode_t>{022, 0644}, {002, 0664}, {077, 0600}}) {
    ::umask(mask);
    const fs::path made = temp.path() / ("new-" + std::to_string(mode) + ".html");
    EXPECT_EQ(reasonOf(replaceFile(made, OldBytes::Kept, "new")), "");
    struct stat status {};
    EXPECT_EQ(::stat(made.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, mode) << "umask " << std::oct << mask;
  }
  ::umask(umask);
}

// A writer under a temporary name, held between two chunks, while a second
// writer of the same folder starts: the second waits for the folder's lock
// before it clears what killed writes left, so the first's name stays until
// its rename, and both documents are kept.
TEST(ReplaceFile, ASecondWriterLeavesTheFirstsNamedTemporary) {
  if (!std::ifstream("/proc/locks")) GTEST_SKIP() << "no /proc/locks";
  const TempFolder temp;
  const fs::path file = temp.path() / "report.html";
  const std::string first = newDocument();
  const std::string second = "<html>the second document</html>\r\n";
  struct stat folder {};
  ASSERT_EQ(::stat(temp.path().c_str(), &folder), 0);
  std::string secondReason = "not run";
  std::thread other;
  WriteHooks hooks;
  hooks.namedTemporary = true;
  hooks.betweenChunks = [&] {
    if (other.joinable()) return;
    other =
        std::thread([&] { secondReason = reasonOf(replaceFile(file, OldBytes::Kept, second)); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!testing::someoneWaitsForLock(folder.st_ino) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
  };
  EXPECT_EQ(reasonOf(replaceFile(file, OldBytes::Kept, first, hooks)), "");
  ASSERT_TRUE(other.joinable());
  other.join();
  EXPECT_EQ(secondReason, "");
  EXPECT_TRUE(readFile(file) == first + second) << "not both documents, the first's first";
  EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{"report.html"});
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
  ASSERT_EQ(reasonOf(replaceFile(link, OldBytes::Kept, "+new")), "");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(second));
  EXPECT_EQ(readFile(target), "old+new");
  EXPECT_EQ(namesIn(temp.path() / "reports"), std::set<std::string>{"report.html"});
  EXPECT_EQ(namesIn(temp.path() / "elsewhere"),
            (std::set<std::string>{"report.html", "second.html"}));

  // A link to no file makes its target.
  const fs::path dangling = temp.path() / "reports" / "dangling.html";
  fs::create_symlink("../elsewhere/made.html", dangling);
  ASSERT_EQ(reasonOf(replaceFile(dangling, OldBytes::Kept, "made")), "");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(readFile(temp.path() / "elsewhere" / "made.html"), "made");

  // A loop of links is no file.
  const fs::path loop = temp.path() / "reports" / "loop.html";
  fs::create_symlink("loop.html", loop);
  EXPECT_EQ(replaceFile(loop, OldBytes::Kept, "x"),
            core::unexpected(FileProblem{ELOOP, "Too many levels of symbolic links"}));
}

TEST(ReplaceFile, WhatIsNoRegularFileIsRefusedAsItStands) {
  const TempFolder temp;
  const fs::path folder = temp.path() / "folder.html";
  fs::create_directory(folder);
  const fs::path fifo = temp.path() / "pipe.html";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& path : {folder, fifo}) {
    for (const OldBytes old : {OldBytes::Kept, OldBytes::Dropped}) {
      // The writer's own refusal: no system call failed.
      EXPECT_EQ(replaceFile(path, old, "x"),
                core::unexpected(FileProblem{0, std::string(kNotRegularReason)}))
          << path;
    }
  }
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(replaceFile(temp.path() / "missing" / "file.html", OldBytes::Kept, "x"),
            core::unexpected(FileProblem{ENOENT, "No such file or directory"}));
}

}  // namespace
}  // namespace sunrise::files
