// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program.hpp"

#include <QGuiApplication>
#include <QScreen>

#include "ui/main_window.hpp"
#include "ui/message_box.hpp"

namespace sunrise::ui {

Program::Program(const QString& lockPath) : lock_(lockPath) {}

Program::~Program() = default;

std::unique_ptr<Program> Program::start(const ProgramSetup& setup, MessagePresenter& presenter) {
  std::unique_ptr<Program> program(new Program(setup.lockPath));
  if (!program->lock_.acquire()) {
    presenter.present(nullptr, alreadyRunningMessage());
    return nullptr;
  }
  program->window_ =
      std::make_unique<MainWindow>(setup.settings, presenter, setup.openUrl, setup.shortcutFolder);
  MainWindow& window = *program->window_;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    window.move(free.center() - window.rect().center());
  }
  return program;
}

}  // namespace sunrise::ui
