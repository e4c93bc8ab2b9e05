#pragma once
// Where an azimuth's arrow ends on the map: the direction a geodesic leaves a point in, as
// the projection turns it. Plain C++, no Qt.

#include "map/Projection.h"

#include <optional>

namespace map {

// The end of an arrow of `lengthPx` pixels drawn from `at` along `azimuthDegrees` (from
// north through east), pointing where a step along the azimuth on the sphere goes on the
// map. nullopt where `at` is hidden, or where the direction has no image (a pole on the
// world map, the globe's horizon seen edge-on).
std::optional<Pixel> ArrowTip(const Projector& projector, geodesy::GeoPoint at,
                              double azimuthDegrees, double lengthPx);

} // namespace map
