// SPDX-License-Identifier: GPL-3.0-or-later
#include "voyage.hpp"

#include <iostream>

#include "common.hpp"
#include "core/observer.hpp"
#include "gpx/event_marks.hpp"
#include "gpx/route_file.hpp"
#include "precise/sun_events.hpp"
#include "text/control_characters.hpp"
#include "voyage/plan.hpp"
#include "voyage/voyage.hpp"
#include "voyage/voyage_stars.hpp"

namespace sunrise::cli {
namespace {

// Adds the voyage subcommand to the command line and runs it. addVoyageCommand binds the options
// to a VoyageArguments, which must outlive parsing because the parser writes into it by reference;
// runVoyage then plans the route and prints it in the chosen format. One call to planFromFile
// gives both the route and its event records, while the star-sight form takes just the route and
// computes lists of its own. Refusals are worded on standard error and return kExitRejected before
// anything is printed to standard output.
constexpr std::string_view kFooter =
    "The route file is CSV with a header: time, latitude, longitude and,\n"
    "optionally, zone. time is ISO 8601 with a zone (2026-06-01T06:00Z,\n"
    "2026-06-01T09:00+03:00); a position is signed decimal degrees (68.975,\n"
    "-33.5) or the navigator's form (68 58.5 N, 033 05.0 E); zone is the ship's\n"
    "clock from that waypoint on, in hours east of UT; without it the ship\n"
    "keeps the zone of its longitude, round(lon / 15). Between waypoints the\n"
    "ship runs the rhumb line at constant speed, across 180 deg the shorter\n"
    "way. A line that cannot be read, times out of order or a leg faster than\n"
    "60 knots refuse the route (exit status 2), naming the line.\n"
    "Every event from the first waypoint's time to the last, in time order, is\n"
    "the moment at which the Sun's altitude seen from where the ship is at\n"
    "that moment crosses the event's altitude, by the precise engine (see\n"
    "--precise). Records (CSV with CR LF, or a JSON array): utc\n"
    "(YYYY-MM-DDTHH:MMZ), ship_time (YYYY-MM-DD HH:MM on the ship's clock),\n"
    "utc_offset (hours), event (sunrise, sunset, civil_dawn, civil_dusk,\n"
    "nautical_dawn, nautical_dusk, astronomical_dawn, astronomical_dusk,\n"
    "culmination, with --moon moonrise, moonset and moon_transit, or state),\n"
    "latitude, longitude (decimal degrees, 4 places), azimuth (deg from north,\n"
    "at rises and sets), state (polar-day or\n"
    "polar-night, on a line at the ship's noon of a day whose Sun neither\n"
    "rises nor sets). The text form prints each ship's day with its zone and\n"
    "noon position, then the events' lines with the ship's position.\n"
    "A GPX 1.1 file (named .gpx, or whose text starts with <) holds one route\n"
    "or one track, as a chart plotter writes it. A route (rte) is run from its\n"
    "planned departure at its planned speed in knots (opencpn:planned_departure,\n"
    "opencpn:planned_speed); a point's opencpn:rte_properties etd and\n"
    "planned_speed hold from that point on, the ship waiting there until its\n"
    "etd. A departure without a zone is UTC, or local mean time where\n"
    "opencpn:time_display says LMT. A track (trk) gives the time at each point.\n"
    "A route without a departure or a speed, a DTD or entity declaration, or a\n"
    "file that is not GPX is refused (exit status 2), naming the XML line.\n"
    "--format gpx writes each event, of either kind of route, as a GPX 1.1\n"
    "waypoint (wpt) where the ship is then, for a chart plotter to show: its\n"
    "UTC minute as time, the event's Russian name as name, the ship's time,\n"
    "date and zone as desc, and the record's event (or state) as type.";

// The star-sight plan along the route: each twilight's window where the
// ship meets it, the sky from the ship then.
int runVoyageStars(const voyage::Route& route, const VoyageArguments& args,
                   const std::string& shownPath, const std::string& decimalSeparator) {
  // The parser accepts each of these options by itself, so the combination is turned away here.
  // The route has been planned by then: with --stars --format gpx on an unreadable file, the
  // message is about the file.
  if (args.format == "gpx" || args.moon) {
    std::cerr << "sunrise-cli: --stars takes --format text, csv or json, and no --moon\n";
    return kExitRejected;
  }
  // One options object serves both the computation and the text form, so the text is laid out with
  // the values the lists were computed with.
  const stars::SightOptions options;
  const auto lists = voyage::voyageSightLists(route, options);
  // A single date out of the engine's reach refuses the whole plan; no shortened list is printed.
  if (!lists) {
    std::cerr << "sunrise-cli: " << shownPath << ": a date the precise engine cannot compute\n";
    return kExitRejected;
  }
  if (args.format == "csv") return printAll(stars::sightCsv(*lists, true));
  if (args.format == "json") return printAll(stars::sightJson(*lists, true));
  // With gpx refused above, what is left is text, the one form here that takes the decimal
  // separator.
  return printAll(stars::sightText(*lists, options, decimalSeparator, true));
}

}  // namespace

CLI::App* addVoyageCommand(CLI::App& app, VoyageArguments& args,
                           const CLI::Validator& heightOfEye) {
  CLI::App* voyage =
      app.add_subcommand("voyage", "the Sun's events along a ship's route, where the ship is");
  // A name without dashes makes this a positional argument.
  voyage->add_option("route", args.routeFile, "the route file, CSV or GPX")
      ->type_name("ROUTE.csv")
      ->required();
  // These names must match the comparisons in runVoyage and runVoyageStars, where a format that
  // matches none is printed as text. The default comes from the initializer in VoyageArguments.
  voyage->add_option("--format", args.format, "text (the default), csv, json or gpx")
      ->check(CLI::IsMember({"text", "csv", "json", "gpx"}));
  voyage->add_option("--height-of-eye", args.heightOfEyeMetres, "eye above the sea, metres")
      ->type_name("METRES")
      ->check(heightOfEye);
  // Kept as text and matched exactly, so -7.0 is refused here; runVoyage compares with "-7" and
  // takes any other string as the first twilight altitude.
  voyage->add_option("--twilight", args.twilight, "civil twilight altitude, -6 or -7 deg")
      ->type_name("-6|-7")
      ->check(CLI::IsMember({"-6", "-7"}));
  voyage->add_flag("--moon", args.moon, "the Moon's rises, sets and transits too");
  voyage->add_flag("--stars", args.stars,
                   "the sky at every twilight's sight window instead (sunrise-cli stars --help)");
  voyage->footer(std::string(kFooter));
  return voyage;
}

int runVoyage(const VoyageArguments& args, const std::string& decimalSeparator) {
  // For messages only: control characters in the path become question marks, while planFromFile
  // gets the path as typed.
  const std::string shownPath = text::withControlsAs(args.routeFile, '?');
  voyage::VoyageOptions options;
  options.heightOfEye = core::HeightOfEye(args.heightOfEyeMetres);
  options.moon = args.moon;
  options.civilTwilightAltitude =
      args.twilight == "-7" ? precise::kCivilSevenAltitude : precise::kTwilightAltitude[0];
  const auto planned = voyage::planFromFile(args.routeFile, options, gpx::kRouteFileKinds);
  if (!planned) {
    const voyage::PlanProblem& problem = planned.error();
    using Kind = voyage::PlanProblem::Kind;
    // The line is begun here without an end, and each kind of problem below finishes it, so a new
    // kind needs a branch of its own.
    std::cerr << "sunrise-cli: " << shownPath;
    if (problem.kind == Kind::NotRead) std::cerr << ": " << problem.reason << '\n';
    if (problem.kind == Kind::RouteRefused) {
      // Gives path:line: message, as in trip.csv:7: followed by the reason. The message has its
      // control characters replaced just as the path has.
      std::cerr << ":" << problem.route.line << ": "
                << text::withControlsAs(problem.route.message(), '?') << '\n';
    }
    if (problem.kind == Kind::DateRefused) {
      std::cerr << ": a date the precise engine cannot compute\n";
    }
    return kExitRejected;
  }
  // This reference and the one to the records point into planned, which has to stay alive until
  // the output is made.
  const voyage::Route& route = planned->route;
  // Branches off after planning, so a refused route gives the same message and exit status with
  // --stars as without.
  if (args.stars) return runVoyageStars(route, args, shownPath, decimalSeparator);
  const std::vector<voyage::VoyageRecord>& records = planned->records;
  if (args.format == "csv") return printAll(voyage::voyageCsv(records));
  if (args.format == "json") return printAll(voyage::voyageJson(records));
  if (args.format == "gpx") return printAll(gpx::voyageGpx(records, decimalSeparator));
  return printAll(voyage::voyageText(route, records, decimalSeparator));
}

}  // namespace sunrise::cli
