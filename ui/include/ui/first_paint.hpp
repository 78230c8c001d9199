// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a window's start, for the program's start and for the bare window
// it is measured against. First paint: the window's first exposure handled,
// its widgets painted and the picture handed to the window system. Idle: each
// time after that the event loop is about to wait.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <functional>

namespace sunrise::ui {

struct StartWatch {
  std::function<void()> whenPainted;
  std::function<void()> whenIdle;
  bool empty() const { return !whenPainted && !whenIdle; }
};

class FirstPaint final : public QObject {
 public:
  // window: shown, not yet exposed.
  FirstPaint(QWindow& window, StartWatch watch) : watch_(std::move(watch)) {
    window.installEventFilter(this);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     this, [this] {
                       if (painted_ && watch_.whenIdle) watch_.whenIdle();
                     });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (painted_ || event->type() != QEvent::Expose || !static_cast<QWindow*>(watched)->isExposed())
      return false;
    // Handled here, so that the watch is told once the paint is done.
    watched->removeEventFilter(this);
    watched->event(event);
    painted_ = true;
    if (watch_.whenPainted) watch_.whenPainted();
    return true;
  }

 private:
  StartWatch watch_;
  bool painted_ = false;
};

}  // namespace sunrise::ui
