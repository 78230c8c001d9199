// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures the window shows at its start into the store the program
// carries (ui/include/ui/picture_store.hpp): each at its natural size, the
// icon also at the icon sizes.
//   sunrise_store_pictures OUT ICON.svg PICTURE.svg...

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <set>

#include "ui/picture_store.hpp"

namespace {

bool store(QDataStream& out, const QString& path, bool icon) {
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "store_pictures: %s is no drawing\n", qPrintable(path));
    return false;
  }
  std::set<std::pair<int, int>> sizes = {
      {renderer.defaultSize().width(), renderer.defaultSize().height()}};
  if (icon) {
    for (int side : {sunrise::ui::kLargeIconSize, sunrise::ui::kSmallIconSize})
      sizes.insert({side, side});
  }
  for (const auto& [width, height] : sizes) {
    sunrise::ui::writeStoredPicture(out, QFileInfo(path).fileName(),
                                    sunrise::ui::drawPicture(renderer, QSize(width, height)));
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sunrise_store_pictures OUT ICON.svg PICTURE.svg...\n");
    return 2;
  }
  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly)) return 1;
  QDataStream out(&file);
  out.setVersion(sunrise::ui::kStoreVersion);
  for (int i = 2; i < argc; ++i)
    if (!store(out, QString::fromLocal8Bit(argv[i]), i == 2)) return 1;
  return file.commit() ? 0 : 1;
}
