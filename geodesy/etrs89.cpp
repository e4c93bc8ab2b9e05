// S-JTSK ⇄ ETRS89 by EPSG:1622's Position Vector transformation, and S-JTSK/05 ⇄ ETRS89 by
// EPSG:5226's Coordinate Frame transformation, between the two ellipsoids' geocentric
// coordinates.

#include "geodesy/plane.h"
#include "geodesy/solvers.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <GeographicLib/Geocentric.hpp>

#include <array>
#include <cmath>

namespace geodesy {

namespace {

using Vector = std::array<double, 3>;
using Matrix = std::array<Vector, 3>;

constexpr double kArcsecond = 4.84813681109536e-6; // π/648000
constexpr double kGrs80A = 6378137.0;
constexpr double kGrs80InverseFlattening = 298.257222101;

// A seven-parameter (Helmert) transformation with EPSG's linearised rotation, from the
// source system to the target: q = T + (1 + dS)·R·p. The way back takes the transposed
// rotation, p = Rᵀ·(q − T)/(1 + dS), as PROJ does: not the exact inverse of the linearised
// R, but within a millimetre of it for these angles, and the national transformation
// defines its way from ETRS89 so.
struct Helmert {
    Vector shift; // T, metres
    Matrix rotation;
    double scale; // 1 + dS
};

// R in the Position Vector convention (EPSG method 9606), angles in radians.
constexpr Matrix PositionVectorRotation(double rx, double ry, double rz) {
    return {{{1.0, -rz, ry}, {rz, 1.0, -rx}, {-ry, rx, 1.0}}};
}
// R in the Coordinate Frame convention (EPSG method 9607): the same with the angles' signs
// turned.
constexpr Matrix CoordinateFrameRotation(double rx, double ry, double rz) {
    return PositionVectorRotation(-rx, -ry, -rz);
}

// EPSG:1622 "S-JTSK to ETRS89 (1)".
constexpr Helmert kEpsg1622{
    {570.8, 85.7, 462.8},
    PositionVectorRotation(4.998 * kArcsecond, 1.587 * kArcsecond, 5.261 * kArcsecond),
    1.0 + 3.56e-6};
// EPSG:5226 "S-JTSK/05 to ETRS89 (1)", which defines S-JTSK/05 (accuracy 0).
constexpr Helmert kEpsg5226{
    {572.213, 85.334, 461.940},
    CoordinateFrameRotation(-4.9732 * kArcsecond, -1.529 * kArcsecond, -5.2484 * kArcsecond),
    1.0 + 3.5378e-6};

Vector Forward(const Helmert& t, const Vector& p) {
    Vector q;
    for (int i = 0; i < 3; ++i)
        q[i] = t.shift[i] + t.scale * (t.rotation[i][0] * p[0] + t.rotation[i][1] * p[1] +
                                       t.rotation[i][2] * p[2]);
    return q;
}

Vector Backward(const Helmert& t, const Vector& p) {
    Vector d;
    for (int i = 0; i < 3; ++i)
        d[i] = (p[i] - t.shift[i]) / t.scale;
    Vector q;
    for (int i = 0; i < 3; ++i)
        q[i] = t.rotation[0][i] * d[0] + t.rotation[1][i] * d[1] + t.rotation[2][i] * d[2];
    return q;
}

const GeographicLib::Geocentric& Bessel() {
    static const GeographicLib::Geocentric bessel(kBesselA, 1.0 / kBesselInverseFlattening);
    return bessel;
}

const GeographicLib::Geocentric& Grs80() {
    static const GeographicLib::Geocentric grs80(kGrs80A, 1.0 / kGrs80InverseFlattening);
    return grs80;
}

// φ, λ at height h on `from`, moved through `move`, taken back to `to` without height.
template <class Move>
GeographicPoint Transform(const GeographicLib::Geocentric& from,
                          const GeographicLib::Geocentric& to, double phi, double lambda, double h,
                          Move move) {
    RequireLatitude(phi);
    if (!std::isfinite(lambda))
        throw NoResultError(platform::messages::kLongitudeNotFinite);
    if (!std::isfinite(h))
        throw NoResultError(platform::messages::kHeightNotFinite);
    return platform::RunChecked([&] {
        GeographicPoint point;
        detail::CallLibrary([&] {
            Vector p;
            from.Forward(phi, lambda, h, p[0], p[1], p[2]);
            const Vector q = move(p);
            double dropped;
            to.Reverse(q[0], q[1], q[2], point.phi, point.lambda, dropped);
        });
        detail::RequireFiniteAnswers(point.phi, point.lambda);
        return point;
    });
}

} // namespace

GeographicPoint Epsg1622Etrs89FromSjtsk(double phi, double lambda) {
    return Transform(Bessel(), Grs80(), phi, lambda, 0.0,
                     [](const Vector& p) { return Forward(kEpsg1622, p); });
}

GeographicPoint Epsg1622SjtskFromEtrs89(double phi, double lambda) {
    return Transform(Grs80(), Bessel(), phi, lambda, 0.0,
                     [](const Vector& p) { return Backward(kEpsg1622, p); });
}

GeographicPoint Epsg5226Etrs89FromSjtsk05(double phi, double lambda, double besselHeight) {
    return Transform(Bessel(), Grs80(), phi, lambda, besselHeight,
                     [](const Vector& p) { return Forward(kEpsg5226, p); });
}

GeographicPoint Epsg5226Sjtsk05FromEtrs89(double phi, double lambda, double ellipsoidalHeight) {
    return Transform(Grs80(), Bessel(), phi, lambda, ellipsoidalHeight,
                     [](const Vector& p) { return Backward(kEpsg5226, p); });
}

} // namespace geodesy
