#include "geodesy/geodesy.h"
#include "geodesy/solvers.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicExact.hpp>

#include <cmath>

namespace geodesy {

using detail::FlatteningOf;
using detail::SolverOf;
using detail::TakesExactSolver;

InverseSolution InverseProblem(const EllipsoidRecord& record, double phi1, double lambda1,
                               double phi2, double lambda2) {
    RequireLatitude(phi1);
    RequireLatitude(phi2);
    if (!std::isfinite(lambda1) || !std::isfinite(lambda2))
        throw NoResultError(platform::messages::kLongitudeNotFinite);
    const double f = FlatteningOf(record);

    InverseSolution solution;
    try {
        auto solve = [&](const auto& solver) {
            solver.Inverse(phi1, lambda1, phi2, lambda2, solution.s, solution.alpha1,
                           solution.alpha2);
        };
        if (TakesExactSolver(f))
            solve(SolverOf<GeographicLib::GeodesicExact>(record.a, f));
        else
            solve(SolverOf<GeographicLib::Geodesic>(record.a, f));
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
