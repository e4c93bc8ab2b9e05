#include "geodesy/geodesy.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicExact.hpp>

#include <cmath>
#include <optional>

namespace geodesy {

namespace {

// Setting up a solver costs more than one solution; files of problems use one body, so
// each thread keeps the last one of each kind it built (Geodesic, or GeodesicExact for
// bodies far from a sphere).
template <class Solver> const Solver& SolverOf(double a, double f) {
    thread_local std::optional<Solver> solver;
    thread_local double cachedA = 0.0;
    thread_local double cachedF = 0.0;
    if (!solver || cachedA != a || cachedF != f) {
        solver.emplace(a, f);
        cachedA = a;
        cachedF = f;
    }
    return *solver;
}

// Geodesic's series in the flattening hold to round-off up to about |f| = 0.02 (every body
// of the list is near 0.003); typed axes further from a sphere would lose the shown digits
// (0.7 mm at f = 0.1, degrees of azimuth at f = −99), so they take the exact solver.
constexpr double kSeriesFlattening = 0.02;

} // namespace

InverseSolution InverseProblem(const EllipsoidRecord& record, double phi1, double lambda1,
                               double phi2, double lambda2) {
    RequireLatitude(phi1);
    RequireLatitude(phi2);
    if (!std::isfinite(lambda1) || !std::isfinite(lambda2))
        throw NoResultError(platform::messages::kLongitudeNotFinite);
    if (!(record.a > 0.0) || !(record.b > 0.0) || !std::isfinite(record.a) ||
        !std::isfinite(record.b))
        throw NoResultError(platform::messages::kAxesNotPositive);
    const double f = (record.a - record.b) / record.a;

    InverseSolution solution;
    try {
        auto solve = [&](const auto& solver) {
            solver.Inverse(phi1, lambda1, phi2, lambda2, solution.s, solution.alpha1,
                           solution.alpha2);
        };
        if (std::fabs(f) <= kSeriesFlattening)
            solve(SolverOf<GeographicLib::Geodesic>(record.a, f));
        else
            solve(SolverOf<GeographicLib::GeodesicExact>(record.a, f));
    } catch (const GeographicLib::GeographicErr&) {
        // Axes the library cannot take (not finite or not positive once divided).
        throw NoResultError(platform::messages::kAxesNotPositive);
    }
    // Due south is −180° as well as 180°: the half-open range keeps the one of them.
    if (solution.alpha1 == -180.0)
        solution.alpha1 = 180.0;
    if (solution.alpha2 == -180.0)
        solution.alpha2 = 180.0;
    // The library's own arithmetic may raise flags on the way to a sound answer (it
    // handles infinities and zeros itself); what counts is the answer.
    platform::ClearFloatingPointFaults();
    if (!std::isfinite(solution.s) || !std::isfinite(solution.alpha1) ||
        !std::isfinite(solution.alpha2))
        throw platform::InvalidOperationError();
    return solution;
}

} // namespace geodesy
