#pragma once
// The area and perimeter of a polygon whose edges are the shortest geodesics between
// consecutive vertices, the last joined to the first.
//
// - Units: vertices in degrees (φ within [−90°, 90°], λ any finite value); the perimeter
//   in the unit of the record's `a`, the area in its square (metres give m²).
// - How: GeographicLib's PolygonArea (Karney, "Algorithms for geodesics", 2013), its exact
//   variant where |f| > 0.02, as the inverse problem chooses (geodesy/solvers.h); accurate to about
//   0.1 m² on a country, better than 1e-6 m² on a parcel (the Earth's bodies).
// - The area is that of the smaller of the two regions the boundary cuts the body into,
//   positive whichever way round the vertices run (GeographicLib's signed result, taken
//   absolutely): Planimeter's number up to the sign. A polygon around a pole, across the
//   antimeridian or beyond a hemisphere is handled; for one larger than half the body the
//   other part is given.
// - Crossing edges: the area is then the signed sum of the parts (a part run clockwise
//   counts against one run anticlockwise), as Planimeter gives it. `edgesCross` tells
//   that the boundary certainly crosses itself: its turning, taken on the sphere of
//   normals (the vertices' φ, λ on the unit sphere, the Gauss map, which keeps every
//   crossing), is even by Gauss–Bonnet (a bow tie, a loop inside), in O(n). Crossings
//   that pair up (two loops turned opposite ways) leave it odd and are not told.
// - A last vertex that repeats the first (a ring closed as GIS files write it) is the same
//   polygon: it is not counted again, and its edge of no length adds nothing.
// - Work: one inverse problem per edge on the body and two on the unit sphere; constant
//   memory whatever the count of vertices (PolygonSum).
// - Errors: NoResultError for a latitude beyond ±90°, a longitude that is not finite,
//   axes that are not positive, and for fewer than three distinct vertices
//   (platform::messages::kTooFewVertices); a fault in our own arithmetic as RunChecked.

#include "geodesy/geodesy.h"

#include <cstdint>
#include <memory>
#include <span>

namespace geodesy {

struct PolygonSolution {
    double area = 0.0;      // ≥ 0
    double perimeter = 0.0; // ≥ 0
    std::int64_t vertices = 0;
    bool edgesCross = false;
};

struct Vertex {
    double phi = 0.0;    // degrees
    double lambda = 0.0; // degrees
};

// The polygon vertex by vertex, for inputs too long to hold (a file's lines).
class PolygonSum {
  public:
    // Throws NoResultError for axes that are not positive.
    explicit PolygonSum(const EllipsoidRecord& record);
    ~PolygonSum();
    PolygonSum(PolygonSum&&) noexcept;
    PolygonSum& operator=(PolygonSum&&) noexcept;

    // Adds the next vertex; a refused vertex leaves the sum as it was.
    void Add(double phi, double lambda);
    // The polygon closed from the last vertex back to the first; the sum stays open.
    PolygonSolution Result() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

PolygonSolution PolygonArea(const EllipsoidRecord& record, std::span<const Vertex> vertices);

} // namespace geodesy
