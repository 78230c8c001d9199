// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/zone_dialog.hpp"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace sunrise::ui {
namespace {

// Lets the user pick one time zone name from a list by typing part of it. The constructor fills
// the list and selects the caller's name. Each edit of the filter line runs applyFilter, which
// hides the rows zoneNameMatches refuses and moves the current row if it was hidden. The list's
// current row holds the choice: it switches the Ok button, and chosenZone reads it.
constexpr int kListRowsShown = 16;

}  // namespace

// Trims the filter and joins its words with underscores, as zone names do: "  new   york " becomes
// "new_york" and matches "America/New_York". An empty filter matches every name.
bool zoneNameMatches(const QString& name, const QString& filter) {
  QString wanted = filter.simplified();
  wanted.replace(QLatin1Char(' '), QLatin1Char('_'));
  return name.contains(wanted, Qt::CaseInsensitive);
}

ZoneDialog::ZoneDialog(const QStringList& names, const QString& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("ZoneDialog"));
  setWindowTitle(QStringLiteral("Часы по зоне"));
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(QStringLiteral("&Зона базы часовых поясов:"), this);
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("ZoneFilter"));
  filter_->setPlaceholderText(QStringLiteral("часть имени, например Moscow"));
  filter_->setClearButtonEnabled(true);
  prompt->setBuddy(filter_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ZoneList"));
  list_->addItems(names);
  // The first row's height stands for all rows, so the names must be added before this.
  list_->setMinimumHeight(list_->sizeHintForRow(0) * kListRowsShown);
  // The longest name whole, beside the scroll bar.
  list_->setMinimumWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                         style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Выбрать"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  layout->addWidget(prompt);
  layout->addWidget(filter_);
  layout->addWidget(list_);
  layout->addWidget(buttons);

  connect(filter_, &QLineEdit::textChanged, this, &ZoneDialog::applyFilter);
  connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A name can be taken only when one is shown and current.
  connect(list_, &QListWidget::currentRowChanged, this, [this, buttons](int row) {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0 && !list_->item(row)->isHidden());
  });
  filter_->installEventFilter(this);

  // The match is on the whole name, case included; a name not in the list falls back to the first
  // row.
  const QList<QListWidgetItem*> found = list_->findItems(current, Qt::MatchExactly);
  list_->setCurrentItem(found.isEmpty() ? list_->item(0) : found.front());
  // With an empty list the current row never changes, so the handler above does not run and Ok
  // must be disabled here.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(list_->currentItem() != nullptr);
  if (list_->currentItem())
    list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
  filter_->setFocus();
}

QString ZoneDialog::chosenZone() const {
  const QListWidgetItem* item = list_->currentItem();
  return item && !item->isHidden() ? item->text() : QString();
}

bool ZoneDialog::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets the event go on to the line as usual.
  if (watched != filter_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // The list moves while the typing goes on in the line.
      QCoreApplication::sendEvent(list_, event);
      return true;
    default:
      return false;
  }
}

// Rows are hidden before the current one moves, because the Ok handler checks isHidden on the new
// row. Typing "paris" with Europe/Moscow current moves to Europe/Paris; clearing the filter then
// keeps Europe/Paris, as it is still shown. When nothing matches, no row is current and chosenZone
// returns an empty string.
void ZoneDialog::applyFilter(const QString& text) {
  QListWidgetItem* firstShown = nullptr;
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    const bool shown = zoneNameMatches(item->text(), text);
    item->setHidden(!shown);
    if (shown && !firstShown) firstShown = item;
  }
  // The current name stays while it is shown, else the first shown one.
  QListWidgetItem* current = list_->currentItem();
  if (!current || current->isHidden()) {
    list_->setCurrentItem(firstShown);
    if (!firstShown) list_->setCurrentRow(-1);
  }
  if (list_->currentItem()) list_->scrollToItem(list_->currentItem());
}

}  // namespace sunrise::ui
