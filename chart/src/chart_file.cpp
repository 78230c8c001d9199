// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>
#include <condition_variable>
#include <mutex>

#include "chart/year_chart.hpp"
#include "files/whole_file.hpp"

namespace sunrise::chart {
namespace {

QByteArray pngBytes(const ChartYear& year, std::optional<QDate> today) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  chartImage(year, kChartFileSize, today).save(&buffer, "PNG");
  return buffer.data();
}

std::thread startThread(const std::function<void()>& work) {
  return std::thread(work);
}

QString suffixOf(const QString& path) {
  return QFileInfo(path).suffix().toLower();
}

}  // namespace

std::error_code threadsCannotStart(int count, const ThreadStart& start) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  const std::function<void()> wait = [&] {
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return release; });
  };
  std::vector<std::thread> started;
  started.reserve(static_cast<std::size_t>(count));
  std::error_code failed;
  for (int i = 0; i < count; ++i) {
    try {
      started.push_back(start ? start(wait) : startThread(wait));
    } catch (const std::system_error& error) {
      failed = error.code();
      break;
    }
  }
  {
    const std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  for (std::thread& thread : started) thread.join();
  return failed;
}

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
  painter.end();
  return buffer.data();
}

bool isChartFileName(const QString& path) {
  const QString suffix = suffixOf(path);
  return suffix == QLatin1String("svg") || suffix == QLatin1String("png");
}

files::FileWrite writeChartFile(const QString& path, const ChartYear& year,
                                std::optional<QDate> today, const files::WriteHooks& hooks,
                                const ThreadStart& start) {
  const QString suffix = suffixOf(path);
  QByteArray bytes;
  if (suffix == QLatin1String("svg")) {
    bytes = chartSvg(year, today);
  } else if (suffix == QLatin1String("png")) {
    if (const std::error_code failed = threadsCannotStart(kRasterPoolThreads, start)) {
      return {false,
              QStringLiteral("the threads that draw a PNG cannot start (%1); an SVG needs none")
                  .arg(QString::fromStdString(failed.message()))};
    }
    bytes = pngBytes(year, today);
  } else {
    return {false, QStringLiteral("the file name must end in .svg or .png")};
  }
  return files::writeWholeFile(path, bytes, hooks);
}

}  // namespace sunrise::chart
