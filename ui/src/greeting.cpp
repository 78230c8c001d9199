// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/greeting.hpp"

namespace sunrise::ui {
namespace {
// Times the greeting on the status line by counting ticks, and shortens a message with a path to a
// given width. Tick 1 shows the greeting, tick 2 hides it, ticks 3 and 4 ask for nothing, and from
// tick 5 on each asks for an empty line.
constexpr GreetingCounter::Count kGreetingTick = 1;
constexpr GreetingCounter::Count kHidingTick = 2;
constexpr GreetingCounter::Count kFirstEmptyingTick = 5;
constexpr QChar kFolderSeparator = u'/';
constexpr QChar kEllipsis = u'\u2026';
}  // namespace

GreetingStep GreetingCounter::tick() {
  // Stops at kLargest: a count that wrapped to zero would greet again.
  if (count_ < kLargest) ++count_;
  return {count_ == kGreetingTick, count_ == kHidingTick, count_ >= kFirstEmptyingTick};
}

QString pathLine(QStringView message, QStringView path, const QFontMetrics& metrics, int width) {
  const QString whole = message.toString() + path.toString();
  if (metrics.horizontalAdvance(whole) <= width) return whole;
  const int room = width - metrics.horizontalAdvance(message.toString());
  // Without a separator lastIndexOf gives -1, so nameStart is 0 and the whole path counts as the
  // name. For /a/b/c.txt it is 5.
  const qsizetype nameStart = path.lastIndexOf(kFolderSeparator) + 1;
  const QString folder = path.left(nameStart).toString();
  const QString name = path.mid(nameStart).toString();
  const int folderRoom = room - metrics.horizontalAdvance(name);
  // The file name stays whole only if the folder keeps at least its first character and the
  // ellipsis.
  if (nameStart > 0 && folderRoom >= metrics.horizontalAdvance(folder.left(1) + kEllipsis)) {
    return message.toString() + metrics.elidedText(folder, Qt::ElideMiddle, folderRoom) + name;
  }
  return message.toString() + metrics.elidedText(path.toString(), Qt::ElideMiddle, room);
}

}  // namespace sunrise::ui
