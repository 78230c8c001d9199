// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about box "spr", opened by the about picture without being modal: the
// program's name and version, what it computes, where remarks go, the author.

#include <QDialog>

#include "settings/settings.hpp"

class QLabel;

namespace sunrise::ui {

class AboutBox final : public QDialog {
  Q_OBJECT

 public:
  // Loaded afresh, centred on the main window's screen and parented to it, so
  // that it goes with it.
  AboutBox(QWidget* mainWindow, const settings::Settings& settings);

  // Esc puts the box away as "Ok" does; only its close box ends the program.
  void reject() override;

 signals:
  // "Ok": the box is hidden and on its way out; the next Show loads a new one.
  void discarded();
  // Its close box: the whole program is to end.
  void endProgramRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void load();

  QLabel* author_ = nullptr;
};

// The author label's left edge, in pixels, for a box of the given outer width
// (frame included): half of it less half the label's width, worked out in twips
// in single precision and taken to the nearest pixel, halves to even.
int centredLabelLeft(int outerWidth, int labelWidth);

}  // namespace sunrise::ui
