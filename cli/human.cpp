// SPDX-License-Identifier: GPL-3.0-or-later
#include "human.hpp"

#include <iostream>
#include <string_view>

#include "app/calculate.hpp"
#include "app/number_text.hpp"
#include "app/result_texts.hpp"
#include "core/calendar.hpp"
#include "report/annual_report.hpp"
#include "report/precise_days.hpp"
#include "report/report_sink.hpp"
#include "settings/load_settings.hpp"

namespace sunrise::cli {
namespace {

// "05" as a user would type it: the month checks compare the text.
std::string withoutLeadingZeros(std::string text) {
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return text.empty() ? text : "0";
  return text.substr(first);
}

// The letters the window's filters let into the latitude and longitude letters; a typed lower
// case letter goes in as its upper case.
constexpr std::string_view kLatitudeLetters = "NS";
constexpr std::string_view kLongitudeLetters = "EW";
constexpr char kLowerToUpper = 'a' - 'A';

// The letter as the window's filter lets it in; empty when it lets none in.
std::string filteredLetter(const std::string& text, std::string_view allowed) {
  if (text.size() != 1) return {};
  char letter = text.front();
  if ('a' <= letter && letter <= 'z') letter = static_cast<char>(letter - kLowerToUpper);
  return allowed.find(letter) == std::string_view::npos ? std::string() : std::string(1, letter);
}

enum class Position { Read, Malformed, WrongLetter };

Position setPosition(MemoryWindowState& w, const std::string& text, Field degrees, Field minutes,
                     Field letter, std::string_view letters) {
  std::vector<std::string> parts;
  for (const std::string& part : split(text, ' ')) {
    if (!part.empty()) parts.push_back(part);
  }
  if (parts.size() < 2 || parts.size() > 3) return Position::Malformed;
  const std::string filtered = filteredLetter(parts.back(), letters);
  if (filtered.empty()) return Position::WrongLetter;
  w.setFieldText(degrees, parts[0]);
  w.setFieldText(minutes, parts.size() == 3 ? parts[1] : "");
  w.setFieldText(letter, filtered);
  return Position::Read;
}

namespace text = app::result_text;

constexpr std::string_view kDurationSeparator = " / ";

std::string methodHeader(const MethodArguments& method, std::string_view separator) {
  return report::methodLine(*method.note(), separator);
}

void printPanel(const MemoryWindowState& window) {
  for (Label label : kPanelLabels) {
    const std::string text = window.labelText(label);
    if (text.find_first_not_of(' ') != std::string::npos) std::cout << text << '\n';
  }
}

struct TwilightTexts {
  std::string_view dawn, dusk, allNight;
};

// The panel's lines from the precise engine, in the panel's order; a line
// whose event has no time on this date is left out. The twilights that
// occur on a polar night are shown.
std::vector<std::string> preciseLines(const report::PreciseDay& day,
                                      const report::DayRecord& record,
                                      const app::ObserverInput& input, std::string_view separator) {
  auto number = [&](double v) { return app::formatNumber(v, separator); };
  auto clock = [&](std::string_view prefix, const report::ClockReading& t) {
    return app::clockLine(prefix, t.hour, t.minute, separator);
  };
  std::vector<std::string> lines;
  if (record.kind != core::DayKind::Normal) {
    lines.emplace_back(record.kind == core::DayKind::PolarNight ? text::kPolarNight
                                                                : text::kPolarDay);
  }
  if (record.sunrise) lines.push_back(clock(text::kSunrise, *record.sunrise));
  if (record.sunset) lines.push_back(clock(text::kSunset, *record.sunset));
  if (record.dayLength) lines.push_back(clock(text::kDayLength, *record.dayLength));
  if (day.sun.transit.occurs()) {
    lines.push_back(clock(text::kCulmination, report::nearestMinute(day.sun.transit.clockHours)));
  }
  if (record.declination) {
    lines.push_back(std::string(text::kDeclination) + number(*record.declination) +
                    std::string(text::kDegrees));
  }
  if (record.azimuth) {
    lines.push_back(std::string(text::kAzimuth) + input.latitudeLetter + " " +
                    number(*record.azimuth) + std::string(text::kDegrees) +
                    std::string(text::kEast));
  }
  core::SolarDayResult calendar{};
  core::computeCalendar(calendar, input.day, input.month, input.year);
  lines.push_back(std::string(text::kJulianDate) + number(calendar.julianDate) + " ( " +
                  number(calendar.dayOfYear) + " )");

  const std::pair<const report::TwilightRecord*, TwilightTexts> twilights[] = {
      {&record.civil, {text::kCivilDawn, text::kCivilDusk, text::kWhiteNights}},
      {&record.nautical, {text::kNauticalDawn, text::kNauticalDusk, text::kNauticalAllNight}},
      {&record.astronomical, {text::kAstroDawn, text::kAstroDusk, text::kAstroAllNight}}};
  std::string durations;
  bool durationsRun = true;
  for (const auto& [cell, texts] : twilights) {
    if (cell->state == report::TwilightState::AllNight) lines.emplace_back(texts.allNight);
    if (cell->dawn) lines.push_back(clock(texts.dawn, *cell->dawn));
    if (cell->dusk) lines.push_back(clock(texts.dusk, *cell->dusk));
    // Each length counts from the one before: the run stops at the first gap.
    durationsRun = durationsRun && cell->minutes.has_value();
    if (!durationsRun) continue;
    durations +=
        durations.empty() ? std::string(text::kDurations) : std::string(kDurationSeparator);
    durations += number(*cell->minutes);
  }
  if (!durations.empty()) lines.push_back(durations);
  return lines;
}

int runPreciseHuman(const HumanArguments& args, const std::string& separator,
                    const MethodArguments& method) {
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  const std::optional<app::ObserverInput> input =
      app::readObserverInput(window, app::Command::Calculate);
  if (!input) return inputRejected(window);
  const std::optional<report::PreciseEnteredDay> day =
      report::computePreciseEnteredDay(*input, method.height());
  if (!day) return preciseDateRefused(args);
  std::cout << methodHeader(method, separator) << '\n';
  for (const std::string& line : preciseLines(day->day, day->record, *input, separator)) {
    std::cout << line << '\n';
  }
  return 0;
}

}  // namespace

int preciseDateRefused(const HumanArguments& args) {
  std::cerr << "sunrise-cli: --precise reckons by the Gregorian calendar from the year "
            << report::kFirstPreciseYear << " to " << report::kLastPreciseYear << ", and "
            << args.date << " is none of its dates\n";
  return kExitRejected;
}

int inputRejected(const MemoryWindowState& window) {
  std::cerr << window.labelText(Label::SunriseOrMessage) << '\n';
  return kExitRejected;
}

int rejected(const MemoryWindowState& window, const HumanArguments& args,
             report::YearOutcome outcome) {
  if (outcome == report::YearOutcome::DateRefused) return preciseDateRefused(args);
  return inputRejected(window);
}

int fillFields(MemoryWindowState& window, const HumanArguments& args) {
  std::vector<std::string> date = split(args.date, '.');
  if (date.size() != 3) {
    std::cerr << "sunrise-cli: the date must read DD.MM.YYYY\n";
    return kExitRejected;
  }
  window.setFieldText(Field::Day, withoutLeadingZeros(date[0]));
  window.setFieldText(Field::Month, withoutLeadingZeros(date[1]));
  window.setFieldText(Field::Year, date[2]);
  const Position latitude =
      setPosition(window, args.latitude, Field::LatitudeDegrees, Field::LatitudeMinutes,
                  Field::LatitudeLetter, kLatitudeLetters);
  const Position longitude =
      setPosition(window, args.longitude, Field::LongitudeDegrees, Field::LongitudeMinutes,
                  Field::LongitudeLetter, kLongitudeLetters);
  if (latitude == Position::Malformed || longitude == Position::Malformed) {
    std::cerr << "sunrise-cli: a position reads \"DEG MIN LETTER\", e.g. \"55 45 N\"\n";
    return kExitRejected;
  }
  if (latitude == Position::WrongLetter || longitude == Position::WrongLetter) {
    std::cerr << "sunrise-cli: the latitude's letter is N or S, the longitude's E or W\n";
    return kExitRejected;
  }
  window.setFieldText(Field::ZoneNumber, args.zone);
  window.setFieldText(Field::SummerHour, args.summer);
  window.setFieldText(Field::TwilightAltitude, args.twilight);
  return 0;
}

int runHuman(const HumanArguments& args, const std::string& decimalSeparator,
             const MethodArguments& method) {
  if (method.precise) return runPreciseHuman(args, decimalSeparator, method);
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  app::CommandContext context{window, decimalSeparator};
  context.heightOfEyeMetres = method.height();
  if (app::calculate(context) == app::CalculateOutcome::InputRejected) {
    return inputRejected(window);
  }
  if (method.chosen()) std::cout << methodHeader(method, decimalSeparator) << '\n';
  printPanel(window);
  return 0;
}

int runHumanReport(const HumanArguments& args, const std::string& decimalSeparator,
                   const SettingsOverrides& overrides) {
  using report::ReportOutcome;
  MemoryWindowState window;
  if (const int status = fillFields(window, args)) return status;
  app::CommandContext context{window, decimalSeparator};
  const app::Settings settings = overrides.apply(settings::loadSettings());
  const report::ReportResult result = report::runAnnualReport(context, settings, noEvents);
  switch (result.outcome) {
    case ReportOutcome::Written:
      std::cout << report::pathToUtf8(result.path) << '\n';
      return 0;
    case ReportOutcome::NotWritten:
      std::cerr << window.labelText(Label::ReportStatus) << '\n';
      return kExitNotWritten;
    case ReportOutcome::InputRejected:
    case ReportOutcome::NotLeapYear:
    case ReportOutcome::Refused:
      break;
  }
  return inputRejected(window);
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

}  // namespace sunrise::cli
