// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Gui program writing an SVG of the chart's size: a background, a
// line of text and a rectangle, offscreen as the chart's program runs. The
// floor the chart's SVG is measured against (bench/chart_svg.sh).
//   bare_svg FILE.svg

#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  std::string name = "bare_svg", platform = "-platform", offscreen = "offscreen";
  std::vector<char*> qtArguments{name.data(), platform.data(), offscreen.data(), nullptr};
  int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;
  const QGuiApplication application(qtArgumentCount, qtArguments.data());
  const QSize size(1200, 760);
  QSvgGenerator svg;
  svg.setFileName(QString::fromLocal8Bit(argv[1]));
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  QPainter painter(&svg);
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  painter.drawText(QPointF(56, 28), QStringLiteral("Светлое время суток и сумерки в 2011 году"));
  painter.drawRect(QRectF(56, 64, 1100, 662));
  return painter.end() ? 0 : 1;
}
