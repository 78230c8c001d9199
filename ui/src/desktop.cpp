// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/desktop.hpp"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QDesktopServices>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "settings/load_settings.hpp"
#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/pictures.hpp"
#include "ui/program.hpp"
#include "ui/translations.hpp"
#include "ui/work_beside.hpp"

namespace sunrise::ui {

int runDesktop(int argc, char* argv[], const StartWatch& watch) {
  // A file-size limit makes the write fail, and the window says so.
  std::signal(SIGXFSZ, SIG_IGN);
  // Fontconfig reads its configuration and its caches of the fonts once, at the
  // first font looked up: a third as long as connecting to the display, which
  // it can run beside. Joined before the window looks up a font; read here
  // first where no thread can be made.
  WorkBeside fontconfig([] { FcInit(); });
  QApplication application(argc, argv);
  fontconfig.join();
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
  window.show();
  std::optional<FirstPaint> firstPaint;
  if (!watch.empty()) firstPaint.emplace(*window.windowHandle(), watch);
  return application.exec();
}

}  // namespace sunrise::ui
