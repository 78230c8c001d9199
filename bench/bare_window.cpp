// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets window with one label, built as the program is and ended
// the same way at its first idle after painting: the floor the program's
// start is measured against.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <cstdlib>

#include "ui/first_paint.hpp"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Восход солнца в 5 час 19 мин"));
  sunrise::ui::FirstPaint firstPaint;
  label.installEventFilter(&firstPaint);
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &application, [&] {
                     if (firstPaint.painted) std::_Exit(EXIT_SUCCESS);
                   });
  label.show();
  return application.exec();
}
