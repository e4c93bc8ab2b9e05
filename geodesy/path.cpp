#include "geodesy/path.h"

#include "geodesy/pole.h"
#include "geodesy/radii.h"
#include "geodesy/solvers.h"
#include "geodesy/units.h"

#include "platform/FloatingPoint.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicExact.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/GeodesicLineExact.hpp>

#include <algorithm>
#include <cmath>

namespace geodesy {

namespace {

// A chord of a sampled path is at most this fraction of the semi-major axis: a kilometre
// on the Earth, where the chord strays from the geodesic by some 2 cm.
constexpr double kChordPerAxis = 1.0 / 6378.0;

} // namespace

PathRecorder::PathRecorder(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 2)) {
    points_.reserve(std::min<std::size_t>(capacity_, 4096));
}

void PathRecorder::Offer(GeoPoint point) {
    if (offered_++ % stride_ != 0)
        return;
    points_.push_back(point);
    if (points_.size() < capacity_)
        return;
    // Keep the points offered at multiples of the doubled stride: the even positions.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < points_.size(); i += 2)
        points_[kept++] = points_[i];
    points_.resize(kept);
    stride_ *= 2;
}

void PathRecorder::Offer(const GeodesicState& state) {
    GeodesicState folded = state;
    detail::FoldMeridian(folded);
    Offer(PathPoint(folded.phi, folded.lambda));
}

std::vector<GeoPoint> PathRecorder::Finish(GeoPoint end) {
    std::vector<GeoPoint> points = std::move(points_);
    if (!points.empty() && points.back().lat == end.lat && points.back().lon == end.lon)
        points.pop_back();
    points.push_back(end);
    points_.clear();
    offered_ = 0;
    stride_ = 1;
    return points;
}

GeoPoint PathPoint(double phiRadians, double lambdaRadians) {
    return {phiRadians * kDegreesPerRadian, lambdaRadians * kDegreesPerRadian};
}

std::size_t PathChords(const EllipsoidRecord& record, double s) {
    const double chords = std::ceil(std::fabs(s) / (record.a * kChordPerAxis));
    const double most = static_cast<double>(PathRecorder::kDefaultCapacity - 1);
    if (!(chords >= 1.0))
        return 1;
    return static_cast<std::size_t>(std::min(chords, most));
}

std::vector<GeoPoint> GeodesicPoints(const EllipsoidRecord& record, double phi1, double lambda1,
                                     double alpha1, double s, std::size_t count) {
    const double f = detail::FlatteningOf(record);
    count = std::max<std::size_t>(count, 1);
    std::vector<GeoPoint> points(count + 1);
    auto sample = [&](const auto& solver) {
        using Solver = std::decay_t<decltype(solver)>;
        const auto line = solver.Line(phi1, lambda1, alpha1,
                                      Solver::LATITUDE | Solver::LONGITUDE | Solver::LONG_UNROLL |
                                          Solver::DISTANCE_IN);
        for (std::size_t i = 0; i <= count; ++i) {
            const double at = s * static_cast<double>(i) / static_cast<double>(count);
            double lat = 0.0;
            double lon = 0.0;
            double unused = 0.0;
            line.GenPosition(false, at, Solver::LATITUDE | Solver::LONGITUDE | Solver::LONG_UNROLL,
                             lat, lon, unused, unused, unused, unused, unused, unused);
            points[i] = {lat, lon};
        }
        // The start as given, not as the series give it back (off by 1e-19° or so).
        points[0] = {phi1, lambda1};
    };
    // Drawing points carry no result: they are not checked.
    detail::CallLibrary([&] {
        if (detail::TakesExactSolver(f))
            sample(detail::SolverOf<GeographicLib::GeodesicExact>(record.a, f));
        else
            sample(detail::SolverOf<GeographicLib::Geodesic>(record.a, f));
    });
    return points;
}

std::vector<GeoPoint> GeodesicBetween(const EllipsoidRecord& record, GeoPoint from, GeoPoint to) {
    const InverseSolution edge = InverseProblem(record, from.lat, from.lon, to.lat, to.lon);
    std::vector<GeoPoint> points =
        GeodesicPoints(record, from.lat, from.lon, edge.alpha1, edge.s, PathChords(record, edge.s));
    // The end as given rather than as the series give it back; its longitude next to the
    // sample before, so that the path stays continuous. At a pole, where the longitude
    // names no point, the ends take those of the meridians the path leaves and arrives on.
    const double before = points[points.size() - 2].lon;
    points.back() = {to.lat, std::fabs(to.lat) == 90.0 ? before : LongitudeNear(to.lon, before)};
    if (std::fabs(from.lat) == 90.0)
        points.front().lon = points[1].lon;
    return points;
}

namespace {

// The distance on the ground from the sample `p` to the chord from `a` to `b`, as drawn
// straight in longitude and latitude: the plane of degrees scaled into metres at `p` by the
// radii there (an affine map, so the chord stays straight), then the nearest point of the
// segment.
double DistanceToChord(const EllipsoidRecord& record, GeoPoint p, GeoPoint a, GeoPoint b) {
    const double phi = p.lat / kDegreesPerRadian;
    const double w = detail::RadiusW(record, phi);
    const double n = detail::PrimeVerticalRadiusOfW(record, w);
    const double m = detail::MeridianRadiusOfW(record, w);
    const double east = n * std::cos(phi) / kDegreesPerRadian;
    const double north = m / kDegreesPerRadian;
    const double ax = (a.lon - p.lon) * east;
    const double ay = (a.lat - p.lat) * north;
    const double dx = (b.lon - a.lon) * east;
    const double dy = (b.lat - a.lat) * north;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? -(ax * dx + ay * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(ax + t * dx, ay + t * dy);
}

struct Thinning {
    std::span<const GeoPoint> points;
    double tolerance;
    const EllipsoidRecord& record;
    std::vector<GeoPoint>& kept;
    std::size_t checks = 0;

    // Keeps the points after i up to j; the depth is log2 of the samples.
    void Chord(std::size_t i, std::size_t j) {
        for (std::size_t k = i + 1; k < j; ++k) {
            ++checks;
            if (!(DistanceToChord(record, points[k], points[i], points[j]) <= tolerance)) {
                const std::size_t middle = i + (j - i) / 2;
                Chord(i, middle);
                Chord(middle, j);
                return;
            }
        }
        kept.push_back(points[j]);
    }
};

} // namespace

std::vector<GeoPoint> ThinPath(std::span<const GeoPoint> points, double toleranceMetres,
                               const EllipsoidRecord& record, std::size_t* checks) {
    std::vector<GeoPoint> kept;
    if (!points.empty()) {
        kept.push_back(points.front());
        Thinning thinning{points, toleranceMetres, record, kept};
        if (points.size() > 1)
            thinning.Chord(0, points.size() - 1);
        if (checks != nullptr)
            *checks = thinning.checks;
    }
    return kept;
}

std::vector<std::vector<GeoPoint>> SplitAtAntimeridian(std::span<const GeoPoint> points) {
    std::vector<std::vector<GeoPoint>> parts;
    if (points.empty())
        return parts;
    // The whole turns taken off the longitudes of the current part.
    double shift = 360.0 * std::round(points.front().lon / 360.0);
    // A start on the antimeridian belongs to the side the path goes to.
    for (const GeoPoint& next : points.subspan(1)) {
        if (next.lon == points.front().lon)
            continue;
        const double lon = points.front().lon - shift;
        if (lon == 180.0 && next.lon > points.front().lon)
            shift += 360.0;
        else if (lon == -180.0 && next.lon < points.front().lon)
            shift -= 360.0;
        break;
    }
    parts.push_back({{points.front().lat, points.front().lon - shift}});
    for (std::size_t k = 1; k < points.size(); ++k) {
        const GeoPoint a = points[k - 1];
        const GeoPoint b = points[k];
        for (;;) {
            double edge = 0.0;
            double turn = 0.0;
            if (b.lon > shift + 180.0) {
                edge = shift + 180.0;
                turn = 360.0;
            } else if (b.lon < shift - 180.0) {
                edge = shift - 180.0;
                turn = -360.0;
            } else {
                break;
            }
            const double lat = a.lat + (b.lat - a.lat) * ((edge - a.lon) / (b.lon - a.lon));
            const GeoPoint end{lat, edge - shift};
            // A point already on the antimeridian ends its part itself.
            if (parts.back().back().lat != end.lat || parts.back().back().lon != end.lon)
                parts.back().push_back(end);
            shift += turn;
            parts.push_back({{lat, edge - shift}});
        }
        parts.back().push_back({b.lat, b.lon - shift});
    }
    return parts;
}

namespace {

struct Vector3 {
    double x, y, z;
};

Vector3 UnitVector(GeoPoint p) {
    const double phi = p.lat / kDegreesPerRadian;
    const double lambda = p.lon / kDegreesPerRadian;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

Vector3 Cross(Vector3 u, Vector3 v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

double Dot(Vector3 u, Vector3 v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

} // namespace

bool NearPole(GeoPoint p, const EllipsoidRecord& record, double toleranceMetres) {
    return (90.0 - std::fabs(p.lat)) / kDegreesPerRadian * record.a <= toleranceMetres;
}

int PassedPole(GeoPoint a, GeoPoint b, const EllipsoidRecord& record, double toleranceMetres) {
    // A sample at the pole is no chord's business, and its longitude is anybody's.
    if (NearPole(a, record, toleranceMetres) || NearPole(b, record, toleranceMetres))
        return 0;
    const Vector3 u = UnitVector(a);
    const Vector3 v = UnitVector(b);
    const Vector3 n = Cross(u, v);
    const double length = std::sqrt(Dot(n, n));
    if (!(length > 0.0))
        return 0; // the same point, or antipodes: no one circle
    // The sine of the north pole's angle from the circle's plane: its distance from the
    // circle.
    const double height = n.z / length;
    if (!(std::fabs(height) <= std::sin(toleranceMetres / record.a)))
        return 0;
    // The circle's point nearest the north pole (the pole less its part along the normal),
    // and its antipode, nearest the south pole: the one strictly between the samples along
    // the arc from u to v is passed.
    const Vector3 nearest{-height * n.x / length, -height * n.y / length,
                          1.0 - height * n.z / length};
    for (const int pole : {1, -1}) {
        const Vector3 q{pole * nearest.x, pole * nearest.y, pole * nearest.z};
        if (Dot(Cross(u, q), n) > 0.0 && Dot(Cross(q, v), n) > 0.0)
            return pole;
    }
    return 0;
}

std::vector<std::vector<GeoPoint>> SplitAtPoles(std::span<const GeoPoint> points,
                                                const EllipsoidRecord& record,
                                                double toleranceMetres) {
    std::vector<std::vector<GeoPoint>> parts;
    if (points.empty())
        return parts;
    parts.push_back({points.front()});
    const auto near = [&](std::size_t k) { return NearPole(points[k], record, toleranceMetres); };
    for (std::size_t k = 1; k < points.size(); ++k) {
        const GeoPoint a = points[k - 1];
        const GeoPoint b = points[k];
        int pole = 0;
        std::size_t after = k; // the sample the next part starts with
        if (k + 1 < points.size() && near(k)) {
            // Samples at the pole (but the path's ends): the path arrives on one meridian
            // and leaves on another.
            pole = b.lat > 0.0 ? 1 : -1;
            while (after + 2 < points.size() && near(after + 1) &&
                   (points[after + 1].lat > 0.0) == (pole > 0))
                ++after;
            ++after;
        } else {
            pole = PassedPole(a, b, record, toleranceMetres);
        }
        if (pole != 0) {
            parts.back().push_back({pole * 90.0, a.lon});
            parts.push_back({{pole * 90.0, points[after].lon}});
        }
        parts.back().push_back(points[after]);
        k = after;
    }
    return parts;
}

} // namespace geodesy
