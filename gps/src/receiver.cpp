// SPDX-License-Identifier: GPL-3.0-or-later
#include "gps/receiver.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "files/descriptor.hpp"

namespace sunrise::gps {
namespace {

using files::Descriptor;

using Clock = std::chrono::steady_clock;

// NMEA's sentences are at most 82 bytes and gpsd's reports a few kilobytes;
// a longer line is noise and is dropped.
constexpr std::size_t kMaxLine = 1 << 16;
constexpr std::size_t kReadBytes = 4096;

// The wall clock, because a fix's time is UTC. Deadlines use the steady clock instead, so setting
// the computer's time does not stretch or cut the wait.
double nowUnixSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Never negative, since poll takes a negative timeout as a wait without end. A remainder under a
// millisecond becomes 0, which makes poll look once and return.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for the descriptor until the deadline: true when it is ready.
bool ready(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, remainingMs(deadline));
    // A signal restarts the wait with the time that is left, not the full time.
    if (n < 0 && errno == EINTR) continue;
    // A hang-up or socket error also counts as ready; the caller's next getsockopt, send or read
    // tells what happened. A timeout and a failed poll both give false.
    return n > 0;
  }
}

std::string systemError(const std::string& what) {
  // Reads errno, so it must run before another call can change it.
  return what + ": " + std::strerror(errno);
}

// A TCP connection to the host's first address that takes it.
core::Expected<Descriptor, std::string> connectTo(const Source& source,
                                                  Clock::time_point deadline) {
  addrinfo hints{};
  // IPv4 and IPv6 addresses are both tried, in the order getaddrinfo lists them.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(source.port);
  if (const int e = ::getaddrinfo(source.host.c_str(), port.c_str(), &hints, &found); e != 0) {
    return core::unexpected(describe(source) + ": " + ::gai_strerror(e));
  }
  // Holds the latest failure and is returned only when no address connects.
  std::string why = describe(source) + ": no address";
  Descriptor connected;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    Descriptor fd(
        ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
    if (fd.get() < 0) continue;
    // The socket does not block, so EINPROGRESS is the usual answer and the outcome is awaited
    // below.
    if (::connect(fd.get(), a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
      why = systemError(describe(source));
      continue;
    }
    // All addresses share one deadline; the time does not start anew for each.
    if (!ready(fd.get(), POLLOUT, deadline)) {
      why = describe(source) + ": no connection within the time";
      continue;
    }
    // Writable only means that the attempt has ended. SO_ERROR says whether it succeeded.
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
      // SO_ERROR does not set errno, from which systemError takes its text.
      errno = error;
      why = systemError(describe(source));
      continue;
    }
    // Leaves by break, not return, so that the address list is freed on success too.
    connected = std::move(fd);
    break;
  }
  ::freeaddrinfo(found);
  if (connected.get() < 0) return core::unexpected(std::move(why));
  return connected;
}

// Only the port is used; the source's host plays no part.
core::Expected<Descriptor, std::string> listenUdp(const Source& source) {
  Descriptor fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (fd.get() < 0) return core::unexpected(systemError("UDP"));
  // A multiplexer's datagrams may come from the network as well as from a
  // chart plotter on this computer.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(source.port));
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return core::unexpected(systemError(describe(source)));
  }
  return fd;
}

core::Expected<Descriptor, std::string> openDevice(const Source& source) {
  // No controlling terminal, and no wait for a modem's carrier; the line's
  // speed stays as set (stty).
  Descriptor fd(::open(source.device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return core::unexpected(systemError(source.device));
  struct stat st {};
  // The check is made on the open descriptor, so it concerns the very thing that will be read. A
  // regular file, such as a saved log, is refused.
  if (::fstat(fd.get(), &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    return core::unexpected(source.device + ": not a serial device or a pipe");
  }
  return fd;
}

// send may take only part of the text, so the rest is sent in further rounds until the deadline.
bool writeAll(int fd, std::string_view text, Clock::time_point deadline) {
  while (!text.empty()) {
    // With MSG_NOSIGNAL a closed peer gives an error here instead of a SIGPIPE, which would by
    // default end the process.
    const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && ready(fd, POLLOUT, deadline)) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Counts the lines passed over, so that a timeout can say what did arrive.
struct Tally {
  int badChecksums = 0, voids = 0, stale = 0;

  // With 12 void reports and 1 stale one the text ends "within 10 s (12 without a fix, 1 not of
  // now)". Zero counts are left out, and with nothing seen there are no brackets.
  std::string why(const Source& source, double timeoutSeconds) const {
    std::string text = "no fix from " + describe(source) + " within " +
                       std::to_string(static_cast<long>(std::lround(timeoutSeconds))) + " s";
    std::string seen;
    auto add = [&seen](int n, const char* what) {
      if (n == 0) return;
      seen += (seen.empty() ? "" : ", ") + std::to_string(n) + " " + what;
    };
    add(voids, "without a fix");
    add(stale, "not of now");
    add(badChecksums, "with a bad checksum");
    return seen.empty() ? text : text + " (" + seen + ")";
  }
};

}  // namespace

Received receiveFix(const Source& source, double timeoutSeconds) {
  // One deadline covers connecting, sending the command and reading. A negative timeout counts as
  // zero.
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(timeoutSeconds, 0.0)));
  std::optional<Fix> fix;
  // The type needs a value or an error from the start; the switch replaces this empty error.
  core::Expected<Descriptor, std::string> opened = core::unexpected(std::string());
  // On a TCP stream a read of 0 bytes means the peer has closed. For a datagram or a pipe it does
  // not end the wait.
  const bool stream = source.kind == Source::Kind::Gpsd || source.kind == Source::Kind::NmeaTcp;
  switch (source.kind) {
    case Source::Kind::Gpsd:
    case Source::Kind::NmeaTcp:
      opened = connectTo(source, deadline);
      break;
    case Source::Kind::NmeaUdp:
      opened = listenUdp(source);
      break;
    case Source::Kind::NmeaDevice:
      opened = openDevice(source);
      break;
  }
  if (!opened) return core::unexpected(std::move(opened).error());
  const Descriptor fd = *std::move(opened);
  // This must come before the reading loop, as gpsd streams its reports only after it is asked to
  // watch.
  if (source.kind == Source::Kind::Gpsd && !writeAll(fd.get(), kWatchCommand, deadline)) {
    return core::unexpected(systemError(describe(source)));
  }
  Tally tally;
  std::string pending;
  char buffer[kReadBytes];
  auto take = [&](std::string_view line) {
    // The time is taken afresh for each line, so a long wait does not make a new fix look wrong in
    // age.
    const double now = nowUnixSeconds();
    const LineReading r =
        source.kind == Source::Kind::Gpsd ? readGpsdReport(line, now) : readNmea(line, now);
    switch (r.reading) {
      case Reading::Fix:
        // Setting fix ends both loops below; lines still pending are not read.
        fix = r.fix;
        break;
      case Reading::BadChecksum:
        ++tally.badChecksums;
        break;
      case Reading::Void:
        ++tally.voids;
        break;
      case Reading::Stale:
        ++tally.stale;
        break;
      case Reading::Other:
        break;
    }
  };
  while (!fix && ready(fd.get(), POLLIN, deadline)) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // A read can still find nothing after poll reported data, so this goes back to waiting.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0 || (n == 0 && stream)) {
      return core::unexpected(n < 0 ? systemError(describe(source))
                                    : describe(source) + ": closed");
    }
    // A pipe whose writer is gone reads as its end until another opens it.
    if (n == 0) {
      // poll reports such a pipe as ready at once, so without the pause the loop would spin until
      // the deadline.
      constexpr int kPauseMs = 100;
      ::poll(nullptr, 0, std::min(kPauseMs, remainingMs(deadline)));
      continue;
    }
    // A read may end in the middle of a line. The unfinished part stays in pending and the next
    // read completes it.
    pending.append(buffer, static_cast<std::size_t>(n));
    // A datagram is whole: its last sentence needs no line end.
    if (source.kind == Source::Kind::NmeaUdp) pending += '\n';
    for (std::size_t end; !fix && (end = pending.find('\n')) != std::string::npos;) {
      take(std::string_view(pending).substr(0, end));
      // Erased only after take has returned, because the view it was given points into pending.
      pending.erase(0, end + 1);
    }
    // While no fix is found, what is left here is one unfinished line, so the cap limits memory
    // when no line end ever comes.
    if (pending.size() > kMaxLine) pending.clear();
  }
  if (!fix) return core::unexpected(tally.why(source, timeoutSeconds));
  return *fix;
}

}  // namespace sunrise::gps
