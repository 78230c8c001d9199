// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window wired to test doubles: a presenter that records the message
// boxes instead of showing them, a browser that records the addresses, and
// temporary program and report folders.

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <string_view>
#include <vector>

#include "form/form_names.hpp"
#include "settings/settings.hpp"
#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/printing.hpp"
#include "ui/text.hpp"

namespace sunrise::ui::testing {

// What the tests call the window's parts by.
using form::Field;
using form::Label;
using form::Picture;
namespace form_name = form::form_name;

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

inline settings::Settings testSettings(const QString& reportFolder) {
  settings::Settings settings;
  settings.authorName = kAuthorName;
  settings.contactEmail = kContactEmail;
  settings.clubSiteBase = kClubSiteBase;
  settings.reportFolder = (reportFolder + QLatin1Char('/')).toStdString();
  return settings;
}

// A part of the window: by what it holds, by its form name where only the Qt
// window has it (form::form_name), or by a Qt name of the window's own
// ("ClientArea"). Tests name parts so; the numbered form names themselves are
// pinned once, in the window test's formNames.
class Part {
 public:
  Part() = default;
  Part(form::Field field) : name_(toQString(form::fieldName(field))) {}
  Part(form::Label label) : name_(toQString(form::labelName(label))) {}
  Part(form::Picture picture) : name_(toQString(form::pictureName(picture))) {}
  Part(std::string_view formName) : name_(toQString(formName)) {}
  Part(const QString& name) : name_(name) {}

  // The Qt object name.
  const QString& name() const { return name_; }

 private:
  QString name_;
};

// The line of the commands' messages (saving, routes, the link, settings).
inline const Part kMessageLine{QStringLiteral("MessageLine")};

// A PDF file as poppler's tools read it back: its pages and its text, each
// run of blanks and line breaks one space.
struct PrintedPdf {
  int pages = 0;
  QString text;
};

inline PrintedPdf readPdf(const QString& path) {
  const auto run = [](const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0)
      qFatal("%s failed on the printed file", qPrintable(program));
    return QString::fromUtf8(process.readAllStandardOutput());
  };
  PrintedPdf pdf;
  const QString info = run(QStringLiteral("pdfinfo"), {path});
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(info);
  pdf.pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
  pdf.text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).simplified();
  return pdf;
}

// Prints into a PDF file at path instead of asking for a printer.
inline ui::PrinterChooser printInto(const QString& path) {
  return [path](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  };
}

// A test row whose first column is the part, tagged by its Qt name.
inline QTestData& newRow(const Part& part) {
  return QTest::newRow(qPrintable(part.name())) << part;
}

// Texts for the fields, each with its field.
using Entries = std::vector<std::pair<form::Field, const char*>>;

// The texts for the first fields in the order the window's rows show them:
// date, latitude, longitude, corrections.
inline Entries inRows(std::initializer_list<const char*> texts) {
  if (texts.size() > std::size(form::kFieldsInRows)) qFatal("more texts than fields");
  Entries entries;
  const form::Field* field = std::begin(form::kFieldsInRows);
  for (const char* text : texts) entries.emplace_back(*field++, text);
  return entries;
}

// Test mode for the standard folders, Russian regional settings, and a test
// program that goes on when a test closes its window.
inline void prepareTestApplication() {
  QStandardPaths::setTestModeEnabled(true);
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  QGuiApplication::setQuitOnLastWindowClosed(false);
}

inline settings::Settings adjusted(settings::Settings settings,
                                   const std::function<void(settings::Settings&)>& adjust) {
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
                         const std::function<void(settings::Settings&)>& adjust = {})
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

  template <class Object = QWidget>
  Object* find(const Part& part) const {
    auto* object = window.findChild<Object*>(part.name());
    if (!object) qFatal("no %s", qPrintable(part.name()));
    return object;
  }
  // Every item is placed from this area's corner, below the caption bar.
  QWidget* client() const { return find(QStringLiteral("ClientArea")); }
  QLineEdit* field(form::Field field) const { return find<QLineEdit>(field); }
  // A text line or a picture, which is a label too.
  QLabel* label(const Part& part) const { return find<QLabel>(part); }
  QString text(const Part& part) const { return label(part)->text(); }
  bool shown(const Part& part) const { return !find(part)->isHidden(); }
  QTimer* timer(std::string_view formName) const { return find<QTimer>(formName); }
  // The about box while it is open or hidden, null before it opens.
  template <class Box = QDialog>
  Box* aboutBox() const {
    return window.findChild<Box*>(toQString(form::form_name::kAboutBox));
  }
  template <class Box = QDialog>
  QList<Box*> aboutBoxes() const {
    return window.findChildren<Box*>(toQString(form::form_name::kAboutBox));
  }

  // Types into the fields, one after the other, as a user would.
  void type(const Entries& entries) {
    for (const auto& [which, text] : entries) {
      QLineEdit* input = field(which);
      input->setFocus();
      QTest::keyClicks(input, QString::fromUtf8(text));
    }
  }
  // 15 May 2010 at 55°45' N 37°37' E, zone 3, summer hour 1; another day and
  // month at the same place when given, and no summer hour when it is empty.
  void typeWorkedExample(const char* day = "15", const char* month = "05",
                         const char* summerHour = "1") {
    type(inRows({day, month, "2010", "55", "45", "N", "37", "37", "E", "3"}));
    if (*summerHour) type({{form::Field::SummerHour, summerHour}});
  }
  void click(const Part& part, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(find(part), button);
  }
};

}  // namespace sunrise::ui::testing
