#pragma once
// Angles as the program holds them: π, the degree in radians and the radian in degrees as
// doubles, and the longitude's range. One home, so that no file keeps a π/180 of its own.
// The degree/radian conversions of the computations, rounded from extended precision in
// four forms, are geodesy.h's (DegToRad and the rest); these are for plain double
// arithmetic.

#include <cmath>

namespace geodesy {

// π as the double the program uses everywhere, its whole turn and its half.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kHalfPi = kPi / 2.0; // 1.5707963267948966

// One degree in radians (x · kDegree) and one radian in degrees (x · kDegreesPerRadian),
// each the double nearest to its quotient.
inline constexpr double kDegree = kPi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / kPi;
static_assert(kDegree == 0.017453292519943295 && kDegreesPerRadian == 57.29577951308232);

// A longitude or an azimuth in degrees brought into (−180°, 180°]: whole turns taken off
// exactly, and −180° written as 180°. A value already within [−180°, 180°] keeps its bits
// but for −180°. NaN stays NaN; an infinity gives NaN.
inline double WrapLongitude(double degrees) {
    const double wrapped = std::remainder(degrees, 360.0);
    return wrapped == -180.0 ? 180.0 : wrapped;
}

// A longitude moved by whole turns to lie within half a turn of `neighbour`, so that a line
// drawn through both stays continuous.
inline double LongitudeNear(double degrees, double neighbour) {
    return degrees + 360.0 * std::round((neighbour - degrees) / 360.0);
}

} // namespace geodesy
