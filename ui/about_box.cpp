/*
 * Builds a small dialog, two labels over a button in one column, and returns it without showing
 * it, so the caller decides when it appears.
 */
#include "ui/about_box.hpp"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/message_box.hpp"
#include "ui/pictures.hpp"
#include "ui/text.hpp"

namespace sunrise::ui {
namespace {
constexpr QStringView kProgramName = u"Dirive dadarev i zorari Razozo";
constexpr QStringView kOk = u"Ok";
}  // namespace

// A plain stand-in until the full box is drawn: name, author and "Ok".
QDialog* createAboutBox(QWidget* mainWindow, const app::Settings& settings) {
  auto* box = new QDialog(mainWindow);
  box->setObjectName(QStringLiteral("spr"));
  box->setWindowTitle(kMessageTitle.toString());
  box->setWindowIcon(lifeRingIcon());
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(new QLabel(kProgramName.toString(), box));
  layout->addWidget(new QLabel(toQString(settings.authorName), box));
  auto* ok = new QPushButton(kOk.toString(), box);
  layout->addWidget(ok);
  QObject::connect(ok, &QPushButton::clicked, box, &QDialog::close);
  // Closing a dialog normally just hides it; with this attribute an accepted close also deletes
  // it, so a caller must not use the returned pointer after that.
  box->setAttribute(Qt::WA_DeleteOnClose);
  return box;
}

}  // namespace sunrise::ui
