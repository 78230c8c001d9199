/*
 * Builds message boxes in two steps: the request functions put texts, icon and button set into a
 * plain MessageRequest, and createMessageBox turns it into a QMessageBox. QtMessagePresenter runs
 * that box modally and reduces the answer to a bool.
 */
#include "ui/message_box.hpp"

#include <QAbstractButton>
#include <QPushButton>

namespace sunrise::ui {
namespace {
constexpr QStringView kOk = u"OK";
constexpr QStringView kYes = u"Да";
constexpr QStringView kNo = u"Нет";
constexpr QStringView kExitQuestion = u"Хотите сойти с борта ?";
constexpr QStringView kThunder = u"Гром и молния!";
constexpr QStringView kAlreadyRunning = u"Программа уже на борту!";
}  // namespace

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
  // Plain text keeps warningMessage's line feed as a line break and stops Qt from guessing that a
  // text is rich text.
  box->setTextFormat(Qt::PlainText);
  if (request.buttons == MessageButtons::YesNo) {
    QAbstractButton* yes = box->addButton(QMessageBox::Yes);
    yes->setText(kYes.toString());
    box->addButton(QMessageBox::No)->setText(kNo.toString());
    box->setDefaultButton(QMessageBox::Yes);
  } else {
    box->addButton(QMessageBox::Ok)->setText(kOk.toString());
  }
  return box;
}

bool QtMessagePresenter::present(QWidget* parent, const MessageRequest& request) {
  const auto box = createMessageBox(parent, request);
  // Only No gives false: a lone OK returns Ok, hence true, while Escape on the Yes/No box returns
  // No, its single button in Qt's NoRole.
  return box->exec() != QMessageBox::No;
}

}  // namespace sunrise::ui
