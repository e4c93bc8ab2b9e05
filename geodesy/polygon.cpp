#include "geodesy/polygon.h"

#include "geodesy/solvers.h"
#include "geodesy/units.h"
#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicExact.hpp>
#include <GeographicLib/PolygonArea.hpp>

#include <cmath>
#include <variant>

namespace geodesy {

namespace {

// A turn this close to half a turn runs back along the edge it came by: the boundary
// touches itself.
constexpr double kReversal = 180.0 - 1e-9;

// The unit sphere, on which the normals' polygon is turned round.
const GeographicLib::Geodesic& UnitSphere() {
    static const GeographicLib::Geodesic sphere(1.0, 0.0);
    return sphere;
}

// Two vertices are the same point: the same latitude and longitude modulo a turn, or the
// same pole.
bool SamePoint(const Vertex& p, const Vertex& q) {
    return p.phi == q.phi &&
           (std::fabs(p.phi) == 90.0 || std::remainder(p.lambda - q.lambda, 360.0) == 0.0);
}

// The turn to the left (degrees, within [−180°, 180°]) from arriving along `in` to leaving
// along `out`; azimuths run clockwise.
double LeftTurn(double in, double out) {
    return -std::remainder(out - in, 360.0);
}

// The turning of the normals' polygon, edge by edge (edges of no length do not count).
struct Turning {
    Vertex first;
    Vertex last;
    bool anyEdge = false;
    double firstDeparture = 0.0;
    double lastArrival = 0.0;
    double degrees = 0.0;
    bool reversal = false;

    void Edge(const Vertex& from, const Vertex& to) {
        if (SamePoint(from, to))
            return;
        double departure = 0.0;
        double arrival = 0.0;
        UnitSphere().Inverse(from.phi, from.lambda, to.phi, to.lambda, departure, arrival);
        if (anyEdge)
            Turn(departure);
        else
            firstDeparture = departure;
        anyEdge = true;
        lastArrival = arrival;
    }

    void Turn(double departure) {
        const double turn = LeftTurn(lastArrival, departure);
        reversal = reversal || std::fabs(turn) >= kReversal;
        degrees += turn;
    }

    // Closed from the last vertex back to the first, whether the boundary certainly
    // crosses itself. By Gauss–Bonnet on the unit sphere a boundary without crossings turns
    // by 360° less its area to the left (in steradians, 720° for the sphere), so the turning
    // plus the signed area is 360° modulo 720°; an even turning number leaves 0°.
    bool Crosses(double signedSteradians) {
        Edge(last, first);
        if (anyEdge)
            Turn(firstDeparture);
        const double total = degrees + signedSteradians * kDegreesPerRadian;
        return reversal || std::fabs(std::remainder(total, 720.0)) < 180.0;
    }
};

} // namespace

struct PolygonSum::State {
    std::variant<GeographicLib::PolygonArea, GeographicLib::PolygonAreaExact> body;
    GeographicLib::PolygonArea normals{UnitSphere()};
    Turning turning;
    std::int64_t count = 0;
    // Up to two distinct vertices seen, and whether a third differed from both.
    Vertex distinct[2];
    int distinctCount = 0;
    bool threeDistinct = false;

    State(const EllipsoidRecord& record, double f)
        : body(detail::TakesExactSolver(f)
                   ? decltype(body)(std::in_place_index<1>,
                                    detail::SolverOf<GeographicLib::GeodesicExact>(record.a, f))
                   : decltype(body)(std::in_place_index<0>,
                                    detail::SolverOf<GeographicLib::Geodesic>(record.a, f))) {}
};

PolygonSum::PolygonSum(const EllipsoidRecord& record) {
    const double f = detail::FlatteningOf(record);
    detail::CallLibrary([&] { state_ = std::make_unique<State>(record, f); });
}

PolygonSum::~PolygonSum() = default;
PolygonSum::PolygonSum(PolygonSum&&) noexcept = default;
PolygonSum& PolygonSum::operator=(PolygonSum&&) noexcept = default;

void PolygonSum::Add(double phi, double lambda) {
    RequireLatitude(phi);
    if (!std::isfinite(lambda))
        throw NoResultError(platform::messages::kLongitudeNotFinite);
    State& s = *state_;
    const Vertex vertex{phi, lambda};
    // The answers are checked when the polygon is closed.
    platform::RunChecked([&] {
        detail::CallLibrary([&] {
            std::visit([&](auto& polygon) { polygon.AddPoint(phi, lambda); }, s.body);
            s.normals.AddPoint(phi, lambda);
            if (s.count == 0)
                s.turning.first = vertex;
            else
                s.turning.Edge(s.turning.last, vertex);
        });
    });
    s.turning.last = vertex;
    ++s.count;
    if (!s.threeDistinct) {
        bool seen = false;
        for (int k = 0; k < s.distinctCount; ++k)
            seen = seen || SamePoint(s.distinct[k], vertex);
        if (!seen && s.distinctCount < 2)
            s.distinct[s.distinctCount++] = vertex;
        else if (!seen)
            s.threeDistinct = true;
    }
}

PolygonSolution PolygonSum::Result() const {
    const State& s = *state_;
    if (!s.threeDistinct)
        throw NoResultError(platform::messages::kTooFewVertices);
    return platform::RunChecked([&] {
        PolygonSolution solution;
        // A ring closed on its first vertex, as GIS files write one, repeats that vertex
        // at its end: the edge back is of no length and the vertex counts once.
        const bool closedRing = SamePoint(s.turning.last, s.turning.first);
        solution.vertices = closedRing ? s.count - 1 : s.count;
        double signedArea = 0.0;
        detail::CallLibrary([&] {
            std::visit(
                [&](const auto& polygon) {
                    polygon.Compute(false, true, solution.perimeter, signedArea);
                },
                s.body);
            double normalsPerimeter = 0.0;
            double normalsArea = 0.0; // steradians, anticlockwise positive
            s.normals.Compute(false, true, normalsPerimeter, normalsArea);
            Turning closing = s.turning;
            solution.edgesCross = closing.Crosses(normalsArea);
        });
        solution.area = std::fabs(signedArea);
        detail::RequireFiniteAnswers(solution.area, solution.perimeter);
        return solution;
    });
}

PolygonSolution PolygonArea(const EllipsoidRecord& record, std::span<const Vertex> vertices) {
    PolygonSum sum(record);
    for (const Vertex& vertex : vertices)
        sum.Add(vertex.phi, vertex.lambda);
    return sum.Result();
}

} // namespace geodesy
