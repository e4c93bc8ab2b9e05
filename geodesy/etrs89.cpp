// S-JTSK ⇄ ETRS89 by EPSG:1622's Position Vector transformation between the two
// ellipsoids' geocentric coordinates.

#include "geodesy/plane.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <GeographicLib/Geocentric.hpp>

#include <array>
#include <cmath>

namespace geodesy {

namespace {

using Vector = std::array<double, 3>;

constexpr double kArcsecond = 4.84813681109536e-6; // π/648000
constexpr double kGrs80A = 6378137.0;
constexpr double kGrs80InverseFlattening = 298.257222101;

// EPSG:1622's parameters.
constexpr Vector kShift{570.8, 85.7, 462.8};
constexpr double kRx = 4.998 * kArcsecond;
constexpr double kRy = 1.587 * kArcsecond;
constexpr double kRz = 5.261 * kArcsecond;
constexpr double kScale = 1.0 + 3.56e-6;

// The Position Vector convention's rotation, linearised as EPSG gives it.
constexpr std::array<Vector, 3> kRotation{{
    {1.0, -kRz, kRy},
    {kRz, 1.0, -kRx},
    {-kRy, kRx, 1.0},
}};

const GeographicLib::Geocentric& Bessel() {
    static const GeographicLib::Geocentric bessel(kBesselA, 1.0 / kBesselInverseFlattening);
    return bessel;
}

const GeographicLib::Geocentric& Grs80() {
    static const GeographicLib::Geocentric grs80(kGrs80A, 1.0 / kGrs80InverseFlattening);
    return grs80;
}

// φ, λ at height zero on `from`, moved through `move`, taken back to `to` without height.
template <class Move>
GeographicPoint Transform(const GeographicLib::Geocentric& from,
                          const GeographicLib::Geocentric& to, double phi, double lambda,
                          Move move) {
    RequireLatitude(phi);
    if (!std::isfinite(lambda))
        throw NoResultError(platform::messages::kLongitudeNotFinite);
    return platform::RunChecked([&] {
        Vector p;
        from.Forward(phi, lambda, 0.0, p[0], p[1], p[2]);
        const Vector q = move(p);
        GeographicPoint point;
        double h;
        to.Reverse(q[0], q[1], q[2], point.phi, point.lambda, h);
        // The library's own flags on its way are no fault; the answer is checked below.
        platform::ClearFloatingPointFaults();
        if (!std::isfinite(point.phi) || !std::isfinite(point.lambda))
            throw platform::InvalidOperationError();
        return point;
    });
}

} // namespace

GeographicPoint EtrsFromSjtsk(double phi, double lambda) {
    return Transform(Bessel(), Grs80(), phi, lambda, [](const Vector& p) {
        Vector q;
        for (int i = 0; i < 3; ++i)
            q[i] = kShift[i] + kScale * (kRotation[i][0] * p[0] + kRotation[i][1] * p[1] +
                                         kRotation[i][2] * p[2]);
        return q;
    });
}

GeographicPoint SjtskFromEtrs(double phi, double lambda) {
    return Transform(Grs80(), Bessel(), phi, lambda, [](const Vector& p) {
        Vector d;
        for (int i = 0; i < 3; ++i)
            d[i] = (p[i] - kShift[i]) / kScale;
        Vector q;
        for (int i = 0; i < 3; ++i)
            q[i] = kRotation[0][i] * d[0] + kRotation[1][i] * d[1] + kRotation[2][i] * d[2];
        return q;
    });
}

} // namespace geodesy
