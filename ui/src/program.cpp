// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program.hpp"

#include <QScreen>
#include <cerrno>

#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/placement.hpp"

namespace sunrise::ui {

// Starts the program: start takes the lock first and builds the window only when it holds it, so a
// refused lock ends in a message and nullptr. The reading outcome of the settings file becomes a
// short reason here, and start puts a line with that reason and the file's path in the window. An
// empty reason means there is nothing to report.
QString settingsNotReadReason(const settings::SettingsFile& file) {
  using settings::NotRead;
  switch (file.reason) {
    case NotRead::No:
      return {};
    case NotRead::Fifo:
      return QStringLiteral("канал, не файл");
    case NotRead::Device:
      return QStringLiteral("устройство, не файл");
    case NotRead::Folder:
      return QStringLiteral("папка, не файл");
    case NotRead::OtherKind:
      return QStringLiteral("это не обычный файл");
    case NotRead::Unreadable:
      return file.error == EACCES ? QStringLiteral("нет прав на чтение")
                                  : QStringLiteral("ошибка чтения");
  }
  return {};
}

Program::Program(const QString& lockPath) : lock_(lockPath) {}

Program::~Program() = default;

std::unique_ptr<Program> Program::start(const ProgramSetup& setup, MessagePresenter& presenter) {
  std::unique_ptr<Program> program(new Program(setup.lockPath));
  // Returning here destroys program, and its lock object with it, before any window exists.
  if (!program->lock_.acquire()) {
    presenter.present(nullptr, alreadyRunningMessage());
    return nullptr;
  }
  program->window_ =
      std::make_unique<MainWindow>(setup.settings, presenter, setup.openUrl, setup.shortcutFolder);
  MainWindow& window = *program->window_;
  if (const QString reason = settingsNotReadReason(setup.settingsFile); !reason.isEmpty()) {
    // The path goes in as a separate argument, not as part of the sentence.
    window.keepPathLine(kSettingsNotReadStart.toString() + reason + kSettingsNotReadEnd.toString(),
                        QString::fromStdString(setup.settingsFile.path));
  }
  // The window draws its own frame: its size is its outer size.
  if (const QScreen* screen = screenUnderPointer())
    window.move(centredIn(window.size(), screen->availableGeometry()));
  return program;
}

}  // namespace sunrise::ui
