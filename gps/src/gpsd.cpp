// SPDX-License-Identifier: GPL-3.0-or-later
#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "gps/receiver.hpp"

namespace sunrise::gps {

LineReading readGpsdReport(std::string_view line, double nowUnixSeconds) {
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray::fromRawData(line.data(), static_cast<qsizetype>(line.size())));
  const QJsonObject report = document.object();
  if (report.value(QStringLiteral("class")).toString() != QStringLiteral("TPV")) return {};
  // mode 0 unknown, 1 no fix, 2 2D, 3 3D; gpsd leaves the time out until it
  // has one, and then a report without it is no fix of now either.
  constexpr int kTwoDimensional = 2;
  const QJsonValue lat = report.value(QStringLiteral("lat"));
  const QJsonValue lon = report.value(QStringLiteral("lon"));
  const QDateTime time =
      QDateTime::fromString(report.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
  if (report.value(QStringLiteral("mode")).toInt() < kTwoDimensional || !lat.isDouble() ||
      !lon.isDouble() || !time.isValid()) {
    return {Reading::Void, {}};
  }
  const double latitude = lat.toDouble();
  const double longitude = lon.toDouble();
  if (!(std::fabs(latitude) <= 90) || !(std::fabs(longitude) <= 180)) return {Reading::Void, {}};
  constexpr double kMillisecond = 1e-3;
  const double when = static_cast<double>(time.toMSecsSinceEpoch()) * kMillisecond;
  LineReading r;
  r.reading = judged(when, nowUnixSeconds);
  if (r.reading == Reading::Fix) r.fix = {when, latitude, longitude};
  return r;
}

}  // namespace sunrise::gps
