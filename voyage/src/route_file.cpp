// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "voyage/route.hpp"

namespace sunrise::voyage {

// Reads a whole route file into memory, and on failure returns nullopt with the reason in error.
std::optional<std::string> readRouteText(const std::string& path, std::string& error) {
  std::string text;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before the file type could be
  // checked.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ok = false;
  } else if (st.st_size > kMaxRouteBytes) {
    error = "larger than 64 MiB";
    ok = false;
  }
  char buffer[1 << 16];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal may interrupt a read before any data arrives; the read is then simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else {
      text.append(buffer, static_cast<std::size_t>(n));
      // Checked again because the file can grow after fstat.
      if (text.size() > static_cast<std::size_t>(kMaxRouteBytes)) {
        error = "larger than 64 MiB";
        ok = false;
      }
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace sunrise::voyage
