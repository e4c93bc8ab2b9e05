#include "map/Projection.h"

#include "geodesy/units.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>

namespace map {

namespace {

using geodesy::GeoPoint;

constexpr double kPi = std::numbers::pi;
using geodesy::kDegree;
// Points computed to lie on the horizon land a rounding error either side of it.
constexpr double kHorizonSlack = 1e-12;
// Two points of the horizon this close (radians) are one.
constexpr double kSameAngle = 1e-9;

// Into [−180, 180): the map's edge longitude belongs to its left edge.
double Wrap180(double d) {
    if (d >= -180.0 && d < 180.0) {
        return d;
    }
    d = std::fmod(d, 360.0);
    if (d < -180.0) {
        d += 360.0;
    } else if (d >= 180.0) {
        d -= 360.0;
    }
    // d + 360 may round up to 180 itself.
    return d >= 180.0 ? d - 360.0 : d;
}

double Distance2(Pixel a, Pixel b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Collects the pieces of a line: drops a point within 0.5 px of the last one kept, but
// keeps the piece's last point, and leaves out pieces of fewer than two points.
class PieceBuilder {
  public:
    explicit PieceBuilder(PixelPaths& out) : out_(out) {}
    ~PieceBuilder() { End(); }
    PieceBuilder(const PieceBuilder&) = delete;
    PieceBuilder& operator=(const PieceBuilder&) = delete;

    void Start(Pixel p) {
        End();
        begin_ = out_.points.size();
        out_.points.push_back(p);
        open_ = true;
    }
    void Add(Pixel p) {
        if (!open_) {
            Start(p);
        } else if (Distance2(p, out_.points.back()) < 0.25) {
            pending_ = p;
            hasPending_ = true;
        } else {
            out_.points.push_back(p);
            hasPending_ = false;
        }
    }
    void End() {
        if (!open_) {
            return;
        }
        if (hasPending_) {
            out_.points.push_back(pending_);
        }
        if (out_.points.size() - begin_ >= 2) {
            out_.ends.push_back(out_.points.size());
        } else {
            out_.points.resize(begin_);
        }
        open_ = false;
        hasPending_ = false;
    }

  private:
    PixelPaths& out_;
    std::size_t begin_ = 0;
    bool open_ = false;
    bool hasPending_ = false;
    Pixel pending_;
};

// The centre of a north-up globe that shows `point` at (x, y) (units of the radius, east
// and north of the disc's centre; taken onto the disc's edge when beyond it). The point at
// distance c from the centre in azimuth α appears at sin c (sin α, cos α), so the centre's
// latitude φ0 solves sin φ = cos c sin φ0 + sin c cos α cos φ0; of the (up to) two roots
// the one nearer `previous` keeps the motion continuous. Where no root exists (a point
// near a pole asked to lie off the vertical through the centre) the nearest latitude.
GeoPoint SolveCentre(GeoPoint point, double x, double y, GeoPoint previous) {
    const double rho = std::hypot(x, y);
    if (rho > 1.0) {
        x /= rho;
        y /= rho;
    }
    const double sinC = std::min(1.0, rho);
    const double cosC = std::sqrt(std::max(0.0, 1.0 - sinC * sinC));
    const double a = cosC;
    const double b = y; // sin c cos α
    const double r = std::hypot(a, b);
    const double phi = point.lat * kDegree;
    const double sinPhi = std::sin(phi);
    double phi0 = previous.lat * kDegree;
    if (r > 1e-15) {
        const double delta = std::atan2(b, a);
        const double s = std::clamp(sinPhi / r, -1.0, 1.0);
        const double root = std::asin(s);
        const auto normalize = [](double t) {
            t = std::remainder(t, 2 * kPi);
            return t;
        };
        const double candidates[2] = {normalize(root - delta), normalize(kPi - root - delta)};
        double best = std::numeric_limits<double>::infinity();
        bool found = false;
        for (double c : candidates) {
            if (std::abs(c) <= kPi / 2 + 1e-12 && std::abs(c - phi0) < best) {
                best = std::abs(c - phi0);
                phi0 = std::clamp(c, -kPi / 2, kPi / 2);
                found = true;
            }
        }
        if (!found) {
            // sin(φ0 + δ) over φ0 ∈ [−90°, 90°] is nearest the target at an end.
            const double north = r * std::sin(kPi / 2 + delta);
            const double south = r * std::sin(-kPi / 2 + delta);
            phi0 = std::abs(north - sinPhi) <= std::abs(south - sinPhi) ? kPi / 2 : -kPi / 2;
        }
    }
    // sin α sin c = x; the longitude difference from the direct problem on the sphere.
    const double dLambda = std::atan2(x * std::cos(phi0), cosC - std::sin(phi0) * sinPhi);
    return {phi0 / kDegree, Wrap180(point.lon - dLambda / kDegree)};
}

double ClampScale(const View& view, double scale) {
    return std::clamp(scale, MinScale(view), kMaxScale);
}

} // namespace

double MinScale(const View& view) {
    if (view.projection == Projection::Globe) {
        return 0.25 * std::min(view.width, view.height);
    }
    return std::min(view.width / (2 * kPi), view.height / kPi);
}

std::optional<Pixel> Project(const View& view, GeoPoint point) {
    return Projector(view)(point);
}

std::optional<GeoPoint> Unproject(const View& view, Pixel pixel) {
    const double x = (pixel.x - view.width / 2) / view.scale;
    const double y = (view.height / 2 - pixel.y) / view.scale;
    if (view.projection == Projection::World) {
        const double lat = view.centre.lat + y / kDegree;
        const double dLon = x / kDegree;
        if (std::abs(lat) > 90.0 || std::abs(dLon) > 180.0) {
            return std::nullopt;
        }
        return GeoPoint{lat, Wrap180(view.centre.lon + dLon)};
    }
    const double rho2 = x * x + y * y;
    if (rho2 > 1.0) {
        return std::nullopt;
    }
    const double z = std::sqrt(1.0 - rho2);
    const double phi0 = view.centre.lat * kDegree;
    const double lambda0 = view.centre.lon * kDegree;
    const double sinPhi0 = std::sin(phi0), cosPhi0 = std::cos(phi0);
    const double sinLambda0 = std::sin(lambda0), cosLambda0 = std::cos(lambda0);
    // x east + y north + z towards the viewer, in the body's axes.
    const double along = z * cosPhi0 - y * sinPhi0; // in the equator's plane, towards λ0
    const UnitVector v{along * cosLambda0 - x * sinLambda0, along * sinLambda0 + x * cosLambda0,
                       y * cosPhi0 + z * sinPhi0};
    GeoPoint g = ToGeoPoint(v);
    g.lon = Wrap180(g.lon);
    return g;
}

UnitVector ToUnitVector(GeoPoint point) {
    const double phi = point.lat * kDegree;
    const double lambda = point.lon * kDegree;
    const double cosPhi = std::cos(phi);
    return {cosPhi * std::cos(lambda), cosPhi * std::sin(lambda), std::sin(phi)};
}

GeoPoint ToGeoPoint(const UnitVector& v) {
    return {std::atan2(v.z, std::hypot(v.x, v.y)) / kDegree, std::atan2(v.y, v.x) / kDegree};
}

SpherePoint Prepare(GeoPoint point) {
    return {ToUnitVector(point), point};
}

std::vector<SpherePoint> Prepare(std::span<const GeoPoint> points) {
    std::vector<SpherePoint> prepared;
    prepared.reserve(points.size());
    for (const GeoPoint& p : points) {
        prepared.push_back(Prepare(p));
    }
    return prepared;
}

Projector::Projector(const View& view)
    : view_(view), cx_(view.width / 2), cy_(view.height / 2), pxPerDegree_(view.scale * kDegree) {
    const double phi0 = view.centre.lat * kDegree;
    const double lambda0 = view.centre.lon * kDegree;
    const double sinPhi0 = std::sin(phi0), cosPhi0 = std::cos(phi0);
    const double sinLambda0 = std::sin(lambda0), cosLambda0 = std::cos(lambda0);
    e_[0] = -sinLambda0;
    e_[1] = cosLambda0;
    e_[2] = 0.0;
    n_[0] = -sinPhi0 * cosLambda0;
    n_[1] = -sinPhi0 * sinLambda0;
    n_[2] = cosPhi0;
    c_[0] = cosPhi0 * cosLambda0;
    c_[1] = cosPhi0 * sinLambda0;
    c_[2] = sinPhi0;
    // An arc of θ on the disc's edge strays scale·θ²/8 from its chord: a sixteenth of a
    // pixel, so that the land's fill meets the disc's drawn edge without a seam.
    rimStep_ = std::clamp(std::sqrt(0.5 / view.scale), 0.25 * kDegree, 5 * kDegree);
}

std::optional<Pixel> Projector::operator()(const SpherePoint& point) const {
    if (view_.projection == Projection::World) {
        return Pixel{cx_ + pxPerDegree_ * Wrap180(point.g.lon - view_.centre.lon),
                     cy_ - pxPerDegree_ * (point.g.lat - view_.centre.lat)};
    }
    const UnitVector r = Rotate(point.v);
    if (r.z < -kHorizonSlack) {
        return std::nullopt;
    }
    return Pixel{cx_ + view_.scale * r.x, cy_ - view_.scale * r.y};
}

void Projector::Polyline(std::span<const SpherePoint> points, PixelPaths& out) const {
    if (view_.projection == Projection::Globe) {
        GlobePolyline(points, out);
    } else {
        WorldPolyline(points, out);
    }
}

void Projector::Polyline(std::span<const GeoPoint> points, PixelPaths& out) const {
    const std::vector<SpherePoint> prepared = Prepare(points);
    Polyline(prepared, out);
}

void Projector::Ring(std::span<const SpherePoint> ring, PixelPaths& out) const {
    if (view_.projection == Projection::Globe) {
        GlobeRing(ring, out);
    } else {
        WorldRing(ring, out);
    }
}

void Projector::Ring(std::span<const GeoPoint> ring, PixelPaths& out) const {
    const std::vector<SpherePoint> prepared = Prepare(ring);
    Ring(prepared, out);
}

void Projector::GlobePolyline(std::span<const SpherePoint> points, PixelPaths& out) const {
    PieceBuilder piece(out);
    const double s = view_.scale;
    UnitVector previous;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const UnitVector r = Rotate(points[i].v);
        const bool visible = r.z >= -kHorizonSlack;
        const Pixel p{cx_ + s * r.x, cy_ - s * r.y};
        if (i > 0 && visible != (previous.z >= -kHorizonSlack)) {
            // The chord's point at z = 0 lies in the segment's great-circle plane, so its
            // direction is where that great circle meets the horizon.
            const double t = previous.z / (previous.z - r.z);
            const double hx = previous.x + t * (r.x - previous.x);
            const double hy = previous.y + t * (r.y - previous.y);
            const double norm = std::hypot(hx, hy);
            if (norm > 0.0) {
                const Pixel h{cx_ + s * hx / norm, cy_ - s * hy / norm};
                if (visible) {
                    piece.Start(h);
                } else {
                    piece.Add(h);
                    piece.End();
                }
            } else if (!visible) {
                piece.End();
            }
        }
        if (visible) {
            piece.Add(p);
        }
        previous = r;
    }
}

void Projector::WorldPolyline(std::span<const SpherePoint> points, PixelPaths& out) const {
    PieceBuilder piece(out);
    const double k = pxPerDegree_;
    const auto at = [&](double dLon, double lat) {
        return Pixel{cx_ + k * dLon, cy_ - k * (lat - view_.centre.lat)};
    };
    double previousD = 0.0; // the previous point's longitude from the centre, as drawn
    for (std::size_t i = 0; i < points.size(); ++i) {
        const GeoPoint g = points[i].g;
        if (i == 0) {
            previousD = Wrap180(g.lon - view_.centre.lon);
            piece.Start(at(previousD, g.lat));
            continue;
        }
        const GeoPoint before = points[i - 1].g;
        const double step = Wrap180(g.lon - before.lon);
        double d = previousD + step;
        if (d >= 180.0 || d < -180.0) {
            const double edge = d >= 180.0 ? 180.0 : -180.0;
            const double t = (edge - previousD) / step;
            const double lat = before.lat + t * (g.lat - before.lat);
            piece.Add(at(edge, lat));
            piece.End();
            piece.Start(at(-edge, lat));
            d -= 2 * edge;
        }
        piece.Add(at(d, g.lat));
        previousD = d;
    }
}

namespace {

// A vertex of a ring in the plane of longitude and latitude, degrees.
struct Vertex {
    double lon, lat;
};

// The ring's length without a repeated first point at its end.
std::size_t RingSize(std::span<const SpherePoint> ring) {
    std::size_t n = ring.size();
    if (n >= 2 && ring[n - 1].g.lat == ring[0].g.lat && ring[n - 1].g.lon == ring[0].g.lon) {
        --n;
    }
    return n;
}

// The ring (n points of it) in the plane of longitude and latitude, the longitudes from
// `centreLon` unwrapped along it (each step the short way round), so that it encloses
// there what it encloses on the sphere. A ring round a pole (its longitude turning through
// 360°) is closed along the pole's parallel, the north one if its mean latitude is north.
void Unwrap(std::span<const SpherePoint> ring, std::size_t n, double centreLon,
            std::vector<Vertex>& polygon) {
    polygon.clear();
    polygon.push_back({Wrap180(ring[0].g.lon - centreLon), ring[0].g.lat});
    double meanLat = ring[0].g.lat;
    for (std::size_t i = 1; i < n; ++i) {
        polygon.push_back(
            {polygon.back().lon + Wrap180(ring[i].g.lon - ring[i - 1].g.lon), ring[i].g.lat});
        meanLat += ring[i].g.lat;
    }
    const double closing = polygon.back().lon + Wrap180(ring[0].g.lon - ring[n - 1].g.lon);
    if (std::abs(closing - polygon.front().lon) > 180.0) {
        const double pole = meanLat >= 0.0 ? 90.0 : -90.0;
        polygon.push_back({closing, ring[0].g.lat});
        polygon.push_back({closing, pole});
        polygon.push_back({polygon.front().lon, pole});
    }
}

// Twice the signed area of a closed polygon, positive when it turns anticlockwise (x right,
// y up), about its first point so that far coordinates lose nothing.
template <class Point, class X, class Y>
double TwiceArea(std::span<const Point> polygon, X x, Y y) {
    double twice = 0.0;
    const double x0 = x(polygon[0]), y0 = y(polygon[0]);
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        twice += (x(polygon[i]) - x0) * (y(polygon[i + 1]) - y0) -
                 (x(polygon[i + 1]) - x0) * (y(polygon[i]) - y0);
    }
    return twice;
}

} // namespace

void Projector::GlobeRing(std::span<const SpherePoint> ring, PixelPaths& out) const {
    const std::size_t n = RingSize(ring);
    if (n < 3) {
        return;
    }
    // The ring in the disc's units (x east, y north, z towards the viewer), and a point of
    // it behind the horizon to start from.
    thread_local std::vector<UnitVector> rotated;
    rotated.resize(n);
    std::size_t hidden = n;
    for (std::size_t i = 0; i < n; ++i) {
        rotated[i] = Rotate(ring[i].v);
        if (hidden == n && rotated[i].z < -kHorizonSlack) {
            hidden = i;
        }
    }
    const double s = view_.scale;
    const auto pixel = [&](double x, double y) { return Pixel{cx_ + s * x, cy_ - s * y}; };
    if (hidden == n) {
        // Wholly in view: it bounds what it encloses on the disc.
        PieceBuilder piece(out);
        for (std::size_t i = 0; i < n; ++i) {
            piece.Add(pixel(rotated[i].x, rotated[i].y));
        }
        return;
    }

    // The visible stretches (runs), each from the point where the ring comes over the
    // horizon to the one where it goes behind it again: points[begin, end) in the disc's
    // units, the first and last on the disc's edge.
    struct Point2 {
        double x, y;
    };
    struct Run {
        std::size_t begin, end;
        double in, out; // the angles of the first and last point on the edge
        bool used;
    };
    thread_local std::vector<Point2> points;
    thread_local std::vector<Run> runs;
    points.clear();
    runs.clear();
    const auto horizon = [](const UnitVector& a, const UnitVector& b) {
        // The chord's point at z = 0 lies in the segment's great-circle plane, so its
        // direction is where that great circle meets the horizon.
        const double t = a.z / (a.z - b.z);
        const double hx = a.x + t * (b.x - a.x);
        const double hy = a.y + t * (b.y - a.y);
        const double norm = std::hypot(hx, hy);
        return norm > 0.0 ? Point2{hx / norm, hy / norm} : Point2{1.0, 0.0};
    };
    for (std::size_t k = 1; k <= n; ++k) {
        const UnitVector& a = rotated[(hidden + k - 1) % n];
        const UnitVector& b = rotated[(hidden + k) % n];
        const bool aVisible = a.z >= -kHorizonSlack;
        const bool bVisible = b.z >= -kHorizonSlack;
        if (!aVisible && bVisible) {
            const Point2 h = horizon(a, b);
            runs.push_back({points.size(), 0, std::atan2(h.y, h.x), 0.0, false});
            points.push_back(h);
        } else if (aVisible && !bVisible) {
            const Point2 h = horizon(a, b);
            points.push_back(h);
            runs.back().end = points.size();
            runs.back().out = std::atan2(h.y, h.x);
        }
        if (bVisible) {
            points.push_back({b.x, b.y});
        }
    }
    if (runs.empty()) {
        // Wholly behind: what it encloses is hidden (a ring that enclosed all the visible
        // hemisphere would bound more than a hemisphere).
        return;
    }

    // Which side the ring encloses: where its picture in longitude and latitude (the world
    // map's) has its inside, to the left (+1) or to the right (−1) of its direction. The
    // side is the same on the globe, whose picture keeps east right of north.
    thread_local std::vector<Vertex> polygon;
    Unwrap(ring, n, 0.0, polygon);
    const double turn = TwiceArea(
                            std::span<const Vertex>(polygon), [](const Vertex& v) { return v.lon; },
                            [](const Vertex& v) { return v.lat; }) >= 0.0
                            ? 1.0
                            : -1.0;

    // Each piece: a run, then along the edge with the inside on the left (anticlockwise
    // for +1) to the nearest run coming in, and so on until the first run again. The
    // edge's arcs are what the hidden stretches lie behind.
    thread_local std::vector<Point2> piece;
    const auto arc = [&](double from, double sweep) {
        const int steps = static_cast<int>(std::ceil(std::abs(sweep) / rimStep_));
        for (int j = 1; j < steps; ++j) {
            const double angle = from + sweep * j / steps;
            piece.push_back({std::cos(angle), std::sin(angle)});
        }
    };
    for (std::size_t first = 0; first < runs.size(); ++first) {
        if (runs[first].used) {
            continue;
        }
        piece.clear();
        // Whether a run went out where one came in (within rounding): then the edge's arc
        // between them is either nothing (a ring touching the horizon) or the whole turn
        // (a ring doubling back along a slit, as a whole zone's does), which the piece's
        // turning tells apart below.
        bool ambiguous = false;
        std::size_t r = first;
        while (true) {
            Run& run = runs[r];
            run.used = true;
            piece.insert(piece.end(), points.begin() + static_cast<std::ptrdiff_t>(run.begin),
                         points.begin() + static_cast<std::ptrdiff_t>(run.end));
            std::size_t next = r;
            double best = 4 * kPi;
            for (std::size_t j = 0; j < runs.size(); ++j) {
                double d = turn * (runs[j].in - run.out);
                d -= 2 * kPi * std::floor(d / (2 * kPi));
                if (d > 2 * kPi - kSameAngle) {
                    d = 0.0;
                }
                if (d < best) {
                    best = d;
                    next = j;
                }
            }
            if (best < kSameAngle) {
                ambiguous = true;
            } else {
                arc(run.out, turn * best);
            }
            if (next == first || runs[next].used) {
                break;
            }
            r = next;
        }
        if (ambiguous) {
            // A piece that turns against the ring's inside holds it outside: the whole
            // turn of the edge round it, which the odd-even rule takes away from the disc.
            const double twice = TwiceArea(
                std::span<const Point2>(piece), [](const Point2& p) { return p.x; },
                [](const Point2& p) { return p.y; });
            if (twice * turn < -1e-9) {
                const Point2 start = piece.front();
                piece.push_back(start);
                arc(std::atan2(start.y, start.x), turn * 2 * kPi);
                piece.push_back(start);
            }
        }
        PieceBuilder builder(out);
        for (const Point2& p : piece) {
            builder.Add(pixel(p.x, p.y));
        }
    }
}

void Projector::WorldRing(std::span<const SpherePoint> ring, PixelPaths& out) const {
    const std::size_t n = RingSize(ring);
    if (n < 3) {
        return;
    }
    thread_local std::vector<Vertex> polygon;
    Unwrap(ring, n, view_.centre.lon, polygon);
    double lowest = polygon.front().lon, highest = lowest;
    for (const Vertex& v : polygon) {
        lowest = std::min(lowest, v.lon);
        highest = std::max(highest, v.lon);
    }
    const double k = pxPerDegree_;
    const auto pixel = [&](const Vertex& v) {
        return Pixel{cx_ + k * v.lon, cy_ - k * (v.lat - view_.centre.lat)};
    };
    if (lowest >= -180.0 && highest <= 180.0) {
        // Within the map's strip, as nearly every ring is.
        PieceBuilder piece(out);
        for (const Vertex& v : polygon) {
            piece.Add(pixel(v));
        }
        return;
    }
    // Each copy of the ring shifted by a whole turn, clipped to the map's strip
    // (Sutherland–Hodgman against its two edges), is one piece.
    const auto clip = [](const std::vector<Vertex>& in, double edge, bool keepBelow,
                         std::vector<Vertex>& result) {
        result.clear();
        const auto inside = [&](const Vertex& v) {
            return keepBelow ? v.lon <= edge : v.lon >= edge;
        };
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Vertex& a = in[i];
            const Vertex& b = in[(i + 1) % in.size()];
            const bool aIn = inside(a), bIn = inside(b);
            if (aIn != bIn) {
                const double t = (edge - a.lon) / (b.lon - a.lon);
                result.push_back({edge, a.lat + t * (b.lat - a.lat)});
            }
            if (bIn) {
                result.push_back(b);
            }
        }
    };
    const int firstTurn = static_cast<int>(std::floor((lowest + 180.0) / 360.0));
    const int lastTurn = static_cast<int>(std::floor((highest + 180.0) / 360.0));
    thread_local std::vector<Vertex> copy, half, clipped;
    for (int turn = firstTurn; turn <= lastTurn; ++turn) {
        copy = polygon;
        for (Vertex& v : copy) {
            v.lon -= 360.0 * turn;
        }
        clip(copy, -180.0, false, half);
        clip(half, 180.0, true, clipped);
        if (clipped.size() < 3) {
            continue;
        }
        PieceBuilder piece(out);
        for (const Vertex& v : clipped) {
            piece.Add(pixel(v));
        }
    }
}

std::vector<std::vector<Pixel>> ProjectPolyline(const View& view,
                                                std::span<const GeoPoint> points) {
    PixelPaths paths;
    Projector(view).Polyline(points, paths);
    std::vector<std::vector<Pixel>> pieces;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        pieces.emplace_back(paths[i].begin(), paths[i].end());
    }
    return pieces;
}

std::vector<std::vector<Pixel>> ProjectRing(const View& view, std::span<const GeoPoint> ring) {
    PixelPaths paths;
    Projector(view).Ring(ring, paths);
    std::vector<std::vector<Pixel>> pieces;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        pieces.emplace_back(paths[i].begin(), paths[i].end());
    }
    return pieces;
}

std::vector<GeoPoint> GreatCircle(GeoPoint a, GeoPoint b, double stepDeg) {
    const UnitVector u = ToUnitVector(a), v = ToUnitVector(b);
    const UnitVector cross{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const double sinOmega = std::sqrt(cross.x * cross.x + cross.y * cross.y + cross.z * cross.z);
    const double omega = std::atan2(sinOmega, u.x * v.x + u.y * v.y + u.z * v.z);
    if (sinOmega < 1e-15 || !(stepDeg > 0.0)) {
        return {a, b};
    }
    const int steps = std::max(1, static_cast<int>(std::ceil(omega / kDegree / stepDeg)));
    std::vector<GeoPoint> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    points.push_back(a);
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double p = std::sin((1 - t) * omega) / sinOmega;
        const double q = std::sin(t * omega) / sinOmega;
        points.push_back(ToGeoPoint({p * u.x + q * v.x, p * u.y + q * v.y, p * u.z + q * v.z}));
    }
    points.push_back(b);
    return points;
}

namespace {

std::vector<double> Steps(double from, double to, double stepDeg) {
    const int steps =
        stepDeg > 0.0 ? std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / stepDeg))) : 1;
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i < steps; ++i) {
        values.push_back(from + (to - from) * i / steps);
    }
    values.push_back(to);
    return values;
}

} // namespace

std::vector<GeoPoint> Parallel(double lat, double lon1, double lon2, double stepDeg) {
    std::vector<GeoPoint> points;
    for (double lon : Steps(lon1, lon2, stepDeg)) {
        points.push_back({lat, lon});
    }
    return points;
}

std::vector<GeoPoint> Meridian(double lon, double lat1, double lat2, double stepDeg) {
    std::vector<GeoPoint> points;
    for (double lat : Steps(lat1, lat2, stepDeg)) {
        points.push_back({lat, lon});
    }
    return points;
}

void ClampWorld(View& view) {
    view.centre.lon = Wrap180(view.centre.lon);
    if (view.projection == Projection::Globe) {
        view.centre.lat = std::clamp(view.centre.lat, -90.0, 90.0);
        return;
    }
    const double halfHeight = view.height / 2 / view.scale / kDegree;
    if (halfHeight >= 90.0) {
        view.centre.lat = 0.0;
    } else {
        view.centre.lat = std::clamp(view.centre.lat, -90.0 + halfHeight, 90.0 - halfHeight);
    }
}

void ZoomAbout(View& view, Pixel cursor, double factor) {
    if (!(factor > 0.0)) {
        return;
    }
    const double scale = ClampScale(view, view.scale * factor);
    const double x = cursor.x - view.width / 2;
    const double y = view.height / 2 - cursor.y;
    if (view.projection == Projection::World) {
        const double lon = view.centre.lon + x / view.scale / kDegree;
        const double lat = view.centre.lat + y / view.scale / kDegree;
        view.scale = scale;
        view.centre = {lat - y / scale / kDegree, lon - x / scale / kDegree};
        ClampWorld(view);
        return;
    }
    const std::optional<GeoPoint> under = Unproject(view, cursor);
    view.scale = scale;
    if (under) {
        view.centre = SolveCentre(*under, x / scale, y / scale, view.centre);
    }
}

void Drag(View& view, Pixel from, Pixel to) {
    if (view.projection == Projection::World) {
        view.centre.lon -= (to.x - from.x) / view.scale / kDegree;
        view.centre.lat += (to.y - from.y) / view.scale / kDegree;
        ClampWorld(view);
        return;
    }
    const std::optional<GeoPoint> grabbed = Unproject(view, from);
    if (!grabbed) {
        view.centre.lon -= (to.x - from.x) / view.scale / kDegree;
        view.centre.lat += (to.y - from.y) / view.scale / kDegree;
        ClampWorld(view);
        return;
    }
    view.centre = SolveCentre(*grabbed, (to.x - view.width / 2) / view.scale,
                              (view.height / 2 - to.y) / view.scale, view.centre);
}

void Pan(View& view, double dxPixels, double dyPixels) {
    const Pixel centre{view.width / 2, view.height / 2};
    Drag(view, {centre.x + dxPixels, centre.y + dyPixels}, centre);
}

View Fit(View base, std::span<const GeoPoint> points, double marginPx) {
    if (points.empty()) {
        return base;
    }
    const double halfWidth = base.width / 2 - marginPx;
    const double halfHeight = base.height / 2 - marginPx;
    if (base.projection == Projection::Globe) {
        UnitVector sum;
        for (const GeoPoint& p : points) {
            const UnitVector v = ToUnitVector(p);
            sum.x += v.x;
            sum.y += v.y;
            sum.z += v.z;
        }
        const double norm = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
        base.centre = norm > 1e-3 * static_cast<double>(points.size()) ? ToGeoPoint(sum)
                                                                       : points[points.size() / 2];
        base.centre.lon = Wrap180(base.centre.lon);
        View unit = base;
        unit.scale = 1.0;
        const Projector projector(unit);
        const double whole = std::max(1.0, std::min(halfWidth, halfHeight));
        double scale = kMaxScale;
        for (const GeoPoint& p : points) {
            const UnitVector r = projector.Rotate(ToUnitVector(p));
            if (r.z < -kHorizonSlack) {
                scale = whole;
                break;
            }
            if (std::abs(r.x) > 0.0) {
                scale = std::min(scale, halfWidth / std::abs(r.x));
            }
            if (std::abs(r.y) > 0.0) {
                scale = std::min(scale, halfHeight / std::abs(r.y));
            }
        }
        base.scale = std::clamp(scale, whole, kMaxScale);
        return base;
    }
    // The shortest span of longitudes: the circle less its widest gap between the points.
    std::vector<double> lons;
    lons.reserve(points.size());
    double south = 90.0, north = -90.0;
    for (const GeoPoint& p : points) {
        lons.push_back(Wrap180(p.lon));
        south = std::min(south, p.lat);
        north = std::max(north, p.lat);
    }
    std::sort(lons.begin(), lons.end());
    double widestGap = lons.front() + 360.0 - lons.back();
    double west = lons.front();
    for (std::size_t i = 1; i < lons.size(); ++i) {
        if (lons[i] - lons[i - 1] > widestGap) {
            widestGap = lons[i] - lons[i - 1];
            west = lons[i];
        }
    }
    const double span = 360.0 - widestGap;
    base.centre = {(south + north) / 2, Wrap180(west + span / 2)};
    const double spanX = span * kDegree;
    const double spanY = (north - south) * kDegree;
    double scale = kMaxScale;
    if (spanX > 0.0) {
        scale = std::min(scale, 2 * halfWidth / spanX);
    }
    if (spanY > 0.0) {
        scale = std::min(scale, 2 * halfHeight / spanY);
    }
    base.scale = std::clamp(scale, MinScale(base), kMaxScale);
    ClampWorld(base);
    return base;
}

double GraticuleStep(const View& view) {
    static constexpr double kSeries[] = {
        30.0,        10.0,        5.0,        2.0,        1.0,       30.0 / 60,
        20.0 / 60,   10.0 / 60,   5.0 / 60,   2.0 / 60,   1.0 / 60,  30.0 / 3600,
        20.0 / 3600, 10.0 / 3600, 5.0 / 3600, 2.0 / 3600, 1.0 / 3600};
    const double pxPerDegree = view.scale * kDegree;
    double best = kSeries[0];
    double bestMiss = std::numeric_limits<double>::infinity();
    for (double step : kSeries) {
        const double px = step * pxPerDegree;
        const double miss = std::abs(std::log(px / 100.0));
        if (px >= 50.0 && px <= 150.0 && miss < bestMiss) {
            best = step;
            bestMiss = miss;
        }
    }
    if (bestMiss == std::numeric_limits<double>::infinity()) {
        // Beyond the series' ends.
        best = kSeries[0] * pxPerDegree < 50.0 ? kSeries[0] : kSeries[std::size(kSeries) - 1];
    }
    return best;
}

namespace {

// The series' next coarser step (the same when there is none).
double Coarser(double step) {
    static constexpr double kSeries[] = {
        1.0 / 3600, 2.0 / 3600, 5.0 / 3600, 10.0 / 3600, 20.0 / 3600, 30.0 / 3600,
        1.0 / 60,   2.0 / 60,   5.0 / 60,   10.0 / 60,   20.0 / 60,   30.0 / 60,
        1.0,        2.0,        5.0,        10.0,        30.0};
    for (double s : kSeries) {
        if (s > step * (1 + 1e-9)) {
            return s;
        }
    }
    return step;
}

// The multiples of step within [from, to] (the upper end left out when it is `from` one
// turn on), coarsening the step until there are at most kMaxGraticuleLines.
std::vector<double> Multiples(double from, double to, double& step, bool fullTurn) {
    for (;;) {
        const double first = std::ceil(from / step - 1e-9);
        double last = std::floor(to / step + 1e-9);
        if (fullTurn && last * step >= first * step + 360.0 - 1e-9) {
            last -= 1;
        }
        const double count = last - first + 1;
        const double coarser = Coarser(step);
        if (count <= static_cast<double>(kMaxGraticuleLines) || coarser == step) {
            std::vector<double> values;
            for (double i = first; i <= last && values.size() < kMaxGraticuleLines; i += 1) {
                values.push_back(i * step);
            }
            return values;
        }
        step = coarser;
    }
}

} // namespace

Graticule VisibleGraticule(const View& view) {
    Graticule g;
    g.latStep = GraticuleStep(view);
    g.lonStep = g.latStep;
    const double lon0 = view.centre.lon;
    double south = 90, north = -90, west = 180, east = -180; // east, west: from lon0
    bool allLongitudes = false;
    if (view.projection == Projection::World) {
        const double halfWidth = view.width / 2 / view.scale / kDegree;
        const double halfHeight = view.height / 2 / view.scale / kDegree;
        south = std::max(-90.0, view.centre.lat - halfHeight);
        north = std::min(90.0, view.centre.lat + halfHeight);
        west = -std::min(180.0, halfWidth);
        east = std::min(180.0, halfWidth);
        allLongitudes = halfWidth >= 180.0;
    } else {
        // The visible part of the disc is bounded by the window's edges and the disc's; the
        // extremes of latitude and longitude lie on its boundary or at a pole.
        const auto take = [&](GeoPoint p) {
            south = std::min(south, p.lat);
            north = std::max(north, p.lat);
            const double d = Wrap180(p.lon - lon0);
            west = std::min(west, d);
            east = std::max(east, d);
        };
        const auto inWindow = [&](Pixel p) {
            return p.x >= -0.5 && p.x <= view.width + 0.5 && p.y >= -0.5 &&
                   p.y <= view.height + 0.5;
        };
        take(view.centre);
        constexpr int kSamples = 64;
        for (int i = 0; i <= kSamples; ++i) {
            const double tx = view.width * i / kSamples;
            const double ty = view.height * i / kSamples;
            for (Pixel p :
                 {Pixel{tx, 0}, Pixel{tx, view.height}, Pixel{0, ty}, Pixel{view.width, ty}}) {
                if (const auto g2 = Unproject(view, p)) {
                    take(*g2);
                }
            }
        }
        const Projector projector(view);
        constexpr int kRimSamples = 256;
        for (int i = 0; i < kRimSamples; ++i) {
            const double angle = 2 * kPi * i / kRimSamples;
            const Pixel p{view.width / 2 + view.scale * std::cos(angle),
                          view.height / 2 - view.scale * std::sin(angle)};
            if (inWindow(p)) {
                // Just inside the edge, where Unproject is sure to answer.
                const Pixel inside{view.width / 2 + (1 - 1e-12) * (p.x - view.width / 2),
                                   view.height / 2 + (1 - 1e-12) * (p.y - view.height / 2)};
                if (const auto g2 = Unproject(view, inside)) {
                    take(*g2);
                }
            }
        }
        for (double pole : {90.0, -90.0}) {
            const auto p = projector(GeoPoint{pole, 0.0});
            if (p && inWindow(*p)) {
                (pole > 0 ? north : south) = pole;
                allLongitudes = true;
            }
        }
    }
    g.latMin = std::max(-90.0, south - g.latStep);
    g.latMax = std::min(90.0, north + g.latStep);
    g.parallels = Multiples(g.latMin, g.latMax, g.latStep, false);
    if (allLongitudes || east - west + 2 * g.lonStep >= 360.0) {
        g.lonMin = lon0 - 180.0;
        g.lonMax = lon0 + 180.0;
    } else {
        g.lonMin = lon0 + west - g.lonStep;
        g.lonMax = lon0 + east + g.lonStep;
    }
    g.meridians = Multiples(g.lonMin, g.lonMax, g.lonStep, g.lonMax - g.lonMin >= 360.0);
    return g;
}

std::vector<std::vector<GeoPoint>> GraticulePolylines(const View& view,
                                                      const Graticule& graticule) {
    constexpr double kMaxPointsPerLine = 2000;
    // Parallels and meridians are straight on the world map; on the globe an arc of θ of
    // either strays at most scale·θ²/8 from its chord (orthographic is linear in space).
    const double curve = view.projection == Projection::Globe
                             ? std::min(5.0, std::sqrt(2.0 / view.scale) / kDegree)
                             : 90.0;
    std::vector<std::vector<GeoPoint>> lines;
    const double lonStep =
        std::max(curve, (graticule.lonMax - graticule.lonMin) / kMaxPointsPerLine);
    for (double lat : graticule.parallels) {
        lines.push_back(Parallel(lat, graticule.lonMin, graticule.lonMax, lonStep));
    }
    const double latStep =
        std::max(curve, (graticule.latMax - graticule.latMin) / kMaxPointsPerLine);
    for (double lon : graticule.meridians) {
        lines.push_back(Meridian(lon, graticule.latMin, graticule.latMax, latStep));
    }
    return lines;
}

ScaleBar ChooseScaleBar(const View& view, double maxPx, double earthRadiusMetres) {
    double metresPerPx = earthRadiusMetres / view.scale;
    if (view.projection == Projection::World) {
        const double cosLat = std::cos(view.centre.lat * kDegree);
        if (cosLat >= 1e-3) {
            metresPerPx *= cosLat;
        }
    }
    const double longest = maxPx * metresPerPx;
    if (!(longest > 0.0) || !std::isfinite(longest)) {
        return {};
    }
    const double decade = std::pow(10.0, std::floor(std::log10(longest)));
    for (double m : {10.0, 5.0, 2.0, 1.0, 0.5}) {
        if (m * decade <= longest) {
            return {m * decade, m * decade / metresPerPx};
        }
    }
    return {};
}

} // namespace map
