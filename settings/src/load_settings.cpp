// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/load_settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#ifndef _WIN32
#include <pwd.h>

#include <vector>
#endif

#include "files/whole_file.hpp"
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

constexpr std::string_view kMoonOff = "0";
constexpr std::string_view kMoonOn = "1";
constexpr char kLineEnd = '\n';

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

// "~/x" gives userEnd 1 and an empty user; "~guest/x" gives userEnd 6 and the user "guest". A "~"
// without a slash ends at the text's size.
std::string expandHome(std::string_view folder) {
  if (folder.empty() || folder.front() != kHome) return std::string(folder);
  const std::size_t userEnd = std::min(folder.find(kSeparator), folder.size());
  const std::string home = homeOf(folder.substr(1, userEnd - 1));
  if (home.empty()) return std::string(folder);
  return home + std::string(folder.substr(userEnd));
}

namespace {

// One line of a settings file as the reader takes it.
struct SettingLine {
  std::string_view key;  // empty for a line that sets no key that counts
  std::string_view value;
};

// Walks the lines, telling for each whether it sets a key that counts.
class SettingLines {
 public:
  explicit SettingLines(std::string_view text) : text_(text) {}
  bool done() const { return text_.empty(); }
  // The next line, with where it starts and ends (its "\n" left out) in the text.
  SettingLine next(std::size_t& start, std::size_t& end) {
    start = read_;
    const std::size_t lineEnd = std::min(text_.find(kLineEnd), text_.size());
    end = start + lineEnd;
    const std::string_view line = trimmed(text_.substr(0, lineEnd));
    const std::size_t taken = std::min(lineEnd + 1, text_.size());
    text_.remove_prefix(taken);
    read_ += taken;
    if (line.empty() || kCommentStarts.find(line.front()) != std::string_view::npos) return {};
    if (line.front() == kSectionStart) {
      const std::size_t close = line.find(kSectionEnd);
      topLevel_ = close != std::string_view::npos &&
                  sameLetters(trimmed(line.substr(1, close - 1)), kTopLevelSection);
      return {};
    }
    const std::size_t assignment = line.find(kAssignment);
    if (!topLevel_ || assignment == std::string_view::npos) return {};
    return {trimmed(line.substr(0, assignment)), trimmed(line.substr(assignment + 1))};
  }

 private:
  std::string_view text_;
  std::size_t read_ = 0;
  bool topLevel_ = true;
};

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// Metres in plain decimal digits, as the file keeps them; none outside the window's range.
std::optional<double> heightOfEye(std::string_view text) {
  double metres = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), metres, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' ||
      !(kLowestEye <= metres && metres <= kHighestEye)) {
    return std::nullopt;
  }
  return metres;
}

// The three values of the window's method, each kept at its default when the
// file's text is none of its own, which rejected then tells.
void readMethod(Settings& s, const std::optional<std::string>& method,
                const std::optional<std::string>& height, const std::optional<std::string>& moon) {
  auto reject = [&s](const char* key, const std::string& value) {
    s.rejected.push_back(std::string(key) + kAssignment + value);
  };
  if (method && !method->empty()) {
    if (*method == kPreciseMethod || *method == kClassicMethod) {
      s.preciseMethod = *method == kPreciseMethod;
    } else {
      reject(kMethodKey, *method);
    }
  }
  if (height && !height->empty()) {
    if (const std::optional<double> metres = heightOfEye(*height)) {
      s.heightOfEyeMetres = *metres;
    } else {
      reject(kHeightOfEyeKey, *height);
    }
  }
  if (moon && !moon->empty()) {
    if (*moon == kMoonOn || *moon == kMoonOff) {
      s.moonLines = *moon == kMoonOn;
    } else {
      reject(kMoonLinesKey, *moon);
    }
  }
}

}  // namespace

Settings readSettings(std::string_view text) {
  text = withoutByteOrderMark(text);
  Settings s;
  s.reportFolder = defaultReportFolder();
  std::optional<std::string> method, height, moon;
  const std::pair<const char*, std::string*> keys[] = {
      {kAuthorNameKey, &s.authorName},     {kContactEmailKey, &s.contactEmail},
      {kClubSiteBaseKey, &s.clubSiteBase}, {kReportFolderKey, &s.reportFolder},
      {kSummerRuleKey, &s.summerRule},     {kGpsSourceKey, &s.gpsSource}};
  const std::pair<const char*, std::optional<std::string>*> methodKeys[] = {
      {kMethodKey, &method}, {kHeightOfEyeKey, &height}, {kMoonLinesKey, &moon}};
  for (SettingLines lines(text); !lines.done();) {
    std::size_t start = 0;
    std::size_t end = 0;
    const SettingLine line = lines.next(start, end);
    if (line.key.empty()) continue;
    for (const auto& [name, value] : keys) {
      if (line.key == name) *value = line.value;
    }
    for (const auto& [name, value] : methodKeys) {
      if (line.key == name) *value = std::string(line.value);
    }
  }
  if (s.reportFolder.empty()) s.reportFolder = defaultReportFolder();
  s.reportFolder = expandHome(s.reportFolder);
  if (s.summerRule.empty()) s.summerRule = Settings().summerRule;
  readMethod(s, method, height, moon);
  return s;
}

std::string withSetting(std::string_view text, std::string_view key, std::string_view value) {
  const std::string_view mark = text.starts_with(kByteOrderMark) ? kByteOrderMark : "";
  const std::string_view body = text.substr(mark.size());
  std::optional<std::pair<std::size_t, std::size_t>> last;
  for (SettingLines lines(body); !lines.done();) {
    std::size_t start = 0;
    std::size_t end = 0;
    if (lines.next(start, end).key == key) last = {start, end};
  }
  std::string line = std::string(key) + kAssignment + std::string(value);
  std::string out(mark);
  if (!last) {
    // Before any section, where a key always counts.
    out += line;
    out += kLineEnd;
    out += body;
    return out;
  }
  // A line ending "\r\n" keeps its "\r".
  if (last->second > last->first && body[last->second - 1] == '\r') line += '\r';
  out += body.substr(0, last->first);
  out += line;
  out += body.substr(last->second);
  return out;
}

std::string heightOfEyeText(double metres) {
  std::array<char, 32> digits{};
  const auto [end, error] =
      std::to_chars(digits.data(), digits.data() + digits.size(), metres, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(digits.data(), end);
}

namespace {

// A key and value that withSetting writes as one line that reads back as them:
// no line end, which would start a line of its own, and a key without "=".
bool isOneSetting(std::string_view key, std::string_view value) {
  constexpr std::string_view kLineEnds = "\r\n";
  return !key.empty() && key == trimmed(key) && key.find(kAssignment) == std::string_view::npos &&
         kCommentStarts.find(key.front()) == std::string_view::npos &&
         key.front() != kSectionStart && key.find_first_of(kLineEnds) == std::string_view::npos &&
         value.find_first_of(kLineEnds) == std::string_view::npos;
}

}  // namespace

bool storeSetting(const std::string& path, std::string_view key, std::string_view value) {
  if (path.empty() || !isOneSetting(key, value)) return false;
  SettingsFile file{path};
  const std::string text = readText(file);
  if (file.reason != NotRead::No) return false;
  const QString qPath = QString::fromStdString(path);
  if (!QDir().mkpath(QFileInfo(qPath).absolutePath())) return false;
  const std::string written = withSetting(text, key, value);
  return files::writeWholeFile(qPath, QByteArrayView(written)).has_value();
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
