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

#include "batch.hpp"
#include "human.hpp"

namespace {

using namespace sunrise::cli;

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
    "Exit status: 0 done, 1 malformed batch line, 2 input rejected, 3 report not written,\n"
    "4 standard output could not be written. A batch tells its worst outcome: 1 if any\n"
    "line was malformed, otherwise 3 if any report was not written.\n";

std::string localeDecimalSeparator() {
  std::setlocale(LC_ALL, "");
  const char* point = std::localeconv()->decimal_point;
  std::string separator = point && *point ? point : ".";
  std::setlocale(LC_ALL, "C");
  return separator;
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
      return finishOutput(0);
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
  if (batch) return finishOutput(runBatch(separator, overrides));
  const bool report = !positional.empty() && positional.front() == kReportCommand;
  if (report) positional.erase(positional.begin());
  if (positional.size() != 3) {
    std::cerr << kUsage;
    return kExitRejected;
  }
  human.date = positional[0];
  human.latitude = positional[1];
  human.longitude = positional[2];
  return finishOutput(report ? runHumanReport(human, separator, overrides)
                             : runHuman(human, separator));
}
