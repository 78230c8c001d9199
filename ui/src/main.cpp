// SPDX-License-Identifier: GPL-3.0-or-later
// sunrise: the desktop window.

#include <QApplication>
#include <QDesktopServices>
#include <csignal>
#include <cstdlib>

#include "settings/load_settings.hpp"
#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/pictures.hpp"
#include "ui/program.hpp"
#include "ui/translations.hpp"

int main(int argc, char* argv[]) {
  using namespace sunrise;
  // A file-size limit makes the write fail, and the window says so.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("sunrise"));
  // Every window of the program carries its icon, the system's dialogs too.
  QApplication::setWindowIcon(ui::lifeRingIcon());
  ui::installRussianQtTranslation(application);

  ui::QtMessagePresenter presenter;
  const settings::LoadedSettings loaded = settings::loadSettings();
  const std::unique_ptr<ui::Program> program =
      ui::Program::start({ui::defaultInstanceLockPath(), loaded.settings,
                          &QDesktopServices::openUrl, ui::shortcutFolder(), loaded.file},
                         presenter);
  if (!program) return EXIT_SUCCESS;

  ui::MainWindow& window = program->window();
  QObject::connect(&window, &ui::MainWindow::closed, &application, &QCoreApplication::quit);
  window.show();
  return application.exec();
}
