// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "voyage/route.hpp"

namespace sunrise::voyage {
namespace {

// Reads a whole route file into memory and returns its text, or the reason for failing in English
// and in Russian. readRouteText opens the file, checks its type and size, then reads to the end; a
// failure after the open only clears ok, so that each path reaches the one close.
struct Reason {
  std::string_view english, russian;
};
constexpr Reason kNotRegular{"not a regular file", "это не обычный файл"};
constexpr Reason kTooLarge{"larger than 64 MiB", "больше 64 МиБ"};

std::string_view russianSystemReason(int error) {
  switch (error) {
    case ENOENT:
      return "нет такого файла";
    case EACCES:
      return "нет прав на чтение";
    default:
      return "ошибка чтения";
  }
}

}  // namespace

core::Expected<std::string, RouteNotRead> readRouteText(const std::string& path) {
  RouteNotRead notRead;
  auto ours = [&](const Reason& reason) {
    notRead.reason = reason.english;
    notRead.russianReason = reason.russian;
  };
  auto system = [&](int number) {
    notRead.reason = std::strerror(number);
    notRead.russianReason = russianSystemReason(number);
  };
  std::string text;
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the test
  // for a regular file then refuses.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    system(errno);
    return core::unexpected(std::move(notRead));
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    system(errno);
  } else if (!S_ISREG(st.st_mode)) {
    ours(kNotRegular);
    ok = false;
  } else if (st.st_size > kMaxRouteBytes) {
    ours(kTooLarge);
    ok = false;
  }
  char buffer[1 << 16];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      system(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else {
      text.append(buffer, static_cast<std::size_t>(n));
      // The file may grow after fstat, so the limit is also kept on what was read.
      if (text.size() > static_cast<std::size_t>(kMaxRouteBytes)) {
        ours(kTooLarge);
        ok = false;
      }
    }
  }
  ::close(fd);
  if (!ok) return core::unexpected(std::move(notRead));
  return text;
}

}  // namespace sunrise::voyage
