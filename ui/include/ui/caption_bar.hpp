// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's own caption bar: the gradient from black to the caption colour,
// the window icon, the title in white, a minimize and a close box. The window is
// frameless; the bar also draws the frame's top, lets the user move the window and
// opens the window's system menu (a right click, a click on the icon).

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

#include "caption/geometry.hpp"
#include "caption/metrics.hpp"

class QMenu;
class QWindow;

namespace sunrise::ui {

// Hands a move of the window to the window system, which then follows the pointer;
// false when the platform cannot, and the bar moves the window itself.
using MoveStarter = std::function<bool(QWindow& window)>;

class CaptionBar final : public QWidget {
  Q_OBJECT

 public:
  // Across the top of window, which must be a top-level window; from then on
  // the bar follows its activation, title and icon.
  CaptionBar(const caption::CaptionMetrics& metrics, QWidget* window);

  void setMoveStarter(MoveStarter start);

  // The system menu, below the caption's left end, as Alt+Space opens it.
  void showSystemMenu();

  // Whether the bar is drawn in the active caption colour.
  bool showsActive() const { return active_; }
  // The title as drawn: leading blanks removed, cut with an ellipsis to fit.
  QString shownText() const;
  // The title's font, as drawn.
  const QFont& titleFont() const { return font_; }
  // The whole bar as it is copied to the screen.
  QImage render() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Box { None, Minimize, Close };

  Box boxAt(QPoint place) const;
  bool onIcon(QPoint place) const;
  // The title as drawn in a caption of the given layout.
  QString shownText(const caption::CaptionGeometry& g) const;
  void setActive(bool active);
  void buildSystemMenu();
  // Below the caption's left end, in screen coordinates.
  QPoint systemMenuPlace() const;
  void popUpSystemMenu(QPoint global, bool fromIcon);
  // Hands the move to the window system; false where it cannot take it.
  bool startSystemMove();
  // The menu's "Переместить": the window follows the pointer and the arrow
  // keys until a click or Enter puts it down; Esc puts it back where it was.
  void startMoveFromMenu();
  void endMoveFromMenu();
  // A second click on the icon while the menu it opened is up closes the window.
  bool isSecondClickOnIcon(QObject* watched, QEvent* event) const;

  caption::CaptionMetrics metrics_;
  QFont font_;
  MoveStarter startMove_;
  bool active_ = false;
  Box pressedBox_ = Box::None;
  bool pressedBoxUnderPointer_ = false;
  bool movingByHand_ = false;
  bool movingFromMenu_ = false;  // moving by hand with no button held
  QPoint grabOffset_;            // pointer minus window position while moving by hand
  QPoint placeBeforeMove_;       // where Esc puts the window back
  QMenu* systemMenu_ = nullptr;
  QElapsedTimer iconClick_;  // since the click on the icon that opened the menu
};

// The system's caption font, bold as Windows' caption font is.
QFont captionFont();

// The frame of a fixed window, as the system draws it: button face, a raised
// edge outside. thickness: the whole frame's width on each side.
void paintWindowFrame(QPainter& painter, const QRect& outer, const QPalette& palette,
                      int thickness);

}  // namespace sunrise::ui
