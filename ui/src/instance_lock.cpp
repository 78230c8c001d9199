// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace sunrise::ui {
namespace {

constexpr QStringView kUserFolderPrefix = u"sunrise-";
constexpr mode_t kOwnerOnly = S_IRWXU;
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
constexpr mode_t kLockFileMode = S_IRUSR | S_IWUSR;
// The lock file is never a terminal, a FIFO to wait on, or a link elsewhere.
constexpr int kLockFileFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;

// A folder of this user's that the user can use and no one else can write into.
bool ownFolder(const struct stat& status) {
  return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & kOwnerOnly) == kOwnerOnly && (status.st_mode & kOthersWrite) == 0;
}

bool usableFolder(const QString& folder) {
  struct stat status {};
  return QDir::isAbsolutePath(folder) &&
         ::stat(QFile::encodeName(folder).constData(), &status) == 0 && ownFolder(status);
}

// This user's folder below the temporary one, made when missing; empty when
// it cannot be had (another user's, or not a folder).
QString userFolder(const QString& temporaryFolder) {
  if (!QDir::isAbsolutePath(temporaryFolder)) return {};
  const QString folder =
      QDir(temporaryFolder).filePath(kUserFolderPrefix.toString() + QString::number(::geteuid()));
  const QByteArray name = QFile::encodeName(folder);
  ::mkdir(name.constData(), kOwnerOnly);
  struct stat status {};
  // Not through a link: in a shared folder anyone could have placed one.
  if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != ::geteuid()) {
    return {};
  }
  if ((status.st_mode & ~S_IFMT) != kOwnerOnly && ::chmod(name.constData(), kOwnerOnly) != 0) {
    return {};
  }
  return folder;
}

}  // namespace

QString instanceLockPath(const QString& runtimeFolder, const QString& temporaryFolder) {
  QString folder = usableFolder(runtimeFolder) ? runtimeFolder : userFolder(temporaryFolder);
  return folder.isEmpty() ? QString() : QDir(folder).filePath(kInstanceLockFileName.toString());
}

QString defaultInstanceLockPath() {
  return instanceLockPath(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
}

InstanceLock::InstanceLock(const QString& path) : path_(path) {}

QString InstanceLock::channelPath() const {
  if (path_.isEmpty()) return {};
  return QFileInfo(path_).dir().filePath(kInstanceChannelName.toString());
}

InstanceLock::~InstanceLock() {
  // Closing drops the lock. The file stays: removing it could let a copy
  // that has just opened it lock a file no later copy sees.
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool InstanceLock::acquire() {
  if (isHeld() || path_.isEmpty()) return true;
  const int fd = ::open(QFile::encodeName(path_).constData(), kLockFileFlags, kLockFileMode);
  // A folder in its place, a file of someone else's: the program goes without.
  if (fd < 0) return true;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    descriptor_ = fd;
    return true;
  }
  const bool anotherCopy = errno == EWOULDBLOCK;
  ::close(fd);
  return !anotherCopy;
}

}  // namespace sunrise::ui
