#pragma once
// The about box "spr", opened by the about picture without being modal.

#include <QDialog>

#include "app/settings.hpp"

namespace sunrise::ui {

// A fresh box, parented to the main window so that it goes with it.
QDialog* createAboutBox(QWidget* mainWindow, const app::Settings& settings);

}  // namespace sunrise::ui
