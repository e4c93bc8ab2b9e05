#include "geodesy/geodesy.h"

#include "geodesy/offset_step.h"

#include <cmath>

namespace geodesy {

namespace {

struct Rates {
    double phi;
    double lambda;
    double alpha;
};

// The ellipsoid's constants as the rates use them: 1/a and 1/((1 − e2)·a).
struct RateConstants {
    double e2;
    double inverseA;
    double inverseC;
};

// Right-hand sides of the geodesic equations at (φ, α):
//   dφ/ds = cos α / M,  dλ/ds = sin α / (N cos φ),  dα/ds = tan φ sin α / N,
// with W = 1 − e2 sin²φ, M = (1 − e2) a / √(W³), N = a / √W.
// 1/M and 1/N are formed as products with the reciprocals of (1 − e2)·a and a: this is
// the hot loop, and two chained divisions per rate made the step a third slower than
// its sine, cosine, tangent and square-root calls alone. The rates differ from the
// quotients only in rounding.
inline Rates GeodesicRates(const RateConstants& c, double phi, double sinAlpha, double cosAlpha) {
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double tanPhi = std::tan(phi);
    const double W = 1.0 - sinPhi * (sinPhi * c.e2);
    const double rootW3 = std::sqrt(W * W * W);
    const double rootW = std::sqrt(W);
    // The reciprocals go in first so that only one product waits for the square roots.
    const double sinAlphaOverN = (sinAlpha * c.inverseA) * rootW;
    return {(cosAlpha * c.inverseC) * rootW3, sinAlphaOverN / cosPhi, tanPhi * sinAlphaOverN};
}

// ((F1 + 2·F2) + 2·F3) + F4, in that order.
inline double WeightedSum(double f1, double f2, double f3, double f4) {
    return ((f1 + 2.0 * f2) + 2.0 * f3) + f4;
}

constexpr double kOneSixth = 1.0 / 6.0;

struct SinCosPair {
    double sin;
    double cos;
};

// The classical fourth-order Runge–Kutta step over (φ, α), λ carried along. `sinCos`
// gives sin α and cos α of the azimuth as the state holds it.
template <class SinCos>
inline GeodesicState Rk4Step(const EllipsoidRecord& record, const GeodesicState& state, double h,
                             SinCos sinCos) {
    // b = 0 (e2 = 1) divides by zero here, as the meridian radius 0 would.
    const RateConstants c{record.e2, 1.0 / record.a, 1.0 / ((1.0 - record.e2) * record.a)};
    const double phi = state.phi;
    const double alpha = state.alpha;
    const auto rates = [&](double x, double y) {
        const SinCosPair a = sinCos(y);
        return GeodesicRates(c, x, a.sin, a.cos);
    };

    const Rates k1 = rates(phi, alpha);
    const Rates k2 = rates(phi + k1.phi * h * 0.5, alpha + k1.alpha * h * 0.5);
    const Rates k3 = rates(phi + k2.phi * h * 0.5, alpha + k2.alpha * h * 0.5);
    const Rates k4 = rates(phi + k3.phi * h, alpha + k3.alpha * h);

    // Simultaneous update: every new value is formed from the old state.
    GeodesicState next;
    next.phi = phi + WeightedSum(k1.phi, k2.phi, k3.phi, k4.phi) * kOneSixth * h;
    next.lambda =
        state.lambda + WeightedSum(k1.lambda, k2.lambda, k3.lambda, k4.lambda) * kOneSixth * h;
    next.alpha = alpha + WeightedSum(k1.alpha, k2.alpha, k3.alpha, k4.alpha) * kOneSixth * h;
    return next;
}

} // namespace

GeodesicState Rk4GeodesicStep(const EllipsoidRecord& record, const GeodesicState& state, double h) {
    return Rk4Step(record, state, h, [](double alpha) {
        return SinCosPair{std::sin(alpha), std::cos(alpha)};
    });
}

namespace detail {

// α = T + δ with sin T = ±1 and cos T = 0: sin α = sin T · cos δ, cos α = −sin T · sin δ.
GeodesicState Rk4OffsetStep(const EllipsoidRecord& record, const GeodesicState& state, double h,
                            double sinTarget) {
    return Rk4Step(record, state, h, [sinTarget](double delta) {
        return SinCosPair{sinTarget * std::cos(delta), -sinTarget * std::sin(delta)};
    });
}

} // namespace detail

} // namespace geodesy
