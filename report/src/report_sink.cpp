// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/report_sink.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace sunrise::report {
namespace {

// While a run waits for the lock, the run holding it may remove the file it
// created and could not fill; the waiting run then opens the path again.
constexpr int kOpenAttempts = 8;
// Read and write for all, narrowed by the user's umask as any new file is.
constexpr mode_t kNewFileMode = 0666;
// Non-blocking, so that a FIFO without a reader fails at once instead of
// waiting for one; the descriptor is refused anyway unless it is a regular file.
constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Opens an existing file, or creates it; created tells which.
int openForAppend(const char* path, bool& created) {
  created = false;
  int fd = ::open(path, kAppendFlags);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path, kAppendFlags | O_CREAT | O_EXCL, kNewFileMode);
    created = fd >= 0;
  }
  return fd;
}

bool lockExclusive(int fd) {
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool sameFile(const char* path, const struct stat& opened) {
  struct stat named {};
  return ::stat(path, &named) == 0 && named.st_dev == opened.st_dev &&
         named.st_ino == opened.st_ino;
}

// Puts the file back as it was: its old length, or no file when this run
// made it.
void rollBack(int fd, const char* path, const struct stat& before, bool created) {
  if (::ftruncate(fd, before.st_size) != 0) return;
  if (created && before.st_size == 0 && sameFile(path, before)) ::unlink(path);
}

}  // namespace

bool FileStorage::makeFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return true;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

bool FileStorage::append(const std::filesystem::path& file, std::string_view document) {
  const std::string name = file.native();
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    bool created = false;
    Descriptor fd(openForAppend(name.c_str(), created));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;  // made by another run just now
      return false;
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (!lockExclusive(fd.get())) {
      rollBack(fd.get(), name.c_str(), status, created);
      return false;
    }
    // The length counts once the lock is held: other runs may have appended
    // while this one waited.
    if (::fstat(fd.get(), &status) != 0) return false;
    if (status.st_nlink == 0) continue;
    if (!writeAll(fd.get(), document)) {
      rollBack(fd.get(), name.c_str(), status, created);
      return false;
    }
    return fd.close();
  }
  return false;
}

bool MemoryStorage::makeFolder(const std::filesystem::path&) {
  return true;
}

bool MemoryStorage::append(const std::filesystem::path& file, std::string_view document) {
  files_[file] += document;
  ++appended_;
  return true;
}

std::string MemoryStorage::bytes(const std::filesystem::path& file) const {
  const auto found = files_.find(file);
  return found == files_.end() ? std::string() : found->second;
}

std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace sunrise::report
