// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caption_bar.hpp"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

#include "caption/colour_table.hpp"
#include "caption/geometry.hpp"
#include "caption/window_frame.hpp"
#include "ui/bevel.hpp"
#include "ui/system_colours.hpp"

namespace sunrise::ui {
namespace {

// The title is read into a buffer of 255 characters, the last one its end mark.
constexpr qsizetype kLongestTitle = 254;
constexpr QChar kBlank = u' ';
constexpr QRgb kTextColour = qRgb(255, 255, 255);

// The glyphs of the caption boxes, as the classic system font draws them: a cross
// two pixels thick, and the minimize bar standing on the cross's bottom line.
constexpr int kCrossWidth = 8;
constexpr int kCrossHeight = 7;
constexpr int kCrossStroke = 2;
constexpr int kBarWidth = 6;
constexpr int kBarHeight = 2;
// A pushed box shows its glyph one pixel down and to the right.
constexpr int kPushShift = 1;
// How far one arrow key moves the window.
constexpr int kKeyMoveStep = 8;

// The system menu. A window of fixed size that is never maximized has nothing
// to restore, size or maximize: those items stand disabled.
constexpr QStringView kRestoreText = u"Восстановить";
constexpr QStringView kMoveText = u"Переместить";
constexpr QStringView kSizeText = u"Размер";
constexpr QStringView kMinimizeText = u"Свернуть";
constexpr QStringView kMaximizeText = u"Развернуть";
constexpr QStringView kCloseText = u"Закрыть";

QRect toQRect(const caption::Rect& r) {
  return QRect(QPoint(r.left, r.top), QSize(r.width(), r.height()));
}

QColor toQColor(caption::Colour c) {
  return QColor(c.red(), c.green(), c.blue());
}

void paintBox(QPainter& painter, const QRect& r, bool close, bool pushed, const QPalette& palette) {
  const EdgeColours edge = edgeColours(palette);
  painter.fillRect(r, buttonFaceColour(palette));
  paintBevel(painter, r, edge, pushed);

  const int shift = pushed ? kPushShift : 0;
  const QPoint cross(r.left() + (r.width() - kCrossWidth) / 2 + shift,
                     r.top() + (r.height() - kCrossHeight) / 2 + shift);
  const QColor glyph = buttonTextColour(palette);
  if (close) {
    for (int row = 0; row < kCrossHeight; ++row) {
      painter.fillRect(QRect(cross.x() + row, cross.y() + row, kCrossStroke, 1), glyph);
      painter.fillRect(
          QRect(cross.x() + kCrossWidth - kCrossStroke - row, cross.y() + row, kCrossStroke, 1),
          glyph);
    }
  } else {
    painter.fillRect(QRect(r.left() + (r.width() - kBarWidth) / 2 + shift,
                           cross.y() + kCrossHeight - kBarHeight, kBarWidth, kBarHeight),
                     glyph);
  }
}

QString captionText(const QString& title) {
  const QString text = title.left(kLongestTitle);
  qsizetype blanks = 0;
  while (blanks < text.size() && text[blanks] == kBlank) ++blanks;
  return text.mid(blanks);
}

// The font by the family that draws it: for a family that is not installed Qt
// would look for the stand-in again for each script of the title.
QFont drawnFamily(QFont font) {
  font.setFamily(QFontInfo(font).family());
  return font;
}

}  // namespace

QFont captionFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  return font;
}

void paintWindowFrame(QPainter& painter, const QRect& outer, const QPalette& palette,
                      int thickness) {
  const QColor face = buttonFaceColour(palette);
  painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), thickness), face);
  painter.fillRect(QRect(outer.left(), outer.bottom() - thickness + 1, outer.width(), thickness),
                   face);
  painter.fillRect(QRect(outer.left(), outer.top(), thickness, outer.height()), face);
  painter.fillRect(QRect(outer.right() - thickness + 1, outer.top(), thickness, outer.height()),
                   face);
  const EdgeColours edge = edgeColours(palette);
  paintEdgeRing(painter, outer, edge.light, edge.darkShadow);
  paintEdgeRing(painter, outer.adjusted(1, 1, -1, -1), edge.highlight, edge.shadow);
}

CaptionBar::CaptionBar(const caption::CaptionMetrics& metrics, QWidget* window)
    : QWidget(window),
      metrics_(metrics),
      // As the bar's painter draws it: what the system's font leaves open, its
      // size mostly, is the application font's. The title is cut to fit in it.
      font_(drawnFamily(captionFont().resolve(QGuiApplication::font()))),
      startMove_([](QWindow& w) { return w.startSystemMove(); }) {
  setObjectName(QStringLiteral("CaptionBar"));
  // Every pixel is painted, from the one off-screen image.
  setAttribute(Qt::WA_OpaquePaintEvent);
  window->installEventFilter(this);
  buildSystemMenu();
}

void CaptionBar::buildSystemMenu() {
  systemMenu_ = new QMenu(this);
  systemMenu_->setObjectName(QStringLiteral("SystemMenu"));
  systemMenu_->addAction(kRestoreText.toString())->setEnabled(false);
  // Once the menu is down: its own pointer and keyboard grabs end as it closes.
  connect(systemMenu_->addAction(kMoveText.toString()), &QAction::triggered, this,
          &CaptionBar::startMoveFromMenu, Qt::QueuedConnection);
  systemMenu_->addAction(kSizeText.toString())->setEnabled(false);
  connect(systemMenu_->addAction(kMinimizeText.toString()), &QAction::triggered, window(),
          &QWidget::showMinimized);
  systemMenu_->addAction(kMaximizeText.toString())->setEnabled(false);
  systemMenu_->addSeparator();
  QAction* close = systemMenu_->addAction(kCloseText.toString());
  // Shown beside the item; the window itself answers Alt+F4.
  close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  close->setShortcutContext(Qt::WidgetShortcut);
  // As the close box does.
  connect(close, &QAction::triggered, window(), &QWidget::close);
  systemMenu_->installEventFilter(this);
}

QPoint CaptionBar::systemMenuPlace() const {
  const caption::Rect bar = caption::computeCaptionRect(width(), metrics_);
  return mapToGlobal(QPoint(bar.left, bar.bottom));
}

void CaptionBar::showSystemMenu() {
  popUpSystemMenu(systemMenuPlace(), false);
}

void CaptionBar::popUpSystemMenu(QPoint global, bool fromIcon) {
  if (fromIcon) {
    iconClick_.start();
  } else {
    iconClick_.invalidate();
  }
  systemMenu_->popup(global);
}

bool CaptionBar::onIcon(QPoint place) const {
  const caption::CaptionGeometry g =
      computeCaptionGeometry(width(), metrics_, !window()->windowIcon().isNull());
  if (!g.icon) return false;
  return QRect(QPoint(g.icon->origin.x, g.icon->origin.y),
               QSize(g.icon->size.width, g.icon->size.height))
      .contains(place);
}

bool CaptionBar::isSecondClickOnIcon(QObject* watched, QEvent* event) const {
  // The second press of a double click comes as the double click itself.
  if (watched != systemMenu_ ||
      (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick))
    return false;
  if (!iconClick_.isValid() || iconClick_.elapsed() > QApplication::doubleClickInterval())
    return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint global = mouse->globalPosition().toPoint();
  return mouse->button() == Qt::LeftButton && !systemMenu_->geometry().contains(global) &&
         onIcon(mapFromGlobal(global));
}

bool CaptionBar::startSystemMove() {
  QWindow* handle = window()->windowHandle();
  return handle && startMove_ && startMove_(*handle);
}

void CaptionBar::startMoveFromMenu() {
  // The window's own move, not the window system's: that one follows a held
  // button and leaves the keys alone.
  movingByHand_ = true;
  movingFromMenu_ = true;
  placeBeforeMove_ = window()->pos();
  grabOffset_ = QCursor::pos() - window()->pos();
  // Moves without a button reach the bar only while it tracks the mouse.
  setMouseTracking(true);
  grabMouse();
  grabKeyboard();
}

void CaptionBar::endMoveFromMenu() {
  movingFromMenu_ = false;
  movingByHand_ = false;
  setMouseTracking(false);
  releaseMouse();
  releaseKeyboard();
}

void CaptionBar::keyPressEvent(QKeyEvent* event) {
  if (!movingFromMenu_) {
    QWidget::keyPressEvent(event);
    return;
  }
  QPoint step;
  switch (event->key()) {
    case Qt::Key_Left:
      step = QPoint(-kKeyMoveStep, 0);
      break;
    case Qt::Key_Right:
      step = QPoint(kKeyMoveStep, 0);
      break;
    case Qt::Key_Up:
      step = QPoint(0, -kKeyMoveStep);
      break;
    case Qt::Key_Down:
      step = QPoint(0, kKeyMoveStep);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      endMoveFromMenu();
      break;
    case Qt::Key_Escape:
      window()->move(placeBeforeMove_);
      endMoveFromMenu();
      break;
    default:
      break;
  }
  if (!step.isNull()) {
    window()->move(window()->pos() + step);
    // The pointer stays where it is: its next move goes on from here.
    grabOffset_ -= step;
  }
  event->accept();
}

void CaptionBar::setMoveStarter(MoveStarter start) {
  startMove_ = std::move(start);
}

QString CaptionBar::shownText() const {
  return shownText(computeCaptionGeometry(width(), metrics_, !window()->windowIcon().isNull()));
}

QString CaptionBar::shownText(const caption::CaptionGeometry& g) const {
  return QFontMetrics(font_).elidedText(captionText(window()->windowTitle()), Qt::ElideRight,
                                        std::max(g.text.width(), 0));
}

QImage CaptionBar::render() const {
  const qreal ratio = devicePixelRatioF();
  QImage image(size() * ratio, QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(ratio);
  const QPalette& colours = palette();
  // What is left unpainted below, the line under the caption, is in the face colour.
  image.fill(buttonFaceColour(colours));
  QPainter painter(&image);

  // What the system draws around the gradient: the frame, the caption in its flat
  // colour and the boxes.
  paintWindowFrame(painter, QRect(QPoint(0, 0), window()->size()), colours, metrics_.frame);
  const caption::Colour captionColour = active_ ? metrics_.activeCaption : metrics_.inactiveCaption;
  painter.fillRect(toQRect(caption::computeCaptionRect(width(), metrics_)),
                   toQColor(captionColour));
  const caption::CaptionButtons boxes = caption::computeCaptionButtons(width(), metrics_);
  paintBox(painter, toQRect(boxes.minimize), false,
           pressedBox_ == Box::Minimize && pressedBoxUnderPointer_, colours);
  paintBox(painter, toQRect(boxes.close), true,
           pressedBox_ == Box::Close && pressedBoxUnderPointer_, colours);

  // The gradient strip; only its copied part reaches the window.
  const QIcon icon = window()->windowIcon();
  const caption::CaptionGeometry g = computeCaptionGeometry(width(), metrics_, !icon.isNull());
  if (g.copySize.isEmpty()) return image;
  painter.setClipRect(
      QRect(QPoint(g.copyOrigin.x, g.copyOrigin.y), QSize(g.copySize.width, g.copySize.height)));
  const std::vector<caption::Colour> table =
      caption::buildColourTable(g.bandCount, caption::kBlack, captionColour);
  for (const caption::Band& band : g.bands)
    painter.fillRect(toQRect(band.rect),
                     toQColor(table[static_cast<std::size_t>(band.colourIndex)]));
  if (g.icon) {
    const QSize iconSize(g.icon->size.width, g.icon->size.height);
    painter.drawPixmap(QPoint(g.icon->origin.x, g.icon->origin.y), icon.pixmap(iconSize, ratio));
  }
  painter.setFont(font_);
  painter.setPen(QColor(kTextColour));
  painter.drawText(toQRect(g.text), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   shownText(g));
  return image;
}

void CaptionBar::paintEvent(QPaintEvent*) {
  // Drawn off screen in full, so the screen gets the bar in one copy.
  const QImage bar = render();
  QPainter(this).drawImage(QPoint(0, 0), bar);
}

bool CaptionBar::event(QEvent* event) {
  // The window passes its activation on to its children.
  if (event->type() == QEvent::WindowActivate) setActive(true);
  if (event->type() == QEvent::WindowDeactivate) setActive(false);
  if (event->type() == QEvent::Show) active_ = window()->isActiveWindow();
  return QWidget::event(event);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
  if (isSecondClickOnIcon(watched, event)) {
    systemMenu_->hide();
    window()->close();
    return true;
  }
  if (watched == window() &&
      (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::WindowIconChange))
    update();
  return false;
}

void CaptionBar::setActive(bool active) {
  active_ = active;
  update();
}

CaptionBar::Box CaptionBar::boxAt(QPoint place) const {
  const caption::CaptionButtons boxes = caption::computeCaptionButtons(width(), metrics_);
  if (toQRect(boxes.close).contains(place)) return Box::Close;
  if (toQRect(boxes.minimize).contains(place)) return Box::Minimize;
  return Box::None;
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
  if (movingFromMenu_) {
    // The click that puts the window down.
    endMoveFromMenu();
    return;
  }
  const QPoint place = event->position().toPoint();
  if (event->button() == Qt::RightButton && boxAt(place) == Box::None) {
    popUpSystemMenu(event->globalPosition().toPoint(), false);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (onIcon(place)) {
    popUpSystemMenu(systemMenuPlace(), true);
    return;
  }
  pressedBox_ = boxAt(place);
  if (pressedBox_ != Box::None) {
    pressedBoxUnderPointer_ = true;
    update();
    return;
  }
  if (startSystemMove()) return;
  movingByHand_ = true;
  grabOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
  if (movingByHand_) {
    window()->move(event->globalPosition().toPoint() - grabOffset_);
    return;
  }
  if (pressedBox_ == Box::None) return;
  // A box pops out while the pointer is off it and acts only if released on it.
  const bool under = boxAt(event->position().toPoint()) == pressedBox_;
  if (under != pressedBoxUnderPointer_) {
    pressedBoxUnderPointer_ = under;
    update();
  }
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onIcon(event->position().toPoint())) {
    systemMenu_->hide();
    window()->close();
    return;
  }
  mousePressEvent(event);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || movingFromMenu_) return;
  movingByHand_ = false;
  const Box released = pressedBox_;
  const bool act = released != Box::None && boxAt(event->position().toPoint()) == released;
  pressedBox_ = Box::None;
  pressedBoxUnderPointer_ = false;
  update();
  if (!act) return;
  if (released == Box::Close) {
    window()->close();
  } else {
    window()->showMinimized();
  }
}

}  // namespace sunrise::ui
