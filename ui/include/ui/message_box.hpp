// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's message boxes. The window describes a box as a request and
// hands it to a presenter, so that tests can read what would be shown.

#include <QMessageBox>
#include <QString>
#include <QStringView>
#include <memory>

namespace sunrise::ui {

inline constexpr QStringView kMessageTitle = u"ЛК \"Зюйдар-2008\"";

// The about box and the message boxes: dialogs of the main window, with a
// caption and a close box only, so that a window manager offers no way to
// minimize or maximize them apart from their owner.
inline constexpr Qt::WindowFlags kSecondaryWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The narrowest a message box may be, in pixels, so that a window manager's
// caption shows the whole title beside its icon and boxes.
int messageBoxWidthForTitle(const QString& title);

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
