// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>

#include "chart/year_chart.hpp"
#include "files/whole_file.hpp"

namespace sunrise::chart {
namespace {

// Turns a computed year into a picture's bytes and hands them to the file writer. The name's
// suffix picks SVG or PNG, and both are painted by the same routine at the same size. The picture
// is built in memory before the path is touched, so a name with another suffix is refused without
// any writing.
QByteArray pngBytes(const ChartYear& year, std::optional<QDate> today) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  chartImage(year, kChartFileSize, today).save(&buffer, "PNG");
  return buffer.data();
}

// Lower case makes "year.2011.SVG" give "svg"; a name without a dot gives an empty suffix, which
// matches neither format.
QString suffixOf(const QString& path) {
  return QFileInfo(path).suffix().toLower();
}

}  // namespace

QByteArray chartSvg(const ChartYear& year, std::optional<QDate> today) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(kChartFileSize);
  svg.setViewBox(QRect(QPoint(0, 0), kChartFileSize));
  svg.setTitle(chartTitle(year));
  QPainter painter(&svg);
  paintYearChart(painter, kChartFileSize, year, today);
  // The generator finishes the document when painting ends, so the buffer is read only after this.
  painter.end();
  return buffer.data();
}

bool isChartFileName(const QString& path) {
  const QString suffix = suffixOf(path);
  return suffix == QLatin1String("svg") || suffix == QLatin1String("png");
}

files::FileWrite writeChartFile(const QString& path, const ChartYear& year,
                                std::optional<QDate> today, const files::WriteHooks& hooks) {
  const QString suffix = suffixOf(path);
  QByteArray bytes;
  if (suffix == QLatin1String("svg")) {
    bytes = chartSvg(year, today);
  } else if (suffix == QLatin1String("png")) {
    bytes = pngBytes(year, today);
  } else {
    return {false, QStringLiteral("the file name must end in .svg or .png")};
  }
  return files::writeWholeFile(path, bytes, hooks);
}

}  // namespace sunrise::chart
