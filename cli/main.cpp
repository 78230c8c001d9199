// sunrise-cli: the Calculate command and the annual report without a window.
//
//   sunrise-cli --batch [--decimal-separator SEP] [report options]
//   sunrise-cli DD.MM.YYYY "DEG MIN N|S" "DEG MIN E|W" --zone N [--summer 1] [--twilight -6|-7]
//   sunrise-cli report DD.MM.YYYY "DEG MIN N|S" "DEG MIN E|W" --zone N ... [report options]

#include <clocale>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculate.hpp"
#include "app/number_text.hpp"
#include "app/settings.hpp"
#include "app/window_state.hpp"
#include "report/annual_report.hpp"
#include "report/report_sink.hpp"
#include "settings/load_settings.hpp"

namespace {

using sunrise::app::Field;
using sunrise::app::Label;
using sunrise::app::MemoryWindowState;
using sunrise::app::Picture;

constexpr int kExitMalformed = 1;
constexpr int kExitRejected = 2;
constexpr int kExitNotWritten = 3;
constexpr char kFieldSeparator = '\t';

constexpr std::string_view kUsage =
    "Usage:\n"
    "  sunrise-cli DD.MM.YYYY \"DEG MIN N|S\" \"DEG MIN E|W\" --zone N [--summer 1]\n"
    "              [--twilight -6|-7] [--decimal-separator SEP]\n"
    "      prints the result lines of the Calculate command for one date and place.\n"
    "  sunrise-cli report DD.MM.YYYY \"DEG MIN N|S\" \"DEG MIN E|W\" --zone N [--summer 1]\n"
    "              [--twilight -6|-7] [--decimal-separator SEP] [report options]\n"
    "      writes the annual report from that date to 31 December and prints\n"
    "      the path of its file.\n"
    "  sunrise-cli --batch [--decimal-separator SEP] [report options]\n"
    "      reads commands from standard input, one a line: a command word (calc or\n"
    "      report) and twelve TAB-separated field texts in the order\n"
    "      Text1 Text2 Text3 Text4 Text7 Text9 Text5 Text8 Text10 Text6 Text11 Text12,\n"
    "      runs them on one window state and prints that state after each.\n"
    "Report options override the user's settings for this run:\n"
    "  --report-folder DIR      folder of the report files\n"
    "  --author-name TEXT       author credited on the report's last line\n"
    "  --club-site-base URL     scheme and host of the club site (report's icon)\n"
    "  --contact-email TEXT     contact address\n"
    "Without --decimal-separator the separator of the user's locale is used.\n"
    "Exit status: 0 done, 1 malformed batch line, 2 input rejected, 3 report not written.\n";

constexpr std::string_view kReportCommand = "report";

// Field order of a batch line.
constexpr auto& kBatchFields = sunrise::app::kFieldsInRows;

constexpr Label kPanelLabels[] = {Label::Label1,  Label::Label23, Label::Label8,  Label::Label9,
                                  Label::Label12, Label::Label13, Label::Label14, Label::Label2,
                                  Label::Label3,  Label::Label4,  Label::Label5,  Label::Label6,
                                  Label::Label7,  Label::Label37};

constexpr Picture kPictures[] = {Picture::Image1, Picture::Image2, Picture::Image7, Picture::Image8,
                                 Picture::Image9};

std::string localeDecimalSeparator() {
  std::setlocale(LC_ALL, "");
  const char* point = std::localeconv()->decimal_point;
  std::string separator = point && *point ? point : ".";
  std::setlocale(LC_ALL, "C");
  return separator;
}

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

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Settings overrides from the command line; the rest comes from the settings file.
struct SettingsOverrides {
  std::optional<std::string> reportFolder, authorName, clubSiteBase, contactEmail;

  sunrise::app::Settings apply(sunrise::app::Settings s) const {
    if (reportFolder) s.reportFolder = *reportFolder;
    if (authorName) s.authorName = *authorName;
    if (clubSiteBase) s.clubSiteBase = *clubSiteBase;
    if (contactEmail) s.contactEmail = *contactEmail;
    return s;
  }
};

// The command line's tool has no events to process between report days.
void noEvents() {}

int runBatch(const std::string& decimalSeparator, const SettingsOverrides& overrides) {
  MemoryWindowState window;
  sunrise::app::CommandContext context{window, decimalSeparator};
  std::optional<sunrise::app::Settings> settings;  // read once, when a report needs them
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
      if (!settings) settings = overrides.apply(sunrise::settings::loadSettings());
      const sunrise::report::ReportResult result =
          sunrise::report::runAnnualReport(context, *settings, noEvents);
      if (result.outcome == sunrise::report::ReportOutcome::NotWritten) status = kExitNotWritten;
    } else {
      sunrise::app::calculate(context);
    }
    printState(window, std::cout);
  }
  return status;
}

// "05" as a user would type it: the month checks compare the text.
std::string withoutLeadingZeros(std::string text) {
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return text.empty() ? text : "0";
  return text.substr(first);
}

struct HumanArguments {
  std::string date, latitude, longitude, zone, summer, twilight{"-6"};
  std::optional<std::string> decimalSeparator;
};

bool setPosition(MemoryWindowState& w, const std::string& text, Field degrees, Field minutes,
                 Field letter) {
  std::vector<std::string> parts;
  for (const std::string& part : split(text, ' ')) {
    if (!part.empty()) parts.push_back(part);
  }
  if (parts.size() < 2 || parts.size() > 3) return false;
  w.setFieldText(degrees, parts[0]);
  w.setFieldText(minutes, parts.size() == 3 ? parts[1] : "");
  w.setFieldText(letter, parts.back());
  return true;
}

// Fills the window's fields from the human form's arguments.
int fillFields(MemoryWindowState& window, const HumanArguments& args) {
  std::vector<std::string> date = split(args.date, '.');
  if (date.size() != 3) {
    std::cerr << "sunrise-cli: the date must read DD.MM.YYYY\n";
    return kExitRejected;
  }
  window.setFieldText(Field::Text1, withoutLeadingZeros(date[0]));
  window.setFieldText(Field::Text2, withoutLeadingZeros(date[1]));
  window.setFieldText(Field::Text3, date[2]);
  if (!setPosition(window, args.latitude, Field::Text4, Field::Text7, Field::Text9) ||
      !setPosition(window, args.longitude, Field::Text5, Field::Text8, Field::Text10)) {
    std::cerr << "sunrise-cli: a position reads \"DEG MIN LETTER\", e.g. \"55 45 N\"\n";
    return kExitRejected;
  }
  window.setFieldText(Field::Text6, args.zone);
  window.setFieldText(Field::Text11, args.summer);
  window.setFieldText(Field::Text12, args.twilight);
  return 0;
}

int runHuman(const HumanArguments& args, const std::string& decimalSeparator) {
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  sunrise::app::CommandContext context{window, decimalSeparator};
  if (sunrise::app::calculate(context) == sunrise::app::CalculateOutcome::InputRejected) {
    std::cerr << window.labelText(Label::Label1) << '\n';
    return kExitRejected;
  }
  for (Label label : kPanelLabels) {
    const std::string text = window.labelText(label);
    if (text.find_first_not_of(' ') != std::string::npos) std::cout << text << '\n';
  }
  return 0;
}

int runHumanReport(const HumanArguments& args, const std::string& decimalSeparator,
                   const SettingsOverrides& overrides) {
  using sunrise::report::ReportOutcome;
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  sunrise::app::CommandContext context{window, decimalSeparator};
  const sunrise::app::Settings settings = overrides.apply(sunrise::settings::loadSettings());
  const sunrise::report::ReportResult result =
      sunrise::report::runAnnualReport(context, settings, noEvents);
  switch (result.outcome) {
    case ReportOutcome::Written:
      std::cout << sunrise::report::pathToUtf8(result.path) << '\n';
      return 0;
    case ReportOutcome::NotWritten:
      std::cerr << window.labelText(Label::Label38) << '\n';
      return kExitNotWritten;
    case ReportOutcome::InputRejected:
    case ReportOutcome::NotLeapYear:
    case ReportOutcome::Refused:
      break;
  }
  std::cerr << window.labelText(Label::Label1) << '\n';
  return kExitRejected;
}

}  // namespace

int main(int argc, char** argv) {
  std::span<char*> argvSpan(argv, static_cast<std::size_t>(argc));
  std::vector<std::string_view> args(argvSpan.begin() + 1, argvSpan.end());
  bool batch = false;
  HumanArguments human;
  SettingsOverrides overrides;
  std::vector<std::string_view> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return std::string(args[++i]);
    };
    const std::string_view arg = args[i];
    std::optional<std::string>* target = nullptr;
    std::optional<std::string> v;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--batch") {
      batch = true;
    } else if (arg == "--decimal-separator" || arg == "--zone" || arg == "--summer" ||
               arg == "--twilight" || arg == "--report-folder" || arg == "--author-name" ||
               arg == "--club-site-base" || arg == "--contact-email") {
      v = value();
      if (!v) {
        std::cerr << "sunrise-cli: " << arg << " needs a value\n" << kUsage;
        return kExitRejected;
      }
      if (arg == "--decimal-separator") target = &human.decimalSeparator;
      if (arg == "--zone") human.zone = *v;
      if (arg == "--summer") human.summer = *v;
      if (arg == "--twilight") human.twilight = *v;
      if (arg == "--report-folder") overrides.reportFolder = *v;
      if (arg == "--author-name") overrides.authorName = *v;
      if (arg == "--club-site-base") overrides.clubSiteBase = *v;
      if (arg == "--contact-email") overrides.contactEmail = *v;
      if (target) *target = v;
    } else if (arg.starts_with("--")) {
      std::cerr << "sunrise-cli: unknown option " << arg << '\n' << kUsage;
      return kExitRejected;
    } else {
      positional.push_back(arg);
    }
  }
  const std::string separator = human.decimalSeparator.value_or(localeDecimalSeparator());
  if (batch) return runBatch(separator, overrides);
  const bool report = !positional.empty() && positional.front() == kReportCommand;
  if (report) positional.erase(positional.begin());
  if (positional.size() != 3) {
    std::cerr << kUsage;
    return kExitRejected;
  }
  human.date = positional[0];
  human.latitude = positional[1];
  human.longitude = positional[2];
  return report ? runHumanReport(human, separator, overrides) : runHuman(human, separator);
}
