// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The star-sight plan of a day: the morning's and the evening's window, when
// the Sun's centre is between two altitudes (-3 and -9 deg: the horizon still
// sharp, the bright stars out), and the sky at a moment of it: every body of
// the almanac high enough, with the best three for a fix (azimuths nearest
// 120 deg apart) and the best two (crossing nearest 90 deg) marked.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/observer.hpp"
#include "precise/sun_events.hpp"
#include "stars/sky.hpp"

namespace sunrise::stars {

struct SightOptions {
  double windowUpper = -3;     // deg, the Sun's centre at the window's bright end
  double windowLower = -9;     // deg, at its dark end
  double minimumAltitude = 5;  // deg, the lowest body listed
};

// The best sets take bodies within these altitudes, deg.
inline constexpr double kBestLowest = 15;
inline constexpr double kBestHighest = 70;

enum class Twilight { Morning, Evening };
inline constexpr std::array<Twilight, 2> kTwilights = {Twilight::Morning, Twilight::Evening};

enum class WindowState {
  Shown,
  SunAbove,   // the Sun stays above the dark end all day (white nights, polar day)
  SunBelow,   // it stays below the bright end (polar night)
  OtherDate,  // a crossing of the window falls on the day before or after
};

struct SightWindow {
  Twilight twilight = Twilight::Morning;
  WindowState state = WindowState::Shown;
  double beginsClockHours = 0;  // from 00:00 of the date, zone time; when shown
  double endsClockHours = 0;
  double beginsMjdUtc = 0;  // the same instants, MJD (UTC)
  double endsMjdUtc = 0;
  double middleClockHours() const { return (beginsClockHours + endsClockHours) / 2; }
};

// Given: date, its clock zoneTotal hours ahead of UT, observer, options.
// Returned: the morning's and the evening's window; DateRefused for dates ERFA refuses.
core::Expected<std::array<SightWindow, 2>, precise::DateRefused> sightWindows(
    const core::CalendarDate& date, const core::Observer& observer, double zoneTotal,
    const SightOptions& options);

struct SkyBody {
  BodyKind kind = BodyKind::Star;
  std::string_view name;         // the almanac's
  std::string_view russianName;  // the Russian almanac's
  double altitude = 0;           // deg, Hc: no refraction; topocentric for the Moon and planets
  double azimuth = 0;            // deg, Zn
  double magnitude = 0;
  bool bestThree = false;
  bool bestTwo = false;
};

// Given: sky at an instant; latitude, longitude (deg); minimumAltitude (deg).
// Returned: the 58 stars, four planets and the Moon at least minimumAltitude
// up, by azimuth, the best sets marked.
std::vector<SkyBody> visibleBodies(const SkyAt& sky, double latitude, double longitude,
                                   double minimumAltitude);

// Marks the best three and the best two of bodies among those within
// kBestLowest..kBestHighest: the three whose azimuths come nearest 120 deg
// apart, the two whose azimuths cross nearest 90 deg, each to the whole
// degree, the brighter (the least sum of magnitudes) first on a tie.
void markBestSets(std::vector<SkyBody>& bodies);

}  // namespace sunrise::stars
