// SPDX-License-Identifier: GPL-3.0-or-later
// The settings as a user writes them by hand: an unquoted comma is part of
// the text, not a list that reads as nothing.

#include "settings/load_settings.hpp"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <ostream>
#include <string>

namespace sunrise::settings {
namespace {

struct FileCase {
  const char* name;
  const char* file;        // the settings file's text
  app::Settings expected;  // its reportFolder starts "~" for the home folder
};

void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.name;
}

// A home and a configuration folder of its own for each case: QSettings keeps
// a file it has read, and keeps the folder it found first.
app::Settings loadFrom(const QTemporaryDir& home, const char* text) {
  const QString config = home.filePath(QStringLiteral(".config"));
  qputenv("HOME", QFile::encodeName(home.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
  QDir().mkpath(config + QStringLiteral("/Sunrise"));
  QFile file(config + QStringLiteral("/Sunrise/sunrise.ini"));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  file.close();
  return loadSettings();
}

app::Settings withAuthor(const char* author) {
  app::Settings s;
  s.authorName = author;
  s.reportFolder = "~/Sunrise/";
  return s;
}

app::Settings withSummerRule(const char* rule) {
  app::Settings s = withAuthor("Автор программы");
  s.summerRule = rule;
  return s;
}

class LoadSettings : public ::testing::TestWithParam<FileCase> {};

TEST_P(LoadSettings, ReadsTheTextAsWritten) {
  const QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const app::Settings read = loadFrom(home, GetParam().file);
  const app::Settings& expected = GetParam().expected;
  const std::string homePath = home.path().toStdString();
  EXPECT_EQ(read.authorName, expected.authorName);
  EXPECT_EQ(read.contactEmail, expected.contactEmail);
  EXPECT_EQ(read.clubSiteBase, expected.clubSiteBase);
  EXPECT_EQ(read.reportFolder, homePath + expected.reportFolder.substr(1));
  EXPECT_EQ(read.summerRule, expected.summerRule);
}

const app::Settings kAllFour{"Иванов, Пётр", "a,b", "https://club.example", "~/Отчёты, 2011/"};

INSTANTIATE_TEST_SUITE_P(
    Files, LoadSettings,
    ::testing::Values(
        FileCase{"CommaWithSpaces", "[General]\nAuthorName=Иванов, Пётр\n",
                 withAuthor("Иванов, Пётр")},
        FileCase{"CommaAlone", "[General]\nAuthorName=a,b\n", withAuthor("a,b")},
        FileCase{"SpacesAroundTheComma", "AuthorName = a , b ,c \t\n", withAuthor("a , b ,c")},
        FileCase{"CommentAfter", "AuthorName=a,b ; the club's\n", withAuthor("a,b")},
        FileCase{"QuotedComma", "[General]\nAuthorName=\"Иванов,  Пётр\"\n",
                 withAuthor("Иванов,  Пётр")},
        FileCase{"QuotedItems", "[General]\nAuthorName=\"a\" ,b\n", withAuthor("a, b")},
        FileCase{"Plain", "[General]\nAuthorName=Пётр Иванов\n", withAuthor("Пётр Иванов")},
        FileCase{"Missing", "[General]\nOther=x, y\n", withAuthor("Автор программы")},
        FileCase{"OtherSection", "[Window]\nAuthorName=a, b\n", withAuthor("Автор программы")},
        FileCase{"LastLineCounts", "AuthorName=a, b\n[General]\nAuthorName=c, d\n",
                 withAuthor("c, d")},
        FileCase{"AllFour",
                 "[General]\nAuthorName=Иванов, Пётр\nContactEmail=a,b\n"
                 "ClubSiteBase=https://club.example\nReportFolder=~/Отчёты, 2011/\n",
                 kAllFour},
        // The rule's text as written; an empty one is the default.
        FileCase{"SummerRuleZone", "[General]\nSummerRule=America/New_York\n",
                 withSummerRule("America/New_York")},
        FileCase{"SummerRuleNone", "SummerRule = none\n", withSummerRule("none")},
        FileCase{"SummerRuleEmpty", "SummerRule=\n", withSummerRule("last-sundays")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sunrise::settings
