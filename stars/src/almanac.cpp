// SPDX-License-Identifier: GPL-3.0-or-later
#include "stars/almanac.hpp"

#include <array>
#include <cmath>

#include "core/constants.hpp"

namespace sunrise::stars {
namespace {

// Turns a SkyAt into the daily page's numbers for one instant and finds when each moving body
// crosses a meridian. Both public functions walk the same table of movers, reading name and place
// through the small switch helpers, so results keep the table's order; the instant's list then
// appends the catalogue stars. Angle differences go through one wrapping helper, which keeps them
// continuous across 0/360. Each SkyAt must be initialised before it is read, and a refused date
// ends the whole call without partial results.
constexpr double kFullCircle = 360.0;
constexpr double kHalfCircle = 180.0;
constexpr double kHourDays = 1.0 / core::kHoursPerDay;
// The almanac's v is the Moon's GHA gained in an hour beyond 14 deg 19'.
constexpr double kMoonHourlyGha = 14.0 + 19.0 / core::kArcminutesPerDegree;
// Caps the interpolation when the tolerance, a hundredth of a second, is not reached sooner.
constexpr int kSecantSteps = 6;
constexpr double kPassageToleranceDays = 0.01 / 86400;

// Folds an angle into (-180, 180]. fmod leaves it within one turn of zero, so a single correction
// is enough: 350 becomes -10, and -180 becomes 180.
double wrapped(double deg) {
  deg = std::fmod(deg, kFullCircle);
  if (deg > kHalfCircle) deg -= kFullCircle;
  if (deg <= -kHalfCircle) deg += kFullCircle;
  return deg;
}

// The bodies with a meridian passage, and their GHA.
struct Mover {
  AlmanacKind kind;
  // Must be set when kind is Planet: the switch helpers dereference it in their default branch.
  std::optional<Planet> planet;
};
constexpr std::array<Mover, 7> kMovers = {{{AlmanacKind::Sun, std::nullopt},
                                           {AlmanacKind::Moon, std::nullopt},
                                           {AlmanacKind::Aries, std::nullopt},
                                           {AlmanacKind::Planet, Planet::Venus},
                                           {AlmanacKind::Planet, Planet::Mars},
                                           {AlmanacKind::Planet, Planet::Jupiter},
                                           {AlmanacKind::Planet, Planet::Saturn}}};

std::string_view moverName(const Mover& m) {
  switch (m.kind) {
    case AlmanacKind::Sun:
      return "Sun";
    case AlmanacKind::Moon:
      return "Moon";
    case AlmanacKind::Aries:
      return "Aries";
    default:
      return planetName(*m.planet);
  }
}

std::string_view moverRussianName(const Mover& m) {
  switch (m.kind) {
    case AlmanacKind::Sun:
      return "Солнце";
    case AlmanacKind::Moon:
      return "Луна";
    case AlmanacKind::Aries:
      return "Точка Овна";
    default:
      return planetRussianName(*m.planet);
  }
}

EquatorialPlace moverPlace(const SkyAt& sky, const Mover& m) {
  switch (m.kind) {
    case AlmanacKind::Sun:
      return sky.sun();
    case AlmanacKind::Moon:
      return sky.moon();
    case AlmanacKind::Aries: {
      EquatorialPlace aries;
      aries.gha = sky.ghaAries();
      return aries;
    }
    default:
      return sky.planet(*m.planet);
  }
}

// Fills LHA, Hc and Zn. The distance stays 0, as for a star, so the altitude comes out geocentric
// even for the Moon. Aries has no declination and returns early, without an LHA.
void reduce(AlmanacEntry& e, const std::optional<Position>& position) {
  if (!position || !e.declination) return;
  EquatorialPlace geocentric;
  geocentric.gha = e.gha;
  geocentric.declination = *e.declination;
  const HorizonPlace h = horizonPlace(geocentric, position->latitude, position->longitude);
  e.lha = h.lha;
  e.hc = h.altitude;
  e.zn = h.azimuth;
}

}  // namespace

core::Expected<std::vector<AlmanacEntry>, precise::DateRefused> almanacAt(
    double mjdUtc, const std::optional<Position>& position) {
  SkyAt sky;
  SkyAt hourLater;
  if (!sky.init(mjdUtc) || !hourLater.init(mjdUtc + kHourDays))
    return core::unexpected(precise::DateRefused{});
  std::vector<AlmanacEntry> entries;
  for (const Mover& m : kMovers) {
    const EquatorialPlace place = moverPlace(sky, m);
    AlmanacEntry e;
    e.kind = m.kind;
    e.name = moverName(m);
    e.russianName = moverRussianName(m);
    e.gha = place.gha;
    if (m.kind != AlmanacKind::Aries) e.declination = place.declination;
    if (m.kind == AlmanacKind::Sun || m.kind == AlmanacKind::Moon) {
      e.semidiameter = place.semidiameter;
    }
    if (m.kind == AlmanacKind::Sun) {
      // Mean solar time at Greenwich, as an hour angle: UT + 12 h.
      const double ut = std::fmod(mjdUtc, 1.0) * kFullCircle;
      // At 12:00 UT the mean angle is 180 + 180 = 360, so a Sun at GHA 359 gives -1 deg, not 359.
      e.equationOfTime = wrapped(place.gha - (ut + kHalfCircle));
    }
    if (m.kind == AlmanacKind::Moon) {
      const EquatorialPlace later = hourLater.moon();
      e.horizontalParallax = place.horizontalParallax;
      // Wrapping carries the difference past 360: from 350 to 4.5 is 14.5 deg, leaving v about
      // 0.18 deg.
      e.v = wrapped(later.gha - place.gha) - kMoonHourlyGha;
      e.d = later.declination - place.declination;
    }
    reduce(e, position);
    entries.push_back(e);
  }
  for (const CatalogueStar& s : navigationalStars()) {
    const EquatorialPlace place = sky.star(s);
    AlmanacEntry e;
    e.kind = AlmanacKind::Star;
    e.name = s.almanacName;
    e.russianName = s.russianName;
    e.gha = place.gha;
    e.declination = place.declination;
    e.sha = siderealHourAngle(sky, place);
    reduce(e, position);
    entries.push_back(e);
  }
  return entries;
}

// Samples every body's hour angle on the hour, both ends of the day included, then refines the
// hour in which it rises through zero.
core::Expected<std::vector<MeridianPassage>, precise::DateRefused> meridianPassages(
    double fromMjdUtc, double longitude) {
  const int hours = static_cast<int>(core::kHoursPerDay);
  // The local hour angle of each body on the day's hours, -180..180.
  std::vector<std::array<double, kMovers.size()>> lha(hours + 1);
  for (int h = 0; h <= hours; ++h) {
    SkyAt sky;
    if (!sky.init(fromMjdUtc + h * kHourDays)) return core::unexpected(precise::DateRefused{});
    for (std::size_t k = 0; k < kMovers.size(); ++k) {
      lha[h][k] = wrapped(moverPlace(sky, kMovers[k]).gha + longitude);
    }
  }
  std::vector<MeridianPassage> passages;
  for (std::size_t k = 0; k < kMovers.size(); ++k) {
    MeridianPassage p{kMovers[k].kind, moverName(kMovers[k]), moverRussianName(kMovers[k]), {}};
    // Stops at the first passage found, so a body crossing twice in the day reports the earlier
    // one.
    for (int h = 0; h < hours && !p.mjdUtc; ++h) {
      double fa = lha[h][k];
      double fb = lha[h + 1][k];
      // Negative to non-negative marks the upper passage; at the lower one the wrapped angle jumps
      // from 180 to -180 and is passed over.
      if (!(fa < 0 && fb >= 0)) continue;
      // The secant on the nearly even hour angle.
      double ta = fromMjdUtc + h * kHourDays;
      double tb = ta + kHourDays;
      double t = ta;
      for (int i = 0; i < kSecantSteps; ++i) {
        // With fa = -5 and fb = 10 this lands a third of the way, 20 minutes into the hour. The
        // divisor stays positive because fa is below zero and fb is not.
        const double next = ta - fa * (tb - ta) / (fb - fa);
        const bool settled = std::fabs(next - t) < kPassageToleranceDays;
        t = next;
        if (settled) break;
        SkyAt sky;
        if (!sky.init(t)) return core::unexpected(precise::DateRefused{});
        const double ft = wrapped(moverPlace(sky, kMovers[k]).gha + longitude);
        // Replacing the end with the same sign keeps the crossing between ta and tb.
        if (ft < 0) {
          ta = t;
          fa = ft;
        } else {
          tb = t;
          fb = ft;
        }
      }
      if (t >= fromMjdUtc && t < fromMjdUtc + 1.0) p.mjdUtc = t;
    }
    // Added even without a time, since the Moon, crossing some 50 minutes later each day, can miss
    // a day.
    passages.push_back(p);
  }
  return passages;
}

}  // namespace sunrise::stars
