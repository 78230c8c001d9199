/*
 * Joins the page's path to a site base, and writes a given address into a two-line shortcut file.
 */
#include "ui/coordinates_link.hpp"

#include <QFile>

#include "ui/text.hpp"

namespace sunrise::ui {
namespace {
constexpr QStringView kCoordinatesPath = u"/nav/koord2.php";
constexpr QStringView kSection = u"[InternetShortcut]";
constexpr QStringView kUrlKey = u"URL=";
constexpr QStringView kLineEnd = u"\r\n";
}  // namespace

QString coordinatesPageAddress(std::string_view clubSiteBase) {
  return toQString(clubSiteBase) + kCoordinatesPath.toString();
}

bool writeInternetShortcut(const QString& path, const QString& address) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QString content = kSection.toString() + kLineEnd.toString() + kUrlKey.toString() + address +
                          kLineEnd.toString();
  // Encoded before writing because the check below compares byte counts, which can differ from the
  // number of characters.
  const QByteArray bytes = content.toLocal8Bit();
  // A write may only reach QFile's buffer; the flush brings a late failure into the result.
  return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace sunrise::ui
