// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.hpp"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "form/form_names.hpp"
#include "ui/face_button.hpp"
#include "ui/look.hpp"
#include "ui/message_box.hpp"
#include "ui/pictures.hpp"
#include "ui/placement.hpp"
#include "ui/system_colours.hpp"
#include "ui/text.hpp"
#include "ui/twips.hpp"

namespace sunrise::ui {
namespace {

// The client area: 434 x 265 pixels, fixed.
constexpr int kClientWidthTwips = 6510;
constexpr int kClientHeightTwips = 3975;

constexpr double kNamePoints = 14.25;

constexpr QStringView kNameText = u"Dirive dadarev i zorari Razozo";
constexpr Place kNamePlace{1140, 240};
constexpr QStringView kVersionText = u"v " SUNRISE_VERSION;
constexpr Place kVersionPlace{3000, 600};
constexpr Place kDescriptionPlace{120, 1080};
constexpr int kDescriptionWidthTwips = 6255;
constexpr int kDescriptionHeightTwips = 1815;
constexpr QStringView kDescriptionText =
    u"В данной автономной программе вы сможете вычислить восход и заход Солнца, начало и конец "
    u"гражданских, навигационных и астрономических сумерек, а также ряд других параметров. "
    u"Замечания по работе программы направляйте на сайт Zovoraz ederidar-ezor \"Зюйдар\" или на "
    u"электронный адрес ";
constexpr QChar kFullStop = u'.';
constexpr int kAuthorTopTwips = 3120;  // its left is set by the load step

constexpr QStringView kOkText = u"Ok";
constexpr Place kOkPlace{2828, 3480};
constexpr int kOkWidthTwips = 855;
constexpr int kOkHeightTwips = 375;

}  // namespace

int centredLabelLeft(int outerWidth, int labelWidth) {
  constexpr float kHalf = 0.5f;
  constexpr auto kTwips = static_cast<float>(kTwipsPerPixel);
  const auto twips = [&](int pixels) { return static_cast<float>(pixels) * kTwips; };
  const float leftTwips = twips(outerWidth) * kHalf - twips(labelWidth) * kHalf;
  // The default rounding mode: to the nearest, halves to even.
  return static_cast<int>(std::nearbyint(leftTwips / kTwips));
}

AboutBox::AboutBox(QWidget* mainWindow, const settings::Settings& settings)
    : QDialog(mainWindow, kSecondaryWindowFlags) {
  setObjectName(toQString(form::form_name::kAboutBox));
  setWindowTitle(kMessageTitle.toString());
  setWindowIcon(lifeRingIcon());
  setFixedSize(pixels(kClientWidthTwips), pixels(kClientHeightTwips));
  QPalette palette = classicPalette();
  palette.setColor(QPalette::Window, QColor(kActiveBorderColour));
  setPalette(palette);
  setAutoFillBackground(true);

  // First in the tab order: it has the focus when the box opens.
  auto* ok = new FaceButton(kOkText.toString(), this);
  ok->setObjectName(toQString(form::form_name::kAboutOk));
  ok->setGeometry(pixels(kOkPlace.left), pixels(kOkPlace.top), pixels(kOkWidthTwips),
                  pixels(kOkHeightTwips));
  ok->setFont(labelFont(kLabelPoints));
  ok->setFocus();
  // Put away without the close request, which would end the program.
  connect(ok, &QPushButton::clicked, this, &AboutBox::reject);

  QLabel* name = addLabel(this, form::form_name::kAboutName, kNameText.toString(),
                          labelFont(kNamePoints), kNamePlace);
  QLabel* version = addLabel(this, form::form_name::kAboutVersion, kVersionText.toString(),
                             labelFont(kSmallPoints), kVersionPlace);
  for (QLabel* blue : {name, version}) setTextColour(blue, kBlue);

  QLabel* description =
      addLabel(this, form::form_name::kAboutDescription,
               kDescriptionText.toString() + toQString(settings.contactEmail) + kFullStop,
               labelFont(kLargePoints), kDescriptionPlace);
  description->setWordWrap(true);
  description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  description->resize(pixels(kDescriptionWidthTwips), pixels(kDescriptionHeightTwips));

  author_ = addLabel(this, form::form_name::kAboutAuthor, toQString(settings.authorName),
                     labelFont(kLargePoints), Place{0, kAuthorTopTwips});

  // Placed by its frame's corner, which stays on the screen.
  if (const QScreen* screen = mainWindow ? mainWindow->screen() : nullptr)
    move(centredIn(size(), screen->availableGeometry()));
  load();
}

void AboutBox::load() {
  // Centred on the box's outer width, frame included, as far as it is known yet.
  author_->move(centredLabelLeft(frameGeometry().width(), author_->width()),
                pixels(kAuthorTopTwips));
  setTextColour(author_, kBlue);
}

void AboutBox::reject() {
  hide();
  emit discarded();
  deleteLater();
}

void AboutBox::closeEvent(QCloseEvent* event) {
  event->accept();
  emit endProgramRequested();
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
  // Where no window manager closes the box on Alt+F4, it closes itself.
  if (event->key() == Qt::Key_F4 && event->modifiers().testFlag(Qt::AltModifier)) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace sunrise::ui
