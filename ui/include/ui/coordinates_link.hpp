// SPDX-License-Identifier: GPL-3.0-or-later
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

// Where the shortcut file goes: the user's runtime folder, or the cache folder
// where there is none; never beside the program, which the user may not write to.
// Created if missing.
QString shortcutFolder();

// What the status line says before the address when no browser took it, and
// when the setting makes no web page's address.
inline constexpr QStringView kNoBrowserMessage = u"Не найден браузер для страницы: ";
inline constexpr QStringView kBadAddressMessage = u"Неверный адрес страницы: ";

// An absolute http or https address with a host, and no blank or control
// character: anything else would reach the browser's launcher as an option,
// another program's scheme, or a second line of the shortcut file.
bool isWebPageAddress(const QString& address);

// Writes the internet-shortcut file naming the address: replaced if it
// exists, lines ended by CR LF. False when the file cannot be written.
bool writeInternetShortcut(const QString& path, const QString& address);

}  // namespace sunrise::ui
