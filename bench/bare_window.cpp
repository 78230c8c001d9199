// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets window with one label, built as the program is and ended
// the same way (bench/start_end.hpp): the floor the program's start is
// measured against.

#include <QApplication>
#include <QLabel>

#include "start_end.hpp"

int main(int argc, char* argv[]) {
  const sunrise::ui::StartWatch watch = sunrise::bench::startWatch(argc, argv);
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("Восход солнца в 5 час 19 мин"));
  label.show();
  sunrise::ui::FirstPaint firstPaint(*label.windowHandle(), watch);
  return application.exec();
}
