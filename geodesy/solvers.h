#pragma once
// GeographicLib's solvers as the program's computations share them (the inverse problem,
// the crossing of two geodesics, the polygon's area): which one a body takes, one kept per
// thread, and how a computation calls the library. Internal to geodesy/.

#include "geodesy/geodesy.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <GeographicLib/Constants.hpp>

#include <cmath>
#include <optional>

namespace geodesy::detail {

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
inline constexpr double kSeriesFlattening = 0.02;

inline bool TakesExactSolver(double f) {
    return !(std::fabs(f) <= kSeriesFlattening);
}

// The flattening (a − b)/a of a record whose axes the library can take; NoResultError
// "Poloosy tělesa musí být kladné." otherwise.
inline double FlatteningOf(const EllipsoidRecord& record) {
    if (!(record.a > 0.0) || !(record.b > 0.0) || !std::isfinite(record.a) ||
        !std::isfinite(record.b))
        throw NoResultError(platform::messages::kAxesNotPositive);
    return (record.a - record.b) / record.a;
}

// Runs GeographicLib's part of a computation. The library's arithmetic may raise the fault
// flags on its way to sound answers (it handles infinities and zeros itself), so they are
// cleared after it and its answers are checked instead (RequireFiniteAnswers). An error the
// library throws for axes it cannot take (not finite or not positive once divided) becomes
// NoResultError "Poloosy tělesa musí být kladné.".
template <class Call> void CallLibrary(Call&& call) {
    try {
        call();
    } catch (const GeographicLib::GeographicErr&) {
        throw NoResultError(platform::messages::kAxesNotPositive);
    }
    platform::ClearFloatingPointFaults();
}

// Throws InvalidOperationError unless every one of the library's answers is finite.
template <class... Answers> void RequireFiniteAnswers(Answers... answers) {
    if (!(std::isfinite(answers) && ...))
        throw platform::InvalidOperationError();
}

} // namespace geodesy::detail
