#include "geodesy/geodesy.h"
#include "geodesy/solvers.h"
#include "geodesy/units.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicExact.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/GeodesicLineExact.hpp>
#include <GeographicLib/Gnomonic.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace geodesy {

namespace {

using detail::FlatteningOf;
using detail::SolverOf;
using detail::TakesExactSolver;

using Vector = std::array<double, 3>;

Vector Cross(const Vector& u, const Vector& v) {
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

double Dot(const Vector& u, const Vector& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

// A point and the normal of its great circle along α, on the unit sphere.
struct GreatCircle {
    Vector point;
    Vector normal;
};

GreatCircle GreatCircleOf(double phi, double lambda, double alpha) {
    const double cp = std::cos(phi * kDegree), sp = std::sin(phi * kDegree);
    const double cl = std::cos(lambda * kDegree), sl = std::sin(lambda * kDegree);
    const double ca = std::cos(alpha * kDegree), sa = std::sin(alpha * kDegree);
    const Vector point{cp * cl, cp * sl, sp};
    const Vector north{-sp * cl, -sp * sl, cp};
    const Vector east{-sl, cl, 0.0};
    const Vector direction{ca * north[0] + sa * east[0], ca * north[1] + sa * east[1],
                           ca * north[2] + sa * east[2]};
    return {point, Cross(point, direction)};
}

// The signed angle from the circle's point to `x` along it.
double AngleAlong(const GreatCircle& circle, const Vector& x) {
    return std::atan2(Dot(Cross(circle.point, x), circle.normal), Dot(circle.point, x));
}

// How far across the lines the computed crossing may lie from the exact one (metres).
constexpr double kAcross = 1.5e-8;
// Lines this near parallel in the projection are one line, or meet nowhere in it.
constexpr double kParallelInPlane = 1e-12;
// The second start counts as near the first where the projection about the first shrinks
// it less than this (rk, about the cosine of the angle between them: 60°).
constexpr double kNearStart = 0.5;
// Steps of the iteration before it counts as not settling; it settles in four to six.
constexpr int kMostSteps = 50;
// Each step projects a second point this far along each geodesic (a fraction of the
// radius): near enough for the geodesic to be nearly straight in the projection, far enough
// for the direction to be well defined.
constexpr double kSecondPoint = 1e-3;

struct Point {
    double lat = 0.0;
    double lon = 0.0;
    double azi = 0.0;
};

template <class Line> Point At(const Line& line, double s) {
    Point p;
    line.Position(s, p.lat, p.lon, p.azi);
    return p;
}

// Signed distance from `from` along its azimuth to `to` (both near each other's
// geodesic): negative where `to` lies behind.
template <class Solver>
double Along(const Solver& solver, const Point& from, double lat, double lon) {
    double s12, azi1, azi2;
    solver.Inverse(from.lat, from.lon, lat, lon, s12, azi1, azi2);
    return std::cos((azi1 - from.azi) * kDegree) < 0.0 ? -s12 : s12;
}

// Karney's iteration: about a point of the first geodesic, the gnomonic projection draws
// geodesics through it as straight lines and geodesics passing near it nearly so; the two
// lines' crossing in the plane, taken back to the ellipsoid, is the next estimate. Each
// geodesic is drawn through its point at the current distance and one kSecondPoint
// further on.
template <class Solver, class Line>
CrossingSolution Iterate(const Solver& solver, const Line& line1, const Line& line2,
                         const GeographicLib::Gnomonic& gnomonic, double a, double s1, double s2) {
    const double step = kSecondPoint * a;
    for (int k = 0; k < kMostSteps; ++k) {
        const Point p1 = At(line1, s1);
        const Point q1 = At(line1, s1 + step);
        const Point p2 = At(line2, s2);
        const Point q2 = At(line2, s2 + step);
        double x[4], y[4], azi, rk;
        const Point* points[4] = {&p1, &q1, &p2, &q2};
        for (int i = 0; i < 4; ++i)
            gnomonic.Forward(p1.lat, p1.lon, points[i]->lat, points[i]->lon, x[i], y[i], azi, rk);
        const double d1x = x[1] - x[0], d1y = y[1] - y[0];
        const double d2x = x[3] - x[2], d2y = y[3] - y[2];
        const double det = d1x * d2y - d1y * d2x;
        const double sine = det / (std::hypot(d1x, d1y) * std::hypot(d2x, d2y));
        // A point over the horizon of the projection; lines that never meet in it.
        if (!std::isfinite(sine))
            throw NoResultError(platform::messages::kNoCrossing);
        if (std::fabs(sine) < kParallelInPlane)
            throw NoResultError(platform::messages::kGeodesicsParallel);
        const double t1 = ((x[2] - x[0]) * d2y - (y[2] - y[0]) * d2x) / det;
        double lat, lon;
        gnomonic.Reverse(p1.lat, p1.lon, x[0] + t1 * d1x, y[0] + t1 * d1y, lat, lon, azi, rk);
        if (!std::isfinite(lat) || !std::isfinite(lon))
            throw NoResultError(platform::messages::kNoCrossing);
        const double ds1 = Along(solver, p1, lat, lon);
        const double ds2 = Along(solver, p2, lat, lon);
        s1 += ds1;
        s2 += ds2;
        // Points in double-precision degrees, and the distances between points that
        // near, settle the crossing to some ten nanometres across the lines, more at the
        // end of lines of thousands of kilometres, and that over the sine along them: the
        // steps end in a dither of that size, or of a few units in the distances' last
        // place.
        constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
        const double across = kAcross + 8 * kEpsilon * (std::fabs(s1) + std::fabs(s2));
        const auto settled = [&](double ds, double s) {
            return std::fabs(ds) <= across / std::fabs(sine) + 4 * kEpsilon * std::fabs(s);
        };
        if (settled(ds1, s1) && settled(ds2, s2)) {
            const Point c1 = At(line1, s1);
            const Point c2 = At(line2, s2);
            // The angle in the plane about the crossing is the angle there (also at a pole,
            // where azimuths say nothing).
            if (std::fabs(sine) < kLeastCrossingAngle)
                throw NoResultError(platform::messages::kGeodesicsParallel);
            // A distance within the steps' own resolution of zero is zero: a start on the
            // other line (the equator and a meridian's start on it) is left at rounding
            // dust of 1e-13 m, which would show as such.
            const auto resolved = [&](double s) { return settled(s, 0.0) ? 0.0 : s; };
            CrossingSolution solution;
            solution.phi = c1.lat;
            solution.lambda = c1.lon;
            solution.s1 = resolved(s1);
            solution.s2 = resolved(s2);
            solution.alpha1 = c1.azi;
            solution.alpha2 = c2.azi;
            return solution;
        }
    }
    throw NoResultError(platform::messages::kNoCrossing);
}

} // namespace

CrossingSolution GeodesicCrossing(const EllipsoidRecord& record, double phi1, double lambda1,
                                  double alpha1, double phi2, double lambda2, double alpha2) {
    RequireLatitude(phi1);
    RequireLatitude(phi2);
    if (!std::isfinite(lambda1) || !std::isfinite(lambda2))
        throw NoResultError(platform::messages::kLongitudeNotFinite);
    if (!std::isfinite(alpha1) || !std::isfinite(alpha2))
        throw platform::InvalidOperationError();
    const double f = FlatteningOf(record);

    CrossingSolution solution;
    detail::CallLibrary([&] {
        const GeographicLib::Geodesic& series = SolverOf<GeographicLib::Geodesic>(record.a, f);
        const GeographicLib::Gnomonic gnomonic(series);
        // The start: both starts, where the second lies well inside the projection about
        // the first (the first step then finds the crossing in that half of the globe,
        // the one nearer the first point); otherwise the crossing of the two great circles
        // nearer the first point, on a sphere of radius a.
        double s1 = 0.0;
        double s2 = 0.0;
        double x0, y0, azi0, rk0;
        gnomonic.Forward(phi1, lambda1, phi2, lambda2, x0, y0, azi0, rk0);
        if (!(rk0 > kNearStart)) {
            const GreatCircle c1 = GreatCircleOf(phi1, lambda1, alpha1);
            const GreatCircle c2 = GreatCircleOf(phi2, lambda2, alpha2);
            Vector x = Cross(c1.normal, c2.normal);
            if (!(Dot(x, x) > 0.0))
                throw NoResultError(platform::messages::kGeodesicsParallel);
            if (Dot(x, c1.point) < 0.0)
                x = {-x[0], -x[1], -x[2]};
            s1 = AngleAlong(c1, x) * record.a;
            s2 = AngleAlong(c2, x) * record.a;
        }
        if (TakesExactSolver(f)) {
            const GeographicLib::GeodesicExact& exact =
                SolverOf<GeographicLib::GeodesicExact>(record.a, f);
            solution = Iterate(exact, exact.Line(phi1, lambda1, alpha1),
                               exact.Line(phi2, lambda2, alpha2), gnomonic, record.a, s1, s2);
        } else {
            solution = Iterate(series, series.Line(phi1, lambda1, alpha1),
                               series.Line(phi2, lambda2, alpha2), gnomonic, record.a, s1, s2);
        }
        solution.alpha1 = WrapLongitude(solution.alpha1);
        solution.alpha2 = WrapLongitude(solution.alpha2);
    });
    detail::RequireFiniteAnswers(solution.phi, solution.lambda, solution.s1, solution.s2);
    return solution;
}

} // namespace geodesy
