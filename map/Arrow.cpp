#include "map/Arrow.h"

#include "geodesy/units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace map {

namespace {

using geodesy::kDegree;

// The step taken on the sphere: short enough that the path's curvature does not turn it
// (a microradian, some 6 m; its image is still far above the pixels' rounding).
constexpr double kLongestStep = 1e-6;

// Directions shorter than this (pixels) have no meaning.
constexpr double kLeastImage = 1e-9;

} // namespace

std::optional<Pixel> ArrowTip(const Projector& projector, geodesy::GeoPoint at,
                              double azimuthDegrees, double lengthPx) {
    const std::optional<Pixel> from = projector(at);
    if (!from || !std::isfinite(azimuthDegrees))
        return std::nullopt;
    const double step = std::min(lengthPx / projector.view().scale, kLongestStep);
    // The point at angular distance `step` along the azimuth, on the sphere.
    const double phi = at.lat * kDegree;
    const double alpha = azimuthDegrees * kDegree;
    const double sinPhi2 =
        std::sin(phi) * std::cos(step) + std::cos(phi) * std::sin(step) * std::cos(alpha);
    const double phi2 = std::asin(std::clamp(sinPhi2, -1.0, 1.0));
    const double dLambda = std::atan2(std::sin(alpha) * std::sin(step) * std::cos(phi),
                                      std::cos(step) - std::sin(phi) * sinPhi2);
    const geodesy::GeoPoint next{phi2 / kDegree, at.lon + dLambda / kDegree};
    const std::optional<Pixel> to = projector(next);
    if (!to)
        return std::nullopt;
    double dx = to->x - from->x;
    double dy = to->y - from->y;
    // On the world map a step across the edge longitude lands on the other side.
    if (projector.view().projection == Projection::World) {
        const double turn = 2.0 * std::numbers::pi * projector.view().scale;
        dx -= turn * std::round(dx / turn);
    }
    const double length = std::hypot(dx, dy);
    if (!(length > kLeastImage))
        return std::nullopt;
    return Pixel{from->x + dx / length * lengthPx, from->y + dy / length * lengthPx};
}

} // namespace map
