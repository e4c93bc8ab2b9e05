#include "geodesy/geodesy.h"

#include "geodesy/radii.h"

#include "platform/FloatingPoint.h"

#include <cmath>

namespace geodesy {

namespace {

// N at a latitude in radians.
double PrimeVertical(const EllipsoidRecord& record, double phi) {
    return detail::PrimeVerticalRadiusOfW(record, detail::RadiusW(record, phi));
}

// Three results, handed out only once the fault check has passed.
struct Triple {
    double first, second, third;
};

} // namespace

void GeodeticToCartesian(const EllipsoidRecord& record, double phi, double lambda, double H,
                         double& X, double& Y, double& Z) {
    const Triple xyz = platform::RunChecked([&] {
        const double p = DegToRadFactor(phi);
        const double l = DegToRadFactor(lambda);
        const double N = PrimeVertical(record, p);
        const long double cosPhi = std::cos(static_cast<long double>(p));
        const long double sinPhi = std::sin(static_cast<long double>(p));
        const double x =
            static_cast<double>(std::cos(static_cast<long double>(l)) * (cosPhi * (N + H)));
        const double y =
            static_cast<double>(std::sin(static_cast<long double>(l)) * (cosPhi * (N + H)));
        const double z = static_cast<double>(sinPhi * (N * (1.0L - record.e2) + H));
        return Triple{x, y, z};
    });
    X = xyz.first;
    Y = xyz.second;
    Z = xyz.third;
}

// Bowring's closed form, evaluated once: no iteration, so the error grows with the
// height (millimetres at 1000 km). On the axis of rotation the formula has no longitude
// and its height is −N whatever Z is; there the pole itself is the answer. Near the
// centre there is no one answer at all.
void CartesianToGeodetic(const EllipsoidRecord& record, double& phi, double& lambda, double& H,
                         double X, double Y, double Z) {
    const Triple geodetic = platform::RunChecked([&] {
        double latitude = 0.0;
        double longitude = 0.0;
        double height = 0.0;
        if (X == 0.0 && Y == 0.0) {
            if (Z == 0.0)
                throw NoResultError(platform::messages::kPointAtCentre);
            latitude = Z > 0.0 ? 90.0 : -90.0;
            height = static_cast<double>(std::fabs(static_cast<long double>(Z)) - record.b);
        } else {
            const long double a = record.a;
            const long double b = record.b;
            const double ep2 = static_cast<double>((a * a - b * b) / (b * b));
            const double p = static_cast<double>(
                std::sqrt(static_cast<long double>(X) * X + static_cast<long double>(Y) * Y));
            const double theta = static_cast<double>(std::atan2(Z * a, p * b));
            const long double sinTheta = std::sin(static_cast<long double>(theta));
            const long double cosTheta = std::cos(static_cast<long double>(theta));
            const long double numerator = Z + ep2 * b * (sinTheta * sinTheta * sinTheta);
            const long double denominator = p - record.e2 * a * (cosTheta * cosTheta * cosTheta);
            // Within the evolute of the meridian ellipse (about e2·a from the centre) a point
            // lies on several normals to the surface and has no one latitude; there the
            // formula's abscissa turns negative (or, with b > a, its ordinate against Z) and
            // would give latitudes beyond ±90°.
            if (denominator <= 0.0L || (Z > 0.0 && numerator <= 0.0L) ||
                (Z < 0.0 && numerator >= 0.0L))
                throw NoResultError(platform::messages::kPointNearCentre);
            const double phiRad = static_cast<double>(std::atan2(numerator, denominator));
            const double lambdaRad = static_cast<double>(
                std::atan2(static_cast<long double>(Y), static_cast<long double>(X)));
            const double N = PrimeVertical(record, phiRad);
            height = static_cast<double>(p / std::cos(static_cast<long double>(phiRad)) - N);
            latitude = RadToDegFactor(phiRad);
            longitude = RadToDegFactor(lambdaRad);
        }
        return Triple{latitude, longitude, height};
    });
    phi = geodetic.first;
    lambda = geodetic.second;
    H = geodetic.third;
}

} // namespace geodesy
