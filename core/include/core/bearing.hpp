// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The azimuth of sunrise as the panel and the report show it, after the
// latitude's letter and before "E", counted from the meridian's end that the
// letter names: north of the equator the azimuth from north as it stands,
// south of it the same point counted from south, so that a Sun rising at
// 61.36° true reads S 118.64 E as a navigator reads a bearing. The records
// (CSV, JSON) keep the azimuth from north.

#include "core/checked.hpp"
#include "core/constants.hpp"

namespace sunrise::core {

inline constexpr int kBearingDecimals = 2;

inline double shownSunriseAzimuth(double azimuthFromNorth, bool southernLatitude) {
  if (!southernLatitude) return azimuthFromNorth;
  const Checked fromSouth =
      roundDecimals(Checked(kHalfTurnDeg) - azimuthFromNorth, kBearingDecimals);
  return fromSouth.defined() ? fromSouth.value() : azimuthFromNorth;
}

}  // namespace sunrise::core
