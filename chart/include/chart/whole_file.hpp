// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written whole or not at all, for the pictures and the records.

#include <QByteArrayView>
#include <QString>

namespace sunrise::chart {

// Puts the bytes in place of the file at path (through a link, at its
// target); an old file is not left half overwritten. A path that exists but
// is not a regular file, such as a pipe or a device, is refused and left as
// it is. False, with the reason, when nothing was written.
bool writeWholeFile(const QString& path, QByteArrayView bytes, QString& error);

}  // namespace sunrise::chart
