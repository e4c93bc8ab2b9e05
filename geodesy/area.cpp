#include "geodesy/geodesy.h"

#include "geodesy/angle_factors.h"
#include "geodesy/radii.h"

#include "platform/FloatingPoint.h"

#include <cmath>

namespace geodesy {

namespace {

// Factors held at extended precision.
using detail::kOneOver180;
constexpr long double kThousandth = 0.001L;
constexpr long double kNinth = 1.0L / 9.0L;

constexpr int kSubIntervals = 1000;

// The surface element cos x · N(x) · M(x) at a latitude in radians, times a weight,
// with W, M and N formed as the radii of curvature form them.
double WeightedElement(const EllipsoidRecord& record, double x, long double weight) {
    const double W = detail::RadiusW(record, x);
    const double M = detail::MeridianRadiusOfW(record, W);
    const double N = detail::PrimeVerticalRadiusOfW(record, W);
    return static_cast<double>(std::cos(static_cast<long double>(x)) * (N * (M * weight)));
}

// The longitude integral is exact; the latitude integral takes 1000 sub-intervals of
// five samples weighted 1, 2, 3, 2, 1 over 9 (exact for cubics). The running latitude
// grows by repeated addition of h, so the last sample lands where those additions put
// it, not exactly on φB.
double Area(const EllipsoidRecord& record, double phiA, double phiB, double lambdaA,
            double lambdaB) {
    const long double pi = kPi;
    const double h = static_cast<double>(((static_cast<long double>(phiB) - phiA) * kThousandth) *
                                         kOneOver180 * pi);
    const double deltaLambda =
        static_cast<double>(((static_cast<long double>(lambdaB) - lambdaA) * kOneOver180) * pi);
    double phi = DegToRad(phiA);
    double S = 0.0;
    const long double hx = h;
    for (int i = 0; i < kSubIntervals; ++i) {
        const long double p = phi;
        double T = WeightedElement(record, phi, 1.0L);
        T = static_cast<double>(WeightedElement(record, static_cast<double>(p + hx * 0.25L), 2.0L) +
                                static_cast<long double>(T));
        T = static_cast<double>(WeightedElement(record, static_cast<double>(p + hx * 0.5L), 3.0L) +
                                static_cast<long double>(T));
        T = static_cast<double>(
            WeightedElement(record, static_cast<double>(p + (3.0L * hx) * 0.25L), 2.0L) +
            static_cast<long double>(T));
        S = static_cast<double>((WeightedElement(record, static_cast<double>(p + hx), 1.0L) +
                                 static_cast<long double>(T)) +
                                S);
        phi = static_cast<double>(p + hx);
    }
    return static_cast<double>(((static_cast<long double>(S) * h) * deltaLambda) * kNinth);
}

} // namespace

double QuadrangleArea(const EllipsoidRecord& record, double phiA, double phiB, double lambdaA,
                      double lambdaB) {
    return platform::RunChecked([&] { return Area(record, phiA, phiB, lambdaA, lambdaB); });
}

} // namespace geodesy
