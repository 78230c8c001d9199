// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timer2's greeting after an annual report: the first tick of the program's
// run shows it, the second hides the line and stops the timer, and from the
// fifth tick on every tick empties the line. The count never restarts.
// A report that could not write its file gets no greeting: its message stays.

#include <QFontMetrics>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <limits>

namespace sunrise::ui {

struct GreetingStep {
  bool showGreeting = false;
  bool hideAndStop = false;
  bool emptyLine = false;
};

class GreetingCounter {
 public:
  // 16 bits wide; it stops at its largest value instead of overflowing.
  using Count = std::int16_t;
  static constexpr Count kLargest = std::numeric_limits<Count>::max();

  explicit GreetingCounter(Count start = 0) : count_(start) {}

  GreetingStep tick();
  Count count() const { return count_; }

 private:
  Count count_;
};

// A status line in at most width pixels: the message ("Файл не записан: ")
// and what it names, a path or an address, elided in the middle so that its
// start and its last part both show, the last part whole whenever it fits.
QString pathLine(QStringView message, QStringView path, const QFontMetrics& metrics, int width);

}  // namespace sunrise::ui
