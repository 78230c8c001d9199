// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky.hpp"

#include <cmath>
#include <iostream>
#include <optional>

#include "common.hpp"
#include "core/calendar.hpp"
#include "core/constants.hpp"
#include "form/entered_clock.hpp"
#include "form/observer_input.hpp"
#include "precise/sun_events.hpp"
#include "stars/almanac.hpp"
#include "stars/sight_report.hpp"
#include "text/control_characters.hpp"
#include "text/number_text.hpp"

namespace sunrise::cli {
namespace {

// Runs the stars and almanac commands: declares their options, reads the argument texts, has the
// stars functions compute, and prints text, CSV or JSON. runStars takes its date and place through
// the panel's fields and their input chain, while runAlmanac uses the parsers here, which allow
// decimals in the minutes. Both go through their arguments in turn and stop at the first one
// refused, with a message on standard error and kExitRejected. Results are printed only after
// everything has been computed, so a refusal leaves no partial output.
constexpr double kDeepestWindow = -18;  // the end of astronomical twilight
constexpr double kHighestMinimum = 60;
constexpr int kHourlySteps = 24;
constexpr int kMonths = 12;
constexpr int kFebruary = 2;
// Indexed by month less one, with February at 28; readDate adds the leap day.
constexpr int kDaysInMonth[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kLastYear = 9999;
constexpr double kMinutesPerHour = 60.0;
constexpr double kGreatestZone = 14;
constexpr double kHighestLatitude = 90;
constexpr double kHighestLongitude = 180;
constexpr std::string_view kDigits = "0123456789";

// An empty text fails as well, which keeps it from std::stoi and std::stod, as both throw when
// there is no number to read.
bool allDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of(kDigits) == std::string_view::npos;
}

// A line break or other control character in an argument comes out as '?', which keeps the message
// on one line.
std::string shown(const std::string& text) {
  return text::withControlsAs(text, '?');
}

// Returns the exit status, so that a command can print the message and end in one statement.
int refuse(std::string_view what, const std::string& given, std::string_view takes) {
  std::cerr << "sunrise-cli: " << what << " \"" << shown(given) << "\" " << takes << '\n';
  return kExitRejected;
}

// The defaults and limits in this help are plain text, so a change to them in the code has to be
// repeated here.
constexpr std::string_view kStarsFooter =
    "The sight window is the time the Sun's centre takes from -9 to -3 deg in\n"
    "the morning and from -3 to -9 deg in the evening (--window BRIGHT,DARK),\n"
    "on the date's clock; a twilight without one tells why. At the window's\n"
    "middle, or at --at HH:MM on the date's clock, the 57 navigational stars\n"
    "and Polaris, Venus, Mars, Jupiter, Saturn and the Moon at least\n"
    "--min-altitude (5) deg up, by azimuth: Hc without refraction (the Moon and\n"
    "the planets topocentric), Zn, magnitude; 3 marks the best three for a fix\n"
    "(15 to 70 deg up, azimuths nearest 120 deg apart), 2 the best two\n"
    "(crossing nearest 90 deg), the brighter first on a tie. Stars from the\n"
    "Hipparcos new reduction, planets from ERFA's eraPlan94 (for planning, not\n"
    "for reducing a sight). Records (CSV with CR LF, or a JSON array), one per\n"
    "body and twilight: twilight (morning, evening), window_begins,\n"
    "window_ends, at (HH:MM on the clock), utc, body (the almanac's name),\n"
    "name (Russian), kind (star, planet, moon), altitude, azimuth (decimal\n"
    "degrees), magnitude, best (3, 2, 3;2 or empty), state (shown, sun-above,\n"
    "sun-below, other-date; a twilight without a window has one record with\n"
    "its state and no body).";

constexpr std::string_view kAlmanacFooter =
    "For the instant --at HH:MM (00:00 without it) on the clock --zone N hours\n"
    "ahead of UT (0, UT, without it), or with --hourly for each hour of the\n"
    "date: GHA and declination of the Sun, the Moon, Aries, Venus, Mars,\n"
    "Jupiter and Saturn, the stars' SHA and declination, the semidiameters of\n"
    "the Sun and the Moon, the Moon's HP, v and d, the equation of time, and\n"
    "the day's upper meridian passages (at Greenwich, or at the position's\n"
    "meridian); with a position (\"DEG MIN N|S\" \"DEG MIN E|W\", minutes may\n"
    "have decimals) also each body's LHA, and Hc and Zn reduced from them as\n"
    "the sight-reduction tables do (geocentric, no refraction). The text\n"
    "prints degrees and decimal minutes as the almanac does; the records (CSV\n"
    "with CR LF, or a JSON array), one per body and instant: utc, body, name,\n"
    "gha, dec, sha (stars), sd, hp, v, d (the Moon), eot (the Sun: apparent\n"
    "less mean solar time), and with a position lha, hc, zn, in decimal\n"
    "degrees.";

// "DEG MIN L" with whole degrees and minutes that may have decimals.
std::optional<double> readPosition(const std::string& text, std::string_view letters,
                                   double highest) {
  // Runs of spaces leave empty parts, which are dropped before counting.
  std::vector<std::string> parts;
  for (const std::string& p : split(text, ' ')) {
    if (!p.empty()) parts.push_back(p);
  }
  // All three parts are required: "55 N" without minutes is refused here, though the one-day
  // form's reader accepts that shape.
  if (parts.size() != 3 || parts[2].size() != 1) return std::nullopt;
  // The cast matters for bytes above 127: std::toupper is undefined for a negative char.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[2][0])));
  const std::size_t which = letters.find(letter);
  if (which == std::string_view::npos || !allDigits(parts[0]) || parts[0].size() > 3) {
    return std::nullopt;
  }
  // "45.2" splits into "45" and "2", and "45" gets "0" for its decimals. "45." fails on its empty
  // decimals and "45.2.1" on the second point, as neither is digits only.
  const std::string& m = parts[1];
  const std::size_t point = m.find('.');
  const std::string whole = m.substr(0, point);
  const std::string tenths = point == std::string::npos ? "0" : m.substr(point + 1);
  if (!allDigits(whole) || whole.size() > 2 || !allDigits(tenths) || tenths.size() > 3) {
    return std::nullopt;
  }
  // 55 45.2 makes 55 + 45.2 / 60 = 55.753 degrees. std::stod takes its decimal point from the C
  // locale in force, so the "." relies on main having set that back to "C" after asking for the
  // user's separator.
  const double degrees = std::stod(parts[0]) + std::stod(whole + "." + tenths) / 60.0;
  // Testing the whole minutes is enough, as 59.999 is still below 60. The limit is compared with
  // the minutes included, so 90 0 N passes and 90 0.1 N does not.
  if (std::stod(whole) >= 60 || degrees > highest) return std::nullopt;
  // The letter's place in the pair gives the sign: the first, N or E, is positive, the second
  // negative.
  return which == 0 ? degrees : -degrees;
}

// Digits and lengths are checked before any conversion, so std::stoi can neither throw nor
// overflow. One-digit days and months pass, and so does the year 0.
std::optional<core::CalendarDate> readDate(const std::string& text) {
  const std::vector<std::string> parts = split(text, '.');
  if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2]) ||
      parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() > 4) {
    return std::nullopt;
  }
  const int day = std::stoi(parts[0]);
  const int month = std::stoi(parts[1]);
  const int year = std::stoi(parts[2]);
  // The month has to be in range before it is used as an index into the table below.
  if (month < 1 || month > kMonths || year > kLastYear) return std::nullopt;
  // 29.02.2024 passes because the leap year raises February to 29; 29.02.2023 is refused.
  int days = kDaysInMonth[month - 1];
  if (month == kFebruary && core::isGregorianLeapYear(year)) ++days;
  if (day < 1 || day > days) return std::nullopt;
  return core::CalendarDate{static_cast<double>(day), static_cast<double>(month),
                            static_cast<double>(year)};
}

int dateRefused(std::string_view form, const std::string& date) {
  std::cerr << "sunrise-cli: " << form << " cannot compute " << shown(date)
            << ": ERFA reckons from 4800 BC\n";
  return kExitRejected;
}

}  // namespace

// Takes exactly five characters, so "9:30" is refused and "09:30" gives 9.5 hours; "24:00" is out
// of range. The hours are left untouched on false.
bool readClock(const std::string& text, double& hours) {
  if (text.size() != 5 || text[2] != ':' || !allDigits(text.substr(0, 2)) ||
      !allDigits(text.substr(3, 2))) {
    return false;
  }
  const int h = std::stoi(text.substr(0, 2));
  const int m = std::stoi(text.substr(3, 2));
  if (h > 23 || m > 59) return false;
  hours = h + m / kMinutesPerHour;
  return true;
}

// The bright end comes first: "-3,-9" gives upper -3 and lower -9. Both are written before the
// range test, so after a false they may hold refused values and must not be used.
bool readWindow(const std::string& text, double& upper, double& lower) {
  const std::vector<std::string> parts = split(text, ',');
  if (parts.size() != 2) return false;
  double values[2];
  for (int i = 0; i < 2; ++i) {
    // A text that reads as infinity or NaN could pass as a number, so finiteness is tested apart.
    if (!CLI::detail::lexical_cast(parts[i], values[i]) || !std::isfinite(values[i])) return false;
  }
  upper = values[0];
  lower = values[1];
  // Ends that are equal or in the wrong order fail: "-9,-3" is refused, and so is a dark end below
  // -18.
  return upper <= 0 && upper > lower && lower >= kDeepestWindow;
}

// The options write into args while the command line is parsed, so args has to outlive that. The
// window and the time are taken as plain text and judged later in runStars; the altitude and the
// format are checked during parsing.
void addStarsOptions(CLI::App& stars, StarsArguments& args) {
  stars.add_option("--window", args.window, "the Sun's centre at the window's ends, deg (-3,-9)")
      ->type_name("BRIGHT,DARK");
  stars.add_option("--at", args.at, "the sky at this time of the date's clock instead")
      ->type_name("HH:MM");
  stars.add_option("--min-altitude", args.minimumAltitude, "the lowest body listed, deg (5)")
      ->type_name("DEG")
      ->check(CLI::Range(0.0, kHighestMinimum));
  stars.add_option("--format", args.format, "text (the default), csv or json")
      ->check(CLI::IsMember({"text", "csv", "json"}));
  stars.footer(std::string(kStarsFooter));
}

// The app owns the returned subcommand. Latitude and longitude are each optional to the parser;
// that they come together is enforced in runAlmanac.
CLI::App* addAlmanacCommand(CLI::App& app, AlmanacArguments& args) {
  CLI::App* almanac = app.add_subcommand(
      "almanac", "the almanac's GHA, declination, SHA and the rest for an instant");
  almanac->add_option("date", args.date, "the date, Gregorian, of UT or of the --zone clock")
      ->type_name("DD.MM.YYYY")
      ->required();
  almanac->add_option("latitude", args.latitude, "for LHA, Hc and Zn, e.g. \"55 45.2 N\"")
      ->type_name("\"DEG MIN N|S\"");
  almanac->add_option("longitude", args.longitude, "e.g. \"37 37.0 E\"")
      ->type_name("\"DEG MIN E|W\"");
  almanac->add_option("--at", args.at, "the instant on the clock (00:00)")->type_name("HH:MM");
  almanac->add_option("--zone", args.zoneTotal, "the clock's hours ahead of UT (0)")
      ->type_name("N")
      ->check(CLI::Range(-kGreatestZone, kGreatestZone));
  almanac->add_flag("--hourly", args.hourly, "each hour of the date, as the daily pages");
  almanac->add_option("--format", args.format, "text (the default), csv or json")
      ->check(CLI::IsMember({"text", "csv", "json"}));
  almanac->footer(std::string(kAlmanacFooter));
  return almanac;
}

// The command's own options are judged before the place, so a bad --window is reported even if the
// date is wrong too.
int runStars(const HumanArguments& place, const StarsArguments& args,
             const std::string& decimalSeparator) {
  stars::SightOptions options;
  options.minimumAltitude = args.minimumAltitude;
  if (!readWindow(args.window, options.windowUpper, options.windowLower)) {
    return refuse("--window", args.window,
                  "takes the bright and the dark end, deg, e.g. -3,-9: 0 >= BRIGHT > DARK >= -18");
  }
  // Stays empty without --at, which selects the middle of the window. Zero could not stand for
  // that, as 00:00 is a time one may ask for.
  std::optional<double> at;
  if (!args.at.empty()) {
    double hours = 0;
    if (!readClock(args.at, hours)) return refuse("--at", args.at, "takes HH:MM, 00:00 to 23:59");
    at = hours;
  }
  // The place goes through the same fields and chain as the one-day form, so its limits and
  // messages are the same; a refused input leaves its message in this window.
  MemoryWindowState window;
  if (!typeIntoFields(window, place)) return kExitRejected;
  const std::optional<form::ObserverInput> input =
      form::readObserverInput(window, form::Command::Calculate);
  if (!input) return inputRejected(window);
  const core::Observer observer = input->observer({});
  const double zoneTotal = form::enteredDateClock(place.clock, *input).zoneTotal;
  const auto lists = stars::computeSightLists(input->date(), observer, zoneTotal, options, at);
  if (!lists) return dateRefused("stars", place.date);
  // The records go out without the heading, which is built for the text form alone.
  if (args.format == "csv") return printAll(stars::sightCsv(*lists));
  if (args.format == "json") return printAll(stars::sightJson(*lists));
  // The letters carry the signs of the coordinates, hence the absolute values. A plus is added by
  // hand for a zone of 0 or more, while a negative one brings its own minus: UT+3, UT-5.
  const std::string head =
      "Звёзды в сумерки " + place.date + ", " +
      stars::degreesAndMinutes(std::fabs(observer.latitude), decimalSeparator, 2) +
      (observer.latitude < 0 ? " S " : " N ") +
      stars::degreesAndMinutes(std::fabs(observer.longitude), decimalSeparator, 3) +
      (observer.longitude < 0 ? " W" : " E") + ", время UT" + (zoneTotal < 0 ? "" : "+") +
      text::formatNumber(zoneTotal, decimalSeparator) + "\n";
  return printAll(head + stars::sightText(*lists, options, decimalSeparator));
}

int runAlmanac(const AlmanacArguments& args, const std::string& decimalSeparator) {
  const std::optional<core::CalendarDate> date = readDate(args.date);
  if (!date) {
    return refuse("the date", args.date,
                  "takes DD.MM.YYYY, a Gregorian date of the years 0 to 9999");
  }
  std::optional<stars::Position> position;
  // One coordinate makes the other necessary: the one left out is an empty text, which
  // readPosition refuses, and the message names it.
  if (!args.latitude.empty() || !args.longitude.empty()) {
    const auto lat = readPosition(args.latitude, "NS", kHighestLatitude);
    const auto lon = readPosition(args.longitude, "EW", kHighestLongitude);
    if (!lat) return refuse("the latitude", args.latitude, "takes \"DEG MIN N|S\", up to 90 deg");
    if (!lon)
      return refuse("the longitude", args.longitude, "takes \"DEG MIN E|W\", up to 180 deg");
    position = stars::Position{*lat, *lon};
  }
  double at = 0;
  // Without --at the time stays 0, the start of the date on the clock. A bad text is refused even
  // with --hourly, which does not use the time.
  if (!args.at.empty() && !readClock(args.at, at)) {
    return refuse("--at", args.at, "takes HH:MM, 00:00 to 23:59");
  }
  // The start of the date on the clock of --zone, from which the instants below are counted in
  // days.
  const auto start = precise::clockDayStart(*date, args.zoneTotal);
  if (!start) return dateRefused("almanac", args.date);
  const double dayStart = *start;
  std::vector<stars::AlmanacInstant> instants;
  // With --hourly the steps run from 0 to 23, so the next date's midnight is not among them.
  const int steps = args.hourly ? kHourlySteps : 1;
  for (int h = 0; h < steps; ++h) {
    // Hours become a fraction of a day: --at 06:00 adds 6 / 24 = 0.25.
    const double mjd = dayStart + (args.hourly ? h : at) / core::kHoursPerDay;
    auto entries = stars::almanacAt(mjd, position);
    // One instant that cannot be computed ends the command; those already gathered are dropped
    // unprinted.
    if (!entries) return dateRefused("almanac", args.date);
    instants.push_back({mjd, std::move(*entries)});
  }
  if (args.format == "csv") return printAll(stars::almanacCsv(instants));
  if (args.format == "json") return printAll(stars::almanacJson(instants));
  // Needed by the text alone, so they are computed after the record formats have returned. Without
  // a position longitude 0 gives the passages at Greenwich.
  const auto passages = stars::meridianPassages(dayStart, position ? position->longitude : 0.0);
  if (!passages) return dateRefused("almanac", args.date);
  return printAll(stars::almanacText(instants, *passages, args.zoneTotal, decimalSeparator));
}

}  // namespace sunrise::cli
