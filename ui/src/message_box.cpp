// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/message_box.hpp"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>

#include "caption/metrics.hpp"
#include "ui/caption_bar.hpp"
#include "ui/look.hpp"
#include "ui/pictures.hpp"

namespace sunrise::ui {
namespace {
constexpr QStringView kOk = u"OK";
constexpr QStringView kYes = u"Да";
constexpr QStringView kNo = u"Нет";
constexpr QStringView kExitQuestion = u"Хотите сойти с борта ?";
constexpr QStringView kThunder = u"Гром и молния!";
constexpr QStringView kAlreadyRunning = u"Программа уже на борту!";

// A caption holds the icon and three boxes, each a caption button wide, beside
// the title, and the frame on both sides.
constexpr int kCaptionButtonsBesideTitle = 4;
// The caption text keeps 2 pixels from the icon and 10 from the boxes.
constexpr int kTitleMargins = 12;
}  // namespace

int messageBoxWidthForTitle(const QString& title) {
  const caption::CaptionMetrics metrics;
  return QFontMetrics(captionFont()).horizontalAdvance(title) + 2 * metrics.frame +
         kCaptionButtonsBesideTitle * metrics.buttonWidth + kTitleMargins;
}

MessageRequest warningMessage(QStringView exclamation, QStringView message) {
  return {kMessageTitle.toString(), exclamation.toString() + QLatin1Char('\n') + message.toString(),
          QMessageBox::Warning, MessageButtons::Ok};
}

MessageRequest exitQuestion() {
  return {kMessageTitle.toString(), kExitQuestion.toString(), QMessageBox::Question,
          MessageButtons::YesNo};
}

MessageRequest alreadyRunningMessage() {
  return warningMessage(kThunder, kAlreadyRunning);
}

std::unique_ptr<QMessageBox> createMessageBox(QWidget* parent, const MessageRequest& request) {
  auto box = std::make_unique<QMessageBox>(request.icon, request.title, request.text,
                                           QMessageBox::NoButton, parent);
  box->setWindowFlags(kSecondaryWindowFlags);
  box->setPalette(classicPalette());
  // A second copy's box has no owner to take the icon from.
  box->setWindowIcon(lifeRingIcon());
  box->setTextFormat(Qt::PlainText);
  if (request.buttons == MessageButtons::YesNo) {
    QAbstractButton* yes = box->addButton(QMessageBox::Yes);
    yes->setText(kYes.toString());
    box->addButton(QMessageBox::No)->setText(kNo.toString());
    box->setDefaultButton(QMessageBox::Yes);
  } else {
    box->addButton(QMessageBox::Ok)->setText(kOk.toString());
  }
  // The box sizes itself to its layout each time it is shown; a strut across
  // the layout keeps it as wide as its title needs.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(messageBoxWidthForTitle(request.title), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  return box;
}

bool QtMessagePresenter::present(QWidget* parent, const MessageRequest& request) {
  const auto box = createMessageBox(parent, request);
  return box->exec() != QMessageBox::No;
}

}  // namespace sunrise::ui
