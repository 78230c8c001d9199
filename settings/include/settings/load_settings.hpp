// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place the settings are read: the user's settings file,
// $XDG_CONFIG_HOME/Sunrise/sunrise.ini (~/.config/Sunrise/sunrise.ini when
// unset), read as written: each line KEY=VALUE gives the key the text after
// the first "=" to the end of the line, without the blanks around it and
// with nothing decoded. Keys before the first [section] and in [General]
// count, the last line of a key wins, other sections and lines starting
// with ";" or "#" are passed over.

#include <string>
#include <string_view>

#include "settings/settings.hpp"

namespace sunrise::settings {

// Keys in the file.
inline constexpr const char* kAuthorNameKey = "AuthorName";
inline constexpr const char* kContactEmailKey = "ContactEmail";
inline constexpr const char* kClubSiteBaseKey = "ClubSiteBase";
// "~", "~/..." and "~user/..." in the folder stand for a home folder.
inline constexpr const char* kReportFolderKey = "ReportFolder";
// Empty: the default rule.
inline constexpr const char* kSummerRuleKey = "SummerRule";
// Where the window's «Позиция по GPS» asks, as sunrise-cli's --position.
inline constexpr const char* kGpsSourceKey = "GpsSource";
// classic or precise; metres from 0 to 100; 0 or 1.
inline constexpr const char* kMethodKey = "Method";
inline constexpr const char* kHeightOfEyeKey = "HeightOfEye";
inline constexpr const char* kMoonLinesKey = "MoonLines";

// C:\Sunrise\ on Windows, ~/Sunrise/ elsewhere: the home of $HOME, or of the
// password database where HOME is unset or empty; "~/Sunrise/" as it is
// where neither gives one, which the report refuses.
std::string defaultReportFolder();

// The settings the text of a settings file gives, each missing or empty
// folder and rule at its built-in default; the report folder with its home
// folder expanded.
Settings readSettings(std::string_view text);

// The text of a settings file with key set to value: its last line of that
// key among the keys that count is rewritten, else the key's line comes
// first, where no section has begun. Every other line stays as it was.
std::string withSetting(std::string_view text, std::string_view key, std::string_view value);

// The text of a height of eye as the settings file keeps it: "25", "2.5".
std::string heightOfEyeText(double metres);

// Sets one key in the user's settings file at path, made with its folder
// where there is none, written whole or not at all. False when the file
// could not be read or written, or when the key and value would not be one
// line of that key (a line end in either, "=" in the key); the file is then
// as it was.
bool storeSetting(const std::string& path, std::string_view key, std::string_view value);

// "~" and "~/..." as the user's home folder, "~user" and "~user/..." as
// that user's, the way a shell reads them. Any other text, and a "~user"
// that names no user, is returned as it is.
std::string expandHome(std::string_view folder);

// Why a settings file that is there was not read.
enum class NotRead { No, Fifo, Device, Folder, OtherKind, TooLarge, Unreadable };

struct SettingsFile {
  std::string path;  // UTF-8
  NotRead reason = NotRead::No;
  int error = 0;  // the system's reason when Unreadable
};

struct LoadedSettings {
  Settings settings;
  SettingsFile file;
};

// The stored values, each falling back to its built-in default. A settings
// file that is not a regular file (a FIFO, a device, a folder) is not
// opened for reading, so nothing waits on it, and one larger than 1 MiB is
// not read; it and an unreadable one are told in file, and the defaults
// stand.
LoadedSettings loadSettings();

// sunrise-cli's line for a settings file that was not read; empty when it was.
std::string notReadLine(const SettingsFile& file);

}  // namespace sunrise::settings
