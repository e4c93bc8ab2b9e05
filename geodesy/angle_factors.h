#pragma once
// The factors of the degree/radian conversions, held at extended precision so that each
// conversion rounds once, when its value is stored as a double. Which caller uses which of
// the four conversion forms is told in geodesy.h; RadToDegFactor's factor is the double
// kDegreesPerRadian (geodesy/units.h).

#include "geodesy/geodesy.h"

namespace geodesy::detail {

inline constexpr long double kOneOver180 = 1.0L / 180.0L;
inline constexpr long double kPiOver180 = static_cast<long double>(kPi) / 180.0L;
inline constexpr long double kOneOverPi = 1.0L / static_cast<long double>(kPi);

} // namespace geodesy::detail
