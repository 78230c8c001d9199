// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The almanac's bodies at one instant from the IAU's routines (ERFA): the
// stars of the catalogue carried to the date (proper motion, parallax,
// light deflection, aberration, precession and nutation, eraAtciq), the Sun
// from eraEpv00, the Moon from eraMoon98, the planets from eraPlan94 (its
// heliocentric places, light time and aberration applied), each as its
// Greenwich hour angle and declination of date, and then at an observer's
// horizon: the stars geometric, the bodies of the solar system topocentric.
//
// Time scales as for the precise engine (precise/sun_events.hpp): UT1 = UTC,
// TT from UTC through ERFA's leap seconds.

#include <array>
#include <optional>
#include <string_view>

#include "stars/catalogue.hpp"

namespace sunrise::stars {

enum class BodyKind { Star, Planet, Moon, Sun };

enum class Planet { Venus, Mars, Jupiter, Saturn };
inline constexpr std::array<Planet, 4> kPlanets = {Planet::Venus, Planet::Mars, Planet::Jupiter,
                                                   Planet::Saturn};

std::string_view planetName(Planet p);         // the almanac's
std::string_view planetRussianName(Planet p);  // the Russian almanac's

// A body's place of date, geocentric.
struct EquatorialPlace {
  double gha = 0;          // deg, 0..360, Greenwich hour angle
  double declination = 0;  // deg
  double distanceAu = 0;   // from the Earth's centre; 0 for a star
  double magnitude = 0;
  double semidiameter = 0;        // deg; the Sun and the Moon
  double horizontalParallax = 0;  // deg, equatorial; the Sun, the Moon, the planets
};

struct HorizonPlace {
  double altitude = 0;  // deg, without refraction; topocentric for a body at a distance
  double azimuth = 0;   // deg from true north through east
  double lha = 0;       // deg, 0..360, local hour angle (geocentric)
};

class SkyAt {
 public:
  // Given: mjdUtc, the instant (MJD, UTC).
  // Returned: false when ERFA refuses the date.
  bool init(double mjdUtc);

  double mjdUtc() const { return mjdUtc_; }
  // deg, 0..360: Greenwich apparent sidereal time, the GHA of Aries.
  double ghaAries() const;
  // deg, the equation of the equinoxes' counterpart: RA (equinox) = RA (CIO) - eo.
  double equationOfOrigins() const { return eo_; }

  EquatorialPlace star(const CatalogueStar& star) const;
  EquatorialPlace sun() const;
  EquatorialPlace moon() const;
  EquatorialPlace planet(Planet p) const;

 private:
  double mjdUtc_ = 0;
  double tt_ = 0;   // MJD, TT
  double era_ = 0;  // rad, Earth rotation angle
  double eo_ = 0;   // rad, equation of the origins
  // The geocentric observer's part of ERFA's astrometry parameters
  // (eraApci13); mutable because ERFA's prototypes take no const, though
  // they only read them.
  double pmt_ = 0;                 // Julian years since J2000
  mutable double eb_[3] = {};      // barycentre to the Earth, au
  mutable double eh_[3] = {};      // Sun to the Earth, unit vector
  double em_ = 0;                  // Sun to the Earth, au
  mutable double v_[3] = {};       // the Earth's barycentric velocity, c
  double bm1_ = 0;                 // sqrt(1 - |v|^2)
  mutable double bpn_[3][3] = {};  // bias, precession and nutation: GCRS to CIRS
};

// Given: place; latitude, longitude (deg, geodetic, east positive), an
// observer at sea level.
HorizonPlace horizonPlace(const EquatorialPlace& place, double latitude, double longitude);

// deg, 0..360: the sidereal hour angle of a star, 360 - its right ascension of date.
double siderealHourAngle(const SkyAt& sky, const EquatorialPlace& star);

}  // namespace sunrise::stars
