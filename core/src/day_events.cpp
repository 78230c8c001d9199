#include "core/day_events.hpp"

namespace sunrise::core {
namespace {

// Hour-angle cosines beyond these have no angle: the Sun never reaches the altitude.
constexpr double kCosStaysAbove = -1.0;
constexpr double kCosStaysBelow = 1.0;
// The panel's all-night limits, hours from sunset to the twilight's end.
constexpr double kNauticalAllNightHours = 0.0;
constexpr double kAstroAllNightHours = -1.0;

Occurrence byCosine(double cosine) {
  if (cosine < kCosStaysAbove) return Occurrence::SunStaysAbove;
  if (cosine > kCosStaysBelow) return Occurrence::SunStaysBelow;
  return Occurrence::Occurs;
}

TwilightEvents twilight(Occurrence occurrence, double dawnHour, double dawnMinute, double duskHour,
                        double duskMinute, double spanMinutes) {
  return {{occurrence, {dawnHour, dawnMinute}}, {occurrence, {duskHour, duskMinute}}, spanMinutes};
}

// The clock times as the steps left them, every event occurring.
DayEvents clockEvents(const SolarDayResult& r, Occurrence civil, Occurrence nautical,
                      Occurrence astro) {
  const Occurrence sun = sunOccurrence(r.riseCos);
  DayEvents e;
  e.sunrise = {sun, {r.riseHour, r.riseMinute}};
  e.sunset = {sun, {r.setHour, r.setMinute}};
  e.twilights = {twilight(civil, r.civilDawnHour, r.civilDawnMinute, r.civilDuskHour,
                          r.civilDuskMinute, r.civilSpanMinutes),
                 twilight(nautical, r.nauticalDawnHour, r.nauticalDawnMinute, r.nauticalDuskHour,
                          r.nauticalDuskMinute, r.nauticalSpanMinutes),
                 twilight(astro, r.astroDawnHour, r.astroDawnMinute, r.astroDuskHour,
                          r.astroDuskMinute, r.astroSpanMinutes)};
  return e;
}

}  // namespace

Occurrence sunOccurrence(double riseCos) {
  switch (dayKind(riseCos)) {
    case DayKind::PolarNight:
      return Occurrence::SunStaysBelow;
    case DayKind::PolarDay:
      return Occurrence::SunStaysAbove;
    case DayKind::Normal:
      break;
  }
  return Occurrence::Occurs;
}

DayEvents eventsByCosines(const SolarDayResult& r) {
  Occurrence civil = byCosine(r.civilCos);
  Occurrence nautical = byCosine(r.nauticalCos);
  Occurrence astro = byCosine(r.astroCos);
  // Above a twilight's depression all night is above every deeper one.
  if (civil == Occurrence::SunStaysAbove) nautical = Occurrence::SunStaysAbove;
  if (nautical == Occurrence::SunStaysAbove) astro = Occurrence::SunStaysAbove;
  return clockEvents(r, civil, nautical, astro);
}

DayEvents eventsByTwilightHours(const SolarDayResult& r) {
  const Occurrence nautical = r.nauticalAfterSunsetHours <= kNauticalAllNightHours
                                  ? Occurrence::SunStaysAbove
                                  : Occurrence::Occurs;
  // Each from its own hours: the panel shows the astronomical dusk that the
  // steps left even under a nautical twilight all night.
  const Occurrence astro = r.astroAfterSunsetHours < kAstroAllNightHours ? Occurrence::SunStaysAbove
                                                                         : Occurrence::Occurs;
  return clockEvents(r, Occurrence::Occurs, nautical, astro);
}

bool lastsAllNight(const DayEvents& events, Twilight t) {
  if (events[t].dusk.occurrence != Occurrence::SunStaysAbove) return false;
  if (t == Twilight::Civil) return true;
  const auto shallower = static_cast<Twilight>(static_cast<std::size_t>(t) - 1);
  return events[shallower].dusk.occurrence != Occurrence::SunStaysAbove;
}

}  // namespace sunrise::core
