// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver against streams served by the test on the loopback: NMEA over
// TCP and UDP, a pipe as the serial device, and gpsd's protocol. Each server
// takes a port the system gives, so that runs side by side do not collide.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "gps/receiver.hpp"
#include "gps_support.hpp"

namespace sunrise::gps {
namespace {

using namespace std::chrono_literals;
using testing::gga;
using testing::nowSeconds;
using testing::rmc;

// receiveFix runs here against real sockets and a pipe, each fed by a thread of the test. For TCP,
// Listener supplies a port and serve plays lines to the one connection; the test names that port
// in a source text and gives a limit in seconds. The thread is joined before the result is
// asserted, because an ASSERT that returned earlier would destroy a joinable std::thread and end
// the process. These constants are the default place of rmc and gga in degrees.
constexpr double kLatitude = 59 + 57.3 / 60;
constexpr double kLongitude = 30 + 18.1 / 60;

// A listening TCP socket on 127.0.0.1 and the port it was given.
struct Listener {
  int fd = -1;
  int port = 0;
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed port asks the system for a free one.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // The order matters: only after bind does the socket have a port, and getsockname then writes
    // it over the zero in a.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
      ADD_FAILURE() << "no loopback socket";
    }
    port = ntohs(a.sin_port);
  }
  // Closing ends the listening, so a later connection to the port is refused; one test relies on
  // this.
  ~Listener() { ::close(fd); }
};

// MSG_NOSIGNAL turns a write to a closed connection into an error result; without it SIGPIPE would
// end the whole test program.
void send(int fd, const std::string& text) {
  ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// Serves the lines one by one, the pause between them, on the first
// connection; then holds it open until stop.
std::thread serve(Listener& l, std::vector<std::string> lines, std::chrono::milliseconds pause,
                  std::atomic<bool>& stop) {
  // The listener and the flag are captured by reference, so both must outlive the thread: callers
  // declare them first and join before leaving. The lines are moved in and belong to the thread.
  return std::thread([&l, lines = std::move(lines), pause, &stop] {
    const int c = ::accept4(l.fd, nullptr, nullptr, SOCK_CLOEXEC);
    for (const std::string& line : lines) {
      // Lets the join return soon when the receiver has finished with lines still unsent.
      if (stop) break;
      ::send(c, line.data(), line.size(), MSG_NOSIGNAL);
      // The pause also makes it likely that neighbouring pieces arrive in separate reads, which
      // the sentence cut in two needs.
      std::this_thread::sleep_for(pause);
    }
    while (!stop) std::this_thread::sleep_for(10ms);
    ::close(c);
  });
}

Source source(const std::string& text) {
  const auto s = parseSource(text);
  EXPECT_TRUE(s) << text << ": " << s.error();
  // A refused text has already failed the test above; the default Source only lets the caller run
  // on.
  return s.value_or(Source{});
}

TEST(Receiver, NmeaOverTcpTakesTheFixPassingOverBadChecksumsVoidAndStaleOnes) {
  Listener l;
  const double now = nowSeconds();
  // The damaged and the hour-old sentences carry 10° N 20° E, so taking either by mistake would
  // show as a wrong position.
  std::string damaged = rmc(now, "A", "1000.000,N,02000.000,E");
  // The last character is a checksum digit, and it is replaced by a different one in either case.
  damaged.back() = damaged.back() == '0' ? '1' : '0';
  std::atomic<bool> stop = false;
  std::thread server =
      serve(l,
            {"$GPGSV,3,1,11,03,03,111,00*7",  // cut in two reads
             "4\r\n", damaged + "\r\n", rmc(now, "V") + "\r\n", gga(now, 0) + "\r\n",
             rmc(now - 3600, "A", "1000.000,N,02000.000,E") + "\r\n", rmc(nowSeconds()) + "\r\n"},
            20ms, stop);
  // Seven pieces 20 ms apart put the good sentence about 120 ms after the connection, far within
  // the 5 s allowed.
  const Received r = receiveFix(source("nmea:tcp:127.0.0.1:" + std::to_string(l.port)), 5);
  stop = true;
  server.join();
  ASSERT_TRUE(r) << r.error();
  EXPECT_NEAR(r->latitude, kLatitude, 1e-9);
  EXPECT_NEAR(r->longitude, kLongitude, 1e-9);
  EXPECT_NEAR(r->unixSeconds, nowSeconds(), 5);
}

TEST(Receiver, ALostFixIsToldNeverAnOldPosition) {
  Listener l;
  std::vector<std::string> lines;
  // A fix of an hour ago, then the receiver loses it.
  lines.push_back(rmc(nowSeconds() - 3600) + "\r\n");
  // Forty lines at 50 ms last about 2 s, twice the receiver's limit, so it runs out of time while
  // void sentences are still coming and not because the stream fell silent.
  for (int i = 0; i < 40; ++i) lines.push_back(rmc(nowSeconds(), "V") + "\r\n");
  std::atomic<bool> stop = false;
  std::thread server = serve(l, lines, 50ms, stop);
  const Received r = receiveFix(source("nmea:tcp:127.0.0.1:" + std::to_string(l.port)), 1);
  stop = true;
  server.join();
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("no fix from 127.0.0.1:" + std::to_string(l.port) + " within 1 s"),
            std::string::npos)
      << r.error();
  EXPECT_NE(r.error().find("without a fix"), std::string::npos) << r.error();
  // The hour-old fix is counted exactly, as it is sent once. The number of void sentences depends
  // on timing, so the check before this one looks only for the wording.
  EXPECT_NE(r.error().find("1 not of now"), std::string::npos) << r.error();
}

TEST(Receiver, NothingToConnectToIsNoFix) {
  int port = 0;
  {
    Listener l;  // closed again: nobody listens there now
    port = l.port;
  }
  const Received r = receiveFix(source("gpsd:127.0.0.1:" + std::to_string(port)), 2);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("refused"), std::string::npos) << r.error();
}

TEST(Receiver, GpsdIsAskedToWatchAndItsTpvReportsGiveTheFix) {
  Listener l;
  std::atomic<bool> stop = false;
  std::string asked;
  std::thread server([&] {
    const int c = ::accept4(l.fd, nullptr, nullptr, SOCK_CLOEXEC);
    send(c, "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\n");
    char buffer[256];
    // Blocks until the receiver has written, so the reports below are sent only after the request
    // to watch has come.
    const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
    if (n > 0) asked.assign(buffer, static_cast<std::size_t>(n));
    // As gpsd does before its first fix has a time.
    send(c, "{\"class\":\"TPV\",\"mode\":3,\"lat\":10.0,\"lon\":20.0}\n");
    // Neither this report nor the one before may end the wait: the first has a position at 10° N
    // 20° E but no time, the second has no fix.
    send(c, "{\"class\":\"TPV\",\"mode\":1}\n");
    const std::string time = std::to_string(static_cast<long long>(nowSeconds()));
    char tpv[256];
    const std::time_t whole = static_cast<std::time_t>(nowSeconds());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char iso[32];
    std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%S.000Z", &utc);
    // Nine decimals keep the rounding at or below 5e-10 degrees, inside the 1e-9 allowed at the
    // end.
    std::snprintf(tpv, sizeof tpv,
                  "{\"class\":\"TPV\",\"mode\":3,\"time\":\"%s\",\"lat\":%.9f,\"lon\":%.9f}\n", iso,
                  kLatitude, kLongitude);
    send(c, tpv);
    while (!stop) std::this_thread::sleep_for(10ms);
    ::close(c);
  });
  const Received r = receiveFix(source("gpsd:localhost:" + std::to_string(l.port)), 5);
  stop = true;
  server.join();
  // The server thread writes this string; reading it here is in order only because the thread has
  // been joined.
  EXPECT_EQ(asked, std::string(kWatchCommand));
  ASSERT_TRUE(r) << r.error();
  EXPECT_NEAR(r->latitude, kLatitude, 1e-9);
  EXPECT_NEAR(r->longitude, kLongitude, 1e-9);
}

TEST(Receiver, NmeaOverUdpTakesTheDatagramsFix) {
  // A port that was free a moment ago.
  int port = 0;
  {
    // The socket is bound only to learn a free port and closed again, so that the receiver can
    // bind the same number itself.
    const int probe = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
    ::close(probe);
  }
  std::atomic<bool> stop = false;
  std::thread sender([&] {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    // Until the receiver is listening: a void fix and a fix, the last
    // without its line end.
    while (!stop) {
      // Both sentences travel in one datagram, so the receiver must read past the void one and
      // take the datagram's end as the end of the last line.
      const std::string datagram = rmc(nowSeconds(), "V") + "\r\n" + gga(nowSeconds(), 1);
      ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to),
               sizeof to);
      std::this_thread::sleep_for(50ms);
    }
    ::close(fd);
  });
  const Received r = receiveFix(source("nmea:udp:" + std::to_string(port)), 5);
  stop = true;
  sender.join();
  ASSERT_TRUE(r) << r.error();
  EXPECT_NEAR(r->latitude, kLatitude, 1e-9);
}

TEST(Receiver, ASerialLineIsReadAsItComesAndAFileIsNoDevice) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char folder[] = "/tmp/sunrise-gps-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string line = std::string(folder) + "/ttyFake";
  ASSERT_EQ(::mkfifo(line.c_str(), 0600), 0);
  std::thread device([&] {
    const int fd = ::open(line.c_str(), O_WRONLY | O_CLOEXEC);  // once the receiver opens it
    // Three void sentences come first, spaced out, so the receiver has to keep reading after the
    // first data instead of judging one read.
    for (int i = 0; i < 3; ++i) {
      const std::string text = rmc(nowSeconds(), "V") + "\r\n";
      ::write(fd, text.data(), text.size());
      std::this_thread::sleep_for(20ms);
    }
    const std::string text = rmc(nowSeconds()) + "\r\n";
    ::write(fd, text.data(), text.size());
    ::close(fd);
  });
  const Received r = receiveFix(source("nmea:" + line), 5);
  device.join();
  ASSERT_TRUE(r) << r.error();
  EXPECT_NEAR(r->longitude, kLongitude, 1e-9);

  const std::string file = std::string(folder) + "/log.nmea";
  // An empty regular file at a valid path: the refusal has to come from the kind of file, as the
  // pipe in the same folder was accepted.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ::close(fd);
  const Received notDevice = receiveFix(source("nmea:" + file), 1);
  ASSERT_FALSE(notDevice);
  EXPECT_NE(notDevice.error().find("not a serial device"), std::string::npos) << notDevice.error();
  ::unlink(file.c_str());
  ::unlink(line.c_str());
  ::rmdir(folder);
}

}  // namespace
}  // namespace sunrise::gps
