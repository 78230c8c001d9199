#include "ui/instance_lock.hpp"

#include <QDir>
#include <QStandardPaths>

namespace sunrise::ui {
namespace {
constexpr QStringView kLockFileName = u"sunrise.lock";
// The default stale time would hand the lock of a copy that has simply run
// for a while to the next start; staleness must come from a dead owner only.
constexpr int kNeverStaleByAge = 0;
}  // namespace

QString defaultInstanceLockPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return QDir(folder).filePath(kLockFileName.toString());
}

InstanceLock::InstanceLock(const QString& path) : lock_(path) {
  lock_.setStaleLockTime(kNeverStaleByAge);
}

bool InstanceLock::acquire() {
  return lock_.isLocked() || lock_.tryLock();
}

}  // namespace sunrise::ui
