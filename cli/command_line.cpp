// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.hpp"

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch.hpp"
#include "core/observer.hpp"
#include "gps/fix.hpp"
#include "position.hpp"
#include "text/control_characters.hpp"
#include "zones/time_zone.hpp"

namespace sunrise::cli {
namespace {

// Turns the arguments into one Invocation with CLI11. The options of the top level and of the
// command words write into a shared CommandLine, except those of voyage, stars and almanac, which
// have argument structs in the Invocation itself. After the parse come the checks that CLI11 has
// no rule for, in a fixed order: misplaced options, --moon and the method, the GPS options, then
// the clock rule. The form is chosen last. An Invocation starts as Refused, so a return at a
// failed check needs only its message on err.
constexpr std::string_view kYearCommand = "year";
constexpr std::string_view kChartCommand = "chart";
// The one-day form reads its positional list by index 0 to 2, so the list must have just this
// length before it is read.
constexpr std::size_t kPlaceArguments = 3;  // date, latitude, longitude
// Besides the heading in the help this is the key by which misplacedArguments finds the report's
// options.
constexpr std::string_view kReportGroup = "Report options";
// The values of --format.
constexpr std::string_view kTextWord = "text";
// A value of year's --format but not of the top level's, which takes text or json.
constexpr std::string_view kCsvWord = "csv";
constexpr std::string_view kJsonWord = "json";
// Handed to CLI11 through data() as a C string. That works because the view covers a whole
// literal, which a NUL follows; a view of part of a string would not do here. The same holds for
// kTimeZoneOption.
constexpr std::string_view kSummerRuleOption = "--summer-rule";
constexpr std::string_view kTimeZoneOption = "--tz";

constexpr std::string_view kDescription =
    "Sunrise, sunset and twilights for one date and place, the annual report\n"
    "from that date to 31 December, and the same year as data.";

// The 10 s named here and in the help of --gps-timeout is plain text, not made from
// gps::kDefaultTimeoutSeconds, so a new default has to be written in both places. The text ends
// with a newline because parseCommandLine appends the batch's line limit to it.
constexpr std::string_view kMainFooter =
    "Forms:\n"
    "  sunrise-cli DD.MM.YYYY \"DEG MIN N|S\" \"DEG MIN E|W\" --zone N [--summer 1]\n"
    "              [--twilight -6|-7] [--format text|json] [--decimal-separator SEP]\n"
    "              [--precise] [--height-of-eye METRES] [--moon]\n"
    "  sunrise-cli DD.MM.YYYY \"DEG MIN N|S\" \"DEG MIN E|W\" --tz AREA/CITY ...\n"
    "      prints the result lines of the Calculate command for one date and place;\n"
    "      --format json prints its values as one JSON object with the keys of a\n"
    "      year record.\n"
    "  sunrise-cli report DD.MM.YYYY ... [--summer-rule RULE] [report options]\n"
    "              [--precise] [--height-of-eye METRES]\n"
    "      writes the annual report from that date to 31 December and prints\n"
    "      the path of its file.\n"
    "  sunrise-cli year DD.MM.YYYY ... --format csv|json [--summer-rule RULE]\n"
    "              [--precise] [--height-of-eye METRES] [--moon]\n"
    "      prints one record per report row, from that date to 31 December.\n"
    "  sunrise-cli chart DD.MM.YYYY ... -o FILE.svg|FILE.png [--summer-rule RULE]\n"
    "              [--precise] [--height-of-eye METRES] [--moon]\n"
    "      draws the year of that date as a picture.\n"
    "  sunrise-cli --batch [--decimal-separator SEP] [report options]\n"
    "      reads commands from standard input, one a line: a command word (calc or\n"
    "      report) and twelve TAB-separated field texts in the order\n"
    "      Text1 Text2 Text3 Text4 Text7 Text9 Text5 Text8 Text10 Text6 Text11 Text12,\n"
    "      runs them on one window state and prints that state after each.\n"
    "  sunrise-cli voyage ROUTE.csv [--format text|csv|json] [--height-of-eye METRES]\n"
    "              [--twilight -6|-7] [--moon]\n"
    "      the Sun's events along a ship's route, each where the ship is then\n"
    "      (sunrise-cli voyage --help).\n"
    "  sunrise-cli voyage ROUTE.gpx ... [--format gpx]\n"
    "      the same along a chart plotter's GPX route (planned departure and\n"
    "      speed) or track (a voyage sailed); --format gpx writes the events of\n"
    "      either kind of route as GPX waypoints for the chart plotter.\n"
    "  sunrise-cli --position SOURCE --zone N ... [--gps-timeout SECONDS]\n"
    "  sunrise-cli year --position SOURCE --format csv|json ...\n"
    "      the one-day form and year for today's date and the ship's position\n"
    "      from its GPS, in place of DATE LAT LON. SOURCE is gpsd[:HOST[:PORT]]\n"
    "      (gpsd, localhost:2947 by default), nmea:tcp:HOST:PORT, nmea:udp:PORT\n"
    "      or nmea:/DEVICE (NMEA 0183 RMC and GGA sentences). Sentences whose\n"
    "      checksum fails, void fixes and fixes more than 5 s from the computer's\n"
    "      clock are passed over; with no fix within the timeout (10 s) the form\n"
    "      says \"Нет данных о месте от GPS\" and exits with status 2. The text\n"
    "      form starts with a line naming the fix.\n"
    "  sunrise-cli stars DD.MM.YYYY \"DEG MIN N|S\" \"DEG MIN E|W\" --zone N ...\n"
    "              [--window -3,-9] [--at HH:MM] [--min-altitude DEG]\n"
    "              [--format text|csv|json]\n"
    "      the morning's and the evening's sight window and the stars, planets and\n"
    "      Moon then, the best three and two for a fix marked\n"
    "      (sunrise-cli stars --help).\n"
    "  sunrise-cli almanac DD.MM.YYYY [\"DEG MIN N|S\" \"DEG MIN E|W\"] [--at HH:MM]\n"
    "              [--zone N] [--hourly] [--format text|csv|json]\n"
    "      the almanac's GHA, declination, SHA, SD, HP, v and d, the equation of\n"
    "      time and the meridian passages (sunrise-cli almanac --help).\n";

// Has no newline at its end: parseCommandLine puts one between this text and kYearFooter.
constexpr std::string_view kMethodFooter =
    "--precise takes the Sun's apparent place from ERFA and finds each event to\n"
    "the minute: sunrise and sunset with the upper limb on the horizon (the\n"
    "centre at -0 deg 50'), the twilights with the centre at -6 (or -7), -12 and\n"
    "-18 deg. --height-of-eye lowers the horizon of sunrise and sunset by the\n"
    "dip 1.76' x sqrt(METRES), with either method. With either option the human\n"
    "form starts with a line naming the method and height, the records end\n"
    "with method (classic or precise) and height_of_eye_m, and the chart's\n"
    "subtitle and the report's head name them. --batch keeps the program's\n"
    "algorithm at sea level.\n"
    "--moon adds the Moon, always from ERFA's place of the Moon (eraMoon98)\n"
    "whatever the Sun's method: moonrise and moonset with the upper limb at\n"
    "-34' (lowered by the dip), with the Moon's semidiameter and parallax of the\n"
    "moment; the transit (upper meridian passage); the phase, and the percent of\n"
    "the disc lit at 12:00. The human form adds \"Восход Луны в ...\", \"Заход\n"
    "Луны в ...\", \"Кульминация Луны в ...\" and the phase, and its method line\n"
    "ends \"; Луна: точный (ERFA)\"; the chart shades the hours the Moon is up in\n"
    "twilight and night, darker the fuller it is.\n"
    "The date, the positions, --zone, --summer and --twilight take what the\n"
    "window's fields take: ASCII digits, a minus only in --zone and --twilight,\n"
    "the letters N S E W, blanks around them; --summer 0 as well. Dates are\n"
    "Gregorian, the year 0 to 9999 in up to four digits, the range in which the\n"
    "calendar is exact and the records' dates have four.\n"
    "--summer-rule RULE (report, year, chart): last-sundays, the default (summer\n"
    "hour 1 from the last Sunday of March to the last Sunday of October); none\n"
    "(--summer holds all year: Russia today, a ship keeping zone time); or a time\n"
    "zone's name, e.g. America/New_York: each day's summer hour is that zone's\n"
    "offset at the day's local noon less its standard offset; or tz: and a\n"
    "zone's name, e.g. tz:Europe/Moscow: that zone's whole clock, as --tz gives it.\n"
    "--tz AREA/CITY (the one-day form, report, year, chart): the zone and summer\n"
    "hour of each day both from the time-zone database at its local noon, half\n"
    "and quarter hours included; --zone, --summer and --summer-rule conflict with\n"
    "it, and the input's zone checks do not apply. The human form and the\n"
    "report's head then name the zone with the date's zone and summer hour.\n"
    "The database is the system's (tzdata), read by Qt. Years it does not reach\n"
    "keep its nearest rule: before a zone's first entry its local mean time,\n"
    "after its last transition its last rule, for every later year. An unknown\n"
    "rule or zone is refused (exit status 2).\n"
    "Report options override the user's settings for this run.\n"
    "Without --decimal-separator the separator of the user's locale is used.\n"
    "Exit status: 0 done, 1 malformed batch line, 2 input rejected or a usage\n"
    "error, 3 report not written, 4 standard input could not be read or standard\n"
    "output could not be written (a full disk, a pipe closed before the end: the\n"
    "reason goes to standard error), 5 out of memory. A batch tells its worst\n"
    "outcome: 1 if any line was malformed, otherwise 3 if any report was not\n"
    "written.";

// The records' columns are described once, in the documentation.
constexpr std::string_view kYearFooter =
    "The year's records as CSV or JSON, and the one-day form's JSON: their columns\n"
    "and keys, in order, with their units and words, are described in\n"
    "/usr/share/doc/sunrise/command-line.md (\"The year as data\").";

// Exactly one character (one well-formed UTF-8 sequence) that is no path
// separator, NUL or control character: the separator goes into the report's
// file name.
std::string checkDecimalSeparator(const std::string& text) {
  // CLI11 takes an empty string from a validator as acceptance and any other as the message, so
  // each refusal below returns this text and the last line returns an empty one.
  constexpr std::string_view kError =
      "takes exactly one character that is not a path separator, NUL or control character";
  // The lead bytes of UTF-8 and the range of the byte after each (RFC 3629):
  // no overlong forms, no surrogates, nothing above U+10FFFF.
  struct Lead {
    // The range of lead bytes of this row, both ends included.
    unsigned char first, last;
    // Bytes in the whole sequence, the lead byte among them.
    std::size_t length;
    // The range of the second byte, both ends included. It stays 0 for one-byte characters, where
    // the loop over the following bytes does not run.
    unsigned char secondLow, secondHigh;
  };
  // Lead bytes 0x80 to 0xc1 and 0xf5 to 0xff have no row and are refused. For example c2 b7 (a
  // middle dot) fits the second row with b7 in 80..bf, while e0 80 80 is overlong and fails
  // because e0 wants a0 or more next, and ed a0 80 is a surrogate and fails because ed allows at
  // most 9f.
  constexpr Lead kLeads[] = {
      {0x00, 0x7f, 1, 0, 0},       {0xc2, 0xdf, 2, 0x80, 0xbf}, {0xe0, 0xe0, 3, 0xa0, 0xbf},
      {0xe1, 0xec, 3, 0x80, 0xbf}, {0xed, 0xed, 3, 0x80, 0x9f}, {0xee, 0xef, 3, 0x80, 0xbf},
      {0xf0, 0xf0, 4, 0x90, 0xbf}, {0xf1, 0xf3, 4, 0x80, 0xbf}, {0xf4, 0xf4, 4, 0x80, 0x8f}};
  // The third and fourth bytes have this full range whatever the lead byte; just the second may be
  // narrower.
  constexpr unsigned char kContinuationLow = 0x80;
  constexpr unsigned char kContinuationHigh = 0xbf;
  if (text.empty()) return std::string(kError);
  // Plain char may be signed, and a byte such as 0xd0 would then be negative and match no row.
  auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const Lead* lead = nullptr;
  // The rows do not overlap, so at most one matches and the loop needs no break.
  for (const Lead& l : kLeads) {
    if (l.first <= byte(0) && byte(0) <= l.last) lead = &l;
  }
  // Comparing the whole size is what limits the text to one character: two commas have size 2 but
  // a lead of length 1, and a lone 0xd0 has size 1 but a lead of length 2. It also keeps byte(i)
  // below within the text.
  if (!lead || text.size() != lead->length) return std::string(kError);
  for (std::size_t i = 1; i < lead->length; ++i) {
    const unsigned char low = i == 1 ? lead->secondLow : kContinuationLow;
    const unsigned char high = i == 1 ? lead->secondHigh : kContinuationHigh;
    if (byte(i) < low || byte(i) > high) return std::string(kError);
  }
  // The text is one whole character by now, so comparing it with a single slash or backslash is
  // enough to find a path separator.
  if (sunrise::text::controlLength(text) > 0 || text == "/" || text == "\\")
    return std::string(kError);
  return {};
}

// The greatest height of eye as the help and the messages write it.
std::string maxHeightOfEyeText() {
  // The cast drops a fraction: a limit of 99.5 would be shown as 99 although 99.5 is accepted.
  return std::to_string(static_cast<int>(sunrise::core::kMaxHeightOfEyeMetres));
}

// A height of eye in metres, 0 to the greatest the dip table allows.
std::string checkHeightOfEye(const std::string& text) {
  double metres = 0;
  // The comparisons are negated so that NaN is refused too: it makes both of them false. Written
  // as metres < 0 or metres > the limit, they would let it through. Infinity fails at the upper
  // limit.
  if (!CLI::detail::lexical_cast(text, metres) || !(metres >= 0) ||
      !(metres <= sunrise::core::kMaxHeightOfEyeMetres)) {
    return "takes a height in metres from 0 to " + maxHeightOfEyeText();
  }
  return {};
}

// What the options write into while CLI11 parses. The top level and the command words bind the
// same fields, so an option has the same effect before the word as after it. The callbacks hold
// references to this object, which therefore has to outlive the parse.
struct CommandLine {
  HumanArguments place;
  // --precise, --height-of-eye and --moon as given.
  bool precise = false;
  // Empty when the option is absent. A given 0 is kept apart from that, because it still counts as
  // choosing a method.
  std::optional<double> heightOfEyeMetres;
  bool moon = false;
  SettingsOverrides overrides;
  // The top level's own arguments: the date and place of the one-day form, but also whatever a
  // command word could not take and let fall through.
  std::vector<std::string> positional;
  std::string humanFormat{kTextWord};
  std::string yearFormat;
  std::string chartOutput;
  bool batch = false;
  std::optional<std::string> position;
  double gpsTimeoutSeconds = gps::kDefaultTimeoutSeconds;
};

// The method the options chose; empty when none was given.
std::optional<year::MethodChoice> chosenMethod(const CommandLine& line) {
  // --moon alone is a choice as well and gives Classic at height 0 with the Moon; --height-of-eye
  // 0 alone gives Classic at height 0 without it. Neither is the same as no choice, which leaves
  // the Invocation's method empty.
  if (!line.precise && !line.heightOfEyeMetres && !line.moon) return std::nullopt;
  using year::Method;
  return year::MethodChoice{line.precise ? Method::Precise : Method::Classic,
                            core::HeightOfEye(line.heightOfEyeMetres.value_or(0.0)), line.moon};
}

// Kept apart from addPlaceOptions because almanac takes the separator without the other place
// options.
void addSeparatorOption(CLI::App& app, CommandLine& line) {
  app.add_option_function<std::string>(
         "--decimal-separator", [&line](const std::string& v) { line.place.decimalSeparator = v; },
         "decimal separator of the numbers shown (one character)")
      ->type_name("SEP")
      ->check(CLI::Validator(checkDecimalSeparator, ""));
}

// The zone, summer hour and twilight go into the fields when the fields could
// hold them: the input chain checks their values and gives its own messages.
// withYearOptions: also --summer-rule and --twilight, which a form of the
// sky at twilight has no use for.
void addPlaceOptions(CLI::App& app, CommandLine& line, bool withYearOptions = true) {
  app.add_option(std::string(kZoneOption), line.place.zone, "time zone number, hours ahead of UT")
      ->type_name("N");
  app.add_option(std::string(kSummerOption), line.place.summer, "summer hour (1 in summer time)")
      ->type_name("H");
  // A form left without these options does not make CLI11 refuse them: they fall through to the
  // top level, which has them, and misplacedArguments then has to turn them down.
  if (withYearOptions) {
    app.add_option_function<std::string>(
           kSummerRuleOption.data(), [&line](const std::string& v) { line.place.summerRule = v; },
           "summer time: last-sundays (default), none,\n"
           "a zone's summer hour (Europe/Berlin) or its\n"
           "whole clock (tz:Europe/Berlin)")
        ->type_name("RULE");
  }
  app.add_option_function<std::string>(
         kTimeZoneOption.data(), [&line](const std::string& v) { line.place.timeZone = v; },
         "zone and summer hour of each day from the time-zone database")
      ->type_name("AREA/CITY");
  if (withYearOptions) {
    app.add_option(std::string(kTwilightOption), line.place.twilight,
                   "civil twilight altitude, -6 or -7 deg")
        ->type_name("-6|-7");
  }
  addSeparatorOption(app, line);
}

// withMoon: also --moon, for the forms that have a place for the Moon.
void addMethodOptions(CLI::App& app, CommandLine& line, bool withMoon = true) {
  const std::string group = "Method";
  app.add_flag("--precise", line.precise,
               "times from the Sun's place by ERFA, not the program's algorithm")
      ->group(group);
  // The check sees the text before it is converted, and the callback runs just for a value that
  // passed, so heightOfEyeMetres holds nothing outside the allowed range.
  app.add_option_function<double>(
         "--height-of-eye", [&line](double metres) { line.heightOfEyeMetres = metres; },
         "eye above the sea, 0 to " + maxHeightOfEyeText() +
             " (default 0); its dip lowers the horizon")
      ->type_name("METRES")
      ->check(CLI::Validator(checkHeightOfEye, ""))
      ->group(group);
  // The report is added without the flag, yet a --moon after its word still reaches the top
  // level's flag; parseCommandLine refuses it from line.moon.
  if (withMoon) {
    app.add_flag("--moon", line.moon, "also the Moon: rise, set, transit and phase, always by ERFA")
        ->group(group);
  }
}

void addReportOptions(CLI::App& app, CommandLine& line) {
  // The callbacks below capture the object that o refers to, not this local name, so they stay
  // valid after the function returns, for as long as line exists.
  SettingsOverrides& o = line.overrides;
  const std::string group(kReportGroup);
  app.add_option_function<std::string>(
         "--report-folder", [&o](const std::string& v) { o.reportFolder = v; },
         "folder of the report files")
      ->type_name("DIR")
      ->group(group);
  app.add_option_function<std::string>(
         "--author-name", [&o](const std::string& v) { o.authorName = v; },
         "author credited on the report's last line")
      ->type_name("TEXT")
      ->group(group);
  app.add_option_function<std::string>(
         "--club-site-base", [&o](const std::string& v) { o.clubSiteBase = v; },
         "scheme and host of the club site (report's icon)")
      ->type_name("URL")
      ->group(group);
  app.add_option_function<std::string>(
         "--contact-email", [&o](const std::string& v) { o.contactEmail = v; }, "contact address")
      ->type_name("TEXT")
      ->group(group);
}

// The place is required but where --position gives it.
void addPlaceArguments(CLI::App& app, CommandLine& line, bool required = true) {
  // These are positional, as their names have no dashes, and are filled in this order. A date that
  // is empty after the parse therefore means that no place was given either.
  app.add_option("date", line.place.date, "the first day, a Gregorian date of the years 0 to 9999")
      ->type_name("DD.MM.YYYY")
      ->required(required);
  app.add_option("latitude", line.place.latitude, "e.g. \"55 45 N\"")
      ->type_name("\"DEG MIN N|S\"")
      ->required(required);
  app.add_option("longitude", line.place.longitude, "e.g. \"37 37 E\"")
      ->type_name("\"DEG MIN E|W\"")
      ->required(required);
}

// Added to the top level and to year. After another command word these options fall through to the
// top level, and parseCommandLine refuses them there.
void addPositionOptions(CLI::App& app, CommandLine& line) {
  const std::string group = "GPS";
  app.add_option_function<std::string>(
         std::string(kPositionOption), [&line](const std::string& v) { line.position = v; },
         "today's date and the place from the GPS (the forms: sunrise-cli --help)")
      ->type_name("SOURCE")
      ->group(group);
  app.add_option("--gps-timeout", line.gpsTimeoutSeconds, "seconds to wait for a fix (default 10)")
      ->type_name("SECONDS")
      ->check(CLI::Range(0.1, kMaxGpsTimeoutSeconds))
      ->group(group);
}

// Whether the arguments ask for --position, before they are parsed: the
// form's place is then not required.
bool positionAsked(int argc, const char* const* argv) {
  // Starts at 1 because argv[0] is the program's own name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Everything after a bare -- is an argument and not an option, so a --position there does not
    // count.
    if (a == "--") return false;
    // Covers both spellings, the value in the next argument and the value after an equals sign.
    // The equals sign is part of the prefix so that a longer option name with the same beginning
    // does not match.
    if (a == kPositionOption || a.starts_with(std::string(kPositionOption) + "=")) return true;
  }
  return false;
}

// The forms with a command word, told apart by their subcommand.
struct Forms {
  // The subcommands belong to the CLI::App and these pointers hold while it exists. A form is
  // recognised by comparing the pointers; a null command stands for the one-day form or the batch.
  const CLI::App* report;
  const CLI::App* year;
  const CLI::App* chart;
  const CLI::App* voyage;
  const CLI::App* stars;
  const CLI::App* almanac;
};

// Where one form was given arguments or options of another: fallthrough lets
// CLI11 take them at the top level, where the form would leave them unread.
// Empty when every argument is used.
std::string misplacedArguments(const CLI::App& app, const Forms& forms, const CLI::App* command,
                               bool batch, const std::vector<std::string>& positional) {
  // Counts at the top level only: an option that a command word defines for itself and takes after
  // the word is not seen here. get_option throws for an unknown name, so every name asked for
  // below must be defined on the top level.
  auto given = [&app](const char* name) { return app.get_option(name)->count() > 0; };
  auto anyGiven = [&given](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (given(name)) return std::string(name);
    }
    return std::string();
  };
  const std::string form = command ? command->get_name() : batch ? "--batch" : "the one-day form";
  if (batch && command) return "--batch takes no command word (" + command->get_name() + ")";
  // A fourth argument after a report's date and place lands here: "report DATE LAT LON extra"
  // leaves "extra" in positional and is refused by name. Unchecked, it would be dropped without a
  // word.
  if ((batch || command) && !positional.empty()) {
    return form + " takes no further argument (\"" + positional.front() + "\")";
  }
  // --summer-rule is not in this list because the check for a missing command word further down
  // refuses it for the batch too.
  if (batch) {
    if (std::string o = anyGiven({"--zone", "--summer", "--twilight", "--format", "--tz"});
        !o.empty()) {
      return o + " is not for --batch, whose lines hold the fields";
    }
  }
  if (command == forms.voyage) {
    // Before the word or after it (where CLI11 falls through to the top level).
    if (std::string o = anyGiven({"--zone", "--summer", "--tz", "--summer-rule"}); !o.empty()) {
      return o + " is not for voyage: the route gives the places and clocks";
    }
    if (given("--precise")) {
      return "--precise is not for voyage, whose events are always the precise engine's";
    }
    // The voyage's own options, given before its word, where the top level took them.
    if (std::string o = anyGiven({"--twilight", "--height-of-eye", "--moon"}); !o.empty()) {
      return o + " is not for voyage before its word: give it after the route";
    }
  }
  // Both words are tested against the same list at the top level, so an option of the same name
  // that one of them defines for itself still works after the word.
  if (command == forms.stars || command == forms.almanac) {
    if (std::string o =
            anyGiven({"--precise", "--height-of-eye", "--moon", "--summer-rule", "--twilight"});
        !o.empty()) {
      return o + " is not for " + command->get_name();
    }
  }
  // The almanac's --zone is its own, a number of hours; the day's clock rules are not for it.
  if (command == forms.almanac) {
    if (std::string o = anyGiven({"--zone", "--summer", "--tz"}); !o.empty()) {
      return o + " is not for almanac before its word";
    }
  }
  // Voyage, stars and almanac have been refused above if this option reached the top level, so a
  // command that gets this far with it is report, year or chart, where it is allowed before the
  // word as well.
  if (!command && given(kSummerRuleOption.data())) {
    return std::string(kSummerRuleOption) + " is for report, year and chart, not for " + form;
  }
  // Report and chart define no --format, so one given after their word falls through to the top
  // level and is caught here, as is one given before any word but year.
  if (command && command != forms.year && given("--format")) {
    return "--format is for the one-day form and year, not for " + form;
  }
  const bool reportForm = batch || command == forms.report;
  if (!reportForm) {
    // Selected by group and not by a list of names, so an option added to addReportOptions under
    // that group is covered here without further change.
    const auto reportOptions = app.get_options(
        [](const CLI::Option* option) { return option->get_group() == kReportGroup; });
    for (const CLI::Option* option : reportOptions) {
      if (option->count() > 0) {
        return option->get_name() + " is for the report and --batch, not for " + form;
      }
    }
  }
  return {};
}

// The clock of the days from --summer-rule or --tz, after a message when it
// is refused. The rule owns the zone that the place's clock points to.
std::optional<sunrise::zones::SummerRule> clockRule(const CLI::App& app, const CLI::App* command,
                                                    const HumanArguments& place,
                                                    std::ostream& err) {
  // A form may lack the option (stars has no --summer-rule): then only the
  // top level can have taken it.
  auto givenTo = [](const CLI::App& form, const char* name) {
    const CLI::Option* option = form.get_option_no_throw(name);
    return option && option->count() > 0;
  };
  // Looks on both levels, because an option before the word is counted at the top level and one
  // after it by the command's own definition.
  auto given = [&](const char* name) {
    return givenTo(app, name) || (command && givenTo(*command, name));
  };
  // The name comes from the command line; its control characters are replaced so that a message
  // does not send them to the terminal.
  auto shown = [](const std::string& name) {
    return sunrise::text::withControlsAs(name, sunrise::text::kShownForControl);
  };
  sunrise::zones::SummerRule rule;
  if (place.timeZone) {
    // Presence is what counts, not the value: --summer 0 beside --tz is refused as well. Since
    // --summer-rule is in the list, the two ways to a rule below cannot both apply.
    for (const char* other : {"--zone", "--summer", kSummerRuleOption.data()}) {
      if (given(other)) {
        err << "sunrise-cli: " << kTimeZoneOption << " gives the zone and the summer hour; "
            << other << " conflicts with it\n";
        return std::nullopt;
      }
    }
    rule.zone = sunrise::zones::findTimeZone(*place.timeZone);
    if (!rule.zone) {
      err << "sunrise-cli: " << kTimeZoneOption << ": no time zone \"" << shown(*place.timeZone)
          << "\" in the time-zone database\n";
      return std::nullopt;
    }
    rule.clock.rule = sunrise::core::ClockRule::ZoneClock;
    // A plain pointer into the zone that rule.zone owns. Returning the rule moves the owner but
    // not the zone, so the pointer stays good as long as the returned rule is kept.
    rule.clock.zone = rule.zone.get();
    return rule;
  }
  if (!place.summerRule) return rule;
  rule = sunrise::zones::summerRule(*place.summerRule);
  // An unknown rule comes back as a flag in the clock, so it has to be tested before the rule is
  // used.
  if (rule.clock.unknownRule) {
    err << "sunrise-cli: " << kSummerRuleOption << ": unknown rule \"" << shown(*place.summerRule)
        << "\": last-sundays, none, a time zone's name such as Europe/Berlin, or tz: and one\n";
    return std::nullopt;
  }
  return rule;
}

}  // namespace

Invocation parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                            std::ostream& err) {
  // call and line are declared before app because its options refer to their fields, which must
  // exist for as long as app can write to them.
  Invocation call;
  CommandLine line;
  CLI::App app{std::string(kDescription), "sunrise-cli"};
  // A repeated option takes its last value, so that a script may override
  // what it was given; options may stand before or after the command word.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.fallthrough();
  // A subcommand copies the footer, the option defaults and the fallthrough of its parent at the
  // moment it is added, so all three are set before the first add_subcommand. Year and chart then
  // replace the footer with their own. The batch's line limit is read from its constant, so the
  // help follows a change of it.
  app.footer(std::string(kMainFooter) + "      A line longer than " +
             std::to_string(kMaxBatchLineBytes) + " bytes is refused as malformed.\n" +
             std::string(kMethodFooter) + "\n" + std::string(kYearFooter));

  app.add_flag("--batch", line.batch, "read calc and report lines from standard input");
  // Counted after parsing, so that a wrong count prints the whole help.
  app.add_option("place", line.positional, "DD.MM.YYYY \"DEG MIN N|S\" \"DEG MIN E|W\"")
      ->type_name("ARG");
  app.add_option("--format", line.humanFormat, "text (the panel's lines) or json")
      ->check(CLI::IsMember({std::string(kTextWord), std::string(kJsonWord)}));
  addPlaceOptions(app, line);
  addMethodOptions(app, line);
  addReportOptions(app, line);
  addPositionOptions(app, line);
  // Has to be known before year's arguments are added: CLI11 would otherwise end the parse with an
  // error about the missing date when --position stands in its place.
  const bool fromGps = positionAsked(argc, argv);

  CLI::App* report = app.add_subcommand(std::string(kReportCommand),
                                        "write the annual report from the date to 31 December");
  addPlaceArguments(*report, line);
  addPlaceOptions(*report, line);
  addMethodOptions(*report, line, false);
  addReportOptions(*report, line);

  CLI::App* year =
      app.add_subcommand(std::string(kYearCommand), "the report's rows as CSV or JSON records");
  addPlaceArguments(*year, line, !fromGps);
  addPlaceOptions(*year, line);
  addMethodOptions(*year, line);
  addPositionOptions(*year, line);
  year->add_option("--format", line.yearFormat, "csv or json")
      ->required()
      ->check(CLI::IsMember({std::string(kCsvWord), std::string(kJsonWord)}));
  year->footer(std::string(kYearFooter));

  CLI::App* chart = app.add_subcommand(std::string(kChartCommand),
                                       "the year's daylight and twilight as a picture");
  addPlaceArguments(*chart, line);
  addPlaceOptions(*chart, line);
  addMethodOptions(*chart, line);
  chart->add_option("-o,--output", line.chartOutput, "FILE.svg or FILE.png")->required();
  chart->footer(
      "Draws the whole year of the date, from 1 January to 31 December, as the report\n"
      "would compute it from 1 January: summer time off until the last Sunday of\n"
      "March and on until the last Sunday of October, whatever --summer says;\n"
      "--summer-rule none keeps --summer all year, and a time zone's rule or --tz\n"
      "the clock of each of its days.\n"
      "Exit status: 0 done, 2 input rejected or a name that ends neither in .svg\n"
      "nor in .png, 3 file not written.");

  CLI::App* voyage = addVoyageCommand(app, call.voyage, CLI::Validator(checkHeightOfEye, ""));

  CLI::App* stars =
      app.add_subcommand("stars", "the twilights' sight windows and the navigational bodies then");
  addPlaceArguments(*stars, line);
  addPlaceOptions(*stars, line, false);
  addStarsOptions(*stars, call.stars);
  CLI::App* almanac = addAlmanacCommand(app, call.almanac);
  addSeparatorOption(*almanac, line);

  // No command word is allowed, for the one-day form and the batch, and at most one, so the search
  // for the parsed form below cannot meet two.
  app.require_subcommand(0, 1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    // CallForHelp derives from ParseError, so its handler must come first; in the other order a
    // request for help would be treated as a usage error.
    call.form = Form::Help;
    call.helpStatus = app.exit(help, out, err);
    return call;
  } catch (const CLI::ParseError& error) {
    // Prints the message. The status it returns is dropped, because the form stays Refused.
    app.exit(error, out, err);
    return call;
  }

  const Forms forms{report, year, chart, voyage, stars, almanac};
  const CLI::App* command = nullptr;
  for (const CLI::App* form :
       {forms.report, forms.year, forms.chart, forms.voyage, forms.stars, forms.almanac}) {
    if (form->parsed()) command = form;
  }
  if (const std::string misplaced =
          misplacedArguments(app, forms, command, line.batch, line.positional);
      !misplaced.empty()) {
    err << "sunrise-cli: " << misplaced << '\n';
    return call;
  }
  // The report has no cells for the Moon; the batch keeps the window's
  // fields, which hold no method.
  if ((line.batch || command == forms.report) && line.moon) {
    err << "sunrise-cli: --moon is for the one-day form, year and chart, not for the "
           "report or --batch\n";
    return call;
  }
  // --moon with the batch has been refused just above, so a choice found here comes from one of
  // the two options the message names.
  if (line.batch && chosenMethod(line)) {
    err << "sunrise-cli: --precise and --height-of-eye are for the one-day form, report, "
           "year and chart, not for --batch\n";
    return call;
  }
  // The timeout has a default, so its value cannot tell whether it was given; the option's count
  // can. Counts are kept per app, hence the question to both the top level and year.
  if (line.position || app.get_option("--gps-timeout")->count() > 0 ||
      year->get_option("--gps-timeout")->count() > 0) {
    const bool yearForm = command == forms.year;
    if ((command && !yearForm) || line.batch) {
      const std::string form = line.batch ? "--batch" : command->get_name();
      err << "sunrise-cli: " << kPositionOption << " and --gps-timeout are for the one-day form "
          << "and year, not for " << form << '\n';
      return call;
    }
    if (!line.position) {
      err << "sunrise-cli: --gps-timeout is for " << kPositionOption << '\n';
      return call;
    }
    // Testing the date is enough, as it is the first argument to be filled. Arguments beside
    // --position in the one-day form are dealt with at the end of this function.
    if (yearForm && !line.place.date.empty()) {
      err << "sunrise-cli: " << kPositionOption
          << " gives the date and the place; the form takes no DATE LAT LON with it\n";
      return call;
    }
  }
  call.position = line.position;
  call.gpsTimeoutSeconds = line.gpsTimeoutSeconds;
  call.rule = clockRule(app, command, line.place, err);
  if (!call.rule) return call;
  // The clock goes into the place before the place is copied into call. A zone it points to is
  // owned by call.rule, so the two have to be kept together.
  line.place.clock = call.rule->clock;
  call.place = line.place;
  call.method = chosenMethod(line);
  call.overrides = line.overrides;
  if (line.batch) {
    call.form = Form::Batch;
  } else if (command == forms.report) {
    call.form = Form::Report;
  } else if (command == forms.year) {
    call.form = Form::Year;
    // CLI11 has let through nothing but csv and json, so what is not csv is json.
    call.yearFormat = line.yearFormat == kCsvWord ? DataFormat::Csv : DataFormat::Json;
  } else if (command == forms.voyage) {
    call.form = Form::Voyage;
  } else if (command == forms.stars) {
    call.form = Form::Stars;
  } else if (command == forms.almanac) {
    call.form = Form::Almanac;
  } else if (command == forms.chart) {
    call.form = Form::Chart;
    call.chartOutput = line.chartOutput;
  } else if (line.position && line.positional.empty()) {
    // The date and place fields are still empty here; they are to come from the GPS before the
    // form runs.
    call.form = line.humanFormat == kJsonWord ? Form::OneDayJson : Form::OneDay;
  } else if (line.positional.size() != kPlaceArguments || line.position) {
    err << app.help();
  } else {
    // Written to call.place and not to line.place, which has already been copied. The zone,
    // twilight and clock copied with it stay as they are.
    call.place.date = line.positional[0];
    call.place.latitude = line.positional[1];
    call.place.longitude = line.positional[2];
    call.form = line.humanFormat == kJsonWord ? Form::OneDayJson : Form::OneDay;
  }
  return call;
}

}  // namespace sunrise::cli
