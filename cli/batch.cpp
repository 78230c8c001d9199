#include "batch.hpp"

#include <iostream>
#include <optional>

#include "app/calculate.hpp"
#include "report/annual_report.hpp"
#include "settings/load_settings.hpp"

namespace sunrise::cli {
namespace {

using app::Picture;

constexpr char kFieldSeparator = '\t';

// Field order of a batch line.
constexpr auto& kBatchFields = app::kFieldsInRows;

constexpr Picture kPictures[] = {Picture::Image1, Picture::Image2, Picture::Image7, Picture::Image8,
                                 Picture::Image9};

void printState(const MemoryWindowState& w, std::ostream& out) {
  auto line = [&](std::string_view name, std::string_view value) {
    out << name << '\t' << value << '\n';
  };
  for (Label label : kPanelLabels) line(labelName(label), w.labelText(label));
  line("Label37.tooltip", w.labelToolTip(Label::Label37));
  line("Label38", w.labelText(Label::Label38));
  line("Label38.visible", w.labelVisible(Label::Label38) ? "1" : "0");
  for (Picture picture : kPictures) {
    line(std::string(pictureName(picture)) + ".visible", w.pictureVisible(picture) ? "1" : "0");
  }
  line("Image8.top", std::to_string(w.pictureTopTwips(Picture::Image8)));
  for (Field field : {Field::Text7, Field::Text8, Field::Text11}) {
    line(fieldName(field), w.fieldText(field));
  }
  out << '\n';
}

}  // namespace

int runBatch(const std::string& decimalSeparator, const SettingsOverrides& overrides) {
  MemoryWindowState window;
  app::CommandContext context{window, decimalSeparator};
  std::optional<app::Settings> settings;  // read once, when a report needs them
  int status = 0;
  std::string line;
  for (long number = 1; std::getline(std::cin, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> parts = split(line, kFieldSeparator);
    const std::string& command = parts.front();
    if (command != "calc" && command != kReportCommand) {
      std::cerr << "line " << number << ": unknown command \"" << command << "\"\n";
      status = kExitMalformed;
      continue;
    }
    if (parts.size() != std::size(kBatchFields) + 1) {
      std::cerr << "line " << number << ": expected " << std::size(kBatchFields)
                << " TAB-separated field texts after \"" << command << "\", got "
                << parts.size() - 1 << '\n';
      status = kExitMalformed;
      continue;
    }
    for (std::size_t i = 0; i < std::size(kBatchFields); ++i) {
      window.setFieldText(kBatchFields[i], parts[i + 1]);
    }
    if (command == kReportCommand) {
      if (!settings) settings = overrides.apply(settings::loadSettings());
      const report::ReportResult result = report::runAnnualReport(context, *settings, noEvents);
      if (result.outcome == report::ReportOutcome::NotWritten) status = kExitNotWritten;
    } else {
      app::calculate(context);
    }
    printState(window, std::cout);
  }
  return status;
}

}  // namespace sunrise::cli
