#include "geodesy/path.h"

#include "geodesy/pole.h"
#include "geodesy/solvers.h"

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

constexpr double kDegreesPerRadian = 180.0 / kPi;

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
    try {
        if (detail::TakesExactSolver(f))
            sample(detail::SolverOf<GeographicLib::GeodesicExact>(record.a, f));
        else
            sample(detail::SolverOf<GeographicLib::Geodesic>(record.a, f));
    } catch (const GeographicLib::GeographicErr&) {
        throw NoResultError(platform::messages::kAxesNotPositive);
    }
    // The library's arithmetic may raise flags on its way; drawing points carry no result.
    platform::ClearFloatingPointFaults();
    return points;
}

} // namespace geodesy
