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
  QSaveFile file(path);
  const bool ok =
      file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size();
  if (!ok || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace sunrise::chart
