// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the fields' context menus, the standard buttons) in Russian,
// whatever the user's language: the whole window speaks Russian.

class QCoreApplication;

namespace sunrise::ui {

// Loads Qt's Russian translation from Qt's translations folder and installs it
// for the application's lifetime. False when the translation is not there; the
// program then goes on with Qt's English texts.
bool installRussianQtTranslation(QCoreApplication& application);

}  // namespace sunrise::ui
