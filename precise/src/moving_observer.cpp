// SPDX-License-Identifier: GPL-3.0-or-later
#include "precise/moving_observer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/constants.hpp"
#include "precise/crossing.hpp"
#include "precise/moon.hpp"
#include "sun_track.hpp"

namespace sunrise::precise {
namespace {

using namespace detail;

// The two kinds one altitude can give; the direction of the crossing picks between them.
struct EventPair {
  PathEventKind rising;
  PathEventKind setting;
};

}  // namespace

// Each window gets its own SunTrack and is scanned once; neighbouring samples are then compared
// against the four altitudes and the meridian. One refused window discards the whole result.
core::Expected<std::vector<PathWindowEvents>, DateRefused> sunEventsAlong(
    const ObserverPath& path, std::span<const double> boundaries, const PathOptions& options) {
  std::vector<PathWindowEvents> windows;
  // Without two boundaries there is no window: the result is empty, not a refusal.
  if (boundaries.size() < 2) return windows;
  const double horizon = kSunriseAltitude - options.eye.dip();
  const std::array<std::pair<double, EventPair>, 4> crossings = {{
      {horizon, {PathEventKind::Sunrise, PathEventKind::Sunset}},
      {options.civilTwilightAltitude, {PathEventKind::CivilDawn, PathEventKind::CivilDusk}},
      {kTwilightAltitude[1], {PathEventKind::NauticalDawn, PathEventKind::NauticalDusk}},
      {kTwilightAltitude[2], {PathEventKind::AstronomicalDawn, PathEventKind::AstronomicalDusk}},
  }};
  for (std::size_t w = 0; w + 1 < boundaries.size(); ++w) {
    const double start = boundaries[w];
    const double end = boundaries[w + 1];
    // The Sun's place around the window's first noon, as for a clock day.
    const double mid = start + 0.5;
    // This position only starts the track; the path is handed over by follow below, which must
    // come before the scan so that the samples belong to the moving observer.
    const GeoPosition there = path.at(mid);
    SunTrack track;
    if (!track.init(mid, there)) return core::unexpected(DateRefused{});
    track.follow(&path);
    const std::vector<Sample> samples = scanSamples(track, start, end);

    PathWindowEvents out;
    out.horizonAltitude = horizon;
    // Starting from the opposite ends of the altitude's range lets the first sample inside the
    // window replace both.
    out.highestAltitude = -core::kQuarterTurnDeg;
    out.lowestAltitude = core::kQuarterTurnDeg;
    // Half-open, so an event exactly on a shared boundary is listed in the later window and not
    // twice.
    auto inside = [start, end](double t) { return t >= start && t < end; };
    auto record = [&](PathEventKind kind, double t) {
      const SunPlace place = track.at(t);
      out.events.push_back({kind, t, path.at(t), place.azimuth});
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const Sample& a = samples[i];
      if (inside(a.mjd)) {
        out.highestAltitude = std::max(out.highestAltitude, a.altitude);
        out.lowestAltitude = std::min(out.lowestAltitude, a.altitude);
      }
      if (i + 1 == samples.size()) break;
      const Sample& b = samples[i + 1];
      // Samples can lie outside the window; a pair straddling an end is kept, and the instant
      // found decides through inside.
      if (b.mjd < start || a.mjd >= end) continue;
      for (const auto& [altitude, kinds] : crossings) {
        // With a at -1.2 and b at -0.7 deg, a horizon of -0.833 lies between them and gives a
        // sunrise, since b is higher; -6 has both on one side and is skipped.
        if ((a.altitude < altitude) == (b.altitude < altitude)) continue;
        const double t = crossingBetween(track, a, b, altitude);
        if (inside(t)) record(b.altitude > a.altitude ? kinds.rising : kinds.setting, t);
      }
      // The upper passage takes the hour angle from negative to zero or more. The limit of 90 deg
      // rejects a wrap at the lower meridian, such as -179 to 178, a difference of 357.
      if (a.hourAngle < 0 && b.hourAngle >= 0 &&
          b.hourAngle - a.hourAngle < core::kQuarterTurnDeg) {
        const double t = transitBetween(track, a, b);
        if (inside(t)) record(PathEventKind::Culmination, t);
      }
    }
    // Events were recorded pair by pair in the order of the altitude table, so several within one
    // pair may be out of time order.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const PathEvent& x, const PathEvent& y) { return x.mjdUtc < y.mjdUtc; });
    windows.push_back(std::move(out));
  }
  return windows;
}

core::Expected<std::vector<PathWindowEvents>, DateRefused> moonEventsAlong(
    const ObserverPath& path, std::span<const double> boundaries, const core::HeightOfEye& eye) {
  std::vector<PathWindowEvents> windows;
  const double horizon = moonHorizonAltitude(eye);
  for (std::size_t w = 0; w + 1 < boundaries.size(); ++w) {
    const double start = boundaries[w];
    const double end = boundaries[w + 1];
    // The sky must be initialised before place is used: at() takes its frame and its TT offset
    // from there.
    MoonSky sky;
    // The frame around the window's first noon, as for a clock day.
    if (!sky.init(start + 0.5)) return core::unexpected(DateRefused{});
    // The path is asked anew at each trial instant, so the search solves for the Moon as seen from
    // where the observer is then.
    auto place = [&](double t) {
      const GeoPosition p = path.at(t);
      return sky.at(t, p.latitude, p.longitude);
    };
    PathWindowEvents out;
    out.horizonAltitude = horizon;
    // findCrossings already limits its crossings to [start, end), so no further test is needed
    // here.
    const CrossingScan limb = findCrossings([&](double t) { return place(t).upperLimb(); }, start,
                                            end, horizon, kMoonScanStepDays);
    out.highestAltitude = limb.highest;
    out.lowestAltitude = limb.lowest;
    for (const Crossing& c : limb.crossings) {
      out.events.push_back({c.rising ? PathEventKind::Moonrise : PathEventKind::Moonset, c.mjd,
                            path.at(c.mjd), place(c.mjd).azimuth});
    }
    // The sine of the hour angle rises through zero only at the upper passage.
    const CrossingScan meridian =
        findCrossings([&](double t) { return std::sin(place(t).hourAngle / kDeg); }, start, end,
                      0.0, kMoonScanStepDays);
    for (const Crossing& c : meridian.crossings) {
      // A falling zero is the lower passage and is left out. The azimuth of a transit is set to 0,
      // not computed.
      if (c.rising) out.events.push_back({PathEventKind::MoonTransit, c.mjd, path.at(c.mjd), 0});
    }
    // The transits were appended after all the rises and sets, so the two runs have to be merged
    // by time.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const PathEvent& x, const PathEvent& y) { return x.mjdUtc < y.mjdUtc; });
    windows.push_back(std::move(out));
  }
  return windows;
}

}  // namespace sunrise::precise
