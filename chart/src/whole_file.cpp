// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/whole_file.hpp"

#include <QFile>
#include <string_view>

namespace sunrise::chart {

// Passes Qt's path and bytes to the report's file replacement, with the old bytes dropped; an
// empty reason means the write succeeded, any other text says why it failed.
FileWrite writeWholeFile(const QString& path, QByteArrayView bytes,
                         const report::WriteHooks& hooks) {
  const std::string reason = report::replaceFile(
      std::filesystem::path(QFile::encodeName(path).toStdString()), report::OldBytes::Dropped,
      std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), hooks);
  return {reason.empty(), QString::fromStdString(reason)};
}

}  // namespace sunrise::chart
