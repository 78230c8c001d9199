#pragma once
// The link from "Введите широту" to the club's page of city coordinates.

#include <QString>
#include <QUrl>
#include <functional>
#include <string_view>

namespace sunrise::ui {

inline constexpr QStringView kShortcutFileName = u"TEMP.URL";

// Opens an address in the user's browser; true when a browser was started.
using UrlOpener = std::function<bool(const QUrl&)>;

// ClubSiteBase (scheme and host, no trailing slash) and the page's path.
QString coordinatesPageAddress(std::string_view clubSiteBase);

// Writes the internet-shortcut file naming the address: replaced if it
// exists, lines ended by CR LF. False when the file cannot be written.
bool writeInternetShortcut(const QString& path, const QString& address);

}  // namespace sunrise::ui
