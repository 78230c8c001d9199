// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/coordinates_link.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "ui/text.hpp"

namespace sunrise::ui {
namespace {
// Builds the address of the coordinates page from the club site's base, checks that it is a web
// address, and writes it into an Internet shortcut file. The check has to come before the write,
// because the address goes into the file unescaped and a line break in it would start a new line
// there.
constexpr QStringView kCoordinatesPath = u"/nav/koord2.php";
constexpr QStringView kSection = u"[InternetShortcut]";
constexpr QStringView kUrlKey = u"URL=";
constexpr QStringView kLineEnd = u"\r\n";
}  // namespace

QString shortcutFolder() {
  // The runtime folder is shared by all of the user's programs; ours is a
  // folder inside it.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  const QString folder = runtime.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                             : QDir(runtime).filePath(QCoreApplication::applicationName());
  QDir().mkpath(folder);
  return folder;
}

bool isWebPageAddress(const QString& address) {
  for (const QChar c : address) {
    // Tested on the raw text, before QUrl parses it.
    if (c.isSpace() || c.category() == QChar::Other_Control) return false;
  }
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme();
  return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QString coordinatesPageAddress(std::string_view clubSiteBase) {
  return toQString(clubSiteBase) + kCoordinatesPath.toString();
}

bool writeInternetShortcut(const QString& path, const QString& address) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QString content = kSection.toString() + kLineEnd.toString() + kUrlKey.toString() + address +
                          kLineEnd.toString();
  const QByteArray bytes = content.toLocal8Bit();
  // QFile buffers, so write() can accept every byte before the disk refuses them; flush() brings
  // that failure into the result.
  return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace sunrise::ui
