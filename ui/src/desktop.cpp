// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop.hpp"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <csignal>
#include <cstdlib>

#include "settings/load_settings.hpp"
#include "ui/first_paint.hpp"
#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/pictures.hpp"
#include "ui/program.hpp"
#include "ui/translations.hpp"

namespace sunrise::ui {

int runDesktop(int argc, char* argv[], const std::function<void()>& whenIdle) {
  // A file-size limit makes the write fail, and the window says so.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("sunrise"));
  // Every window of the program carries its icon, the system's dialogs too.
  QApplication::setWindowIcon(lifeRingIcon());
  installRussianQtTranslation(application);

  QtMessagePresenter presenter;
  const settings::LoadedSettings loaded = settings::loadSettings();
  const std::unique_ptr<Program> program =
      Program::start({defaultInstanceLockPath(), loaded.settings, &QDesktopServices::openUrl,
                      shortcutFolder(), loaded.file},
                     presenter);
  if (!program) return EXIT_SUCCESS;

  MainWindow& window = program->window();
  QObject::connect(&window, &MainWindow::closed, &application, &QCoreApplication::quit);
  FirstPaint firstPaint;
  if (whenIdle) {
    window.installEventFilter(&firstPaint);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &application, [&] {
                       if (firstPaint.painted) whenIdle();
                     });
  }
  window.show();
  return application.exec();
}

}  // namespace sunrise::ui
