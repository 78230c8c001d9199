// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/year_chart.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/constants.hpp"
#include "year/human_lines.hpp"

namespace sunrise::chart {
namespace {

using core::kHoursPerDay;
using core::kMinutesPerHour;

// Numbers in the chart's Russian texts.
constexpr std::string_view kDecimalComma = ",";

using core::ClockReading;
using core::TwilightState;
using year::DayRecord;
using year::TwilightRecord;

constexpr int kHourLabelStep = 2;  // h between the labels of the hour axis
// A step of a curve longer than this, h, goes round midnight: the curve
// breaks there instead of crossing the whole chart.
constexpr double kCurveBreakHours = 12.0;

// Margins of the plot, px; the right one is wider where the legend's font needs it.
constexpr double kTitleHeight = 64.0;
constexpr double kLeftMargin = 56.0;
constexpr double kRightMargin = 250.0;
constexpr double kBottomMargin = 34.0;

constexpr int kTitlePixels = 19;
constexpr int kTextPixels = 13;
constexpr double kTitleBaseline = 26.0;
constexpr double kSubtitleBaseline = 48.0;
constexpr double kTickLength = 5.0;
constexpr double kLabelGap = 8.0;   // px from a tick to its hour
constexpr double kLabelDrop = 2.0;  // px from a month's tick to its name
constexpr double kUpwards = -90.0;  // deg, the hour axis's title reads upwards
constexpr double kGridWidth = 1.0;
constexpr double kAxisTitleInset = 16.0;  // px from the left edge to the axis title
constexpr double kColumnOverlap = 0.5;    // px
constexpr double kCurveWidth = 2.0;
constexpr double kTodayWidth = 2.0;
constexpr double kLegendGap = 20.0;   // px from the plot to the legend
constexpr double kLegendLine = 26.0;  // px from one legend entry to the next
constexpr double kSwatchWidth = 28.0;
constexpr double kSwatchHeight = 14.0;
constexpr double kLegendTextGap = 8.0;
constexpr double kLegendEdge = 24.0;  // px the legend keeps from the picture's edge

constexpr QRgb kGridColour = qRgba(0xff, 0xff, 0xff, 0x38);
constexpr QRgb kFrameColour = qRgb(0x40, 0x48, 0x58);
constexpr QRgb kTextColour = qRgb(0x20, 0x24, 0x30);

constexpr const char* kMonthNames[] = {"Январь",   "Февраль", "Март",   "Апрель",
                                       "Май",      "Июнь",    "Июль",   "Август",
                                       "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
// When a name does not fit its month.
constexpr const char* kShortMonthNames[] = {"янв", "фев", "мар", "апр", "май", "июн",
                                            "июл", "авг", "сен", "окт", "ноя", "дек"};
constexpr double kMonthNameGap = 6.0;  // px kept free between two names
constexpr int kMonths = 12;

double hours(const ClockReading& reading) {
  return reading.hour + reading.minute / kMinutesPerHour;
}

QFont chartFont(int pixels, bool bold = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QString angle(double degrees, char positive, char negative) {
  const double magnitude = std::fabs(degrees);
  int whole = static_cast<int>(std::floor(magnitude));
  int minutes = static_cast<int>(std::lround((magnitude - whole) * core::kArcminutesPerDegree));
  if (minutes == static_cast<int>(core::kArcminutesPerDegree)) {
    ++whole;
    minutes = 0;
  }
  return QStringLiteral("%1°%2′ %3")
      .arg(whole)
      .arg(minutes, 2, 10, QLatin1Char('0'))
      .arg(QLatin1Char(degrees < 0 ? negative : positive));
}

// "UTC+3", "UTC+5:30", "UTC-3:30".
QString zoneTotal(double hours) {
  const long minutes = std::lround(std::fabs(hours) * core::kMinutesPerHour);
  const auto perHour = static_cast<long>(core::kMinutesPerHour);
  QString text = QStringLiteral("UTC%1%2")
                     .arg(hours < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                     .arg(minutes / perHour);
  if (minutes % perHour != 0)
    text += QStringLiteral(":%1").arg(minutes % perHour, 2, 10, QLatin1Char('0'));
  return text;
}

}  // namespace

// The zone's time and, when the year has it, summer time, and the time zone
// that keeps them.
QString chartSubtitle(const ChartYear& year) {
  std::optional<double> winter;
  std::optional<double> summer;
  for (const DayRecord& day : year.days) {
    std::optional<double>& offset = day.summerTime ? summer : winter;
    if (!offset) offset = day.zoneTotal;
  }
  QStringList parts;
  if (winter) parts << QStringLiteral("поясное время ") + zoneTotal(*winter);
  if (summer) parts << QStringLiteral("летнее время ") + zoneTotal(*summer);
  QString line = QStringLiteral("Время по часам");
  const QString zone = QString::fromStdString(year.zoneName);
  if (!zone.isEmpty()) {
    line += year.zoneClock ? QStringLiteral(" зоны ") + zone
                           : QStringLiteral(", летнее по зоне ") + zone;
  }
  line += QStringLiteral(": ") + parts.join(QStringLiteral(", "));
  if (year.note)
    line +=
        QStringLiteral("; ") + QString::fromStdString(year::methodLine(*year.note, kDecimalComma));
  return line;
}

namespace {

// The columns' bands as rectangles: each band covers its stretch of the
// day, drawn over the darker ones before it.
class BandRects {
 public:
  explicit BandRects(const ChartLayout& layout) : layout_(layout) {}

  void addDay(int column, const DayRecord& day) {
    if (day.kind == core::DayKind::PolarDay) return whole(column, Band::Day);
    // A polar night's column is night but for the twilights it shows (the
    // precise method's midday twilights).
    // The darkest band of the night: the first twilight that lasts all night.
    Band base = Band::Night;
    const TwilightRecord* twilights[] = {&day.civil, &day.nautical, &day.astronomical};
    const Band bands[] = {Band::Civil, Band::Nautical, Band::Astronomical};
    for (std::size_t i = 0; i < std::size(bands); ++i) {
      if (twilights[i]->state == TwilightState::AllNight) {
        base = bands[i];
        break;
      }
    }
    whole(column, base);
    for (std::size_t i = std::size(bands); i-- > 0;) {
      if (twilights[i]->state == TwilightState::Shown) {
        stretch(column, bands[i], twilights[i]->dawn, twilights[i]->dusk);
      }
    }
    stretch(column, Band::Day, day.sunrise, day.sunset);
  }

  const QList<QRectF>& rects(Band band) const { return rects_[static_cast<std::size_t>(band)]; }

 private:
  void whole(int column, Band band) { add(column, band, 0, kHoursPerDay); }

  // From the morning's time to the evening's, round midnight when the
  // evening's comes first on the clock. A time that falls on the date before
  // or after (the precise method leaves it out) is the clock day's edge.
  void stretch(int column, Band band, const std::optional<ClockReading>& from,
               const std::optional<ClockReading>& to) {
    if (!from && !to) return;
    const double begin = from ? hours(*from) : 0;
    const double end = to ? hours(*to) : kHoursPerDay;
    if (begin <= end) {
      add(column, band, begin, end);
    } else {
      add(column, band, begin, kHoursPerDay);
      add(column, band, 0, end);
    }
  }

  void add(int column, Band band, double fromHour, double toHour) {
    const double left = layout_.columnLeft(column);
    // Over the next column a little, so that a smoothing viewer of the SVG
    // shows no seam of the darker band between two columns.
    const double right = column + 1 < layout_.columns()
                             ? layout_.columnLeft(column + 1) + kColumnOverlap
                             : layout_.columnLeft(column + 1);
    rects_[static_cast<std::size_t>(band)].append(
        QRectF(QPointF(left, layout_.hourY(toHour)), QPointF(right, layout_.hourY(fromHour))));
  }

  const ChartLayout& layout_;
  std::array<QList<QRectF>, kBandCount> rects_;
};

// A stretch of the clock day, h.
struct Span {
  double from = 0;
  double to = 0;
};

// When the Moon is up on the clock day, from its rise and set (the first of
// each on the date).
std::vector<Span> moonUp(const year::MoonRecord& moon) {
  using precise::MoonState;
  if (moon.state == MoonState::AlwaysUp) return {{0, kHoursPerDay}};
  if (moon.state == MoonState::AlwaysDown) return {};
  const double rise = moon.rise ? hours(*moon.rise) : 0;
  const double set = moon.set ? hours(*moon.set) : kHoursPerDay;
  if (!moon.rise || !moon.set || rise <= set) return {{rise, set}};
  return {{0, set}, {rise, kHoursPerDay}};
}

// The clock day less the daylight from sunrise to sunset.
std::vector<Span> sunDown(const DayRecord& day) {
  if (day.kind == core::DayKind::PolarDay) return {};
  if (day.kind == core::DayKind::PolarNight || (!day.sunrise && !day.sunset)) {
    return {{0, kHoursPerDay}};
  }
  const double rise = day.sunrise ? hours(*day.sunrise) : 0;
  const double set = day.sunset ? hours(*day.sunset) : kHoursPerDay;
  if (rise <= set) return {{0, rise}, {set, kHoursPerDay}};
  return {{set, rise}};
}

// Rectangles of the Moon's hours over the dark bands, one list per step of fullness.
std::array<QList<QRectF>, kMoonSteps> moonRects(const ChartLayout& layout, const ChartYear& year) {
  std::array<QList<QRectF>, kMoonSteps> rects;
  for (std::size_t i = 0; i < year.days.size(); ++i) {
    const DayRecord& day = year.days[i];
    if (!day.moon) continue;
    const int step =
        std::clamp(static_cast<int>(std::lround(day.moon->illumination * (kMoonSteps - 1) / 100.0)),
                   0, kMoonSteps - 1);
    const auto column = static_cast<int>(i);
    for (const Span& up : moonUp(*day.moon)) {
      for (const Span& dark : sunDown(day)) {
        const double from = std::max(up.from, dark.from);
        const double to = std::min(up.to, dark.to);
        if (from >= to) continue;
        rects[static_cast<std::size_t>(step)].append(
            QRectF(QPointF(layout.columnLeft(column), layout.hourY(to)),
                   QPointF(layout.columnLeft(column + 1), layout.hourY(from))));
      }
    }
  }
  return rects;
}

using Reading = std::optional<ClockReading> DayRecord::*;

QPainterPath curve(const ChartLayout& layout, const ChartYear& year, Reading reading) {
  QPainterPath path;
  std::optional<double> previous;
  for (int column = 0; column < static_cast<int>(year.days.size()); ++column) {
    const std::optional<ClockReading>& value = year.days[static_cast<std::size_t>(column)].*reading;
    if (!value) {
      previous.reset();
      continue;
    }
    const double h = hours(*value);
    const QPointF point(layout.columnCentre(column), layout.hourY(h));
    if (previous && std::fabs(h - *previous) < kCurveBreakHours) {
      path.lineTo(point);
    } else {
      path.moveTo(point);
    }
    previous = h;
  }
  return path;
}

std::optional<int> todayColumn(const ChartYear& year, std::optional<QDate> today) {
  if (!today) return std::nullopt;
  for (std::size_t i = 0; i < year.days.size(); ++i) {
    const DayRecord& day = year.days[i];
    if (day.year == today->year() && day.month == today->month() && day.day == today->day()) {
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

void paintAxes(QPainter& painter, const ChartLayout& layout, const ChartYear& year) {
  const QRectF plot = layout.plot();
  painter.setFont(chartFont(kTextPixels));
  const QFontMetricsF metrics(painter.font());

  for (int h = 0; h <= static_cast<int>(kHoursPerDay); h += kHourLabelStep) {
    const double y = layout.hourY(h);
    if (h != 0 && h != static_cast<int>(kHoursPerDay)) {
      painter.setPen(QPen(QColor::fromRgba(kGridColour), kGridWidth));
      painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(QColor(kFrameColour));
    painter.drawLine(QPointF(plot.left() - kTickLength, y), QPointF(plot.left(), y));
    const QString label = QString::number(h);
    painter.setPen(QColor(kTextColour));
    painter.drawText(QPointF(plot.left() - kLabelGap - metrics.horizontalAdvance(label),
                             y + metrics.capHeight() / 2),
                     label);
  }

  // Month boundaries where the records' days start a month.
  std::vector<int> starts;
  for (std::size_t i = 0; i < year.days.size(); ++i) {
    if (year.days[i].day == 1) starts.push_back(static_cast<int>(i));
  }
  // Full names, or short ones for all when one does not fit.
  const char* const* names = kMonthNames;
  for (std::size_t m = 0; m < starts.size(); ++m) {
    const int end = m + 1 < starts.size() ? starts[m + 1] : layout.columns();
    const int month = year.days[static_cast<std::size_t>(starts[m])].month;
    if (month < 1 || month > kMonths) continue;
    const double span = layout.columnLeft(end) - layout.columnLeft(starts[m]);
    if (metrics.horizontalAdvance(QString::fromUtf8(kMonthNames[month - 1])) + kMonthNameGap >
        span) {
      names = kShortMonthNames;
    }
  }
  for (std::size_t m = 0; m < starts.size(); ++m) {
    const int first = starts[m];
    const int end = m + 1 < starts.size() ? starts[m + 1] : layout.columns();
    const double x = layout.columnLeft(first);
    if (first != 0) {
      painter.setPen(QPen(QColor::fromRgba(kGridColour), kGridWidth));
      painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.setPen(QColor(kFrameColour));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTickLength));
    const int month = year.days[static_cast<std::size_t>(first)].month;
    if (month < 1 || month > kMonths) continue;
    const QString name = QString::fromUtf8(names[month - 1]);
    const double centre = (x + layout.columnLeft(end)) / 2;
    painter.setPen(QColor(kTextColour));
    painter.drawText(QPointF(centre - metrics.horizontalAdvance(name) / 2,
                             plot.bottom() + kTickLength + metrics.ascent() + kLabelDrop),
                     name);
  }

  painter.save();
  painter.translate(kAxisTitleInset, plot.center().y());
  painter.rotate(kUpwards);
  const QString axis = QStringLiteral("Время по часам, ч");
  painter.drawText(QPointF(-metrics.horizontalAdvance(axis) / 2, 0), axis);
  painter.restore();

  painter.setPen(QColor(kFrameColour));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
}

constexpr QStringView kSunriseName = u"Восход";
constexpr QStringView kSunsetName = u"Заход";
constexpr QStringView kTodayName = u"Сегодня";
constexpr QStringView kMoonName = u"Луна (ярче — полнее)";

// Room for the legend right of the plot, with its longest name in the font at hand.
double rightMargin() {
  const QFontMetricsF metrics(chartFont(kTextPixels));
  double widest = 0;
  for (std::size_t i = 0; i < kBandCount; ++i)
    widest = std::max(widest, metrics.horizontalAdvance(bandName(static_cast<Band>(i))));
  for (const QStringView name : {kSunriseName, kSunsetName, kTodayName, kMoonName})
    widest = std::max(widest, metrics.horizontalAdvance(name.toString()));
  return std::max(kRightMargin, kLegendGap + kSwatchWidth + kLegendTextGap + widest + kLegendEdge);
}

void paintLegend(QPainter& painter, const ChartLayout& layout, bool today, bool moon) {
  const QRectF plot = layout.plot();
  painter.setFont(chartFont(kTextPixels));
  const QFontMetricsF metrics(painter.font());
  const double left = plot.right() + kLegendGap;
  double y = plot.top();
  auto text = [&](const QString& name) {
    painter.setPen(QColor(kTextColour));
    painter.drawText(QPointF(left + kSwatchWidth + kLegendTextGap,
                             y + (kSwatchHeight + metrics.capHeight()) / 2),
                     name);
    y += kLegendLine;
  };
  for (std::size_t i = kBandCount; i-- > 0;) {
    const auto band = static_cast<Band>(i);
    painter.setPen(QColor(kFrameColour));
    painter.setBrush(bandColour(band));
    painter.drawRect(QRectF(left, y, kSwatchWidth, kSwatchHeight));
    text(bandName(band));
  }
  if (moon) {
    // From a new Moon's shade on the left to a full one's on the right, over night.
    painter.setPen(QColor(kFrameColour));
    painter.setBrush(bandColour(Band::Night));
    painter.drawRect(QRectF(left, y, kSwatchWidth, kSwatchHeight));
    painter.setPen(Qt::NoPen);
    const double part = kSwatchWidth / kMoonSteps;
    for (int k = 0; k < kMoonSteps; ++k) {
      painter.setBrush(moonColour(k * 100 / (kMoonSteps - 1)));
      painter.drawRect(QRectF(left + k * part, y, part, kSwatchHeight));
    }
    text(kMoonName.toString());
  }
  auto line = [&](QRgb colour, double width, const QString& name) {
    painter.setPen(QPen(QColor(colour), width));
    painter.drawLine(QPointF(left, y + kSwatchHeight / 2),
                     QPointF(left + kSwatchWidth, y + kSwatchHeight / 2));
    text(name);
  };
  line(kSunriseColour, kCurveWidth, kSunriseName.toString());
  line(kSunsetColour, kCurveWidth, kSunsetName.toString());
  if (today) line(kTodayColour, kTodayWidth, kTodayName.toString());
}

}  // namespace

QColor bandColour(Band band) {
  switch (band) {
    case Band::Night:
      return QColor(0x0d, 0x1b, 0x3e);
    case Band::Astronomical:
      return QColor(0x1f, 0x3c, 0x7a);
    case Band::Nautical:
      return QColor(0x3b, 0x68, 0xb2);
    case Band::Civil:
      return QColor(0x88, 0xb3, 0xe2);
    case Band::Day:
      return QColor(0xe8, 0xf3, 0xfc);
  }
  return {};
}

QColor moonColour(int illuminationPercent) {
  QColor c = QColor::fromRgb(kMoonColour);
  const int percent = std::clamp(illuminationPercent, 0, 100);
  c.setAlpha(kMoonNewAlpha + (kMoonFullAlpha - kMoonNewAlpha) * percent / 100);
  return c;
}

QString bandName(Band band) {
  switch (band) {
    case Band::Night:
      return QStringLiteral("Ночь");
    case Band::Astronomical:
      return QStringLiteral("Астрономические сумерки");
    case Band::Nautical:
      return QStringLiteral("Навигационные сумерки");
    case Band::Civil:
      return QStringLiteral("Гражданские сумерки");
    case Band::Day:
      return QStringLiteral("День");
  }
  return {};
}

ChartLayout::ChartLayout(QSizeF size, int columns) : columns_(std::max(columns, 1)) {
  const double width = std::max(0.0, size.width() - kLeftMargin - rightMargin());
  const double height = std::max(0.0, size.height() - kTitleHeight - kBottomMargin);
  plot_ = QRectF(kLeftMargin, kTitleHeight, width, height);
}

double ChartLayout::columnLeft(int column) const {
  return plot_.left() + plot_.width() * column / columns_;
}

double ChartLayout::columnCentre(int column) const {
  return (columnLeft(column) + columnLeft(column + 1)) / 2;
}

double ChartLayout::hourY(double hours) const {
  return plot_.bottom() - plot_.height() * hours / kHoursPerDay;
}

QString chartTitle(const ChartYear& year) {
  return QStringLiteral("Светлое время суток и сумерки в %1 году, %2 %3")
      .arg(QString::number(year.year, 'f', 0))
      .arg(angle(year.latitude, 'N', 'S'), angle(year.longitude, 'E', 'W'));
}

void paintYearChart(QPainter& painter, QSizeF size, const ChartYear& year,
                    std::optional<QDate> today, const RectsPainter& drawRects) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), size), QColor(kBackgroundColour));
  const ChartLayout layout(size, static_cast<int>(year.days.size()));

  painter.setPen(QColor(kTextColour));
  // Cut in the middle where a small window has no room for them.
  const int textWidth = static_cast<int>(size.width() - 2 * kLeftMargin);
  painter.setFont(chartFont(kTitlePixels, true));
  painter.drawText(QPointF(kLeftMargin, kTitleBaseline),
                   painter.fontMetrics().elidedText(chartTitle(year), Qt::ElideMiddle, textWidth));
  painter.setFont(chartFont(kTextPixels));
  painter.drawText(
      QPointF(kLeftMargin, kSubtitleBaseline),
      painter.fontMetrics().elidedText(chartSubtitle(year), Qt::ElideMiddle, textWidth));

  BandRects bands(layout);
  for (std::size_t i = 0; i < year.days.size(); ++i) {
    bands.addDay(static_cast<int>(i), year.days[i]);
  }
  // Sharp edges: smoothed, the thousands of small rectangles took most of a
  // second to draw.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < kBandCount; ++i) {
    const auto band = static_cast<Band>(i);
    painter.setBrush(bandColour(band));
    if (drawRects) {
      drawRects(painter, bands.rects(band));
    } else {
      painter.drawRects(bands.rects(band));
    }
  }
  const bool moon = year.note && year.note->moon;
  if (moon) {
    const auto moonlit = moonRects(layout, year);
    for (int k = 0; k < kMoonSteps; ++k) {
      painter.setBrush(moonColour(k * 100 / (kMoonSteps - 1)));
      if (drawRects) {
        drawRects(painter, moonlit[static_cast<std::size_t>(k)]);
      } else {
        painter.drawRects(moonlit[static_cast<std::size_t>(k)]);
      }
    }
  }
  painter.setRenderHint(QPainter::Antialiasing);

  paintAxes(painter, layout, year);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(kSunriseColour), kCurveWidth));
  painter.drawPath(curve(layout, year, &DayRecord::sunrise));
  painter.setPen(QPen(QColor(kSunsetColour), kCurveWidth));
  painter.drawPath(curve(layout, year, &DayRecord::sunset));

  const std::optional<int> marked = todayColumn(year, today);
  if (marked) {
    const double x = layout.columnCentre(*marked);
    painter.setPen(QPen(QColor(kTodayColour), kTodayWidth));
    painter.drawLine(QPointF(x, layout.plot().top()), QPointF(x, layout.plot().bottom()));
  }
  paintLegend(painter, layout, marked.has_value(), moon);
  painter.restore();
}

QImage chartImage(const ChartYear& year, QSize size, std::optional<QDate> today) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(kBackgroundColour));
  QPainter painter(&image);
  paintYearChart(painter, size, year, today);
  return image;
}

}  // namespace sunrise::chart
