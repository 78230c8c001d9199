// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program.hpp"

#include <QScreen>

#include "ui/main_window.hpp"
#include "ui/message_box.hpp"
#include "ui/placement.hpp"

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
  // The window draws its own frame: its size is its outer size.
  if (const QScreen* screen = screenUnderPointer())
    window.move(centredIn(window.size(), screen->availableGeometry()));
  return program;
}

}  // namespace sunrise::ui
