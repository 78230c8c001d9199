// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fix from a source: gpsd's socket protocol (?WATCH, then its TPV
// reports), or NMEA sentences from a TCP server, UDP datagrams or a serial
// device. Sockets and devices are opened directly; nothing given reaches a
// shell.

#include <string>
#include <string_view>

#include "gps/fix.hpp"

namespace sunrise::gps {

// What gpsd is asked for once connected: its reports as JSON lines.
inline constexpr std::string_view kWatchCommand = "?WATCH={\"enable\":true,\"json\":true}\n";

// One line of gpsd's JSON: a TPV report with a 2D or 3D fix and its time.
LineReading readGpsdReport(std::string_view line, double nowUnixSeconds);

// The fix, or without one what happened, for the messages.
using Received = core::Expected<Fix, std::string>;

// The first fix of now from the source within the timeout; lines that fail
// their checksum, void fixes and stale ones are passed over.
Received receiveFix(const Source& source, double timeoutSeconds);

}  // namespace sunrise::gps
