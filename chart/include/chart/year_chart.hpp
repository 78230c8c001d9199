// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year as one picture: the months along the bottom, the local clock's
// hours upwards, one column a day banded into night, the three twilights and
// day, with the curves of sunrise and sunset. One painter routine draws it
// for the window, for SVG and for PNG.

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "core/refusal.hpp"
#include "files/whole_file.hpp"
#include "form/observer_input.hpp"
#include "year/day_record.hpp"
#include "year/method.hpp"

class QPainter;

namespace sunrise::chart {

// The year of the entered date, from 1 January to 31 December.
struct ChartYear {
  double year = 0;       // a whole number, as the records keep it
  double latitude = 0;   // deg, north positive
  double longitude = 0;  // deg, east positive
  std::vector<year::DayRecord> days;
  // The method and height of eye when the user chose them; the subtitle names them.
  std::optional<year::MethodChoice> note;
  // The time zone whose summer hour, or whole clock, the days keep; the
  // subtitle names it. Empty for the typed zone's clock.
  std::string zoneName;
  bool zoneClock = false;  // the zone's whole clock, not its summer hour alone
};

// Every day of the checked input's year as the report would compute it from
// 1 January with the clock's rule: by the last Sundays, summer time off until
// the spring switch day, on until the autumn one, by the chosen method and
// height of eye (the program's algorithm at sea level without a note).
// Refused when the precise engine refused a date.
core::OrRefusal<ChartYear> computeChartYear(const form::ObserverInput& input,
                                            const core::DayClock& clock = {},
                                            const std::optional<year::MethodChoice>& note = {});

// The line under the title: the clock of the days' times, the method and the
// height of eye when they were chosen.
QString chartSubtitle(const ChartYear& year);

// From the darkest to the brightest; each lies inside the one before.
enum class Band { Night, Astronomical, Nautical, Civil, Day };
inline constexpr std::size_t kBandCount = 5;

// The sky from dark blue to pale.
QColor bandColour(Band band);
// The band's name in the legend.
QString bandName(Band band);

// The hours the Moon is up in twilight and night, over the bands: its
// colour, and the opacities from a new Moon's to a full one's, in steps.
inline constexpr QRgb kMoonColour = qRgb(0xf6, 0xe7, 0x9a);
inline constexpr int kMoonNewAlpha = 0x1c;
inline constexpr int kMoonFullAlpha = 0x90;
inline constexpr int kMoonSteps = 5;
QColor moonColour(int illuminationPercent);

inline constexpr QRgb kSunriseColour = qRgb(0xf0, 0x8c, 0x1a);
inline constexpr QRgb kSunsetColour = qRgb(0xc8, 0x2a, 0x2a);
inline constexpr QRgb kTodayColour = qRgb(0xe0, 0x1e, 0x8c);
inline constexpr QRgb kBackgroundColour = qRgb(0xff, 0xff, 0xff);

// The size of a picture written to a file, in pixels.
inline constexpr QSize kChartFileSize{1200, 760};

// Where the days and hours lie in a picture of a given size.
class ChartLayout {
 public:
  ChartLayout(QSizeF size, int columns);

  QRectF plot() const { return plot_; }
  int columns() const { return columns_; }
  double columnLeft(int column) const;
  double columnCentre(int column) const;
  // Hours of the local clock, 0 at the bottom of the plot, 24 at the top.
  double hourY(double hours) const;

 private:
  QRectF plot_;
  int columns_;
};

// "Светлое время суток и сумерки в 2011 году, 59°57′ N 30°18′ E".
QString chartTitle(const ChartYear& year);

// Draws a run of plain rectangles in the painter's brush, without a pen.
using RectsPainter = std::function<void(QPainter& painter, const QList<QRectF>& rects)>;

// Draws the chart into the painter's rectangle (0, 0, size). A today within
// the year gets a marked column. The day's bands and the Moon's hours go
// through drawRects, unless given.
void paintYearChart(QPainter& painter, QSizeF size, const ChartYear& year,
                    std::optional<QDate> today, const RectsPainter& drawRects = {});

QImage chartImage(const ChartYear& year, QSize size, std::optional<QDate> today);

// The chart as the SVG file of the file's size holds it, titled.
QByteArray chartSvg(const ChartYear& year, std::optional<QDate> today);
// The same bytes with every rectangle written by Qt's generator itself, slower.
QByteArray chartSvgThroughQt(const ChartYear& year, std::optional<QDate> today);

// A name that ends in .svg or .png, in any case.
bool isChartFileName(const QString& path);

// Starts a thread running work; throws std::system_error where none can be made.
using ThreadStart = std::function<std::thread(const std::function<void()>& work)>;

// Qt's raster engine hands parts of its larger fills to a pool of at most
// this many threads of its own and waits for them; one that cannot start
// leaves it waiting for ever.
inline constexpr int kRasterPoolThreads = 8;

// Whether count threads can run at once now (none: an empty code), or why not.
std::error_code threadsCannotStart(int count, const ThreadStart& start);

// Writes SVG or PNG as the file name's suffix says; another suffix, or a file
// that could not be written, is not written, with the reason. A PNG is drawn
// only where the raster engine's threads can start.
files::Written writeChartFile(const QString& path, const ChartYear& year,
                              std::optional<QDate> today, const files::WriteHooks& hooks = {},
                              const ThreadStart& start = {});

}  // namespace sunrise::chart
