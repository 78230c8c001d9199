// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place the settings are read: the user's settings file
// (QSettings, INI format, organisation "Sunrise", application "sunrise";
// ~/.config/Sunrise/sunrise.ini on Linux).

#include "app/settings.hpp"

namespace sunrise::settings {

// Keys in the file.
inline constexpr const char* kAuthorNameKey = "AuthorName";
inline constexpr const char* kContactEmailKey = "ContactEmail";
inline constexpr const char* kClubSiteBaseKey = "ClubSiteBase";
// A leading "~/" in the folder stands for the home folder.
inline constexpr const char* kReportFolderKey = "ReportFolder";
// Empty: the default rule.
inline constexpr const char* kSummerRuleKey = "SummerRule";

// C:\Sunrise\ on Windows, ~/Sunrise/ elsewhere.
std::string defaultReportFolder();

// The stored values, each falling back to its built-in default.
app::Settings loadSettings();

}  // namespace sunrise::settings
