// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/load_settings.hpp"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <string_view>

namespace sunrise::settings {
namespace {
constexpr const char* kOrganization = "Sunrise";
constexpr const char* kApplication = "sunrise";
constexpr const char* kFolderName = "Sunrise";
constexpr std::string_view kHomePrefix = "~/";
// The INI syntax as QSettings reads it.
constexpr char16_t kSectionStart = u'[';
constexpr char16_t kSectionEnd = u']';
constexpr char16_t kAssignment = u'=';
constexpr char16_t kComment = u';';
constexpr char16_t kQuote = u'"';
constexpr char16_t kEscape = u'\\';
constexpr const char16_t* kTopLevelSection = u"General";
constexpr const char16_t* kListJoint = u", ";

// The value of a top-level key as written on its last line in the file, up
// to a comment and without the blanks around it.
std::optional<QString> writtenValue(const QString& fileName, const QString& key) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
  QTextStream lines(&file);  // UTF-8, a byte order mark skipped
  bool topLevel = true;
  std::optional<QString> value;
  while (!lines.atEnd()) {
    const QString line = lines.readLine().trimmed();
    if (line.startsWith(kSectionStart)) {
      const QString section = line.mid(1, line.indexOf(kSectionEnd) - 1).trimmed();
      topLevel = section.compare(kTopLevelSection, Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype assignment = line.indexOf(kAssignment);
    if (!topLevel || assignment < 0 || line.left(assignment).trimmed() != key) continue;
    const QString text = line.mid(assignment + 1);
    value = text.left(text.indexOf(kComment)).trimmed();
  }
  return value;
}

std::string read(const QSettings& store, const char* key, const std::string& fallback) {
  const QString name = QString::fromLatin1(key);
  const QVariant value = store.value(name, QString::fromStdString(fallback));
  if (value.typeId() != QMetaType::QStringList) return value.toString().toStdString();
  // An unquoted comma makes a list, and the list has lost the blanks around
  // each comma; the user meant the text as written.
  const std::optional<QString> written = writtenValue(store.fileName(), name);
  if (written && !written->contains(kQuote) && !written->contains(kEscape)) {
    return written->toStdString();
  }
  return value.toStringList().join(kListJoint).toStdString();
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
  s.summerRule = read(store, kSummerRuleKey, defaults.summerRule);
  if (s.summerRule.empty()) s.summerRule = defaults.summerRule;
  return s;
}

}  // namespace sunrise::settings
