#include "settings/load_settings.hpp"

#include <QDir>
#include <QSettings>
#include <QString>
#include <string_view>

namespace sunrise::settings {
namespace {
constexpr const char* kOrganization = "Sunrise";
constexpr const char* kApplication = "sunrise";
constexpr const char* kFolderName = "Sunrise";
constexpr std::string_view kHomePrefix = "~/";

std::string read(const QSettings& store, const char* key, const std::string& fallback) {
  return store.value(QString::fromLatin1(key), QString::fromStdString(fallback))
      .toString()
      .toStdString();
}

// "~/Reports/" as users write it: the folder Reports in their home folder.
std::string expandHome(const std::string& folder) {
  if (!folder.starts_with(kHomePrefix)) return folder;
  return QDir::homePath().toStdString() + folder.substr(kHomePrefix.size() - 1);
}
}  // namespace

std::string defaultReportFolder() {
#ifdef _WIN32
  return std::string("C:\\") + kFolderName + "\\";
#else
  return (QDir::homePath() + QLatin1Char('/') + QLatin1String(kFolderName) + QLatin1Char('/'))
      .toStdString();
#endif
}

app::Settings loadSettings() {
  const QSettings store(QSettings::IniFormat, QSettings::UserScope, QLatin1String(kOrganization),
                        QLatin1String(kApplication));
  const app::Settings defaults;
  app::Settings s;
  s.authorName = read(store, kAuthorNameKey, defaults.authorName);
  s.contactEmail = read(store, kContactEmailKey, defaults.contactEmail);
  s.clubSiteBase = read(store, kClubSiteBaseKey, defaults.clubSiteBase);
  s.reportFolder = expandHome(read(store, kReportFolderKey, defaultReportFolder()));
  return s;
}

}  // namespace sunrise::settings
