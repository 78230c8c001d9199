// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/stars_window.hpp"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>

#include "files/whole_file.hpp"
#include "report/annual_report.hpp"
#include "ui/pictures.hpp"
#include "ui/placement.hpp"
#include "ui/secondary_window.hpp"
#include "ui/text.hpp"

namespace sunrise::ui {
namespace {

// Shows lists of stars, planets and the Moon for taking sights, one tab for each list with a
// table, a sketch of the sky and a legend, and saves or prints them. The constructor fills lists_,
// headings_ and tables_ in step with the tabs, so one tab index serves them all. SkySketch::draw
// paints into any painter and rectangle, which gives the screen, the PNG and the printed page the
// same sketch. The CSV holds all lists, while the picture and the print take the open tab. Both
// saves end in one method that asks for a path, writes the file and reports in the status line.
constexpr QSize kWindowSize{1040, 640};
constexpr int kPictureSide = 800;
// The printed sketch: drawn finer than the saved one, shown at the screen's size.
constexpr int kPrintedSide = 1600;
constexpr int kColumnSlack = 8;  // px
// bodyTable writes its cells in this order and takes the number of columns from here.
const QStringList kColumns = {QStringLiteral("Светило"), QStringLiteral("Название"),
                              QStringLiteral("Hc"),      QStringLiteral("Zn"),
                              QStringLiteral("m"),       QStringLiteral("Для обсервации")};
constexpr double kZenithDistance = 90.0;
constexpr double kRingStep = 30.0;
constexpr double kSpokeStep = 30.0;
// Left free on each side, so the horizon's radius is 0.4 of the side: 152 px at 380.
constexpr double kMargin = 0.1;  // of the side, for the rim's letters and names
// A dot's diameter, px at a 380 px sketch: the brighter the bigger.
constexpr double kDotAtZero = 7.0;
// Magnitude grows as a star gets fainter, so it is subtracted. Magnitude 2 gives 7 - 2.8 = 4.2 px
// and -1.5 gives 9.1; magnitude 4 would give 1.4 and is held at the smallest dot, 2.
constexpr double kDotPerMagnitude = 1.4;
constexpr double kSmallestDot = 2.0;
constexpr double kLargestDot = 12.0;
constexpr double kMoonDot = 12.0;
// The side for which draw's pixel sizes are given; they grow with the real side, about 2.1 times
// at 800 px. The sketch is also printed at this size.
constexpr double kSketchSide = 380.0;
const QColor kStarColour(20, 20, 60);
const QColor kPlanetColour(200, 110, 0);
const QColor kMoonColour(140, 140, 140);
const QColor kThreeColour(200, 0, 0);
const QColor kTwoColour(0, 90, 200);
const QColor kRingColour(170, 170, 170);
constexpr QStringView kLegend =
    u"Север вверху, восток справа, зенит в центре; круги высот через 30°. "
    u"Красный круг: три светила для обсервации (азимуты ближе всего к 120° друг от друга), "
    u"синий квадрат: два светила (линии положения пересекаются ближе всего к 90°).";

// A list without a twilight window gets the neutral title. The text also goes into the picture's
// file name and the printed title.
QString tabTitle(const stars::SightList& list) {
  if (!list.window) return QStringLiteral("Светила");
  return list.window->twilight == stars::Twilight::Morning ? QStringLiteral("Утренние сумерки")
                                                           : QStringLiteral("Вечерние сумерки");
}

// A body chosen for both sets reads "3 2", and one chosen for neither has an empty cell.
QString marks(const stars::SkyBody& b) {
  QStringList m;
  if (b.bestThree) m << QStringLiteral("3");
  if (b.bestTwo) m << QStringLiteral("2");
  return m.join(QLatin1Char(' '));
}

// The suffix of the suggested name tells the picture from the CSV and sets the dialog's title and
// filter. A cancelled dialog gives an empty path.
QString chooseWithDialog(QWidget* parent, const QString& suggested) {
  const bool picture = suggested.endsWith(QStringLiteral(".png"));
  return QFileDialog::getSaveFileName(
      parent,
      picture ? QStringLiteral("Сохранить рисунок неба")
              : QStringLiteral("Сохранить светила в CSV"),
      suggested, picture ? QStringLiteral("PNG (*.png)") : QStringLiteral("CSV (*.csv)"));
}

QTableWidget* bodyTable(const stars::SightList& list, std::string_view separator, QWidget* parent) {
  auto* table = new ReadOnlyTable(static_cast<int>(list.bodies.size()),
                                  static_cast<int>(kColumns.size()), parent);
  table->setObjectName(QStringLiteral("StarsTable"));
  table->setHorizontalHeaderLabels(kColumns);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int r = 0; r < static_cast<int>(list.bodies.size()); ++r) {
    const stars::SkyBody& b = list.bodies[static_cast<std::size_t>(r)];
    // One text for each entry of kColumns. QString::number writes a point in any locale, so it is
    // replaced by the separator the angles use: with a comma, 0.46 is shown as 0,5.
    const QString cells[] = {toQString(std::string(b.name)),
                             toQString(std::string(b.russianName)),
                             toQString(stars::degreesAndMinutes(b.altitude, separator, 2)),
                             toQString(stars::azimuthText(b.azimuth, separator)),
                             QString::number(b.magnitude, 'f', 1)
                                 .replace(QLatin1Char('.'), toQString(std::string(separator))),
                             marks(b)};
    int c = 0;
    for (const QString& cell : cells) table->setItem(r, c++, new QTableWidgetItem(cell));
  }
  // In the font the table is drawn in, which its style gives it.
  table->ensurePolished();
  table->resizeColumnsToContents();
  // The primes and degrees may come from a stand-in font the measure missed.
  for (int c = 0; c < table->columnCount(); ++c) {
    table->setColumnWidth(c, table->columnWidth(c) + kColumnSlack);
  }
  // Left until the widths are measured and widened, so that the last column only takes up the room
  // that remains.
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

}  // namespace

SkySketch::SkySketch(const stars::SightList& list, QWidget* parent) : QWidget(parent), list_(list) {
  setObjectName(QStringLiteral("SkySketch"));
  setMinimumSize(sizeHint() / 2);
}

// The whole sketch is drawn anew each time, whatever part needs painting, as draw fits it to the
// current size.
void SkySketch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  draw(painter, QRectF(rect()), list_);
}

// Works from its arguments alone, so it can draw without a widget. The painter's pen, brush, font
// and hints are put back at the end.
void SkySketch::draw(QPainter& painter, const QRectF& rect, const stars::SightList& list) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect, Qt::white);
  // The shorter side decides, so the sky stays round in a rectangle of any shape.
  const double side = std::min(rect.width(), rect.height());
  const double scale = side / kSketchSide;
  const double radius = side * (0.5 - kMargin);
  const QPointF centre = rect.center();
  // Places a body by straight proportion: altitude 90 is the centre and 0 the rim. Azimuth runs
  // clockwise from the top, and y grows downwards, hence the minus. At a side of 380, altitude 30
  // and azimuth 90 land 152 * 60 / 90, about 101 px, to the right of the centre.
  auto at = [&](double altitude, double azimuth) {
    const double r = radius * (kZenithDistance - altitude) / kZenithDistance;
    const double a = qDegreesToRadians(azimuth);
    return QPointF(centre.x() + r * std::sin(a), centre.y() - r * std::cos(a));
  };
  QFont font = painter.font();
  // Below 8 px the names could hardly be read, so a small sketch keeps that size: a scale of 0.5
  // would give 5.
  font.setPixelSize(std::max(8, static_cast<int>(11 * scale)));
  painter.setFont(font);

  // The horizon, the altitude rings and the spokes of azimuth.
  painter.setPen(QPen(kRingColour, 1));
  painter.setBrush(Qt::NoBrush);
  // Runs over 0, 30 and 60, as the ring at 90 would be a point. The horizon goes without a number.
  for (double h = 0; h < kZenithDistance; h += kRingStep) {
    const double r = radius * (kZenithDistance - h) / kZenithDistance;
    painter.drawEllipse(centre, r, r);
    if (h > 0) painter.drawText(at(h, 0) + QPointF(3, -2), QStringLiteral("%1°").arg(h));
  }
  for (double z = 0; z < 360; z += kSpokeStep) painter.drawLine(centre, at(0, z));
  painter.setPen(Qt::black);
  const QString sides[] = {QStringLiteral("С"), QStringLiteral("В"), QStringLiteral("Ю"),
                           QStringLiteral("З")};
  for (int k = 0; k < 4; ++k) {
    // An altitude below zero falls outside the rim: -7.2 gives 97.2 / 90, or 1.08 of the radius,
    // within the margin. The steps of 90° follow the order of the letters, north, east, south,
    // west.
    const QPointF p = at(-kZenithDistance * kMargin * 0.8, k * 90.0);
    const QRectF box(p.x() - 10 * scale, p.y() - 8 * scale, 20 * scale, 16 * scale);
    painter.drawText(box, Qt::AlignCenter, sides[k]);
  }

  for (const stars::SkyBody& b : list.bodies) {
    const QPointF p = at(b.altitude, b.azimuth);
    // The limits apply before scaling, so dots keep their proportions at any size of the sketch.
    // The Moon's fixed dot below replaces this one, so its magnitude plays no part.
    double dot = std::clamp(kDotAtZero - kDotPerMagnitude * b.magnitude, kSmallestDot, kLargestDot);
    QColor colour = kStarColour;
    if (b.kind == stars::BodyKind::Planet) colour = kPlanetColour;
    if (b.kind == stars::BodyKind::Moon) {
      colour = kMoonColour;
      dot = kMoonDot;
    }
    dot *= scale;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(p, dot / 2, dot / 2);
    painter.setBrush(Qt::NoBrush);
    // The circle stands 4 px off the dot and the square 7, so a body chosen for both sets shows
    // both marks.
    if (b.bestThree) {
      painter.setPen(QPen(kThreeColour, 2 * scale));
      painter.drawEllipse(p, dot / 2 + 4 * scale, dot / 2 + 4 * scale);
    }
    if (b.bestTwo) {
      painter.setPen(QPen(kTwoColour, 2 * scale));
      const double s = dot / 2 + 7 * scale;
      painter.drawRect(QRectF(p.x() - s, p.y() - s, 2 * s, 2 * s));
    }
    // The names of chosen bodies stand out in black against the grey of the others.
    painter.setPen(b.bestThree || b.bestTwo ? Qt::black : Qt::darkGray);
    // The point given is the start of the text's baseline, so 4 px down brings the name about
    // level with the dot.
    painter.drawText(p + QPointF(dot / 2 + 3 * scale, 4 * scale),
                     toQString(std::string(b.russianName)));
  }
  painter.restore();
}

StarsWindow::StarsWindow(const QString& title, std::vector<stars::SightList> lists,
                         const stars::SightOptions& options, std::string_view decimalSeparator,
                         QWidget* parent)
    : QWidget(parent, Qt::Window),
      lists_(std::move(lists)),
      title_(title),
      chooseFile_(chooseWithDialog) {
  setObjectName(QStringLiteral("StarsWindow"));
  // Closing, by Escape too, deletes the window with its tabs and tables, so nobody may use a
  // pointer to it afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setWindowIcon(lifeRingIcon());

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("StarsTabs"));
  for (const stars::SightList& list : lists_) {
    auto* page = new QWidget(tabs_);
    headings_ << toQString(stars::sightHeading(list, options, decimalSeparator));
    auto* heading = new QLabel(headings_.back(), page);
    heading->setObjectName(QStringLiteral("StarsHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading);
    // A list that was not made, or came out empty, shows its heading alone.
    if (list.listed() && !list.bodies.empty()) {
      auto* body = new QHBoxLayout;
      tables_.push_back(bodyTable(list, decimalSeparator, page));
      body->addWidget(tables_.back(), 4);
      auto* sky = new QVBoxLayout;
      sky->addWidget(new SkySketch(list, page), 1);
      auto* legend = new QLabel(kLegend.toString(), page);
      legend->setObjectName(QStringLiteral("StarsLegend"));
      legend->setWordWrap(true);
      sky->addWidget(legend);
      body->addLayout(sky, 3);
      layout->addLayout(body, 1);
    } else {
      // Holds the place, so that the next tabs still find their own tables by index. print reads
      // the null as no table and no sketch.
      tables_.push_back(nullptr);
      layout->addStretch(1);
    }
    tabs_->addTab(page, tabTitle(list));
  }

  auto* saveCsvButton = new QPushButton(QStringLiteral("Сохранить в CSV…"), this);
  saveCsvButton->setObjectName(QStringLiteral("StarsSave"));
  connect(saveCsvButton, &QPushButton::clicked, this, &StarsWindow::saveCsv);
  auto* savePictureButton = new QPushButton(QStringLiteral("Сохранить рисунок…"), this);
  savePictureButton->setObjectName(QStringLiteral("StarsSavePicture"));
  connect(savePictureButton, &QPushButton::clicked, this, &StarsWindow::savePicture);
  auto* printButton = new QPushButton(QStringLiteral("&Печать…"), this);
  printButton->setObjectName(QStringLiteral("StarsPrint"));
  connect(printButton, &QPushButton::clicked, this, &StarsWindow::print);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("StarsStatus"));
  // A path may hold characters that would otherwise be read as markup.
  status_->setTextFormat(Qt::PlainText);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(saveCsvButton);
  bottom->addWidget(savePictureButton);
  bottom->addWidget(printButton);
  bottom->addWidget(status_, 1);
  layout->addLayout(bottom);
  placeBeside(*this, kWindowSize, QSize(0, 0), parent);
  closeOnEscape(*this);
}

QString StarsWindow::status() const {
  return status_->text();
}

void StarsWindow::saveCsv() {
  // The separator chosen for the tables is not passed here, so it has no part in the file's
  // format.
  const std::string csv = stars::sightCsv(lists_);
  save(title_ + QStringLiteral(".csv"), QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}

void StarsWindow::savePicture() {
  const int current = tabs_->currentIndex();
  // With no tabs the current index is -1, which would otherwise turn into a huge index into
  // lists_.
  if (current < 0 || current >= static_cast<int>(lists_.size())) return;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // The PNG is made in memory, so that the picture goes through the same save as the CSV.
  buffer.open(QIODevice::WriteOnly);
  // Drawn anew at a fixed side, so the file does not depend on the size of the window.
  sketchImage(static_cast<std::size_t>(current), kPictureSide).save(&buffer, "PNG");
  save(title_ + QStringLiteral(", ") + tabs_->tabText(current) + QStringLiteral(".png"), bytes);
}

void StarsWindow::print() {
  const int current = tabs_->currentIndex();
  if (current < 0 || current >= static_cast<int>(lists_.size())) return;
  const auto index = static_cast<std::size_t>(current);
  PrintHeading heading = heading_;
  // The tab's title is added to a copy, so that heading_ can serve the next print of another tab.
  heading.title = title_ + QStringLiteral(", ") + tabs_->tabText(current);
  QStringList lines{headings_[index]};
  const QTableWidget* table = tables_[index];
  QImage sketch;
  // Without a table there is nothing to explain or draw: the heading is printed alone, and the
  // null sketch makes printLines leave the picture out.
  if (table) {
    lines << kLegend.toString();
    sketch = sketchImage(index, kPrintedSide);
  }
  // The 1600 px image is laid out at 380, which gives about four image pixels to each screen pixel
  // on paper.
  const auto side = static_cast<int>(kSketchSide);
  printLines(this, choosePrinter_, heading, lines, table, sketch, QSize(side, side));
}

QImage StarsWindow::sketchImage(std::size_t list, int side) const {
  // A new image holds undefined pixels; draw fills the whole rectangle with white before anything
  // else.
  QImage image(side, side, QImage::Format_RGB32);
  QPainter painter(&image);
  SkySketch::draw(painter, QRectF(image.rect()), lists_[list]);
  return image;
}

// The suggested name is offered in the home folder, and the chooser may return any other path.
void StarsWindow::save(const QString& suggestedName, const QByteArray& bytes) {
  const QString path = chooseFile_(this, QDir::home().filePath(suggestedName));
  // An empty path means the choice was cancelled; nothing is written and the status keeps its
  // former text.
  if (path.isEmpty()) return;
  const QString shown = QDir::toNativeSeparators(path);
  if (files::writeWholeFile(path, QByteArrayView(bytes)).has_value()) {
    status_->setText(QStringLiteral("Файл записан: ") + shown);
  } else {
    status_->setText(toQString(report::kNotWrittenText) + shown);
  }
  // The tooltip gives the path in full after a failure as well, for when the line is too narrow to
  // show it.
  status_->setToolTip(shown);
}

}  // namespace sunrise::ui
