#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "chart/year_chart.hpp"

namespace sunrise::chart {
namespace {

QByteArray svgBytes(const ChartYear& year, std::optional<QDate> today) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(kChartFileSize);
  svg.setViewBox(QRect(QPoint(0, 0), kChartFileSize));
  svg.setTitle(chartTitle(year));
  QPainter painter(&svg);
  paintYearChart(painter, kChartFileSize, year, today);
  painter.end();
  return buffer.data();
}

QByteArray pngBytes(const ChartYear& year, std::optional<QDate> today) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  chartImage(year, kChartFileSize, today).save(&buffer, "PNG");
  return buffer.data();
}

QString suffixOf(const QString& path) {
  return QFileInfo(path).suffix().toLower();
}

}  // namespace

bool isChartFileName(const QString& path) {
  const QString suffix = suffixOf(path);
  return suffix == QLatin1String("svg") || suffix == QLatin1String("png");
}

bool writeChartFile(const QString& path, const ChartYear& year, std::optional<QDate> today,
                    QString& error) {
  const QString suffix = suffixOf(path);
  QByteArray bytes;
  if (suffix == QLatin1String("svg")) {
    bytes = svgBytes(year, today);
  } else if (suffix == QLatin1String("png")) {
    bytes = pngBytes(year, today);
  } else {
    error = QStringLiteral("the file name must end in .svg or .png");
    return false;
  }
  // Written whole or not at all: an old picture is not left half overwritten.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace sunrise::chart
