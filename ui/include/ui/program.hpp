// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's start: one copy per user, then the main window.

#include <QString>
#include <memory>

class QLocalServer;

#include "settings/load_settings.hpp"
#include "settings/settings.hpp"
#include "ui/coordinates_link.hpp"
#include "ui/instance_lock.hpp"

namespace sunrise::ui {

class MainWindow;
class MessagePresenter;

struct ProgramSetup {
  QString lockPath;
  settings::Settings settings;
  UrlOpener openUrl;
  QString shortcutFolder;
  // The settings file, when it was not read: the status line says why.
  settings::SettingsFile settingsFile;
};

// The status line for a settings file that was not read: the start, the
// reason, the end, then the file's path.
inline constexpr QStringView kSettingsNotReadStart = u"Настройки по умолчанию, не прочитан (";
inline constexpr QStringView kSettingsNotReadEnd = u"): ";
// A value of the settings file that is none of its key's, e.g. "Method=fast".
inline constexpr QStringView kSettingRejected = u"Не принято, взято по умолчанию: ";
// Why, in the window's words; empty when the file was read or there is none.
QString settingsNotReadReason(const settings::SettingsFile& file);

class Program {
 public:
  // Null when another copy is running: its window has been asked to come
  // forward, the user has been told so and this copy is to end. Otherwise the
  // main window exists, centred on the screen under the pointer and not yet
  // shown.
  static std::unique_ptr<Program> start(const ProgramSetup& setup, MessagePresenter& presenter);
  ~Program();

  MainWindow& window() { return *window_; }

 private:
  explicit Program(const QString& lockPath);

  // Brings the window forward at every connection of a second start.
  void openChannel();

  InstanceLock lock_;
  std::unique_ptr<MainWindow> window_;
  QLocalServer* channel_ = nullptr;  // owned by the window
};

}  // namespace sunrise::ui
