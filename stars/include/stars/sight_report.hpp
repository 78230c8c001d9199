// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A day's star-sight plan as records: the lists of the morning's and the
// evening's window (or of one moment), and the same as CSV, JSON and the
// navigator's lines; the almanac's numbers likewise.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stars/almanac.hpp"
#include "stars/sight_plan.hpp"

namespace sunrise::stars {

// The sky at one moment of a twilight, or at a moment asked for.
struct SightList {
  std::optional<SightWindow> window;  // none for a moment asked for
  double mjdUtc = 0;                  // the moment listed; when the window is shown or none
  double zoneTotal = 0;               // the clock then, hours ahead of UT
  double latitude = 0;                // deg, the observer then
  double longitude = 0;
  std::vector<SkyBody> bodies;  // by azimuth; empty when the window is not shown
  bool listed() const { return !window || window->state == WindowState::Shown; }
};

// Given: date, its clock zoneTotal hours ahead of UT, observer, options;
// atClockHours, a moment of the date's clock instead of the windows' middles.
// Returned: the two twilights' lists, or the moment's; DateRefused for dates ERFA refuses.
core::Expected<std::vector<SightList>, precise::DateRefused> computeSightLists(
    const core::CalendarDate& date, const core::Observer& observer, double zoneTotal,
    const SightOptions& options, std::optional<double> atClockHours);

// The sky at an instant for an observer, listed as a moment of a twilight
// (window) or alone; DateRefused when ERFA refuses the date.
core::Expected<SightList, precise::DateRefused> sightListAt(double mjdUtc, double zoneTotal,
                                                            double latitude, double longitude,
                                                            double minimumAltitude,
                                                            std::optional<SightWindow> window);

// Records, one per body and list (a twilight without a window: one record
// with its state and no body): CSV with a header line and CR LF, or a JSON
// array. Fields: twilight, window_begins, window_ends, at, utc, body, name,
// kind, altitude, azimuth, magnitude, best, state; with latitude and
// longitude when the lists are along a route.
std::string sightCsv(const std::vector<SightList>& lists, bool withPositions = false);
std::string sightJson(const std::vector<SightList>& lists, bool withPositions = false);
// The navigator's lines: each twilight's window, then its bodies by azimuth
// with Hc, Zn, magnitude and the marks of the best sets.
// withPositions: each list is headed by the date, the position and the clock
// of its moment, as along a route.
std::string sightText(const std::vector<SightList>& lists, const SightOptions& options,
                      std::string_view separator, bool withPositions = false);

// The almanac's numbers at several instants, with the clock they are read in.
struct AlmanacInstant {
  double mjdUtc = 0;
  std::vector<AlmanacEntry> entries;
};
std::string almanacCsv(const std::vector<AlmanacInstant>& instants);
std::string almanacJson(const std::vector<AlmanacInstant>& instants);
// The daily page's lines: per instant the Sun, the Moon, Aries and the planets
// (GHA, Dec, and LHA, Hc, Zn with a position), the stars' SHA and Dec once;
// then the meridian passages on the clock (zoneTotal ahead of UT).
std::string almanacText(const std::vector<AlmanacInstant>& instants,
                        const std::vector<MeridianPassage>& passages, double zoneTotal,
                        std::string_view separator);

// The line that heads a list: the twilight's window (or why it has none)
// and the moment listed, on the clock and in UT.
std::string sightHeading(const SightList& list, const SightOptions& options,
                         std::string_view separator);
// An azimuth to 0.1 deg, "218,5°" with the separator given.
std::string azimuthText(double azimuth, std::string_view separator);

// An angle as the almanac prints it: whole degrees and decimal minutes,
// "218°05,3′" with the separator given; degreeWidth pads the degrees with
// zeros (3 for hour angles and azimuths, 2 for declinations and altitudes).
std::string degreesAndMinutes(double degrees, std::string_view separator, int degreeWidth = 0);

}  // namespace sunrise::stars
