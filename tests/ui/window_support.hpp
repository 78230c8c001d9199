// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window wired to test doubles: a presenter that records the message
// boxes instead of showing them, a browser that records the addresses, and
// temporary program and report folders.

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <vector>

#include "app/form_names.hpp"
#include "app/settings.hpp"
#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/text.hpp"

namespace sunrise::ui::testing {

class RecordingPresenter final : public MessagePresenter {
 public:
  bool present(QWidget*, const MessageRequest& request) override {
    requests.push_back(request);
    return answerYes;
  }

  std::vector<MessageRequest> requests;
  bool answerYes = false;
};

inline constexpr const char* kClubSiteBase = "https://club.example";
inline constexpr const char* kContactEmail = "navigator@club.example";
inline constexpr const char* kAuthorName = "Иван Петров";

inline app::Settings testSettings(const QString& reportFolder) {
  app::Settings settings;
  settings.authorName = kAuthorName;
  settings.contactEmail = kContactEmail;
  settings.clubSiteBase = kClubSiteBase;
  settings.reportFolder = (reportFolder + QLatin1Char('/')).toStdString();
  return settings;
}

inline app::Field fieldNamed(const QString& name) {
  for (std::size_t i = 0; i < app::kFieldCount; ++i) {
    const auto field = static_cast<app::Field>(i);
    if (name == toQString(app::fieldName(field))) return field;
  }
  qFatal("no field %s", qPrintable(name));
}

// Test mode for the standard folders, Russian regional settings, and a test
// program that goes on when a test closes its window.
inline void prepareTestApplication() {
  QStandardPaths::setTestModeEnabled(true);
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

inline app::Settings adjusted(app::Settings settings,
                              const std::function<void(app::Settings&)>& adjust) {
  if (adjust) adjust(settings);
  return settings;
}

struct WindowFixture {
  QTemporaryDir shortcutFolder;
  QTemporaryDir reportFolder;
  RecordingPresenter presenter;
  std::vector<QUrl> opened;
  bool browserFound = true;  // what the stand-in browser answers
  MainWindow window;

  // adjust changes the test settings before the window reads them.
  explicit WindowFixture(const QString& shortcutFolderOverride = {},
                         const std::function<void(app::Settings&)>& adjust = {})
      : window(
            adjusted(testSettings(reportFolder.path()), adjust), presenter,
            [this](const QUrl& url) {
              opened.push_back(url);
              return browserFound;
            },
            shortcutFolderOverride.isEmpty() ? shortcutFolder.path() : shortcutFolderOverride) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window did not show");
  }

  template <class Widget = QWidget>
  Widget* find(const QString& name) const {
    auto* widget = window.findChild<Widget*>(name);
    if (!widget) qFatal("no %s", qPrintable(name));
    return widget;
  }
  // Every item is placed from this area's corner, below the caption bar.
  QWidget* client() const { return find(QStringLiteral("ClientArea")); }
  QLineEdit* field(const QString& name) const { return find<QLineEdit>(name); }
  QLabel* label(const QString& name) const { return find<QLabel>(name); }
  QString text(const QString& labelName) const { return label(labelName)->text(); }
  bool shown(const QString& name) const { return !find(name)->isHidden(); }

  // Types into the fields, one after the other, as a user would.
  void type(std::initializer_list<std::pair<const char*, const char*>> entries) {
    for (const auto& [name, text] : entries) {
      QLineEdit* input = field(QString::fromLatin1(name));
      input->setFocus();
      QTest::keyClicks(input, QString::fromUtf8(text));
    }
  }
  // 15 May 2010 at 55°45' N 37°37' E, zone 3, summer hour 1; another day and
  // month at the same place when given, and no summer hour when it is empty.
  void typeWorkedExample(const char* day = "15", const char* month = "05",
                         const char* summerHour = "1") {
    type({{"Text1", day},
          {"Text2", month},
          {"Text3", "2010"},
          {"Text4", "55"},
          {"Text7", "45"},
          {"Text9", "N"},
          {"Text5", "37"},
          {"Text8", "37"},
          {"Text10", "E"},
          {"Text6", "3"}});
    if (*summerHour) type({{"Text11", summerHour}});
  }
  void click(const QString& name, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(find(name), button);
  }
};

}  // namespace sunrise::ui::testing
