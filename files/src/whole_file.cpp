// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/whole_file.hpp"

#include <QFile>
#include <string_view>

namespace sunrise::files {

// Passes the bytes to replaceFile as a view with an explicit length, uncopied here, so zero bytes
// inside them do not cut the content short.
Written writeWholeFile(const QString& path, QByteArrayView bytes, const WriteHooks& hooks) {
  return replaceFile(std::filesystem::path(QFile::encodeName(path).toStdString()),
                     OldBytes::Dropped,
                     std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), hooks);
}

}  // namespace sunrise::files
