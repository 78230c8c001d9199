// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/load_settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#ifndef _WIN32
#include <pwd.h>

#include <vector>
#endif

#include "text/trimmed.hpp"

namespace sunrise::settings {
namespace {

constexpr const char* kFolderName = "Sunrise";
constexpr const char* kFileName = "Sunrise/sunrise.ini";
constexpr char kHome = '~';
constexpr char kSeparator = '/';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr char kSectionStart = '[';
constexpr char kSectionEnd = ']';
constexpr char kAssignment = '=';
constexpr std::string_view kCommentStarts = ";#";
// The name QSettings gives the keys of the top level.
constexpr std::string_view kTopLevelSection = "General";
constexpr std::size_t kReadBytes = 4096;
// A settings file is a few lines; a larger one is not one, and is not read
// whole into memory.
constexpr std::size_t kMaxSettingsBytes = std::size_t{1} << 20;
constexpr const char* kHomeVariable = "HOME";
constexpr const char* kConfigVariable = "XDG_CONFIG_HOME";
constexpr const char* kConfigInHome = ".config";

std::string_view trimmed(std::string_view text) {
  return text::trimmed(text, kBlanks);
}

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return 'A' <= c && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

#ifndef _WIN32
// The user's entry of the password database: by name, or the running user's.
std::string passwordHome(const std::string* name) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16 * 1024);
  const int failed = name
                         ? ::getpwnam_r(name->c_str(), &entry, buffer.data(), buffer.size(), &found)
                         : ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
  if (failed != 0 || !found || !found->pw_dir) return {};
  return found->pw_dir;
}
#endif

// $HOME, or where it is unset or empty the password database's home, as the
// C library takes it; empty where there is none. Cleaned as Qt cleans it.
std::string homeFolder() {
  const QString variable = qEnvironmentVariable(kHomeVariable);
  std::string home = variable.isEmpty() ? std::string() : QDir::cleanPath(variable).toStdString();
#ifndef _WIN32
  if (home.empty()) home = passwordHome(nullptr);
#endif
  return home;
}

// A path below the home folder, with one slash between them whatever the
// home ends in ("/" too).
std::string inHome(std::string home, std::string_view below) {
  while (!home.empty() && home.back() == kSeparator) home.pop_back();
  return home + kSeparator + std::string(below);
}

std::string homeOf(std::string_view user) {
  if (user.empty()) return homeFolder();
#ifdef _WIN32
  return {};
#else
  const std::string name(user);
  return passwordHome(&name);
#endif
}

NotRead kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return NotRead::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return NotRead::Device;
  if (S_ISDIR(mode)) return NotRead::Folder;
  return NotRead::OtherKind;
}

// The file's text; empty when there is none or it was not read, which file then tells.
std::string readText(SettingsFile& file) {
  auto notRead = [&file](NotRead reason, int error = 0) {
    file.reason = reason;
    file.error = error;
    return std::string();
  };
  struct stat status {};
  if (::stat(file.path.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};  // no settings: the defaults
    return notRead(NotRead::Unreadable, errno);
  }
  // Not opened at all: opening a FIFO for reading would wait for a writer,
  // and a device may act on being opened.
  if (!S_ISREG(status.st_mode)) return notRead(kindOf(status.st_mode));
  if (static_cast<std::uintmax_t>(status.st_size) > kMaxSettingsBytes) {
    return notRead(NotRead::TooLarge);
  }
  const int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return notRead(NotRead::Unreadable, errno);
  std::string text;
  // errno, or why the read stopped short of the end otherwise.
  constexpr int kSwapped = -1;
  constexpr int kGrown = -2;
  int error = 0;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = kSwapped;  // for something else since
  } else {
    std::array<char, kReadBytes> buffer{};
    for (;;) {
      const ssize_t got = ::read(fd, buffer.data(), buffer.size());
      if (got == 0) break;
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = errno;
        break;
      }
      text.append(buffer.data(), static_cast<std::size_t>(got));
      // Grown since it was looked at.
      if (text.size() > kMaxSettingsBytes) {
        error = kGrown;
        break;
      }
    }
  }
  ::close(fd);
  if (error == kGrown) return notRead(NotRead::TooLarge);
  if (error == kSwapped) return notRead(kindOf(status.st_mode));
  if (error > 0) return notRead(NotRead::Unreadable, error);
  return text;
}

}  // namespace

std::string defaultReportFolder() {
#ifdef _WIN32
  return std::string("C:\\") + kFolderName + "\\";
#else
  // Without a home, the "~" stays and the report refuses the folder.
  const std::string home = homeFolder();
  const std::string folder = std::string(kFolderName) + kSeparator;
  return home.empty() ? kHome + (kSeparator + folder) : inHome(home, folder);
#endif
}

std::string expandHome(std::string_view folder) {
  if (folder.empty() || folder.front() != kHome) return std::string(folder);
  const std::size_t userEnd = std::min(folder.find(kSeparator), folder.size());
  const std::string home = homeOf(folder.substr(1, userEnd - 1));
  if (home.empty()) return std::string(folder);
  return home + std::string(folder.substr(userEnd));
}

Settings readSettings(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Settings s;
  s.reportFolder = defaultReportFolder();
  const std::pair<const char*, std::string*> keys[] = {
      {kAuthorNameKey, &s.authorName},     {kContactEmailKey, &s.contactEmail},
      {kClubSiteBaseKey, &s.clubSiteBase}, {kReportFolderKey, &s.reportFolder},
      {kSummerRuleKey, &s.summerRule},     {kGpsSourceKey, &s.gpsSource}};
  bool topLevel = true;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty() || kCommentStarts.find(line.front()) != std::string_view::npos) continue;
    if (line.front() == kSectionStart) {
      const std::size_t close = line.find(kSectionEnd);
      topLevel = close != std::string_view::npos &&
                 sameLetters(trimmed(line.substr(1, close - 1)), kTopLevelSection);
      continue;
    }
    const std::size_t assignment = line.find(kAssignment);
    if (!topLevel || assignment == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, assignment));
    for (const auto& [name, value] : keys) {
      if (key == name) *value = trimmed(line.substr(assignment + 1));
    }
  }
  if (s.reportFolder.empty()) s.reportFolder = defaultReportFolder();
  s.reportFolder = expandHome(s.reportFolder);
  if (s.summerRule.empty()) s.summerRule = Settings().summerRule;
  return s;
}

LoadedSettings loadSettings() {
  LoadedSettings loaded;
  std::string config =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString();
  // Qt takes a missing home as the root folder.
  if (qEnvironmentVariable(kHomeVariable).isEmpty() &&
      qEnvironmentVariable(kConfigVariable).isEmpty()) {
    const std::string home = homeFolder();
    config = home.empty() ? std::string() : inHome(home, kConfigInHome);
  }
  if (!config.empty()) loaded.file.path = inHome(config, kFileName);
  loaded.settings = readSettings(readText(loaded.file));
  return loaded;
}

std::string notReadLine(const SettingsFile& file) {
  std::string reason;
  switch (file.reason) {
    case NotRead::No:
      return {};
    case NotRead::Fifo:
      reason = "it is a named pipe (FIFO), not a file";
      break;
    case NotRead::Device:
      reason = "it is a device, not a file";
      break;
    case NotRead::Folder:
      reason = "it is a folder, not a file";
      break;
    case NotRead::OtherKind:
      reason = "it is not a regular file";
      break;
    case NotRead::TooLarge:
      reason = "it is larger than 1 MiB";
      break;
    case NotRead::Unreadable:
      reason = std::strerror(file.error);
      break;
  }
  return "sunrise-cli: settings file " + file.path + " not read (" + reason +
         "); the defaults are used";
}

}  // namespace sunrise::settings
