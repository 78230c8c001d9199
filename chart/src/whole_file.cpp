// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/whole_file.hpp"

#include <QFileInfo>
#include <QSaveFile>

namespace sunrise::chart {

bool writeWholeFile(const QString& path, QByteArrayView bytes, QString& error) {
  // The new file is renamed over the old one, which would replace a pipe or
  // a device by a plain file.
  const QFileInfo target(path);
  if (target.exists() && !target.isFile()) {
    error = QStringLiteral("not a regular file");
    return false;
  }
  // Unbuffered and written until a write fails: a write cut short (a full
  // disk) sets no reason, the next one does.
  QSaveFile file(path);
  bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  for (qint64 done = 0; ok && done < bytes.size();) {
    const qint64 wrote = file.write(bytes.data() + done, bytes.size() - done);
    ok = wrote > 0;
    if (ok) done += wrote;
  }
  if (!ok || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace sunrise::chart
