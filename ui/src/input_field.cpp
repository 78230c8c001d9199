// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_field.hpp"

#include <QKeyEvent>
#include <QKeySequence>
#include <optional>

#include "form/field_rules.hpp"
#include "form/form_names.hpp"
#include "ui/input_rules.hpp"
#include "ui/text.hpp"

namespace sunrise::ui {
namespace {

// Ctrl with a letter types that letter's control character (Ctrl+A is 1,
// Ctrl+V is 22), whatever the platform puts into the event's text.
constexpr char16_t kControlA = 1;

// The character a keystroke types, or nothing for keys that type none
// (Delete, the arrows, Home, End), which go to the field unfiltered.
std::optional<char16_t> typedCharacter(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool control =
      modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier);
  const int key = event.key();
  // X11 reports DEL as the text of Delete; it edits, it types nothing.
  if (key == Qt::Key_Delete) return std::nullopt;
  if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<char16_t>(kControlA + (key - Qt::Key_A));
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  return text.front().unicode();
}

// The editing keys that the field's menu lists do what its items do; a
// paste then passes the range check as the menu's does, not the key filter.
bool isEditingShortcut(const QKeyEvent& event) {
  for (const QKeySequence::StandardKey key :
       {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
        QKeySequence::Undo, QKeySequence::Redo}) {
    if (event.matches(key)) return true;
  }
  return false;
}

}  // namespace

InputField::InputField(form::Field field, QWidget* parent)
    : QLineEdit(parent), field_(field), allowed_(form::admittedCharacters(field)) {
  setObjectName(toQString(form::fieldName(field)));
  if (const std::optional<int> limit = form::maxLength(field)) setMaxLength(*limit);
  // Input methods would hand over composed text without a key event, past
  // the filter; dropped text likewise.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setAcceptDrops(false);
}

void InputField::keyPressEvent(QKeyEvent* event) {
  if (isEditingShortcut(*event)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const std::optional<char16_t> typed = typedCharacter(*event);
  if (!typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const char16_t code = filterKey(latinOnSameKey(*typed), allowed_);
  if (code == kDropped) {
    event->accept();
    return;
  }
  if (event->text() == QString(QChar(code))) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(QChar(code)),
                     event->isAutoRepeat(), event->count());
  QLineEdit::keyPressEvent(&replaced);
  event->setAccepted(replaced.isAccepted());
}

}  // namespace sunrise::ui
