/*
 * Checks the coordinates, then has one of two GeographicLib solvers, chosen by the flattening,
 * find the distance and both azimuths. The azimuths are wrapped inside the library call, and the
 * three numbers pass a last check before they are returned.
 */
#include "geodesy/geodesy.h"
#include "geodesy/solvers.h"
#include "geodesy/units.h"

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
    // Longitudes of any finite size pass, with no range imposed; a NaN or an infinity ends here.
    if (!std::isfinite(lambda1) || !std::isfinite(lambda2))
        throw NoResultError(platform::messages::kLongitudeNotFinite);
    const double f = FlatteningOf(record);

    // Filled only locally, so an exception below hands the caller nothing half done.
    InverseSolution solution;
    detail::CallLibrary([&] {
        // Generic because the two solver classes share no base class, only the same call.
        auto solve = [&](const auto& solver) {
            // The library gives the distance before the azimuths, unlike the struct's field order;
            // all are doubles, so a swap would compile.
            solver.Inverse(phi1, lambda1, phi2, lambda2, solution.s, solution.alpha1,
                           solution.alpha2);
        };
        if (TakesExactSolver(f))
            solve(SolverOf<GeographicLib::GeodesicExact>(record.a, f));
        else
            solve(SolverOf<GeographicLib::Geodesic>(record.a, f));
        // Due south is −180° as well as 180°: the half-open range keeps the one of them.
        solution.alpha1 = WrapLongitude(solution.alpha1);
        solution.alpha2 = WrapLongitude(solution.alpha2);
    });
    detail::RequireFiniteAnswers(solution.s, solution.alpha1, solution.alpha2);
    return solution;
}

} // namespace geodesy
