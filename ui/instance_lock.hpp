#pragma once
// One copy of the program per user. The lock is a QLockFile: a copy that
// crashed leaves a file whose owner is gone, and the next start takes it over.

#include <QLockFile>
#include <QString>

namespace sunrise::ui {

// The lock in the user's runtime folder.
QString defaultInstanceLockPath();

class InstanceLock {
 public:
  explicit InstanceLock(const QString& path);

  // False when another running copy holds the lock.
  bool acquire();
  bool isHeld() const { return lock_.isLocked(); }

 private:
  QLockFile lock_;
};

}  // namespace sunrise::ui
