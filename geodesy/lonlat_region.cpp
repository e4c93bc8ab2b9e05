#include "geodesy/lonlat_region.h"

#include "geodesy/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace geodesy {

namespace {

constexpr double kTurn = 360.0;

bool AtPole(GeoPoint p) {
    return std::fabs(p.lat) == 90.0;
}

bool Same(GeoPoint a, GeoPoint b) {
    return a.lat == b.lat && a.lon == b.lon;
}

// Twice the signed area of a ring (the last point joined to the first) as drawn,
// positive counterclockwise; taken about the first point, so that the whole turns in the
// longitudes cost no digits.
double DoubleArea(const std::vector<GeoPoint>& ring) {
    double sum = 0.0;
    const GeoPoint o = ring.front();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint a = ring[i];
        const GeoPoint b = ring[(i + 1) % ring.size()];
        sum += (a.lon - o.lon) * (b.lat - o.lat) - (b.lon - o.lon) * (a.lat - o.lat);
    }
    return sum;
}

// A vertex alone at a pole becomes the pole's parallel from the longitude the boundary
// arrives on to the one it leaves on (its neighbours': a geodesic through a pole is a
// meridian). Pairs at a pole (SplitAtPoles's) already are such a stretch.
std::vector<GeoPoint> PolesAsParallels(const std::vector<GeoPoint>& open, double winding) {
    std::vector<GeoPoint> curve;
    const std::size_t n = open.size();
    for (std::size_t i = 0; i < n; ++i) {
        const GeoPoint p = open[i];
        if (!AtPole(p)) {
            curve.push_back(p);
            continue;
        }
        const GeoPoint before =
            i > 0 ? open[i - 1] : GeoPoint{open[n - 1].lat, open[n - 1].lon - winding};
        const GeoPoint after =
            i + 1 < n ? open[i + 1] : GeoPoint{open[0].lat, open[0].lon + winding};
        if (before.lat == p.lat || after.lat == p.lat) {
            curve.push_back(p);
            continue;
        }
        curve.push_back({p.lat, before.lon});
        curve.push_back({p.lat, after.lon});
    }
    return curve;
}

// Whether the region on the left of a boundary that winds round the axis eastward (more
// than none) is the smaller one: ∫(1 − sin φ) dλ along it is the unit sphere's area
// between it and the north pole, against half the sphere's 4π a turn.
bool NorthIsSmaller(const std::vector<GeoPoint>& curve, double winding) {
    double north = 0.0;
    const std::size_t m = curve.size();
    for (std::size_t i = 0; i < m; ++i) {
        const GeoPoint a = curve[i];
        const GeoPoint b =
            i + 1 < m ? curve[i + 1] : GeoPoint{curve[0].lat, curve[0].lon + winding};
        north += (b.lon - a.lon) / kDegreesPerRadian *
                 (1.0 - std::sin((a.lat + b.lat) / (2.0 * kDegreesPerRadian)));
    }
    return north * (winding > 0.0 ? 1.0 : -1.0) <= 2.0 * kPi * std::fabs(winding) / kTurn;
}

// Where a point of the drawing's edge (longitude ±180°) lies along it, counterclockwise
// from its south-west corner: 0 to 1 the south edge (the south pole), 1 to 2 the east edge
// (+180°), 2 to 3 the north edge, 3 to 4 the west edge (−180°).
double AlongEdge(GeoPoint p) {
    return p.lon > 0.0 ? 1.0 + (p.lat + 90.0) / 180.0 : 3.0 + (90.0 - p.lat) / 180.0;
}

constexpr std::array<GeoPoint, 4> kCorners{
    {{-90.0, -180.0}, {-90.0, 180.0}, {90.0, 180.0}, {90.0, -180.0}}};

// Closes a ring (its first point again at its end) without repeated points; false for one
// that encloses nothing.
bool Finish(std::vector<GeoPoint>& ring) {
    std::vector<GeoPoint> kept;
    for (const GeoPoint& p : ring)
        if (kept.empty() || !Same(kept.back(), p))
            kept.push_back(p);
    while (kept.size() > 1 && Same(kept.back(), kept.front()))
        kept.pop_back();
    if (kept.size() < 3 || !(DoubleArea(kept) != 0.0))
        return false;
    kept.push_back(kept.front());
    ring = std::move(kept);
    return true;
}

struct Arc {
    std::vector<GeoPoint> points; // from a cut on ±180° to the next
    double from = 0.0;            // AlongEdge of its ends
    double to = 0.0;
    bool used = false;
};

// The rings of the region on the left of arcs that start and end on ±180°: from each
// arc's end along the drawing's edge counterclockwise (the region on the left there too)
// to the next arc's start, round its corners.
std::vector<std::vector<GeoPoint>> Assemble(std::vector<Arc>& arcs) {
    std::vector<std::vector<GeoPoint>> rings;
    for (std::size_t first = 0; first < arcs.size(); ++first) {
        if (arcs[first].used)
            continue;
        std::vector<GeoPoint> ring;
        std::size_t current = first;
        bool closed = false;
        for (std::size_t step = 0; step < arcs.size() && !closed; ++step) {
            Arc& arc = arcs[current];
            arc.used = true;
            ring.insert(ring.end(), arc.points.begin(), arc.points.end());
            std::size_t next = arcs.size();
            double gap = 4.0;
            for (std::size_t k = 0; k < arcs.size(); ++k) {
                if (arcs[k].used && k != first)
                    continue;
                double d = arcs[k].from - arc.to;
                if (d < 0.0)
                    d += 4.0;
                if (d < gap || (d == gap && k == first)) {
                    gap = d;
                    next = k;
                }
            }
            if (next == arcs.size())
                break;
            // The corners passed on the way, nearest first.
            const double before = std::floor(arc.to);
            for (int corner = 1; corner <= 4; ++corner) {
                const double d = before + corner - arc.to;
                if (d > 0.0 && d < gap)
                    ring.push_back(kCorners[static_cast<std::size_t>(before + corner) % 4]);
            }
            closed = next == first;
            current = next;
        }
        if (closed && Finish(ring))
            rings.push_back(std::move(ring));
    }
    return rings;
}

} // namespace

std::vector<GeoPoint> GeodesicBoundary(const EllipsoidRecord& record,
                                       std::span<const GeoPoint> vertices, double toleranceMetres) {
    std::vector<GeoPoint> boundary;
    if (vertices.empty())
        return boundary;
    boundary.push_back(vertices.front());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // From where the last edge ended, its longitude continuous.
        const std::vector<GeoPoint> dense =
            GeodesicBetween(record, boundary.back(), vertices[(i + 1) % vertices.size()]);
        bool first = true;
        for (const std::vector<GeoPoint>& part : SplitAtPoles(dense, record, toleranceMetres)) {
            const std::vector<GeoPoint> kept = ThinPath(part, toleranceMetres, record);
            // Every part but the first starts at the pole, which the boundary has not had.
            boundary.insert(boundary.end(), kept.begin() + (first ? 1 : 0), kept.end());
            first = false;
        }
    }
    return boundary;
}

std::vector<std::vector<GeoPoint>> LonLatRegion(std::span<const GeoPoint> boundary) {
    if (boundary.size() < 4)
        return {};
    double winding = kTurn * std::round((boundary.back().lon - boundary.front().lon) / kTurn);
    std::vector<GeoPoint> curve =
        PolesAsParallels(std::vector<GeoPoint>(boundary.begin(), boundary.end() - 1), winding);
    const std::size_t m = curve.size();

    // A boundary through a pole holds it on the boundary, not inside: the stretch along the
    // pole's parallel goes the way round that leaves the boundary without a turn.
    if (winding != 0.0)
        for (std::size_t j = 0; j < m; ++j) {
            const GeoPoint a = curve[j];
            if (AtPole(a) && curve[(j + 1) % m].lat == a.lat) {
                for (std::size_t k = j + 1; k < m; ++k)
                    curve[k].lon -= winding;
                winding = 0.0;
                break;
            }
        }

    // The region on the left, counterclockwise.
    if (winding == 0.0) {
        const double area = DoubleArea(curve);
        if (!(area != 0.0))
            return {};
        if (area < 0.0)
            std::reverse(curve.begin(), curve.end());
    } else if (NorthIsSmaller(curve, winding) != (winding > 0.0)) {
        // Backwards, the closing step from the last point to the first turns the other way.
        std::reverse(curve.begin(), curve.end());
        winding = -winding;
    }

    // Closed again from a point off the antimeridian, so that the first and the last part
    // of the cut join into one arc there.
    std::size_t start = 0;
    while (start < m && std::remainder(curve[start].lon - 180.0, kTurn) == 0.0)
        ++start;
    if (start == m)
        return {};
    std::vector<GeoPoint> closed;
    for (std::size_t k = 0; k <= m; ++k) {
        const GeoPoint p = curve[(start + k) % m];
        closed.push_back({p.lat, p.lon + (start + k >= m ? winding : 0.0)});
    }
    std::vector<std::vector<GeoPoint>> parts = SplitAtAntimeridian(closed);
    std::vector<std::vector<GeoPoint>> rings;
    if (parts.size() == 1) {
        if (Finish(parts.front()))
            rings.push_back(std::move(parts.front()));
        return rings;
    }
    std::vector<Arc> arcs;
    for (std::size_t p = 1; p + 1 < parts.size(); ++p)
        arcs.push_back({std::move(parts[p])});
    // The last part ends where the first starts.
    std::vector<GeoPoint> joined = std::move(parts.back());
    joined.pop_back();
    joined.insert(joined.end(), parts.front().begin(), parts.front().end());
    arcs.push_back({std::move(joined)});
    for (Arc& arc : arcs) {
        arc.from = AlongEdge(arc.points.front());
        arc.to = AlongEdge(arc.points.back());
    }
    return Assemble(arcs);
}

} // namespace geodesy
