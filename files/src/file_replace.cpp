// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_replace.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <random>

#include "files/descriptor.hpp"

namespace sunrise::files {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;
// The new bytes go out in chunks of this size; a test stops the writer between two.
constexpr std::size_t kChunkBytes = 16 * 1024;
constexpr std::size_t kCopyBytes = 64 * 1024;
// Read and write for all, narrowed by the user's umask as any new file is.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;
// The names this writer gives its files before the rename; only a killed
// write leaves one, and the next write in the folder removes it.
constexpr std::string_view kTemporaryPrefix = ".sunrise-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr int kNameAttempts = 16;
constexpr std::string_view kOwnerReason = "its owner cannot be kept";

core::Unexpected<FileProblem> systemProblem(int error) {
  if (error == 0) error = EIO;
  return core::unexpected(FileProblem{error, std::strerror(error)});
}

// A refusal of the writer's own, which no system call gave.
core::Unexpected<FileProblem> ownProblem(std::string_view reason, int error = 0) {
  return core::unexpected(FileProblem{error, std::string(reason)});
}

// The path with every link of its last part followed; the target need not exist.
Written followLinks(fs::path& path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return {};
    std::array<char, PATH_MAX> target{};
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
      return systemProblem(length < 0 ? errno : ENAMETOOLONG);
    }
    const fs::path next(std::string(target.data(), static_cast<std::size_t>(length)));
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return systemProblem(ELOOP);
}

bool lockExclusive(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool isTemporaryName(std::string_view name) {
  return name.size() > kTemporaryPrefix.size() + kTemporarySuffix.size() &&
         name.starts_with(kTemporaryPrefix) && name.ends_with(kTemporarySuffix);
}

// Run under the folder's lock, which every writer holds from its first byte
// to its rename: a temporary file found now belongs to no running write.
void removeStaleTemporaries(int folder) {
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (!isTemporaryName(entry->d_name)) continue;
    struct stat status {};
    if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      ::unlinkat(folder, entry->d_name, 0);
    }
  }
  ::closedir(entries);
}

std::string temporaryName() {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  constexpr std::size_t kRandomLength = 12;
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kDigits - 2);
  std::string name(kTemporaryPrefix);
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kDigits[pick(source)];
  name += kTemporarySuffix;
  return name;
}

bool writeAll(int fd, std::string_view bytes, const WriteHooks& hooks) {
  while (!bytes.empty()) {
    const std::size_t chunk = std::min(bytes.size(), kChunkBytes);
    const ssize_t written = ::write(fd, bytes.data(), chunk);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    if (!bytes.empty() && hooks.betweenChunks) hooks.betweenChunks();
  }
  return true;
}

// The whole of from, to its end, appended to to.
bool copyAll(int from, int to) {
  for (;;) {
    const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, kCopyBytes, 0);
    if (copied == 0) return true;
    if (copied > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    break;  // no copy in the kernel between these two: read and write
  }
  std::array<char, kCopyBytes> buffer{};
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got == 0) return true;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 ||
        !writeAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got)), {}))
      return false;
  }
}

// The new file before it has its name: unnamed where the file system allows
// (nothing is left when the writer dies), else under a temporary name.
struct NewFile {
  Descriptor fd;
  std::string name;  // empty while unnamed
};

Written createNewFile(int folder, mode_t mode, bool named, NewFile& file) {
  if (!named) {
    file.fd = Descriptor(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file.fd.get() >= 0) return {};
  }
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    file.name = temporaryName();
    file.fd = Descriptor(::openat(folder, file.name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.fd.get() >= 0) return {};
    if (errno != EEXIST) break;
  }
  const int error = errno;
  file.name.clear();
  return systemProblem(error);
}

// The two calls that put the new file in place: a temporary name for an
// unnamed one (no call links an unnamed file over an existing name), then the
// rename over the target. Set up before the child of vfork starts, which
// makes nothing but these system calls; a kill of the writer cannot stop it
// between the two, and its own copy of the folder's descriptor keeps the
// folder's lock until both are done.
enum class Step { Done, Link, Rename };

struct Placing {
  const char* self = nullptr;  // the unnamed file as /proc/self/fd/N; null when it has a name
  int folder = -1;
  const char* temporary = nullptr;
  const char* target = nullptr;
  bool stopBetween = false;
  // Written by the child in the memory it shares with the writer, where the
  // compiler sees no write.
  volatile Step failed = Step::Done;
  volatile int error = 0;
};

long renameCall(int folder, const char* from, const char* to) {
#ifdef SYS_renameat
  return ::syscall(SYS_renameat, folder, from, folder, to);
#else
  return ::syscall(SYS_renameat2, folder, from, folder, to, 0);
#endif
}

// Only system calls: in the vfork child, the writer's other threads run on
// in the same memory.
void place(Placing& placing) {
  if (placing.self && ::syscall(SYS_linkat, AT_FDCWD, placing.self, placing.folder,
                                placing.temporary, AT_SYMLINK_FOLLOW) != 0) {
    placing.failed = Step::Link;
    placing.error = errno;
    return;
  }
  if (placing.stopBetween) ::syscall(SYS_kill, ::syscall(SYS_getpid), SIGSTOP);
  if (renameCall(placing.folder, placing.temporary, placing.target) != 0) {
    placing.failed = Step::Rename;
    placing.error = errno;
    ::syscall(SYS_unlinkat, placing.folder, placing.temporary, 0);
  }
}

[[noreturn]] void placeAndExit(Placing& placing) {
  place(placing);
  ::syscall(SYS_exit, 0);
  __builtin_unreachable();
}

// Every signal blocked in the child, so that no handler of the writer's runs
// there and a Ctrl-C waits for the rename. Where no child can be made (a
// process limit), the writer places the file itself.
[[gnu::noinline]] void placeApart(Placing& placing) {
  sigset_t all, before;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t child = ::vfork();
  if (child == 0) placeAndExit(placing);
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (child < 0) {
    place(placing);
    return;
  }
  // Nothing to learn from its status: the result is in placing. With
  // SIGCHLD ignored there is no child to wait for.
  while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Names the new file and renames it over the target; when it fails, no name
// of the new file is left.
Written putInPlace(int folder, const std::string& target, NewFile& file, bool stopBetween,
                   Step& failed) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.fd.get());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const bool unnamed = file.name.empty();
    const std::string name = unnamed ? temporaryName() : file.name;
    Placing placing;
    placing.self = unnamed ? self.c_str() : nullptr;
    placing.folder = folder;
    placing.temporary = name.c_str();
    placing.target = target.c_str();
    placing.stopBetween = stopBetween;
    placeApart(placing);
    failed = placing.failed;
    if (failed == Step::Done) return {};
    if (failed == Step::Rename) file.name.clear();  // the child removed it
    if (failed != Step::Link || placing.error != EEXIST) return systemProblem(placing.error);
  }
  return systemProblem(EEXIST);
}

// The old file's owner and permissions on the new one; owner first, since a
// change of owner clears the set-user-ID bits.
bool keepOwnerAndMode(int fd, const struct stat& old) {
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  // Only a change: a file system without modes (FAT) refuses any.
  if (::fstat(fd, &made) != 0) return false;
  const mode_t mode = old.st_mode & kPermissionBits;
  return (made.st_mode & kPermissionBits) == mode || ::fchmod(fd, mode) == 0;
}

class Writer {
 public:
  Writer(int folder, std::string name, const WriteHooks& hooks)
      : folder_(folder), name_(std::move(name)), hooks_(hooks) {}

  Written write(OldBytes old, std::string_view bytes) {
    struct stat oldStatus {};
    bool exists = false;
    Descriptor oldFile;
    if (::fstatat(folder_, name_.c_str(), &oldStatus, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISREG(oldStatus.st_mode)) return ownProblem(kNotRegularReason);
      exists = true;
      if (old == OldBytes::Kept) {
        oldFile = Descriptor(::openat(folder_, name_.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (oldFile.get() < 0) return systemProblem(errno);
        if (::fstat(oldFile.get(), &oldStatus) != 0) return systemProblem(errno);
        if (!S_ISREG(oldStatus.st_mode)) return ownProblem(kNotRegularReason);
      }
    } else if (errno != ENOENT) {
      return systemProblem(errno);
    }

    // Written unnamed first; should the name not come (no /proc), once more
    // under a name from the start.
    for (bool named : {hooks_.namedTemporary, true}) {
      NewFile file;
      if (Written made = createNewFile(folder_, kNewFileMode, named, file); !made) return made;
      if (oldFile.get() >= 0 && ::lseek(oldFile.get(), 0, SEEK_SET) != 0) {
        return systemProblem(errno);
      }
      Written filled = fill(file, oldFile.get(), exists ? &oldStatus : nullptr, bytes);
      if (!filled) return discard(file, std::move(filled));
      Step failed = Step::Done;
      Written placed = putInPlace(folder_, name_, file, hooks_.stopBetweenNames, failed);
      if (failed == Step::Link && !named) continue;
      if (!placed) return discard(file, std::move(placed));
      // The rename reaches the disk with the folder; the file is in place either way.
      ::fsync(folder_);
      return {};
    }
    return systemProblem(EIO);
  }

 private:
  Written fill(NewFile& file, int oldFile, const struct stat* old, std::string_view bytes) {
    const int fd = file.fd.get();
    if (oldFile >= 0 && !copyAll(oldFile, fd)) return systemProblem(errno);
    if (!writeAll(fd, bytes, hooks_)) return systemProblem(errno);
    if (old && !keepOwnerAndMode(fd, *old)) {
      return errno == EPERM ? ownProblem(kOwnerReason, EPERM) : systemProblem(errno);
    }
    if (::fsync(fd) != 0) return systemProblem(errno);
    return {};
  }

  Written discard(NewFile& file, Written failed) {
    if (!file.name.empty()) ::unlinkat(folder_, file.name.c_str(), 0);
    return failed;
  }

  int folder_;
  std::string name_;
  const WriteHooks& hooks_;
};

}  // namespace

Written replaceFile(const fs::path& path, OldBytes old, std::string_view bytes,
                    const WriteHooks& hooks) {
  fs::path target = path;
  if (Written followed = followLinks(target); !followed) return followed;
  const fs::path name = target.filename();
  if (name.empty() || name == "." || name == "..") return systemProblem(EISDIR);
  const fs::path folderPath = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return systemProblem(errno);
  if (!lockExclusive(folder.get())) return systemProblem(errno);
  removeStaleTemporaries(folder.get());
  return Writer(folder.get(), name.native(), hooks).write(old, bytes);
}

}  // namespace sunrise::files
