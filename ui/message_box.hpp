#pragma once
// The program's message boxes. The window describes a box as a request and
// hands it to a presenter, so that tests can read what would be shown.

#include <QMessageBox>
#include <QString>
#include <QStringView>
#include <memory>

namespace sunrise::ui {

inline constexpr QStringView kMessageTitle = u"ЛК \"Зюйдар-2008\"";

enum class MessageButtons { Ok, YesNo };

struct MessageRequest {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::Warning;
  MessageButtons buttons = MessageButtons::Ok;
};

// A warning: the exclamation word, a line feed and the message.
MessageRequest warningMessage(QStringView exclamation, QStringView message);
// The exit picture's question.
MessageRequest exitQuestion();
// What a second copy of the program says before it ends.
MessageRequest alreadyRunningMessage();

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Shows the box modally and returns once it is closed: true when the answer
  // is Yes (or the box had only OK).
  virtual bool present(QWidget* parent, const MessageRequest& request) = 0;
};

// The box as the user sees it, with Russian button texts whatever the system
// language.
std::unique_ptr<QMessageBox> createMessageBox(QWidget* parent, const MessageRequest& request);

class QtMessagePresenter final : public MessagePresenter {
 public:
  bool present(QWidget* parent, const MessageRequest& request) override;
};

}  // namespace sunrise::ui
