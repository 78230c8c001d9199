// SPDX-License-Identifier: GPL-3.0-or-later
// The settings as a user writes them by hand: each value is the text after
// "=" as typed, and a settings file that is no plain file is passed over
// with its reason, never waited on.

#include "settings/load_settings.hpp"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace sunrise::settings {
namespace {

// Checks loadSettings() through real files in a temporary home. Each table row pairs the text of a
// settings file with the Settings it must yield; loadFrom() points the environment at the new
// home, writes the text and loads it, and the parameterised test compares field by field. A second
// test puts a FIFO, a device link, a folder and an unreadable file at the same path in turn, and
// expects the reason while the defaults stand. The environment is shared by the whole process, so
// useHome() must run before any load meant to see a new home.
struct FileCase {
  const char* name;
  const char* file;   // the settings file's text
  Settings expected;  // a reportFolder starting "~" or "~root" is that home folder
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the case's name
// instead of a dump of the struct's bytes.
void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.name;
}

// A home and a configuration folder of its own for each case.
std::string useHome(const QTemporaryDir& home) {
  // XDG_CONFIG_HOME is set along with HOME because, by the XDG convention, an inherited value
  // outranks ~/.config and could lead the test to a real user's settings.
  const QString config = home.filePath(QStringLiteral(".config"));
  qputenv("HOME", QFile::encodeName(home.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
  // Only the folder is made here, since opening a file for writing does not create its parents.
  // The file itself stays absent, which the "missing" check relies on.
  QDir().mkpath(config + QStringLiteral("/Sunrise"));
  return (config + QStringLiteral("/Sunrise/sunrise.ini")).toStdString();
}

LoadedSettings loadFrom(const QTemporaryDir& home, std::string_view text) {
  QFile file(QString::fromStdString(useHome(home)));
  // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // function that returns one.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  // Opened without QIODevice::Text and written by length, so a byte order mark or CR LF in a case
  // reaches the loader byte for byte.
  file.write(text.data(), static_cast<qint64>(text.size()));
  // Closing flushes QFile's buffer; without it loadSettings() could find an empty file.
  file.close();
  return loadSettings();
}

// Asks the user database, because root's home is not the same folder on every system. Without an
// entry the result is empty.
std::string rootHome() {
  const passwd* root = ::getpwnam("root");
  return root ? root->pw_dir : "";
}

// The expected folder with its home folder written out.
std::string expectedFolder(const std::string& folder, const std::string& home) {
  // Cuts the five characters of "~root" and keeps the separator: "~root/reports/" becomes root's
  // home plus "/reports/". "~no-such-user-20/x/" matches neither test and comes back unchanged, as
  // does a "~" further inside the path.
  if (folder.starts_with("~root")) return rootHome() + folder.substr(5);
  if (folder.starts_with("~/") || folder == "~") return home + folder.substr(1);
  return folder;
}

// The folder set here is the one expected when the file has no ReportFolder line; the remaining
// fields keep the defaults of Settings.
Settings withAuthor(const char* author) {
  Settings s;
  s.authorName = author;
  s.reportFolder = "~/Sunrise/";
  return s;
}

Settings withSummerRule(const char* rule) {
  Settings s = withAuthor("Автор программы");
  s.summerRule = rule;
  return s;
}

// Leaves authorName at the struct's own default, so the folder rows also check that a file without
// AuthorName does not disturb it.
Settings withFolder(const char* folder) {
  Settings s;
  s.reportFolder = folder;
  return s;
}

class LoadSettings : public ::testing::TestWithParam<FileCase> {};

TEST_P(LoadSettings, ReadsTheTextAsWritten) {
  const QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const LoadedSettings loaded = loadFrom(home, GetParam().file);
  const Settings& read = loaded.settings;
  const Settings& expected = GetParam().expected;
  EXPECT_EQ(loaded.file.reason, NotRead::No);
  EXPECT_EQ(read.authorName, expected.authorName);
  EXPECT_EQ(read.contactEmail, expected.contactEmail);
  EXPECT_EQ(read.clubSiteBase, expected.clubSiteBase);
  // The temporary home is known only at run time, so the table writes "~" and the expectation is
  // expanded here.
  EXPECT_EQ(read.reportFolder, expectedFolder(expected.reportFolder, home.path().toStdString()));
  EXPECT_EQ(read.summerRule, expected.summerRule);
}

// Aggregate initialisation follows the order of the members in Settings, so reordering them would
// shift these values. summerRule is not listed and keeps its default.
const Settings kAllFour{"Иванов, Пётр", "a,b", "https://club.example", "~/Отчёты, 2011/"};

INSTANTIATE_TEST_SUITE_P(
    Files, LoadSettings,
    ::testing::Values(
        FileCase{"CommaWithSpaces", "[General]\nAuthorName=Иванов, Пётр\n",
                 withAuthor("Иванов, Пётр")},
        FileCase{"CommaAlone", "[General]\nAuthorName=a,b\n", withAuthor("a,b")},
        FileCase{"SpacesAroundTheComma", "AuthorName = a , b ,c \t\n", withAuthor("a , b ,c")},
        FileCase{"SemicolonAfter", "AuthorName=a,b ; the club's\n", withAuthor("a,b ; the club's")},
        FileCase{"Semicolon", "AuthorName=Смит; Джонс\n", withAuthor("Смит; Джонс")},
        FileCase{"QuotedComma", "[General]\nAuthorName=\"Иванов,  Пётр\"\n",
                 withAuthor("\"Иванов,  Пётр\"")},
        FileCase{"QuotedItems", "[General]\nAuthorName=\"a\" ,b\n", withAuthor("\"a\" ,b")},
        FileCase{"QuotesWithin", "AuthorName=Иванов, \"Пётр\" и компания\n",
                 withAuthor("Иванов, \"Пётр\" и компания")},
        FileCase{"AtSign", "AuthorName=@Rect(1 2 3 4)\n", withAuthor("@Rect(1 2 3 4)")},
        FileCase{"Variant", "AuthorName=@Variant(\\0\\0\\0\\x7f)\n",
                 withAuthor("@Variant(\\0\\0\\0\\x7f)")},
        FileCase{"Backslashes", "AuthorName=a\\\\b \\x41\n", withAuthor("a\\\\b \\x41")},
        FileCase{"EqualsWithin", "AuthorName=a=b\n", withAuthor("a=b")},
        FileCase{"Empty", "AuthorName=\n", withAuthor("")},
        FileCase{"Plain", "[General]\nAuthorName=Пётр Иванов\n", withAuthor("Пётр Иванов")},
        FileCase{"ByteOrderMarkAndCrLf",
                 "\xEF\xBB\xBF"
                 "AuthorName=Пётр\r\n",
                 withAuthor("Пётр")},
        FileCase{"Missing", "[General]\nOther=x, y\n", withAuthor("Автор программы")},
        FileCase{"KeysAreCaseSensitive", "authorname=x\n", withAuthor("Автор программы")},
        FileCase{"CommentLines", "; AuthorName=x\n# AuthorName=y\n", withAuthor("Автор программы")},
        FileCase{"OtherSection", "[Window]\nAuthorName=a, b\n", withAuthor("Автор программы")},
        FileCase{"LaterSectionIgnored", "AuthorName=top\n[Window]\nAuthorName=win\n",
                 withAuthor("top")},
        // The section's name in any letter case, the keys' in theirs.
        FileCase{"GeneralInAnyCase", "[Window]\nAuthorName=w\n[general]\r\nAuthorName=g\r\n",
                 withAuthor("g")},
        FileCase{"GeneralIsTheTopLevel", "[General]\nAuthorName=g\n[Other]\nAuthorName=o\n",
                 withAuthor("g")},
        FileCase{"LastLineCounts", "AuthorName=a, b\n[General]\nAuthorName=c, d\n",
                 withAuthor("c, d")},
        FileCase{"LaterSectionsOwn", "AuthorName=a, b\n[Window]\nAuthorName=c, d\n",
                 withAuthor("a, b")},
        FileCase{"AllFour",
                 "[General]\nAuthorName=Иванов, Пётр\nContactEmail=a,b\n"
                 "ClubSiteBase=https://club.example\nReportFolder=~/Отчёты, 2011/\n",
                 kAllFour},
        FileCase{"HomeAlone", "ReportFolder=~\n", withFolder("~")},
        FileCase{"HomeAndSeparator", "ReportFolder=~/\n", withFolder("~/")},
        FileCase{"UsersHome", "ReportFolder=~root/reports/\n", withFolder("~root/reports/")},
        FileCase{"NoSuchUser", "ReportFolder=~no-such-user-20/x/\n",
                 withFolder("~no-such-user-20/x/")},
        FileCase{"TildeWithin", "ReportFolder=/srv/~/x/\n", withFolder("/srv/~/x/")},
        FileCase{"TildeBehindDot", "ReportFolder=./~/\n", withFolder("./~/")},
        // The rule's text as written; an empty one is the default.
        FileCase{"SummerRuleZone", "[General]\nSummerRule=America/New_York\n",
                 withSummerRule("America/New_York")},
        FileCase{"SummerRuleNone", "SummerRule = none\n", withSummerRule("none")},
        FileCase{"SummerRuleEmpty", "SummerRule=\n", withSummerRule("last-sundays")},
        // An empty folder is the default one too, not nowhere.
        FileCase{"ReportFolderEmpty", "ReportFolder=\n", withAuthor("Автор программы")},
        FileCase{"ReportFolderBlank", "ReportFolder= \t\n", withAuthor("Автор программы")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, WhatIsNoPlainFileIsToldAndTheDefaultsStand) {
  const QTemporaryDir home;
  const std::string path = useHome(home);
  const Settings defaults = readSettings("");
  auto expectNotRead = [&](NotRead reason, const char* why) {
    const LoadedSettings loaded = loadSettings();
    EXPECT_EQ(loaded.file.reason, reason) << why;
    EXPECT_EQ(loaded.file.path, path) << why;
    EXPECT_EQ(loaded.settings.authorName, defaults.authorName) << why;
    EXPECT_EQ(loaded.settings.reportFolder, defaults.reportFolder) << why;
  };
  // No file at all: the defaults, without a word.
  expectNotRead(NotRead::No, "missing");
  EXPECT_EQ(notReadLine(loadSettings().file), "");

  // A FIFO without a writer: opening it for reading would wait for ever.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  expectNotRead(NotRead::Fifo, "FIFO");
  EXPECT_EQ(notReadLine(loadSettings().file),
            "sunrise-cli: settings file " + path +
                " not read (it is a named pipe (FIFO), not a file); the defaults are used");
  ASSERT_EQ(::unlink(path.c_str()), 0);

  ASSERT_EQ(::symlink("/dev/null", path.c_str()), 0);
  expectNotRead(NotRead::Device, "device");
  ASSERT_EQ(::unlink(path.c_str()), 0);

  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  expectNotRead(NotRead::Folder, "folder");
  ASSERT_EQ(::rmdir(path.c_str()), 0);

  // A file of 2 GB (sparse) is not read into memory at all.
  {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("AuthorName=x\n");
    ASSERT_TRUE(file.resize(qint64{2} << 30));
    file.close();
    expectNotRead(NotRead::TooLarge, "too large");
    EXPECT_EQ(notReadLine(loadSettings().file),
              "sunrise-cli: settings file " + path +
                  " not read (it is larger than 1 MiB); the defaults are used");
    ASSERT_TRUE(file.resize(qint64{1} << 20));
    EXPECT_EQ(loadSettings().settings.authorName, "x");
    ASSERT_EQ(::unlink(path.c_str()), 0);
  }

  // A file its reader may not read. The superuser reads whatever the mode
  // says, so it drops to an unprivileged user in a child for this.
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("AuthorName=x\n");
  file.close();
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  const std::string expected =
      "sunrise-cli: settings file " + path + " not read (Permission denied); the defaults are used";
  if (::geteuid() != 0) {
    expectNotRead(NotRead::Unreadable, "unreadable");
    EXPECT_EQ(notReadLine(loadSettings().file), expected);
    return;
  }
  // The way down to the file is open to all; only the file is not.
  for (const QString& folder : {home.path(), home.filePath(QStringLiteral(".config")),
                                home.filePath(QStringLiteral(".config/Sunrise"))}) {
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  }
  constexpr uid_t kNobody = 65534;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(2);
    }
    const LoadedSettings loaded = loadSettings();
    const bool told = loaded.file.reason == NotRead::Unreadable &&
                      notReadLine(loaded.file) == expected &&
                      loaded.settings.authorName == defaults.authorName;
    ::_exit(told ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "could not become user " << kNobody;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "an unreadable file was not told as one";
}

// Without HOME, or with it empty, the home is the password database's, as
// the C library takes it: never the root folder's "//Sunrise/".
TEST(SettingsFile, HomeFromThePasswordDatabaseWithoutHome) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_TRUE(user && user->pw_dir && *user->pw_dir);
  const std::string home = user->pw_dir;
  const QByteArray saved = qgetenv("HOME");
  for (const bool unset : {true, false}) {
    SCOPED_TRACE(unset ? "unset" : "empty");
    if (unset) {
      qunsetenv("HOME");
    } else {
      qputenv("HOME", "");
    }
    EXPECT_EQ(defaultReportFolder(), (home == "/" ? "" : home) + "/Sunrise/");
    EXPECT_EQ(expandHome("~/Reports/"), home + (home == "/" ? "" : "/") + "Reports/");
    EXPECT_EQ(readSettings("").reportFolder, defaultReportFolder());
  }
  qputenv("HOME", "/");
  EXPECT_EQ(defaultReportFolder(), "/Sunrise/");
  qputenv("HOME", saved);
}

}  // namespace
}  // namespace sunrise::settings

namespace sunrise::settings {
namespace {

// The window's method: each value of its own or the default, and a value
// that is none of its own told as "Key=value".
struct MethodCase {
  const char* file;
  bool precise;
  double height;
  bool moon;
  std::vector<std::string> rejected;
};

TEST(MethodSettings, ValuesOfTheirOwnOrTheDefaultTold) {
  const MethodCase cases[] = {
      {"", false, 0, false, {}},
      {"Method=precise\nHeightOfEye=25\nMoonLines=1\n", true, 25, true, {}},
      {"Method=classic\nHeightOfEye=0\nMoonLines=0\n", false, 0, false, {}},
      {"[General]\nMethod = precise \r\nHeightOfEye=2.5\r\n", true, 2.5, false, {}},
      {"HeightOfEye=100\n", false, 100, false, {}},
      {"Method=\nHeightOfEye=\nMoonLines=\n", false, 0, false, {}},
      {"Method=Precise\n", false, 0, false, {"Method=Precise"}},
      {"Method=fast\nMoonLines=yes\n", false, 0, false, {"Method=fast", "MoonLines=yes"}},
      {"HeightOfEye=100.5\n", false, 0, false, {"HeightOfEye=100.5"}},
      {"HeightOfEye=-1\n", false, 0, false, {"HeightOfEye=-1"}},
      {"HeightOfEye=-0\n", false, 0, false, {"HeightOfEye=-0"}},
      {"HeightOfEye=2,5\n", false, 0, false, {"HeightOfEye=2,5"}},
      {"HeightOfEye=1e1\n", false, 0, false, {"HeightOfEye=1e1"}},
      {"HeightOfEye=nan\n", false, 0, false, {"HeightOfEye=nan"}},
      {"HeightOfEye=25 m\n", false, 0, false, {"HeightOfEye=25 m"}},
      // Only the last line of a key counts, and another section's not at all.
      {"Method=fast\nMethod=precise\n[Window]\nMethod=classic\n", true, 0, false, {}},
  };
  for (const MethodCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Settings s = readSettings(c.file);
    EXPECT_EQ(s.preciseMethod, c.precise);
    EXPECT_EQ(s.heightOfEyeMetres, c.height);
    EXPECT_EQ(s.moonLines, c.moon);
    EXPECT_EQ(s.rejected, c.rejected);
  }
}

// A key written into a file the user may have written by hand: the line that
// counts changes, every other line stays, and the file reads back the value.
TEST(MethodSettings, AKeyWrittenLeavesTheRestAsItWas) {
  struct Case {
    const char* before;
    const char* key;
    const char* value;
    const char* after;
  };
  const Case cases[] = {
      {"", "Method", "precise", "Method=precise\n"},
      {"AuthorName=Пётр\n", "MoonLines", "1", "MoonLines=1\nAuthorName=Пётр\n"},
      {"\xEF\xBB\xBF[General]\r\nMethod=classic\r\nAuthorName=a\r\n", "Method", "precise",
       "\xEF\xBB\xBF[General]\r\nMethod=precise\r\nAuthorName=a\r\n"},
      // The last line counts; another section's line is not the key's.
      {"HeightOfEye=1\n; HeightOfEye=2\nHeightOfEye = 3\n[Window]\nHeightOfEye=4", "HeightOfEye",
       "25", "HeightOfEye=1\n; HeightOfEye=2\nHeightOfEye=25\n[Window]\nHeightOfEye=4"},
      {"[Window]\nMethod=classic\n", "Method", "precise",
       "Method=precise\n[Window]\nMethod=classic\n"},
      {"[Window]\nx=1\n[General]\nMoonLines=0\n", "MoonLines", "1",
       "[Window]\nx=1\n[General]\nMoonLines=1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const std::string after = withSetting(c.before, c.key, c.value);
    EXPECT_EQ(after, c.after);
    const Settings read = readSettings(after);
    const Settings before = readSettings(c.before);
    EXPECT_EQ(read.authorName, before.authorName);
  }
  for (const double metres : {0.0, 2.5, 25.0, 99.9, 100.0, 1.0 / 3}) {
    const std::string text = withSetting("", kHeightOfEyeKey, heightOfEyeText(metres));
    EXPECT_EQ(readSettings(text).heightOfEyeMetres, metres) << text;
    EXPECT_TRUE(readSettings(text).rejected.empty()) << text;
  }
  EXPECT_EQ(heightOfEyeText(25), "25");
  EXPECT_EQ(heightOfEyeText(2.5), "2.5");
}

TEST(MethodSettings, StoredInTheUsersFileAndLoadedBack) {
  const QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const std::string path = useHome(home);
  QDir(home.filePath(QStringLiteral(".config/Sunrise"))).removeRecursively();
  // Folder and file made where there were none.
  ASSERT_TRUE(storeSetting(path, kMethodKey, kPreciseMethod));
  ASSERT_TRUE(storeSetting(path, kHeightOfEyeKey, heightOfEyeText(12.5)));
  ASSERT_TRUE(storeSetting(path, kMoonLinesKey, "1"));
  ASSERT_TRUE(storeSetting(path, kMethodKey, kClassicMethod));
  const LoadedSettings loaded = loadSettings();
  EXPECT_FALSE(loaded.settings.preciseMethod);
  EXPECT_EQ(loaded.settings.heightOfEyeMetres, 12.5);
  EXPECT_TRUE(loaded.settings.moonLines);
  // A settings path that is a folder is neither read nor replaced.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
  EXPECT_FALSE(storeSetting(path, kMethodKey, kPreciseMethod));
  EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isDir());
  EXPECT_FALSE(storeSetting("", kMethodKey, kPreciseMethod));
}

// A value is one line's: a line end in it would start a key of its own, and a
// key with "=" or none would be read as another. Such a write changes nothing.
TEST(MethodSettings, AStoredValueCannotStartAnotherKey) {
  const QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const std::string path = useHome(home);
  ASSERT_TRUE(storeSetting(path, kSummerRuleKey, "none"));
  const QString qPath = QString::fromStdString(path);
  const auto fileText = [&qPath] {
    QFile file(qPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  const QByteArray before = fileText();
  const std::pair<std::string, std::string> refused[] = {
      {kSummerRuleKey, "none\nMethod=precise"},
      {kSummerRuleKey, "none\rMethod=precise"},
      {"Method=precise\nSummerRule", "none"},
      {"Method=precise", "x"},
      {"", "precise"},
  };
  for (const auto& [key, value] : refused) {
    SCOPED_TRACE(key + " = " + value);
    EXPECT_FALSE(storeSetting(path, key, value));
    EXPECT_EQ(fileText(), before);
    EXPECT_FALSE(loadSettings().settings.preciseMethod);
  }
  // "=" in a value is the value's own.
  ASSERT_TRUE(storeSetting(path, kSummerRuleKey, "a=b"));
  EXPECT_EQ(loadSettings().settings.summerRule, "a=b");
}

}  // namespace
}  // namespace sunrise::settings
