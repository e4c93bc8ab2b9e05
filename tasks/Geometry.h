#pragma once
// What a task's map draws, made by the task from the same computation as its numbers: the
// path that gave the answer, the lines it met, its points and a region. Plain C++: no Qt,
// no I/O.

#include "geodesy/path.h"

#include <limits>
#include <string>
#include <vector>

namespace tasks {

struct Geometry {
    enum class LineKind {
        Geodesic, // the path a result was computed along, from its start to the result
        Parallel, // a line the geodesic met or touched: drawn highlighted
        Meridian,
    };
    struct Line {
        LineKind kind = LineKind::Geodesic;
        // Degrees; longitudes continuous along the line (not wrapped), chords of at most
        // about a kilometre for a geodesic, half a degree for a parallel or a meridian.
        std::vector<geodesy::GeoPoint> points;
    };
    struct Mark {
        geodesy::GeoPoint at;
        std::string name; // "1", "2", "P", ... ; may be empty
        // "φ … λ …" as the task's window writes the point (PointLabel, ShownLabel); may be
        // empty.
        std::string label;
        // The direction to draw an arrow in, degrees from north through east; NaN: none.
        double azimuth = std::numeric_limits<double>::quiet_NaN();
    };

    std::vector<Line> lines;
    std::vector<Mark> marks;
    // A closed ring to outline and fill (the last point joins the first), and its text.
    std::vector<geodesy::GeoPoint> region;
    std::string regionLabel; // the area as the window shows it, with its unit
    // What the window warns of beside its results (the polygon's crossing edges), in its
    // words; empty when nothing.
    std::string warning;

    bool Empty() const { return lines.empty() && marks.empty() && region.empty(); }
};

// The label of a point the window does not write itself (a point typed in): "φ 50°05'00,0000''
// λ 14°25'00,0000''" with the decimals of seconds the window writes its angles with, λ as
// given.
std::string PointLabel(double lat, double lon, int decimals);

// The first geodesic of a geometry: the path from the task's start to its result (what
// zorvan-cli writes as GeoJSON); nullptr when it has none.
const Geometry::Line* MainGeodesic(const Geometry& geometry);

} // namespace tasks
