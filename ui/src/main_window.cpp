// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.hpp"
#include "gps/fix.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

#include "caption/window_frame.hpp"
#include "form/entered_clock.hpp"
#include "report/annual_report.hpp"
#include "settings/load_settings.hpp"
#include "text/control_characters.hpp"
#include "text/number_text.hpp"
#include "text/status_texts.hpp"
#include "ui/about_box.hpp"
#include "ui/caption_bar.hpp"
#include "ui/clock.hpp"
#include "ui/face_button.hpp"
#include "ui/input_field.hpp"
#include "ui/input_rules.hpp"
#include "ui/look.hpp"
#include "ui/message_box.hpp"
#include "ui/pictures.hpp"
#include "ui/pressable_label.hpp"
#include "ui/system_colours.hpp"
#include "ui/text.hpp"
#include "ui/twips.hpp"
#include "ui/year_menu.hpp"
#include "window_layout.hpp"
#include "year/human_lines.hpp"
#include "year/panel.hpp"

namespace sunrise::ui {
namespace {

using form::Field;
using form::Label;
using form::Picture;

using namespace layout;

// A tooltip that shows an outside text as written. Qt takes a tooltip that
// looks like markup for rich text, and would load whatever an <img> names.
// «Позиция по GPS»: the fields that take the position, whose tooltips give
// it exactly.
constexpr std::array kGpsPositionFields = {Field::LatitudeDegrees, Field::LatitudeMinutes,
                                           Field::LongitudeDegrees, Field::LongitudeMinutes};

// Text that Qt would not take for markup comes back unchanged. Other text is escaped and put into
// a paragraph of our own, so Qt does render rich text, yet the reader sees the characters as they
// are: "<b>x" becomes "&lt;b&gt;x" inside the paragraph. The white-space:pre style keeps its
// spaces and line breaks.
QString plainToolTip(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

// The window draws its own frame and caption bar, with minimize and close boxes
// and no maximize box; the hints tell the window system which of its own ways
// to minimize and close it apply.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::FramelessWindowHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

// Both timers tick once a second: the clock and the greeting.
constexpr int kTimerIntervalMs = 1000;

QFont fieldFont() {
  return windowFont(Face::Field, kFieldPoints);
}

// The two literals join at compile time, so SUNRISE_VERSION must expand to a string literal and
// not to a variable or a number.
constexpr QStringView kNoticeVersion = u"версия " SUNRISE_VERSION;

}  // namespace

// The window is both the form that the calculation reads and writes, through context_, and the
// owner of the widgets behind it. context_ receives *this before any child exists, so nothing may
// calculate through it until the build steps below have filled fields_, labels_ and pictures_. The
// settings are copied, because setMethod() and setSummerRule() change them later.
MainWindow::MainWindow(const settings::Settings& settings, MessagePresenter& presenter,
                       UrlOpener openUrl, QString shortcutFolder, QWidget* parent)
    : QWidget(parent, kWindowFlags),
      settings_(settings),
      presenter_(presenter),
      openUrl_(std::move(openUrl)),
      shortcutFolder_(std::move(shortcutFolder)),
      summerRule_(zones::summerRule(settings.summerRule)),
      context_{*this, toUtf8(QLocale().decimalPoint()), false},
      method_{settings.preciseMethod ? year::Method::Precise : year::Method::Classic,
              core::HeightOfEye(settings.heightOfEyeMetres), settings.moonLines} {
  context_.clock = summerRule_.clock;
  context_.typedClockForDay = true;
  setObjectName(toQString(form_name::kMainWindow));
  setWindowTitle(kWindowTitle.toString());
  setWindowIcon(lifeRingIcon());
  // Child widgets inherit this palette, so the client area and its labels take the button face
  // colour unless a label is given a colour of its own.
  QPalette palette = classicPalette();
  palette.setColor(QPalette::Window, buttonFaceColour(palette));
  setPalette(palette);
  setAutoFillBackground(true);

  // The client area below the caption bar; every item is placed from its corner.
  const caption::WindowFrame frame = caption::computeWindowFrame(
      {pixels(kClientWidthTwips), pixels(kClientHeightTwips)}, captionMetrics_);
  // This is the size with no lines below the results. placeBelowResults() repeats the same frame
  // computation with the extra height added whenever such lines come or go.
  setFixedSize(frame.outer.width, frame.outer.height);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("ClientArea"));
  client_->setGeometry(frame.clientOrigin.x, frame.clientOrigin.y, pixels(kClientWidthTwips),
                       pixels(kClientHeightTwips));
  captionBar_ = new CaptionBar(captionMetrics_, this);
  captionBar_->setGeometry(frame.captionBar.left, frame.captionBar.top, frame.captionBar.width(),
                           frame.captionBar.height());

  // The cursors must exist before the build steps, which hand them to the pictures, the link, the
  // author line and the button.
  lifeRingCursor_ = pictureCursor(picture_files::kLifeRing, devicePixelRatioF());
  envelopeCursor_ = pictureCursor(picture_files::kEnvelope, devicePixelRatioF());

  // Creation order is stacking order: the decorations at the bottom, the
  // texts over them, the picture buttons over the texts, the portrait on top.
  buildPictures();
  buildCaptions();
  buildResults();
  buildNotice();
  buildInputs();
  // Each raise() puts its widget above all its siblings, so the order of this list decides which
  // of them ends uppermost. buildPictures() made these before the texts, which would otherwise lie
  // over them and take their clicks.
  for (PressableLabel* button : {picture(Picture::ReportButton), picture(Picture::ReportStandIn),
                                 aboutButton_, exitButton_, exitPressed_, aboutPressed_, portrait_})
    button->raise();
  setTabOrder();
  // The resting height of everything level with or below the Calculate button is recorded once,
  // before anything has moved. placeBelowResults() adds the band's height to these heights and not
  // to the current ones, so shifts do not add up: an item resting at 300 goes to 320 for a band of
  // 20 and back to 300 for a band of 0. An item placed in the client area after this loop would
  // not move with the others.
  for (QObject* child : client_->children()) {
    auto* item = qobject_cast<QWidget*>(child);
    if (item && item->y() >= pixels(kCalculateButtonPlace.top))
      belowBand_.emplace_back(item, item->y());
  }

  // Every label but the status line is a result line.
  std::vector<QWidget*> resultLines;
  // labels_ is indexed by the Label value, so buildResults() must already have filled every entry;
  // the pointers are passed on as they are.
  for (std::size_t i = 0; i < form::kLabelCount; ++i) {
    if (static_cast<Label>(i) != Label::ReportStatus) resultLines.push_back(labels_[i]);
  }
  yearMenu_ = new YearMenu(*this, *this, *client_, std::move(resultLines));
  connect(yearMenu_, &YearMenu::notWritten, this, [this](const QString& shownPath) {
    keepPathLine(toQString(report::kNotWrittenText), shownPath);
  });
  yearMenu_->setDecimalSeparator(context_.decimalSeparator);
  connect(yearMenu_, &YearMenu::routeNotRead, this,
          [this](const QString& why, const QString& shownPath) {
            keepPathLine(u"Маршрут не прочитан: ", shownPath, QStringLiteral(", ") + why);
          });
  connect(yearMenu_, &YearMenu::written, this,
          [this](const QString& shownPath) { keepPathLine(kWrittenText, shownPath); });
  yearMenu_->setClock(context_.clock);
  yearMenu_->setMethod(method_);
  connect(yearMenu_, &YearMenu::methodChosen, this, &MainWindow::setMethod);
  // Setting the method line also runs placeBelowResults(), so this must come after belowBand_ has
  // been filled. Otherwise the window would grow for the line while the button and what is under
  // it stayed put.
  setLabelText(Label::Method, year::choiceLine(method_, context_.decimalSeparator));
  yearMenu_->setGpsSource(settings_.gpsSource, gps::kDefaultTimeoutSeconds);
  connect(yearMenu_, &YearMenu::gpsPositionTaken, this, [this](const QString& exact) {
    for (Field f : kGpsPositionFields) field(f)->setToolTip(plainToolTip(exact));
  });
  connect(yearMenu_, &YearMenu::noGpsPosition, this, [this](const QString& why) {
    keepPathLine(toQString(gps::kNoFixText), QString());
    // keepPathLine() sets the tooltip from its subject, which is empty here, so the reason has to
    // be put in afterwards or it would be overwritten.
    messageLine_->setToolTip(plainToolTip(why));
  });
  connect(yearMenu_, &YearMenu::unknownRule, this,
          [this](const QString& name) { keepPathLine(toQString(text::kUnknownRuleText), name); });
  connect(yearMenu_, &YearMenu::ruleChosen, this, &MainWindow::setSummerRule);
  addWindowCommands();

  clockTimer_ = new QTimer(this);
  clockTimer_->setObjectName(toQString(form_name::kClockTimer));
  clockTimer_->setInterval(kTimerIntervalMs);
  connect(clockTimer_, &QTimer::timeout, this, &MainWindow::clockTick);
  greetingTimer_ = new QTimer(this);
  greetingTimer_->setObjectName(toQString(form_name::kGreetingTimer));
  greetingTimer_->setInterval(kTimerIntervalMs);
  connect(greetingTimer_, &QTimer::timeout, this, &MainWindow::greetingTick);

  today_->setText(dateLine(QLocale(), QDate::currentDate()));
  fitToText(*today_);
  // The clock line stays empty until the first timeout, a second from now. The greeting timer is
  // only prepared here; enableGreetingTimer() starts it.
  clockTimer_->start();

  // Key preview: F1 and F10 act whichever field has the focus.
  qApp->installEventFilter(this);
  field(Field::Day)->setFocus();
}

MainWindow::~MainWindow() = default;

QLabel* MainWindow::addLabel(std::string_view name, const QString& text, Place place) {
  return addLabel(name, text, place, labelFont(kLabelPoints));
}

QLabel* MainWindow::addLabel(std::string_view name, const QString& text, Place place,
                             const QFont& font) {
  return ui::addLabel(client_, name, text, font, place);
}

PressableLabel* MainWindow::addPicture(std::string_view name, const QPixmap& pixmap, Place place,
                                       bool visible) {
  auto* item = new PressableLabel(client_);
  item->setObjectName(toQString(name));
  item->setPixmap(pixmap);
  // The size is taken in device independent units: a pixmap of 64 by 64 device pixels at a ratio
  // of 2 gives a label of 32 by 32. Using the raw pixel size would make the label too large on a
  // scaled screen.
  item->setFixedSize(pixmap.deviceIndependentSize().toSize());
  item->move(pixels(place.left), pixels(place.top));
  item->setVisible(visible);
  return item;
}

// The size is passed in because there is no pixmap yet to ask: the label gets its final geometry
// now and keeps the drawing function for later. The function must therefore own or outlive
// everything it uses.
PressableLabel* MainWindow::addHiddenPicture(std::string_view name, QSize size,
                                             std::function<QPixmap()> draw, Place place) {
  auto* item = new PressableLabel(client_);
  item->setObjectName(toQString(name));
  item->setPixmapWhenShown(std::move(draw));
  item->setFixedSize(size);
  item->move(pixels(place.left), pixels(place.top));
  item->setVisible(false);
  return item;
}

void MainWindow::buildPictures() {
  using namespace picture_files;
  const qreal ratio = devicePixelRatioF();
  // Besides making the label, this files it in pictures_ under its enum value, which is how
  // picture() and the form's setPictureVisible() find it. The about, exit and portrait pictures
  // have no Picture value and are held in members of their own.
  auto addFormPicture = [&](Picture p, const QPixmap& pixmap, Place place, bool visible) {
    PressableLabel* item = addPicture(form::pictureName(p), pixmap, place, visible);
    pictures_[static_cast<std::size_t>(p)] = item;
    return item;
  };
  // Those hidden at the start are drawn when they are first shown.
  auto drawn = [ratio](QStringView file, bool mirror) {
    // The captures are by value because the drawing runs after buildPictures() has returned. The
    // view copies no characters, so the file name must outlive the window; the names passed here
    // are the picture_files constants.
    return [file, mirror, ratio] {
      const QPixmap picture = loadPicture(file, ratio);
      return mirror ? mirrored(picture) : picture;
    };
  };
  auto addHiddenFormPicture = [&](Picture p, QStringView file, Place place) {
    PressableLabel* item =
        addHiddenPicture(form::pictureName(p), pictureSize(file, ratio), drawn(file, false), place);
    pictures_[static_cast<std::size_t>(p)] = item;
    return item;
  };
  // The day and night strips share one place, and the day strip is the one visible at the start.
  // clearResults() goes back to this state.
  addFormPicture(Picture::DayStrip, loadPicture(kStripDay, ratio), kStripPlace, true);
  addHiddenFormPicture(Picture::NightStrip, kStripNight, kStripPlace);
  addHiddenFormPicture(Picture::TwilightRegime, kPenguins, kPenguinsPlace);
  // The buttons' pictures face each other: each drawing is rendered once and
  // mirrored for its twin.
  const QPixmap seagull = loadPicture(kSeagull, ratio);
  PressableLabel* reportButton =
      addFormPicture(Picture::ReportButton, seagull, kReportPicturePlace, true);
  PressableLabel* standIn = addHiddenPicture(
      form::pictureName(Picture::ReportStandIn), seagull.deviceIndependentSize().toSize(),
      [seagull] { return mirrored(seagull); }, kReportPicturePlace);
  // addHiddenPicture() knows nothing of Picture values, and the lambda above it loads from a file,
  // so the mirrored twin is made directly and filed by hand.
  pictures_[static_cast<std::size_t>(Picture::ReportStandIn)] = standIn;
  reportButton->setToolTip(kReportToolTip.toString());
  reportButton->setCursor(lifeRingCursor_);
  connect(reportButton, &PressableLabel::clicked, this, &MainWindow::runReport);
  connect(standIn, &PressableLabel::clicked, this, [this] {
    setPictureVisible(Picture::ReportStandIn, false);
    setPictureVisible(Picture::ReportButton, true);
  });

  const QPixmap fish = loadPicture(kFish, ratio);
  const QSize jaws = pictureSize(kJaws, ratio);
  aboutButton_ = addPicture(form_name::kAboutButton, fish, kAboutPlace, true);
  aboutPressed_ =
      addHiddenPicture(form_name::kAboutPressed, jaws, drawn(kJaws, false), kAboutPressedPlace);
  exitButton_ = addPicture(form_name::kExitButton, mirrored(fish), kExitPlace, true);
  exitPressed_ =
      addHiddenPicture(form_name::kExitPressed, jaws, drawn(kJaws, true), kExitPressedPlace);
  aboutButton_->setToolTip(kAboutToolTip.toString());
  exitButton_->setToolTip(kExitToolTip.toString());
  aboutButton_->setCursor(lifeRingCursor_);
  exitButton_->setCursor(lifeRingCursor_);
  // The press is connected and not the click, because pressPicture() hides the very label under
  // the pointer. The action waits for the release, which eventFilter() sees for the whole
  // application.
  connect(aboutButton_, &PressableLabel::pressed, this,
          [this] { pressPicture(PressedPicture::About); });
  connect(exitButton_, &PressableLabel::pressed, this,
          [this] { pressPicture(PressedPicture::Exit); });

  portrait_ = addHiddenPicture(form_name::kPortrait, pictureSize(kPortrait, ratio),
                               drawn(kPortrait, false), kPortraitPlace);
}

void MainWindow::buildCaptions() {
  QLabel* title = addLabel(form_name::kTitle, kTitleText.toString(), kTitlePlace,
                           labelFont(kTitlePoints, true));
  setTextColour(title, kBlue);

  for (const CaptionItem& item : kCaptionItems) {
    QLabel* caption = addLabel(item.name, item.text.toString(), item.place);
    if (!item.toolTip.isEmpty()) caption->setToolTip(item.toolTip.toString());
  }

  auto* link = new PressableLabel(kLinkText.toString(), client_);
  link->setObjectName(toQString(form_name::kCoordinatesLink));
  link->setFont(labelFont(kLabelPoints));
  link->move(pixels(kLinkPlace.left), pixels(kLinkPlace.top));
  // The label is measured only after its font is set, since its size follows from both the text
  // and the font.
  fitToText(*link);
  link->setToolTip(kLinkToolTip.toString());
  link->setCursor(lifeRingCursor_);
  connect(link, &PressableLabel::clicked, this, &MainWindow::openCoordinatesPage);
}

void MainWindow::buildResults() {
  for (const ResultItem& item : kResultItems) {
    QLabel* line = addLabel(form::labelName(item.label), {}, item.place);
    setTextColour(line, item.colour);
    if (!item.toolTip.empty()) line->setToolTip(toQString(item.toolTip));
    labels_[static_cast<std::size_t>(item.label)] = line;
  }

  QLabel* status = addLabel(form::labelName(Label::ReportStatus), {}, kStatusPlace);
  status->setFont(labelFont(kLargePoints, true));
  setTextColour(status, kBlue);
  // The status line paints its own background, so whatever lies beneath it does not show through
  // its letters.
  status->setAutoFillBackground(true);
  status->hide();
  labels_[static_cast<std::size_t>(Label::ReportStatus)] = status;

  // The message line and the zone's line below have no Label value and are not in labels_. Code
  // that addresses lines by Label cannot reach them; the window writes them itself.
  messageLine_ = addLabel("MessageLine", {}, kMessagePlace);
  setTextColour(messageLine_, kBlue);
  messageLine_->hide();
  messageTimer_ = new QTimer(this);
  messageTimer_->setObjectName(QStringLiteral("MessageTimer"));
  messageTimer_->setSingleShot(true);
  messageTimer_->setInterval(kMessageShownMs);
  connect(messageTimer_, &QTimer::timeout, this, &MainWindow::clearMessage);
  QLabel* notes = addLabel(form::labelName(Label::Notes), {}, kNotesPlace);
  setTextColour(notes, kVeryDarkRed);
  notes->setWordWrap(true);
  labels_[static_cast<std::size_t>(Label::Notes)] = notes;
  QLabel* methodLine = addLabel(form::labelName(Label::Method), {}, kMethodLinePlace);
  setTextColour(methodLine, kNavy);
  // The moon line starts at the same place as the method line. They do not overlap in use, because
  // placeBelowResults() stacks those that have text and hides the others.
  QLabel* moon = addLabel(form::labelName(Label::Moon), {}, kMethodLinePlace);
  setTextColour(moon, kDarkBlue);
  for (QLabel* line : {methodLine, moon}) line->hide();
  labels_[static_cast<std::size_t>(Label::Method)] = methodLine;
  labels_[static_cast<std::size_t>(Label::Moon)] = moon;

  zoneHoursLine_ = addLabel("ZoneHoursLine", {}, kZoneHoursPlace);
  setTextColour(zoneHoursLine_, kNavy);

  today_ = addLabel(form_name::kToday, {}, kDatePlace);
  clock_ = addLabel(form_name::kClock, {}, kClockPlace);
  for (QLabel* line : {clock_, today_}) {
    line->setFont(labelFont(kLargePoints));
    setTextColour(line, kTeal);
  }
}

void MainWindow::buildNotice() {
  const QFont small = labelFont(kSmallPoints);
  // The labels of the notice get an empty place, since placeRow() below moves each of them once
  // the widths are known.
  QLabel* program = addLabel(form_name::kNoticeProgram, kNoticeProgram.toString(), {}, small);
  QLabel* name = addLabel(form_name::kNoticeName, kNoticeName.toString(), {});
  QLabel* version = addLabel(form_name::kNoticeVersion, kNoticeVersion.toString(), {}, small);
  QLabel* author = addLabel(form_name::kNoticeAuthor,
                            kCopyright.toString() + toQString(settings_.authorName), {});
  for (QLabel* line : {program, version}) setTextColour(line, kBrown);
  for (QLabel* large : {name, author}) setTextColour(large, kDarkRed);
  author->setCursor(envelopeCursor_);
  author->setToolTip(
      plainToolTip(kAuthorMailToolTip.toString() + toQString(settings_.contactEmail)));

  // Each row is centred; the labels of a row stand on one baseline.
  auto placeRow = [this](std::initializer_list<QLabel*> row, int topTwips) {
    // Texts and fonts must be final by now, as the widths and ascents are read from them. With
    // labels of 40 and 60 pixels, a gap of 5 and a client width of 305, the row is 105 wide,
    // starts at 100 and has its second label at 145. If the tallest ascent is 14, a label with an
    // ascent of 10 is set 4 pixels lower, which brings both to one baseline.
    int width = 0;
    int ascent = 0;
    for (QLabel* item : row) {
      width += item->width();
      ascent = std::max(ascent, item->fontMetrics().ascent());
    }
    width += pixels(kNoticeGapTwips) * (static_cast<int>(row.size()) - 1);
    int left = (client_->width() - width) / 2;
    for (QLabel* item : row) {
      item->move(left, pixels(topTwips) + ascent - item->fontMetrics().ascent());
      left += item->width() + pixels(kNoticeGapTwips);
    }
  };
  placeRow({program, name}, kNoticeFirstRowTopTwips);
  placeRow({version, author}, kNoticeSecondRowTopTwips);
}

void MainWindow::buildInputs() {
  for (const FieldItem& item : kFieldItems) {
    auto* input = new InputField(item.field, client_);
    input->setFont(fieldFont());
    input->setGeometry(pixels(item.place.left), pixels(item.place.top), pixels(kFieldWidthTwips),
                       pixels(kFieldHeightTwips));
    fields_[static_cast<std::size_t>(item.field)] = input;
    // textChanged fires for setText() as well as for typing, so values that the program puts into
    // a field are checked too. The field is captured by value because the loop variable is gone
    // when the signal comes.
    connect(input, &QLineEdit::textChanged, this, [this, f = item.field] { checkRange(f); });
    // The GPS's exact position no longer stands once the place is typed.
    if (std::find(kGpsPositionFields.begin(), kGpsPositionFields.end(), item.field) !=
        kGpsPositionFields.end()) {
      // textEdited fires for the user's edits but not for setText(). With textChanged here, the
      // program filling in the GPS position would wipe the tooltips that go with it. An edit in
      // one of the four fields clears all four, as they describe one position together.
      connect(input, &QLineEdit::textEdited, this, [this] {
        for (Field f : kGpsPositionFields) field(f)->setToolTip({});
      });
    }
  }
  // This comes after the connections are made, so the initial value passes through checkRange()
  // like any other.
  field(Field::TwilightAltitude)->setText(toQString(form::kInitialTwilightCorrection));

  calculateButton_ = new FaceButton(kCalculateButtonText.toString(), client_);
  calculateButton_->setObjectName(toQString(form_name::kCalculateButton));
  calculateButton_->setGeometry(
      pixels(kCalculateButtonPlace.left), pixels(kCalculateButtonPlace.top),
      pixels(kCalculateButtonWidthTwips), pixels(kCalculateButtonHeightTwips));
  calculateButton_->setFont(labelFont(kLabelPoints));
  calculateButton_->setCursor(lifeRingCursor_);
  // Neither the default nor the cancel button: Enter and Esc do not press it.
  calculateButton_->setAutoDefault(false);
  calculateButton_->setDefault(false);
  connect(calculateButton_, &QPushButton::clicked, this, &MainWindow::calculate);
}

void MainWindow::calculate() {
  clearMessage();
  const form::CalculateOutcome outcome = year::calculatePanel(context_, method_);
  // A calculation refused because a report is running leaves the flag as it was. Any other refusal
  // clears it and success sets it; setMethod() reads it to decide whether to calculate again.
  if (outcome != core::unexpected(core::Refusal::ReportRunning)) resultsShown_ = bool(outcome);
  showZoneHours(static_cast<bool>(outcome));
}

void MainWindow::setMethod(const year::MethodChoice& method) {
  // Choosing what is already chosen must neither write settings nor run the calculation again.
  if (method == method_) return;
  // This has to precede the assignment below: storeMethod() compares the new choice with method_
  // to find what changed, and would find no difference afterwards.
  storeMethod(method);
  method_ = method;
  // The annual report reads the choice from the settings it is given.
  settings_.preciseMethod = method.method == year::Method::Precise;
  settings_.heightOfEyeMetres = method.heightOfEye.metres();
  settings_.moonLines = method.moon;
  yearMenu_->setMethod(method_);
  setLabelText(Label::Method, year::choiceLine(method_, context_.decimalSeparator));
  // Results on show were computed by the former method, so they are computed again to agree with
  // the new choice line. With none on show there is nothing to renew, and only the moon line is
  // emptied.
  if (resultsShown_) {
    calculate();
  } else {
    setLabelText(Label::Moon, {});
  }
}

void MainWindow::storeMethod(const year::MethodChoice& method) {
  // Without a store function the choice still takes effect, but lasts only as long as this window.
  if (!storeSetting_) return;
  using namespace settings;
  // A failed write is reported as key=value in the message line and does not undo the choice. The
  // parts are stored one by one, so a failure of one does not keep the next from being tried.
  auto store = [this](const char* key, std::string_view value) {
    if (storeSetting_(key, value)) return;
    keepPathLine(kSettingNotStoredText.toString(),
                 QString::fromLatin1(key) + QLatin1Char('=') + toQString(value));
  };
  // Only the parts that differ are written. Changing just the height of eye from 0 to 5 writes
  // that one key and leaves the method and moon keys alone.
  if (method.method != method_.method) {
    store(kMethodKey, method.method == year::Method::Precise ? kPreciseMethod : kClassicMethod);
  }
  if (method.heightOfEye != method_.heightOfEye) {
    store(kHeightOfEyeKey, heightOfEyeText(method.heightOfEye.metres()));
  }
  if (method.moon != method_.moon) store(kMoonLinesKey, method.moon ? "1" : "0");
}

void MainWindow::placeBelowResults() {
  const int bandTop = pixels(kMethodLinePlace.top);
  int top = bandTop;
  for (QLabel* line : {label(Label::Method), zoneHoursLine_, label(Label::Moon)}) {
    const bool shown = !line->text().isEmpty();
    // Visibility follows the text alone, so a line that should go has to be emptied first and this
    // method called after.
    line->setVisible(shown);
    if (!shown) continue;
    line->move(line->x(), top);
    top += line->height() + pixels(kBelowResultsGapTwips);
  }
  const int band = top - bandTop;
  for (const auto& [item, y] : belowBand_) item->move(item->x(), y + band);
  const caption::WindowFrame frame = caption::computeWindowFrame(
      {pixels(kClientWidthTwips), pixels(kClientHeightTwips) + band}, captionMetrics_);
  // The client area and the outer window must grow together: the fixed size of the window includes
  // the frame and caption, the client's does not.
  client_->resize(pixels(kClientWidthTwips), pixels(kClientHeightTwips) + band);
  setFixedSize(frame.outer.width, frame.outer.height);
}

void MainWindow::addWindowCommands() {
  // What the pictures do, for a navigator without a mouse.
  QMenu* menu = yearMenu_->menu();
  // The menu closes before the chosen command runs.
  connect(menu, &QMenu::aboutToHide, this, &MainWindow::clearMessage);
  // Each command is a member function without arguments, so the same function serves a menu entry
  // here and a picture, button or key elsewhere. The object name identifies the action
  // independently of its shown text.
  auto add = [&](const char* name, const QString& text, void (MainWindow::*command)()) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, command);
  };
  add("ReportAction", QStringLiteral("Годовой &отчёт"), &MainWindow::runReport);
  menu->addSeparator();
  // The keys are the window's own (below): in a field Ctrl+C copies its selection first.
  add("CopyAction", QStringLiteral("&Копировать результаты\tCtrl+C"), &MainWindow::copyResults);
  // The text after the tab is only displayed in the menu's shortcut column and binds no key;
  // handleShortcut() acts on the key itself.
  add("PrintAction", QStringLiteral("Пе&чать результатов…\tCtrl+P"), &MainWindow::printResults);
  menu->addSeparator();
  add("AboutAction", QStringLiteral("О п&рограмме…"), &MainWindow::showAboutBox);
  add("ExitAction", QStringLiteral("&Выход…"), &MainWindow::askToLeave);
}

void MainWindow::setTabOrder() {
  QWidget* previous = nullptr;
  // Qt takes the tab order in pairs, so the chain remembers the last widget: A, B, C become the
  // calls (A, B) and (B, C). The Calculate button links the two lists of fields, and the order of
  // calls matters, since each pair builds on the one before.
  auto chain = [&](QWidget* next) {
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  };
  for (Field f : kTabOrderBeforeCommand) chain(field(f));
  chain(calculateButton_);
  for (Field f : kTabOrderAfterCommand) chain(field(f));
}

std::string MainWindow::fieldText(Field f) const {
  return toUtf8(field(f)->text());
}

void MainWindow::setFieldText(Field f, std::string_view text) {
  // Through setText, so that the range check runs as for typing.
  field(f)->setText(toQString(text));
}

std::string MainWindow::labelText(Label l) const {
  return toUtf8(label(l)->text());
}

void MainWindow::setLabelText(Label l, std::string_view text) {
  // The status line goes its own way so that a tooltip left from an earlier text is dropped with
  // that text.
  if (l == Label::ReportStatus) {
    setStatusText(toQString(text));
    return;
  }
  QLabel* line = label(l);
  line->setText(toQString(text));
  if (l == Label::Notes) {
    // A long note wraps within its width instead of running past the window.
    const int width = pixels(kNotesWidthTwips);
    line->resize(width, line->heightForWidth(width));
    return;
  }
  fitToText(*line);
  // Placement reads the line's height, so it has to follow fitToText(). The other lines keep fixed
  // places and need no new layout.
  if (l == Label::Method || l == Label::Moon) placeBelowResults();
}

void MainWindow::setLabelToolTip(Label l, std::string_view text) {
  label(l)->setToolTip(toQString(text));
}

void MainWindow::setLabelVisible(Label l, bool visible) {
  label(l)->setVisible(visible);
}

void MainWindow::setPictureVisible(Picture p, bool visible) {
  picture(p)->setVisible(visible);
}

void MainWindow::setPictureTopTwips(Picture p, int twips) {
  PressableLabel* item = picture(p);
  item->move(item->x(), pixels(twips));
}

void MainWindow::enableGreetingTimer() {
  // start() on a running timer would begin its interval anew, so repeated calls could put the next
  // tick off again and again.
  if (!greetingTimer_->isActive()) greetingTimer_->start();
}

void MainWindow::clockTick() {
  clock_->setText(clockFormat_.line(QTime::currentTime()));
  fitToText(*clock_);
}

void MainWindow::greetingTick() {
  // greeting_ keeps the count of ticks and says what is due; this method only applies it. Setting
  // the greeting's text does not show the status line, which stays as visible or hidden as it was.
  const GreetingStep step = greeting_.tick();
  QLabel* status = label(Label::ReportStatus);
  if (step.showGreeting) setStatusText(kGreeting.toString());
  if (step.hideAndStop) {
    status->hide();
    greetingTimer_->stop();
  }
  if (step.emptyLine) setStatusText({});
}

void MainWindow::checkRange(Field f) {
  // No warning means the text is acceptable, and nothing is shown. The text itself is left as
  // typed in either case, and the answer from the presenter is not used.
  if (const std::optional<RangeWarning> warning = rangeWarning(f, field(f)->text()))
    presenter_.present(this, warningMessage(warning->exclamation, warning->message));
}

bool MainWindow::belongsHere(const QObject* receiver) const {
  // The application-wide filter sees a mouse event first for the native window object and then for
  // the widget, so both kinds of receiver are recognised. A dialog is a window of its own, even as
  // a child of this one, and so does not belong here.
  if (const auto* widget = qobject_cast<const QWidget*>(receiver)) return widget->window() == this;
  return receiver == windowHandle();
}

bool MainWindow::isFirstKeyReceiver(const QObject* receiver) const {
  // A key the focused field leaves alone travels on to its parents; act on
  // it once, where it starts.
  const auto* widget = qobject_cast<const QWidget*>(receiver);
  if (!widget || widget->window() != this) return false;
  const QWidget* focus = focusWidget();
  return widget == (focus ? focus : this);
}

// The filter only watches: it returns false throughout, so every event still reaches its receiver
// and typing in the fields goes on as usual.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (isFirstKeyReceiver(watched)) handleShortcut(*static_cast<QKeyEvent*>(event));
      break;
    case QEvent::MouseButtonRelease:
      // The release belongs to the picture that was pressed, which is hidden
      // by now; where the pointer is does not matter.
      if (pressed_ != PressedPicture::None) {
        // A release in another window of the program, such as a dialog that came up meanwhile,
        // restores the pictures without running the command.
        if (belongsHere(watched)) {
          releasePicture();
        } else {
          cancelPress();
        }
      }
      break;
    default:
      break;
  }
  return false;
}

void MainWindow::handleShortcut(const QKeyEvent& event) {
  const bool down = event.type() == QEvent::KeyPress;
  switch (event.key()) {
    case Qt::Key_F10:
      // Held down, the key repeats as release and press pairs; only the real
      // release hides the portrait.
      if (down) {
        portrait_->show();
      } else if (!event.isAutoRepeat()) {
        portrait_->hide();
      }
      break;
    case Qt::Key_F1:
      if (down) clearResults();
      break;
    case Qt::Key_Space:
      // The system menu, where no window manager takes Alt+Space for its own.
      if (down && event.modifiers().testFlag(Qt::AltModifier)) captionBar_->showSystemMenu();
      break;
    case Qt::Key_F3:
      if (down) yearMenu_->popup();
      break;
    case Qt::Key_C:
      // The modifiers are compared for equality, so Ctrl+Shift+C does not count, while the Alt
      // keys above and below are tested by flag and allow others beside. A field with a selection
      // copies it itself; copying the results too would replace that on the clipboard.
      if (down && event.modifiers() == Qt::ControlModifier) {
        const auto* input = qobject_cast<const QLineEdit*>(focusWidget());
        if (!input || !input->hasSelectedText()) copyResults();
      }
      break;
    case Qt::Key_P:
      if (down && event.modifiers() == Qt::ControlModifier) printResults();
      break;
    case Qt::Key_F4:
      // Where no window manager closes the window on Alt+F4, it closes itself.
      if (down && event.modifiers().testFlag(Qt::AltModifier)) close();
      break;
    default:
      break;
  }
}

// This is the timer's slot and also the first step of the commands that may bring a new message.
// With no message standing it changes nothing visible but the notes, which come back because
// keepPathLine() hides them.
void MainWindow::clearMessage() {
  messageTimer_->stop();
  messageLine_->hide();
  messageLine_->clear();
  messageLine_->setToolTip({});
  label(Label::Notes)->show();
}

void MainWindow::clearResults() {
  clearMessage();
  setLabelText(Label::SunriseOrMessage, {});
  // The strips and the report pictures are each set as a pair, so that exactly one of each stays
  // visible whatever the state was before.
  setPictureVisible(Picture::NightStrip, false);
  setPictureVisible(Picture::DayStrip, true);
  setPictureVisible(Picture::ReportButton, true);
  setPictureVisible(Picture::ReportStandIn, false);
  form::clearResultLines(*this);
  showZoneHours(false);
  // With nothing left on show, a later change of method must not bring the results back by
  // calculating.
  resultsShown_ = false;
}

void MainWindow::runReport() {
  clearMessage();
  // The report empties the result lines the zone's line stood below; a new
  // choice of method then has none to compute again.
  if (!context_.reportRunning) showZoneHours(false);
  resultsShown_ = false;
  // The callback handles pending events in the middle of the report, which keeps the window alive
  // but also lets its slots run while this call is still on the stack. calculate() and
  // setSummerRule() allow for that by way of the running report's refusal and flag.
  const report::ReportResult result = report::runAnnualReport(
      context_, settings_, [] { QCoreApplication::processEvents(); }, reportOptions());
  const QString path = toQString(report::pathToUtf8(result.path));
  // The outcome holds either a file state or a refusal. A comparison with a file state is false
  // for a refusal, so neither of these two branches runs for one.
  if (result.outcome == report::ReportFile::Written) keepPathLine(kWrittenText, path);
  if (result.outcome == report::ReportFile::NotWritten) {
    // The path would run over the result lines; the message line has it.
    QLabel* status = label(Label::ReportStatus);
    setStatusText({});
    status->hide();
    keepPathLine(toQString(report::kNotWrittenText), path);
  }
  if (result.outcome == core::unexpected(core::Refusal::UnknownRule)) {
    keepPathLine(toQString(text::kUnknownRuleText),
                 toQString(context_.clock.unknownRule.value_or("")));
  }
}

report::ReportOptions MainWindow::reportOptions() const {
  report::ReportOptions options;
  options.method = method_;
  // The head names a zone's whole clock by the zone's line in any case; the
  // window's also names the typed zone under the two rules that keep it.
  options.typedClockNamed = true;
  return options;
}

void MainWindow::showZoneHours(bool calculated) {
  std::optional<core::ZoneHours> hours;
  // A line appears only if the calculation succeeded, the clock comes from a zone, the fields
  // still pass their check and the zone's hours differ from those typed. In every other case the
  // text is empty and placeBelowResults() closes the gap. The zone is read below only when hours
  // is set, which this condition guards.
  if (calculated && context_.clock.fromZone()) {
    const form::InputCheck check = form::checkFields(*this, form::Command::Calculate);
    if (check.input) hours = form::zoneHoursUnlikeTyped(context_.clock, *check.input);
  }
  zoneHoursLine_->setText(hours ? toQString(year::zoneHoursLine(context_.clock.zone->name(), *hours,
                                                                context_.decimalSeparator))
                                : QString());
  fitToText(*zoneHoursLine_);
  placeBelowResults();
}

void MainWindow::setSummerRule(const std::string& rule) {
  // The running report walks the days with the clock that stands.
  if (context_.reportRunning) {
    // The menu has already taken the user's choice, so it is given the standing clock again to
    // show what is really in force.
    yearMenu_->setClock(context_.clock);
    return;
  }
  // The rule, the context's clock, the menu and the settings are replaced together. The report
  // takes both the context and the settings, so they must not disagree.
  summerRule_ = zones::summerRule(rule);
  context_.clock = summerRule_.clock;
  yearMenu_->setClock(context_.clock);
  settings_.summerRule = rule;
  // The line told of the clock that was.
  zoneHoursLine_->clear();
  placeBelowResults();
  // A write that fails is only reported; the new rule is in force all the same.
  if (storeSetting_ && !storeSetting_(settings::kSummerRuleKey, rule)) {
    keepPathLine(kSettingNotStoredText.toString(), QStringLiteral("SummerRule=") + toQString(rule));
  }
}

void MainWindow::setStatusText(const QString& text) {
  QLabel* status = label(Label::ReportStatus);
  status->setText(text);
  status->setToolTip({});
  fitToText(*status);
}

void MainWindow::keepPathLine(QStringView message, const QString& subject) {
  keepPathLine(message, subject, {});
}

void MainWindow::keepPathLine(QStringView message, const QString& subject, const QString& tail) {
  // Subject and tail pass through the control character replacement before they are measured, so
  // the width is that of the text actually shown.
  const QString shownTail = toQString(text::withControlsAs(toUtf8(tail), text::kShownForControl));
  // The line keeps the same margin on both sides, and the tail's width is set aside first so that
  // it is not pushed out by a long subject. In a client area 500 wide, with the line at 10 and a
  // tail of 80, 400 pixels remain for message and subject. The tooltip below carries the whole
  // subject.
  const int width = client_->width() - 2 * messageLine_->x() -
                    messageLine_->fontMetrics().horizontalAdvance(shownTail);
  const QString shown = toQString(text::withControlsAs(toUtf8(subject), text::kShownForControl));
  messageLine_->setText(pathLine(message, shown, messageLine_->fontMetrics(), width) + shownTail);
  fitToText(*messageLine_);
  messageLine_->setToolTip(plainToolTip(shown));
  // The message takes the notes' band while it stands.
  label(Label::Notes)->hide();
  messageLine_->show();
  messageLine_->raise();
  // Starting the timer again while it runs begins the full time anew, so a message that replaces
  // another is not cut short by the earlier one.
  messageTimer_->start();
}

void MainWindow::openCoordinatesPage() {
  const QString address = coordinatesPageAddress(settings_.clubSiteBase);
  // The address is built from a setting, so it is checked before it is written to a file or handed
  // to the browser.
  if (!isWebPageAddress(address)) {
    keepPathLine(kBadAddressMessage, address);
    return;
  }
  // The shortcut file is a by-product here: the browser gets the address
  // itself, so an unwritable folder does not keep the page closed.
  writeInternetShortcut(QDir(shortcutFolder_).filePath(kShortcutFileName.toString()), address);
  if (openUrl_(QUrl(address))) return;
  keepPathLine(kNoBrowserMessage, address);
}

void MainWindow::pressPicture(PressedPicture which) {
  // The remembered picture tells eventFilter() that a press is under way and releasePicture()
  // which command to run.
  pressed_ = which;
  const bool about = which == PressedPicture::About;
  (about ? aboutButton_ : exitButton_)->hide();
  (about ? aboutPressed_ : exitPressed_)->show();
}

void MainWindow::releasePicture() {
  // The press is ended before the command runs, hence the copy. The same release may reach the
  // filter again for another receiver, and a message box handles events of its own; both then find
  // no press to act on.
  const PressedPicture which = pressed_;
  cancelPress();
  if (which == PressedPicture::About) {
    showAboutBox();
  } else {
    askToLeave();
  }
}

void MainWindow::cancelPress() {
  // Both pairs are restored whichever was pressed, so the call is harmless when nothing is
  // pressed.
  pressed_ = PressedPicture::None;
  aboutButton_->show();
  aboutPressed_->hide();
  exitButton_->show();
  exitPressed_->hide();
}

void MainWindow::showAboutBox() {
  // One box at a time: a loaded box is shown again as it is.
  if (!aboutBox_) {
    aboutBox_ = new AboutBox(this, settings_);
    // The pointer is dropped when the box announces that it is discarded, so the next call makes a
    // new box instead of using one that is gone.
    connect(aboutBox_, &AboutBox::discarded, this, [this] { aboutBox_ = nullptr; });
    connect(aboutBox_, &AboutBox::endProgramRequested, this, &QWidget::close);
  }
  aboutBox_->show();
  aboutBox_->raise();
  aboutBox_->activateWindow();
}

void MainWindow::askToLeave() {
  // The question is asked here and not in closeEvent(), so a direct close(), as for Alt+F4, ends
  // without it.
  if (presenter_.present(this, exitQuestion())) close();
}

void MainWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The window minimizes itself only through its own box and menu. A window
  // manager that offers a minimize box on the about box or a message box
  // (openbox does, whatever the hints) takes their owner down with them, and
  // with no task bar neither would come back: both are brought back at once.
  if (event->type() != QEvent::WindowStateChange || !event->spontaneous() || !isMinimized()) return;
  const QList<QDialog*> dialogs = findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
  const bool dialogOpen = std::any_of(dialogs.begin(), dialogs.end(),
                                      [](const QDialog* dialog) { return dialog->isVisible(); });
  if (!dialogOpen) return;
  // The work is put off until the state change has been fully handled. The dialogs are looked up
  // again at that time, because one may have been deleted in between and the earlier list would
  // hold a dangling pointer. With this as the context object, the call is dropped if the window
  // itself goes first.
  QTimer::singleShot(0, this, [this] {
    showNormal();
    for (QDialog* dialog : findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
      if (dialog->isVisible() && dialog->isMinimized()) dialog->showNormal();
  });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Closing is never refused, and the about box goes with the window. Its own
  // close request would end the program too, which is under way already.
  if (aboutBox_) {
    // This removes the box's connections to the window, the lambdas included since they were made
    // with the window as context. deleteLater() then leaves the deletion to the event loop, which
    // matters if the close request came from the box's own signal.
    aboutBox_->disconnect(this);
    aboutBox_->hide();
    aboutBox_->deleteLater();
    aboutBox_ = nullptr;
  }
  event->accept();
  emit closed();
}

void MainWindow::paintEvent(QPaintEvent*) {
  // The sides and the bottom of the frame; the caption bar draws its top.
  QPainter painter(this);
  paintWindowFrame(painter, rect(), palette(), captionMetrics_.frame);
}

// Gives the lines in the order of kResultItems, leaving out those that are empty or only spaces.
// The moon's text holds several lines and is split, so "a\nb" adds two entries, but only where
// there are results for it to follow. Copying and printing both take their lines from here.
QStringList MainWindow::resultLines() const {
  QStringList lines;
  for (const ResultItem& item : kResultItems) {
    const QString text = label(item.label)->text();
    if (!text.trimmed().isEmpty()) lines << text;
  }
  const QString moon = label(Label::Moon)->text();
  if (!lines.isEmpty() && !moon.isEmpty()) lines << moon.split(QLatin1Char('\n'));
  return lines;
}

void MainWindow::copyResults() {
  QStringList lines = resultLines();
  // With no results the clipboard keeps what it had. The test comes before the choice's line is
  // added, because that line can stand without any results and would make the list look filled.
  if (lines.isEmpty()) return;
  // As sunrise-cli's one-day form prints them: the choice's line first.
  if (const QString choice = label(Label::Method)->text(); !choice.isEmpty()) lines.prepend(choice);
  QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void MainWindow::printResults() {
  const auto text = [this](Field f) { return field(f)->text(); };
  PrintHeading heading;
  heading.title = QStringLiteral("Восход и заход Солнца, сумерки");
  // The six texts are given in one arg() call, which replaces all markers in a single pass. In a
  // chain of calls, a field containing "%2" would itself be taken for a marker.
  heading.place = QStringLiteral("%1°%2′ %3 %4°%5′ %6")
                      .arg(text(Field::LatitudeDegrees), text(Field::LatitudeMinutes),
                           text(Field::LatitudeLetter), text(Field::LongitudeDegrees),
                           text(Field::LongitudeMinutes), text(Field::LongitudeLetter));
  heading.date =
      QStringLiteral("%1.%2.%3").arg(text(Field::Day), text(Field::Month), text(Field::Year));
  const bool precise = method_.method == year::Method::Precise;
  heading.method = precise ? QStringLiteral("точный (ERFA)") : QStringLiteral("классический");
  // A height of zero is left out of the heading. The classic method with height 0 and a twilight
  // field of 6 gives "классический, сумерки до 6°".
  if (method_.heightOfEye.metres() != 0) {
    heading.method += QStringLiteral(", высота глаза %1 м")
                          .arg(toQString(text::formatNumber(method_.heightOfEye.metres(),
                                                            context_.decimalSeparator)));
  }
  heading.method += QStringLiteral(", сумерки до %1°").arg(text(Field::TwilightAltitude));
  // An empty summer hour field is printed as 0, so the heading never ends in a blank.
  heading.clock =
      QStringLiteral("пояс %1, летний час %2")
          .arg(text(Field::ZoneNumber),
               text(Field::SummerHour).isEmpty() ? QStringLiteral("0") : text(Field::SummerHour));
  printLines(this, choosePrinter_, heading, resultLines());
}

}  // namespace sunrise::ui
