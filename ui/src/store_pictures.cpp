// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures the window shows at its start into the store the program
// carries (ui/include/ui/picture_store.hpp): each at its natural size, the
// icon also at the icon sizes; and notes the natural size of every drawing,
// those after "--" too, which the window draws only when it shows them.
//   sunrise_store_pictures OUT ICON.svg PICTURE.svg... [-- PICTURE.svg...]

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "ui/picture_store.hpp"

namespace {

void store(QDataStream& out, QSvgRenderer& renderer, const QString& path, bool icon) {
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
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: sunrise_store_pictures OUT ICON.svg PICTURE.svg... [-- PICTURE.svg...]\n");
    return 2;
  }
  struct Drawing {
    QString path;
    bool drawn;  // before "--": its pixels are stored too
  };
  std::vector<Drawing> drawings;
  bool drawn = true;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      drawn = false;
      continue;
    }
    drawings.push_back({QString::fromLocal8Bit(argv[i]), drawn});
  }
  std::vector<std::unique_ptr<QSvgRenderer>> renderers;
  sunrise::ui::StoredSizes sizes;
  for (const Drawing& drawing : drawings) {
    auto& renderer = renderers.emplace_back(std::make_unique<QSvgRenderer>(drawing.path));
    if (!renderer->isValid()) {
      std::fprintf(stderr, "store_pictures: %s is no drawing\n", qPrintable(drawing.path));
      return 1;
    }
    sizes.emplace_back(QFileInfo(drawing.path).fileName(), renderer->defaultSize());
  }
  QSaveFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly)) return 1;
  QDataStream out(&file);
  out.setVersion(sunrise::ui::kStoreVersion);
  sunrise::ui::writeStoredSizes(out, sizes);
  for (std::size_t i = 0; i < drawings.size(); ++i)
    if (drawings[i].drawn) store(out, *renderers[i], drawings[i].path, i == 0);
  return file.commit() ? 0 : 1;
}
