// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One copy of the program per user. The lock is an flock on a file in the
// user's runtime folder: the system drops it when its process ends, however
// it ends, so only a copy that is really running on this host holds it. What
// the file holds does not matter, and a lock that cannot be placed is done
// without: the program then starts unguarded rather than not at all.

#include <QString>
#include <QStringView>

namespace sunrise::ui {

inline constexpr QStringView kInstanceLockFileName = u"sunrise.lock";
// The running copy's channel, beside the lock: a second start connects to it
// to bring the running window forward. Nothing is read from it.
inline constexpr QStringView kInstanceChannelName = u"sunrise.channel";

// The lock file in runtimeFolder when that is usable (an absolute folder of
// this user's that no one else may write into), otherwise in this user's own
// folder below temporaryFolder, made with mode 0700 when missing. Empty when
// neither will do.
QString instanceLockPath(const QString& runtimeFolder, const QString& temporaryFolder);

// The same for $XDG_RUNTIME_DIR and the system's temporary folder.
QString defaultInstanceLockPath();

class InstanceLock {
 public:
  // An empty path: no lock.
  explicit InstanceLock(const QString& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False only when another running copy holds the lock.
  bool acquire();
  bool isHeld() const { return descriptor_ >= 0; }
  // The channel's socket beside the lock file; empty without a lock.
  QString channelPath() const;

 private:
  QString path_;
  int descriptor_ = -1;
};

}  // namespace sunrise::ui
