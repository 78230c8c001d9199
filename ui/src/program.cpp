// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program.hpp"

#include <QLocalServer>
#include <QLocalSocket>
#include <QScreen>
#include <cerrno>

#include "settings/load_settings.hpp"
#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/placement.hpp"
#include "ui/secondary_window.hpp"

namespace sunrise::ui {

// Starts the program as the one copy that holds its lock, and words the reason why a settings file
// was not read. Program::start takes the lock first; without it, it connects to the running copy's
// local socket to call that window forward, shows a message and returns null. With the lock it
// builds the window, listens on the socket and then reports trouble with the settings in the
// window. An empty reason stands for a file that was read, and start relies on that.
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
    case NotRead::TooLarge:
      return QStringLiteral("больше 1 МиБ");
    case NotRead::Unreadable:
      // Only the permission error has words of its own; other error codes share one text.
      return file.error == EACCES ? QStringLiteral("нет прав на чтение")
                                  : QStringLiteral("ошибка чтения");
  }
  return {};
}

namespace {

// Long enough for a running copy's system to take the connection, short
// enough not to hold up the message when that copy is stuck.
constexpr int kChannelWaitMs = 500;

// The connection itself is the request: no bytes are sent, and the handler in openChannel brings
// its window forward. When nobody answers within the wait, this gives up silently.
void askRunningCopyForward(const QString& channelPath) {
  if (channelPath.isEmpty()) return;
  QLocalSocket socket;
  socket.connectToServer(channelPath);
  if (socket.waitForConnected(kChannelWaitMs)) socket.disconnectFromServer();
}

}  // namespace

Program::Program(const QString& lockPath) : lock_(lockPath) {}

Program::~Program() = default;

std::unique_ptr<Program> Program::start(const ProgramSetup& setup, MessagePresenter& presenter) {
  std::unique_ptr<Program> program(new Program(setup.lockPath));
  if (!program->lock_.acquire()) {
    // Asked before the message is shown, since presenting it can last until the user closes it.
    askRunningCopyForward(program->lock_.channelPath());
    presenter.present(nullptr, alreadyRunningMessage());
    return nullptr;
  }
  program->window_ =
      std::make_unique<MainWindow>(setup.settings, presenter, setup.openUrl, setup.shortcutFolder);
  MainWindow& window = *program->window_;
  // The window must exist by now: it becomes the server's parent and is what the handler brings
  // forward.
  program->openChannel();
  // A file that was not read is not written over either.
  if (setup.settingsFile.reason == settings::NotRead::No) {
    window.setSettingStore(
        [path = setup.settingsFile.path](std::string_view key, std::string_view value) {
          return settings::storeSetting(path, key, value);
        });
  }
  // The line tells one trouble at a time, and an unread file comes before rejected values.
  if (const QString reason = settingsNotReadReason(setup.settingsFile); !reason.isEmpty()) {
    window.keepPathLine(kSettingsNotReadStart.toString() + reason + kSettingsNotReadEnd.toString(),
                        QString::fromStdString(setup.settingsFile.path));
  } else if (!setup.settings.rejected.empty()) {
    QStringList rejected;
    for (const std::string& value : setup.settings.rejected)
      rejected << QString::fromStdString(value);
    window.keepPathLine(kSettingRejected, rejected.join(QStringLiteral(", ")));
  }
  // The window draws its own frame: its size is its outer size.
  if (const QScreen* screen = screenUnderPointer())
    window.move(centredIn(window.size(), screen->availableGeometry()));
  return program;
}

void Program::openChannel() {
  const QString path = lock_.channelPath();
  // Without a channel the program runs on; later copies just cannot call it forward.
  if (!lock_.isHeld() || path.isEmpty()) return;
  // What a copy that ended without tidying up left there: this one holds the lock.
  QLocalServer::removeServer(path);
  channel_ = new QLocalServer(window_.get());
  // Lets only the same user connect; it takes effect only when set before listen.
  channel_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!channel_->listen(path)) return;
  QObject::connect(channel_, &QLocalServer::newConnection, window_.get(), [this] {
    // One signal can stand for several waiting connections, so all are taken until none is left,
    // and the window is then raised once.
    while (QLocalSocket* socket = channel_->nextPendingConnection()) {
      socket->disconnectFromServer();
      socket->deleteLater();
    }
    bringForward(*window_);
  });
}

}  // namespace sunrise::ui
