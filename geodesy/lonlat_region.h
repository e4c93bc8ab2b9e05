#pragma once
// A polygon as GIS draws it in longitude and latitude (EPSG:4326, RFC 7946's GeoJSON): its
// boundary along the geodesics, and the region it bounds as rings within [−180°, 180°],
// cut at the antimeridian, closed along a pole's parallel where the region holds a pole,
// counterclockwise. Plain C++, no I/O.

#include "geodesy/path.h"

#include <span>
#include <vector>

namespace geodesy {

// The closed boundary through `vertices` (degrees) along the shortest geodesic of each
// edge, the last vertex joined to the first: each edge sampled as GeodesicBetween, split
// where it passes a pole (SplitAtPoles) and its parts thinned to `toleranceMetres`
// (ThinPath). Longitudes continuous; the last point is the first vertex again, moved by
// the whole turns the boundary winds round the axis. NoResultError as InverseProblem.
std::vector<GeoPoint> GeodesicBoundary(const EllipsoidRecord& record,
                                       std::span<const GeoPoint> vertices, double toleranceMetres);

// The region a closed boundary (as GeodesicBoundary gives it) bounds, drawn in longitude
// and latitude:
// - A boundary that winds once round the axis holds a pole: the one on the side of the
//   smaller area (the sphere's area between the boundary and each pole, as the polygon's
//   area is the smaller part's). Its ring runs along the boundary and back along the
//   pole's parallel (±90°).
// - One that does not wind holds the region it encloses as drawn. A vertex at a pole, or
//   an edge over one (points at ±90°), is drawn along the pole's parallel between the
//   longitudes the boundary arrives and leaves on, the way that encloses no pole.
// - Every ring runs counterclockwise (the right-hand rule) and repeats its first point at
//   its end; longitudes lie within [−180°, 180°]. Where the region spans the antimeridian it
//   is cut there into several rings, which run along ±180° (the cut's latitude
//   interpolated along the chord in longitude and latitude, as SplitAtAntimeridian does).
// - Empty for a boundary that encloses no area as drawn.
std::vector<std::vector<GeoPoint>> LonLatRegion(std::span<const GeoPoint> boundary);

} // namespace geodesy
