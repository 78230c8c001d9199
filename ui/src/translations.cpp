// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace sunrise::ui {
namespace {
// Loads Qt's own Russian texts from Qt's translations folder and installs them for the
// application, returning false if either step fails.
constexpr QStringView kQtBaseRussian = u"qtbase_ru";
}  // namespace

bool installRussianQtTranslation(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(kQtBaseRussian.toString(),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Without this the failed translator would stay with its parent, the application, until exit.
    delete translator;
    return false;
  }
  return true;
}

}  // namespace sunrise::ui
