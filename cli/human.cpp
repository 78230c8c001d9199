// SPDX-License-Identifier: GPL-3.0-or-later
#include "human.hpp"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <span>
#include <string_view>

#include "core/bearing.hpp"
#include "core/calendar.hpp"
#include "core/constants.hpp"
#include "form/calculate.hpp"
#include "form/entered_clock.hpp"
#include "form/field_rules.hpp"
#include "report/annual_report.hpp"
#include "report/report_sink.hpp"
#include "settings/load_settings.hpp"
#include "text/clock_line.hpp"
#include "text/number_text.hpp"
#include "text/result_texts.hpp"
#include "text/trimmed.hpp"
#include "year/human_lines.hpp"
#include "year/panel.hpp"
#include "year/precise_days.hpp"

namespace sunrise::cli {
namespace {

// "05" as a user would type it: the month checks compare the text.
std::string withoutLeadingZeros(std::string text) {
  // An empty text stays empty, so a missing day or month can still be told from a zero. Zeros
  // alone, as in "00", become "0", the text possibleDate looks for; "05" becomes "5" and "10"
  // stays as it is.
  const std::size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return text.empty() ? text : "0";
  return text.substr(first);
}

// The letters the window's filters let into the latitude and longitude letters; a typed lower
// case letter goes in as its upper case.
constexpr std::string_view kLatitudeLetters = "NS";
constexpr std::string_view kLongitudeLetters = "EW";
// The distance between the two cases in ASCII, 32: 'n' (110) less 32 is 'N' (78).
constexpr char kLowerToUpper = 'a' - 'A';

// Blanks around and between the parts of an argument: the space, the TAB and
// the non-breaking space (UTF-8), which a pasted text may hold.
constexpr std::string_view kNoBreakSpace = "\xc2\xa0";
constexpr char kSpace = ' ';
constexpr char kTab = '\t';

// The non-breaking space takes two bytes and is replaced whole by one space. The search goes on
// from the same place, where that space now stands, so a run of them is replaced one after
// another.
std::string blanksAsSpaces(std::string text) {
  for (std::size_t at = text.find(kNoBreakSpace); at != std::string::npos;
       at = text.find(kNoBreakSpace, at)) {
    text.replace(at, kNoBreakSpace.size(), 1, kSpace);
  }
  for (char& c : text) {
    if (c == kTab) c = kSpace;
  }
  return text;
}

// The conversion runs over the whole text before the ends are cut, so a TAB inside comes out as a
// space too. The copy is made within the same expression, while the temporary from blanksAsSpaces
// still exists.
std::string trimmed(const std::string& text) {
  return std::string(text::trimmed(blanksAsSpaces(text), std::string_view(&kSpace, 1)));
}

// The letter as the window's filter lets it in; empty when it lets none in.
std::string filteredLetter(const std::string& text, std::string_view allowed) {
  // Sizes are in bytes, so "NE", an empty text and a letter outside ASCII, which takes several
  // bytes in UTF-8, let nothing in.
  if (text.size() != 1) return {};
  char letter = text.front();
  if ('a' <= letter && letter <= 'z') letter = static_cast<char>(letter - kLowerToUpper);
  return allowed.find(letter) == std::string_view::npos ? std::string() : std::string(1, letter);
}

// What readPosition found: a usable text, a wrong number of parts, a last part that is not an
// allowed letter, or degrees or minutes their fields would not take. argumentTexts gives each of
// the last three its own message.
enum class Position { Read, Malformed, WrongLetter, NotTyped };

// 180 degrees at 15 degrees an hour make 12. The limit is needed because zoneOfLongitude runs
// before the chain, when three typed digits may still read 200: 200 / 15 rounds to 13 and is cut
// to 12.
constexpr double kGreatestZone = 12;
constexpr std::string_view kWest = "W";

// With --tz the clock is the time zone's, and the zone field only has to pass
// the chain: the zone of the longitude always does. The database's offset
// then holds wherever the place lies.
std::string zoneOfLongitude(const form::FieldStrings& texts) {
  auto text = [&](Field f) -> const std::string& { return texts[static_cast<std::size_t>(f)]; };
  // 37 37 E makes 37.617 degrees, and 37.617 / 15 = 2.51 rounds to zone 3; with W the sign turns
  // before the rounding, which gives -3.
  double longitude =
      text::leadingNumber(text(Field::LongitudeDegrees)) +
      text::leadingNumber(text(Field::LongitudeMinutes)) / core::kArcminutesPerDegree;
  if (text(Field::LongitudeLetter) == kWest) longitude = -longitude;
  const double zone = std::round(longitude / core::kDegreesPerHour);
  // std::clamp would hand a NaN on unchanged, so a longitude without a finite value gets zone 0
  // here.
  if (!std::isfinite(zone)) return "0";
  return text::formatNumber(std::clamp(zone, -kGreatestZone, kGreatestZone),
                            year::kRecordDecimalPoint);
}

// Ties one coordinate to its three fields and its two letters, so that readPosition and
// setPosition serve latitude and longitude alike.
struct PositionFields {
  Field degrees, minutes, letter;
  std::string_view letters;
};
constexpr PositionFields kLatitudeFields{Field::LatitudeDegrees, Field::LatitudeMinutes,
                                         Field::LatitudeLetter, kLatitudeLetters};
constexpr PositionFields kLongitudeFields{Field::LongitudeDegrees, Field::LongitudeMinutes,
                                          Field::LongitudeLetter, kLongitudeLetters};

// The three field texts of a position argument, when it has their form.
struct PositionTexts {
  // Starts as Malformed, so readPosition can return early without setting it. The texts are meant
  // for use only when the verdict is Read; argumentTexts returns before setPosition on the others.
  Position verdict = Position::Malformed;
  std::string degrees, minutes, letter;
};

// "55 45 N" gives degrees "55", minutes "45" and letter "N". The letter is judged before the
// numbers, so a text wrong in both is reported for its letter.
PositionTexts readPosition(const std::string& text, const PositionFields& fields) {
  PositionTexts read;
  std::vector<std::string> parts;
  // split leaves an empty part between neighbouring blanks and at a blank end. Dropping those lets
  // "55  45 N" count as three parts.
  for (const std::string& part : split(blanksAsSpaces(text), kSpace)) {
    if (!part.empty()) parts.push_back(part);
  }
  // "55N" is a single part and falls out here: the letter has to stand apart from the number.
  if (parts.size() < 2 || parts.size() > 3) return read;
  read.letter = filteredLetter(parts.back(), fields.letters);
  if (read.letter.empty()) {
    read.verdict = Position::WrongLetter;
    return read;
  }
  read.degrees = parts[0];
  // "55 N" is accepted as far as its form goes; its minutes stay empty and are judged by
  // couldBeTyped like typed ones.
  read.minutes = parts.size() == 3 ? parts[1] : "";
  const bool typed = form::couldBeTyped(fields.degrees, read.degrees) &&
                     form::couldBeTyped(fields.minutes, read.minutes);
  read.verdict = typed ? Position::Read : Position::NotTyped;
  return read;
}

// The array is indexed by the value of the field's enum. Both positions have to be stored before
// zoneOfLongitude runs, as it reads the longitude back from the same array.
void setPosition(form::FieldStrings& out, const PositionTexts& texts,
                 const PositionFields& fields) {
  out[static_cast<std::size_t>(fields.degrees)] = texts.degrees;
  out[static_cast<std::size_t>(fields.minutes)] = texts.minutes;
  out[static_cast<std::size_t>(fields.letter)] = texts.letter;
}

constexpr std::string_view kSummerOff = "0";
constexpr std::string_view kDateTakes =
    "takes DD.MM.YYYY in digits: a day and a month of one or two, a year of up to four";
constexpr std::string_view kLatitudeTakes =
    "takes whole degrees and minutes in digits, up to two each, and N or S, no sign";
constexpr std::string_view kLongitudeTakes =
    "takes whole degrees in up to three digits, minutes in up to two, and E or W, no sign";

// The message naming the argument whose text no field takes; false, for the
// typing it stops.
bool refused(std::string_view argument, const std::string& given, std::string_view takes) {
  // The text is shown as given, before any trimming. possibleDate hands the false on as its own
  // result, while argumentTexts ignores it and returns no texts.
  std::cerr << "sunrise-cli: " << argument << " \"" << given << "\" " << takes << '\n';
  return false;
}

// False, after a message, for a day or month the calendar has not, found
// before the chain, which has no check for them: the window's own warning
// where it has one. The month's lengths are the chain's checks.
bool possibleDate(const HumanArguments& args, const std::string& day, const std::string& month) {
  // The day is looked at first and the first fault ends the check, so 32.13.2024 is reported for
  // its day alone.
  for (const auto& [field, text] : {std::pair{Field::Day, day}, std::pair{Field::Month, month}}) {
    // Comparing with "0" is enough because the caller has passed both texts through
    // withoutLeadingZeros, which turns "00" into "0".
    if (text == "0") {
      return refused("the date", args.date,
                     field == Field::Day ? "has no day 0" : "has no month 0");
    }
    if (const std::optional<form::RangeWarning> warning = form::rangeWarning(field, text)) {
      std::cerr << warning->message << '\n';
      return false;
    }
  }
  return true;
}

// Both halves are needed: printHeaders dereferences the zone after this test, so the rule alone
// would not do.
bool zoneClock(const HumanArguments& args) {
  return args.clock.rule == core::ClockRule::ZoneClock && args.clock.zone;
}

// The lines before the panel's: the time zone's clock of the date, then the method.
void printHeaders(const HumanArguments& args, const std::optional<form::ObserverInput>& input,
                  const std::optional<year::MethodChoice>& method, std::string_view separator) {
  // The zone's line tells its clock on the entered date, so it needs the input as well as the
  // zone. An empty method prints no method line, which is how a plain run shows the panel's lines
  // alone.
  if (zoneClock(args) && input) {
    std::cout << year::zoneLine(args.clock.zone->name(), form::enteredDateClock(args.clock, *input),
                                separator)
              << '\n';
  }
  if (method) std::cout << year::methodLine(*method, separator) << '\n';
}

// A result line that is empty or holds only spaces is left out, since the search finds no other
// character in either. The notes come last, whatever lines were printed before them.
void printPanel(const MemoryWindowState& window) {
  for (Label label : kResultLabels) {
    const std::string text = window.labelText(label);
    if (text.find_first_not_of(' ') != std::string::npos) std::cout << text << '\n';
  }
  const std::string notes = window.labelText(Label::Notes);
  if (!notes.empty()) std::cout << notes << '\n';
}

// An empty record here means that the Moon was not asked for: both callers have already returned
// with a message if it was asked for and its date refused.
void printMoon(const std::optional<year::MoonRecord>& moon, std::string_view separator) {
  if (!moon) return;
  for (const std::string& line : year::moonLines(*moon, separator)) std::cout << line << '\n';
}

// Works on the field texts directly, without a window: they are checked, then the day and, if
// wanted, the Moon are computed. Each refusal returns before printHeaders, so a rejected run has
// printed no part of a result from here.
int runPreciseHuman(const HumanArguments& args, const std::string& separator,
                    const year::MethodChoice& method) {
  const std::optional<form::FieldStrings> texts = argumentTexts(args);
  if (!texts) return kExitRejected;
  const form::InputCheck check =
      form::checkObserverInput(form::viewsOf(*texts), form::Command::Calculate);
  // A reference into check, which lives to the end of the function. The message beside it is used
  // only when there is no input.
  const std::optional<form::ObserverInput>& input = check.input;
  if (!input) return inputRejected(check.message);
  const auto day = year::computePreciseEnteredDay(*input, args.clock, method.heightOfEye);
  if (!day) return preciseDateRefused(args);
  std::optional<year::MoonRecord> moon;
  // The Moon is computed only if asked for, because the right side of the && is not reached
  // otherwise. An empty result then counts as a refused date, named after the Moon's option and
  // not after --precise.
  if (method.moon && !(moon = year::enteredMoon(*input, args.clock, method.heightOfEye))) {
    return preciseDateRefused(args, kMoonOption);
  }
  printHeaders(args, *input, method, separator);
  const year::LabelTexts lines = year::preciseLabelTexts(day->day, day->record, *input, separator);
  // The lines come in the order of kResultLabels, while the array is indexed by the label's own
  // value, so the two orders need not agree.
  for (Label label : kResultLabels) {
    const std::string& line = lines[static_cast<std::size_t>(label)];
    if (!line.empty()) std::cout << line << '\n';
  }
  printMoon(moon, separator);
  return 0;
}

}  // namespace

// The years in the message come from the constants and so follow any change to them. The exit
// status is returned for the caller to pass on in the same statement.
int preciseDateRefused(const HumanArguments& args, std::string_view option) {
  std::cerr << "sunrise-cli: " << option << " reckons by the Gregorian calendar from the year "
            << year::kFirstPreciseYear << " to " << year::kLastPreciseYear << ", and " << args.date
            << " is none of its dates\n";
  return kExitRejected;
}

int inputRejected(std::string_view message) {
  std::cerr << message << '\n';
  return kExitRejected;
}

// That label holds either a sunrise or a message, so this may be called only after the chain has
// refused; after a successful run it would print the sunrise as an error.
int inputRejected(const MemoryWindowState& window) {
  return inputRejected(window.labelText(Label::SunriseOrMessage));
}

// The message is used only if the refusal is about neither date. The two date refusals build their
// own text from the arguments, so a caller whose input has already passed may give an empty one.
int rejected(std::string_view message, const HumanArguments& args, core::Refusal refusal) {
  if (refusal == core::Refusal::DateRefused) return preciseDateRefused(args);
  if (refusal == core::Refusal::MoonDateRefused) {
    return preciseDateRefused(args, kMoonOption);
  }
  return inputRejected(message);
}

// The command works on the caller's window, from which the results are read afterwards, so the
// window has to outlive the context.
form::CommandContext argumentsContext(MemoryWindowState& window, const HumanArguments& args,
                                      std::string decimalSeparator) {
  form::CommandContext context{window, std::move(decimalSeparator)};
  context.clock = args.clock;
  return context;
}

// The order of the checks decides which message comes out, as the first fault ends the function:
// the date's form and digits, the position's shape, letters and digits, the zone, the summer hour,
// the twilight, and last the day and month against the calendar.
std::optional<form::FieldStrings> argumentTexts(const HumanArguments& args) {
  std::vector<std::string> date = split(trimmed(args.date), '.');
  // Exactly two dots make three parts. "05..2024" passes this test with an empty month, "05.2024"
  // does not.
  if (date.size() != 3) {
    std::cerr << "sunrise-cli: the date must read DD.MM.YYYY\n";
    return std::nullopt;
  }
  if (!form::couldBeTyped(Field::Day, date[0]) || !form::couldBeTyped(Field::Month, date[1]) ||
      !form::couldBeTyped(Field::Year, date[2])) {
    refused("the date", args.date, kDateTakes);
    return std::nullopt;
  }
  const PositionTexts latitude = readPosition(args.latitude, kLatitudeFields);
  const PositionTexts longitude = readPosition(args.longitude, kLongitudeFields);
  // Both coordinates are read before either is judged, so a longitude with too few parts is
  // reported ahead of a latitude with a wrong letter.
  if (latitude.verdict == Position::Malformed || longitude.verdict == Position::Malformed) {
    std::cerr << "sunrise-cli: a position reads \"DEG MIN LETTER\", e.g. \"55 45 N\"\n";
    return std::nullopt;
  }
  if (latitude.verdict == Position::WrongLetter || longitude.verdict == Position::WrongLetter) {
    std::cerr << "sunrise-cli: the latitude's letter is N or S, the longitude's E or W\n";
    return std::nullopt;
  }
  if (latitude.verdict == Position::NotTyped) {
    refused("the latitude", args.latitude, kLatitudeTakes);
    return std::nullopt;
  }
  if (longitude.verdict == Position::NotTyped) {
    refused("the longitude", args.longitude, kLongitudeTakes);
    return std::nullopt;
  }
  const std::string zone = trimmed(args.zone);
  const std::string summer = trimmed(args.summer);
  const std::string twilight = trimmed(args.twilight);
  if (!form::couldBeTyped(Field::ZoneNumber, zone)) {
    refused(kZoneOption, args.zone, "takes digits and \"-\" only");
    return std::nullopt;
  }
  // "0" too: the report writes it into the field when summer time ends.
  if (summer != kSummerOff && !form::couldBeTyped(Field::SummerHour, summer)) {
    refused(kSummerOption, args.summer, "takes 1, 0 or nothing");
    return std::nullopt;
  }
  if (!form::couldBeTyped(Field::TwilightAltitude, twilight)) {
    refused(kTwilightOption, args.twilight, "takes -6 or -7");
    return std::nullopt;
  }
  const std::string day = withoutLeadingZeros(date[0]);
  const std::string month = withoutLeadingZeros(date[1]);
  // A date with an empty part skips the calendar check and goes on to the chain as it stands.
  if (!day.empty() && !month.empty() && !date[2].empty()) {
    if (!possibleDate(args, day, month)) return std::nullopt;
  }

  form::FieldStrings texts;
  auto set = [&](Field field, std::string text) {
    texts[static_cast<std::size_t>(field)] = std::move(text);
  };
  set(Field::Day, day);
  set(Field::Month, month);
  set(Field::Year, date[2]);
  // The longitude has to be in place before the zone is set below, since zoneOfLongitude takes it
  // from these texts.
  setPosition(texts, latitude, kLatitudeFields);
  setPosition(texts, longitude, kLongitudeFields);
  // On a time zone's clock the zone and summer texts have been checked above but are not used: the
  // zone field gets the longitude's zone and the summer field stays empty.
  const bool fromZone = args.clock.rule == core::ClockRule::ZoneClock;
  set(Field::ZoneNumber, fromZone ? zoneOfLongitude(texts) : zone);
  set(Field::SummerHour, fromZone ? std::string() : summer);
  set(Field::TwilightAltitude, twilight);
  return texts;
}

// No field is set until the texts have passed, so a refusal leaves the window as it was.
bool typeIntoFields(MemoryWindowState& window, const HumanArguments& args) {
  const std::optional<form::FieldStrings> texts = argumentTexts(args);
  if (!texts) return false;
  for (const Field field : form::kFieldsInRows) {
    window.setFieldText(field, (*texts)[static_cast<std::size_t>(field)]);
  }
  return true;
}

int runHuman(const HumanArguments& args, const std::string& decimalSeparator,
             const std::optional<year::MethodChoice>& method) {
  // The default choice stands in for the computing only. The optional itself is kept, because its
  // being empty is what later keeps the method line out.
  const year::MethodChoice chosen = method.value_or(year::MethodChoice{});
  if (chosen.method == year::Method::Precise)
    return runPreciseHuman(args, decimalSeparator, chosen);
  MemoryWindowState window;
  if (!typeIntoFields(window, args)) return kExitRejected;
  form::CommandContext context = argumentsContext(window, args, decimalSeparator);
  // Only a refused input ends the run at this point; the message is then in the window, where
  // inputRejected finds it.
  if (form::calculate(context, chosen.heightOfEye) ==
      core::unexpected(core::Refusal::InputRejected)) {
    return inputRejected(window);
  }
  // The chain passed; the zone's line and the Moon read its values again.
  std::optional<form::ObserverInput> entered;
  if (zoneClock(args) || chosen.moon) {
    entered = form::peekObserverInput(window, form::Command::Calculate);
  }
  std::optional<year::MoonRecord> moon;
  if (chosen.moon) {
    if (!entered) return inputRejected(window);
    if (!(moon = year::enteredMoon(*entered, args.clock, chosen.heightOfEye))) {
      return preciseDateRefused(args, kMoonOption);
    }
  }
  // The output starts here, after the last possible refusal. The method is passed as given and not
  // as chosen, so a run without method options names none.
  printHeaders(args, entered, method, decimalSeparator);
  printPanel(window);
  printMoon(moon, decimalSeparator);
  return 0;
}

// Checks the texts without a window, as runPreciseHuman does, but computes with
// computeCalculateData whichever method was chosen.
int runHumanJson(const HumanArguments& args, const std::optional<year::MethodChoice>& method) {
  const std::optional<form::FieldStrings> texts = argumentTexts(args);
  if (!texts) return kExitRejected;
  const form::InputCheck check =
      form::checkObserverInput(form::viewsOf(*texts), form::Command::Calculate);
  if (!check.input) return inputRejected(check.message);
  const core::OrRefusal<year::YearData> day =
      year::computeCalculateData(*check.input, args.clock, method.value_or(year::MethodChoice{}));
  // The input has passed by now, so there is no chain message to hand over; the refusal alone
  // picks the text.
  if (!day) return rejected({}, args, day.error());
  // The method goes in as given, so that an absent choice can be told from one equal to the
  // default.
  return printAll(year::dayJson(day->days.front(), method));
}

int runHumanReport(const HumanArguments& args, const std::string& decimalSeparator,
                   const SettingsOverrides& overrides, const files::WriteHooks& hooks,
                   const std::optional<year::MethodChoice>& method) {
  MemoryWindowState window;
  if (!typeIntoFields(window, args)) return kExitRejected;
  form::CommandContext context = argumentsContext(window, args, decimalSeparator);
  const settings::LoadedSettings loaded = settings::loadSettings();
  // A settings file that could not be read gives a notice only; the run goes on with the settings
  // that loadSettings returned.
  if (const std::string notRead = settings::notReadLine(loaded.file); !notRead.empty()) {
    std::cerr << notRead << '\n';
  }
  // The overrides are laid over the loaded settings, so a value given on the command line wins
  // over the file's.
  const settings::Settings settings = overrides.apply(loaded.settings);
  report::FileStorage files(hooks);
  report::ReportOptions options;
  options.method = method.value_or(year::MethodChoice{});
  const report::ReportResult result =
      report::runAnnualReport(context, settings, noEvents, files, options);
  // Standard output gets the path and nothing else, so a script can take it as it is.
  if (result.outcome == report::ReportFile::Written) {
    std::cout << report::pathToUtf8(result.path) << '\n';
    return 0;
  }
  // A file that could not be written has an exit status of its own, which lets a caller tell it
  // from refused arguments.
  if (result.outcome == report::ReportFile::NotWritten) {
    std::cerr << window.labelText(Label::ReportStatus) << '\n';
    return kExitNotWritten;
  }
  // This message stands in the report's status line, unlike that of a refused input, which the
  // last return takes from the sunrise line.
  if (result.outcome == core::unexpected(core::Refusal::UnknownRule)) {
    std::cerr << window.labelText(Label::ReportStatus) << '\n';
    return kExitRejected;
  }
  if (result.outcome == core::unexpected(core::Refusal::DateRefused))
    return preciseDateRefused(args);
  return inputRejected(window);
}

// For the first two variables being set is enough, even to an empty value; the third is read as a
// number. With none of them set the hooks stay at their defaults.
files::WriteHooks testWriteHooks() {
  files::WriteHooks hooks;
  hooks.namedTemporary = std::getenv("SUNRISE_CLI_NAMED_TEMPORARY") != nullptr;
  hooks.stopBetweenNames = std::getenv("SUNRISE_CLI_STOP_BETWEEN_NAMES") != nullptr;
  const char* stopAt = std::getenv("SUNRISE_CLI_STOP_AT_CHUNK");
  if (!stopAt) return hooks;
  // A text without a number gives 0. The count below is 1 at its first comparison, so 0 or a
  // negative number stops nothing.
  const int chunk = std::atoi(stopAt);
  // The count lives inside the mutable lambda and goes up with each call: with 3, the third call
  // stops the process. The test is for equality, so once continued the process is not stopped here
  // again.
  hooks.betweenChunks = [chunk, done = 0]() mutable {
    if (++done == chunk) std::raise(SIGSTOP);
  };
  return hooks;
}

// Empty parts are kept, so n separators give n + 1 parts: "5..2024" makes "5", "" and "2024", and
// an empty text makes one empty part. Callers that want blanks skipped drop the empty parts
// themselves.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    // At the last part end is npos, and the huge count that results is cut by substr to what is
    // left. After a separator at the very end start equals the size, which substr allows, giving
    // an empty part.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace sunrise::cli
