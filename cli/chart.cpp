// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart.hpp"

#include <QDate>
#include <QGuiApplication>
#include <iostream>
#include <vector>

#include "chart/year_chart.hpp"

namespace sunrise::cli {

// Turns checked arguments into a chart file through a chain of steps that each return early on
// failure: file name, argument texts, year input, computed year. Qt's application starts only once
// all of them have passed, so a refused input never pays for it.
int runChart(const HumanArguments& args, const std::string& output,
             const std::optional<year::MethodChoice>& method, const files::WriteHooks& hooks) {
  const QString path = QString::fromStdString(output);
  if (!chart::isChartFileName(path)) {
    std::cerr << "sunrise-cli: the chart's file name must end in .svg or .png\n";
    return kExitRejected;
  }
  const std::optional<form::FieldStrings> texts = argumentTexts(args);
  if (!texts) return kExitRejected;
  const year::YearInput checked = year::checkYearInput(form::viewsOf(*texts), args.clock);
  if (!checked.input) return rejected(checked.message, args, checked.input.error());
  const core::OrRefusal<chart::ChartYear> year =
      chart::computeChartYear(*checked.input, args.clock, method);
  // This step yields only a refusal, so the message is left empty.
  if (!year) return rejected({}, args, year.error());

  // Text needs fonts, and fonts need a Gui application; no display is used.
  std::string name = "sunrise-cli", platform = "-platform", offscreen = "offscreen";
  std::vector<char*> qtArguments{name.data(), platform.data(), offscreen.data(), nullptr};
  // The closing null is not counted: four entries give 3.
  int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;
  // Qt keeps referring to the count and the strings, so they are declared first and outlive it.
  const QGuiApplication application(qtArgumentCount, qtArguments.data());

  const files::Written file = chart::writeChartFile(path, *year, QDate::currentDate(), hooks);
  if (!file) {
    std::cerr << "sunrise-cli: " << output << ": " << file.error().reason << '\n';
    return kExitNotWritten;
  }
  return 0;
}

}  // namespace sunrise::cli
