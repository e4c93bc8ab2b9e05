#pragma once
// The radii of curvature as the closed formulas use them (the radii the windows show, the
// area, the coordinate conversions, the scale of a GeoJSON path's thinning), each formed in
// one way only:
//   W = 1 − e2·sin²φ, formed as 1 − sin φ · (sin φ · e2),
//   M = (1 − e2)·a / √(W³), W³ formed by multiplication,
//   N = a / √W,
// each expression at extended precision and its value stored as a double. The integration
// step forms its rates from the same W with reciprocals of a and (1 − e2)·a instead, as its
// speed asks (geodesic.cpp); the step in space (pole.cpp) and the slope of the vertex's
// Newton trials (marches.cpp) take W in double precision, where no radius is shown.

#include "geodesy/geodesy.h"

#include <cmath>

namespace geodesy::detail {

// W at a latitude in radians.
inline double RadiusW(const EllipsoidRecord& record, double phi) {
    const double sigma = std::sin(phi);
    const double t = sigma * record.e2;
    return static_cast<double>(1.0L - static_cast<long double>(sigma) * t);
}

// M from W.
inline double MeridianRadiusOfW(const EllipsoidRecord& record, double W) {
    const double w2 = W * W;
    const double w3 = W * w2;
    return static_cast<double>((1.0L - record.e2) * record.a /
                               std::sqrt(static_cast<long double>(w3)));
}

// N from W.
inline double PrimeVerticalRadiusOfW(const EllipsoidRecord& record, double W) {
    return static_cast<double>(record.a / std::sqrt(static_cast<long double>(W)));
}

} // namespace geodesy::detail
