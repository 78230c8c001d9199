// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the forms of sunrise-cli share: exit statuses, the panel's lines,
// settings given on the command line, and the report's event hook.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_replace.hpp"
#include "form/window_state.hpp"
#include "settings/load_settings.hpp"
#include "settings/settings.hpp"

namespace sunrise::cli {

using form::Field;
using form::Label;
using form::MemoryWindowState;
// The batch and the one-day form print the result lines in this order.
using form::kResultLabels;

inline constexpr int kExitMalformed = 1;
inline constexpr int kExitRejected = 2;
inline constexpr int kExitNotWritten = 3;
// Standard input could not be read, or standard output not written.
inline constexpr int kExitStreamFailed = 4;
inline constexpr int kExitNoMemory = 5;

inline constexpr std::string_view kReportCommand = "report";
inline constexpr std::string_view kZoneOption = "--zone";
inline constexpr std::string_view kSummerOption = "--summer";
inline constexpr std::string_view kTwilightOption = "--twilight";
inline constexpr std::string_view kMoonOption = "--moon";

// Settings overrides from the command line; the rest comes from the settings file.
struct SettingsOverrides {
  std::optional<std::string> reportFolder, authorName, clubSiteBase, contactEmail;

  settings::Settings apply(settings::Settings s) const {
    // "~" as in the setting, also where no shell expanded it.
    if (reportFolder) s.reportFolder = settings::expandHome(*reportFolder);
    if (authorName) s.authorName = *authorName;
    if (clubSiteBase) s.clubSiteBase = *clubSiteBase;
    if (contactEmail) s.contactEmail = *contactEmail;
    return s;
  }
};

// Writes all of text to fd; false with errno set when the system refused.
inline bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

inline int outputFailed(int error) {
  std::cerr << "sunrise-cli: standard output: "
            << (error != 0 ? std::strerror(error) : "write failed") << '\n';
  return kExitStreamFailed;
}

// Prints a whole output at once, after what is buffered; a failed write is
// told as finishOutput tells it, with the system's reason.
inline int printAll(std::string_view text) {
  std::cout.flush();
  if (std::cout.fail()) return outputFailed(0);
  return writeAll(STDOUT_FILENO, text) ? 0 : outputFailed(errno);
}

// Writes out what is left of standard output; a write that failed (a full
// disk, a closed stream) is told on standard error and ends the run with
// kExitStreamFailed, whatever it would have been.
inline int finishOutput(int status) {
  errno = 0;
  std::cout.flush();
  if (!std::cout.fail()) return status;
  return outputFailed(errno);
}

// The tests that kill a run midway through its file: SUNRISE_CLI_STOP_AT_CHUNK=N
// stops the process (SIGSTOP) after the N-th chunk of the file's new bytes,
// SUNRISE_CLI_NAMED_TEMPORARY=1 names the new file from the start, as a
// file system without unnamed files would, and SUNRISE_CLI_STOP_BETWEEN_NAMES=1
// stops whatever puts the finished file in place between its two names.
// Without them, no hooks.
files::WriteHooks testWriteHooks();

// The command line's tool has no events to process between report days.
inline void noEvents() {}

// Splits text at every separator; n separators give n + 1 parts.
std::vector<std::string> split(const std::string& text, char separator);

}  // namespace sunrise::cli
