// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written whole or not at all, for the pictures and the records.

#include <QByteArrayView>
#include <QString>

#include "files/file_replace.hpp"

namespace sunrise::files {

// Puts the bytes in place of the file at path as replaceFile does: a kill
// leaves the old file or the new one, a link is written through at its
// target, and a pipe, a device or a folder is refused and left as it is.
Written writeWholeFile(const QString& path, QByteArrayView bytes, const WriteHooks& hooks = {});

}  // namespace sunrise::files
