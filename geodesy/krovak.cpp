// The Křovák projection by EPSG Guidance Note 7-2 (method 9819): Bessel's ellipsoid onto
// Gauss's conformal sphere (U, V), the sphere turned about the cone's axis (T, D), the
// oblique cone onto the plane (r, θ).

#include "geodesy/plane.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <cmath>
#include <limits>

namespace geodesy {

namespace {

constexpr double kDegree = 0.017453292519943295; // π/180
constexpr double kQuarter = 0.7853981633974483;  // π/4

double Arcseconds(double degrees, double minutes, double seconds) {
    return (degrees + minutes / 60.0 + seconds / 3600.0) * kDegree;
}

// The projection's constants: EPSG:5513's parameters and the Guidance Note's derived ones.
struct Krovak {
    double e2, e;
    double phiC = Arcseconds(49, 30, 0);          // latitude of the projection centre
    double lambda0 = Arcseconds(24, 50, 0);       // longitude of origin (42°30' from Ferro)
    double alphaC = Arcseconds(30, 17, 17.30311); // co-latitude of the cone's axis
    double phiP = Arcseconds(78, 30, 0);          // pseudo-standard parallel
    double kP = 0.9999;
    double A, B, t0, n, r0;
    double sinAlpha, cosAlpha;
    double tanP; // tan(π/4 + φP/2)

    Krovak() {
        const double f = 1.0 / kBesselInverseFlattening;
        e2 = f * (2.0 - f);
        e = std::sqrt(e2);
        const double sinC = std::sin(phiC);
        const double cosC = std::cos(phiC);
        A = kBesselA * std::sqrt(1.0 - e2) / (1.0 - e2 * sinC * sinC);
        B = std::sqrt(1.0 + e2 * std::pow(cosC, 4) / (1.0 - e2));
        const double gamma0 = std::asin(sinC / B);
        t0 = std::tan(kQuarter + gamma0 / 2.0) *
             std::pow((1.0 + e * sinC) / (1.0 - e * sinC), e * B / 2.0) /
             std::pow(std::tan(kQuarter + phiC / 2.0), B);
        n = std::sin(phiP);
        r0 = kP * A / std::tan(phiP);
        sinAlpha = std::sin(alphaC);
        cosAlpha = std::cos(alphaC);
        tanP = std::tan(kQuarter + phiP / 2.0);
    }
};

const Krovak& Constants() {
    static const Krovak krovak;
    return krovak;
}

// `slack`: the inverse of a point on the box's edge may land a few units in the last place
// outside it.
bool Inside(double phi, double lambda, double slack = 0.0) {
    return phi >= kSjtskSouth - slack && phi <= kSjtskNorth + slack &&
           lambda >= kSjtskWest - slack && lambda <= kSjtskEast + slack;
}
constexpr double kInverseSlack = 1e-9; // degrees, 0.1 mm

// γ and m at a point from each stage's quantities (radians). The sphere keeps the
// ellipsoid's meridians and angles; on it the cone's meridian (towards the axis' pole Q,
// at U = 90° − αC, V = 0) lies at the azimuth ξ from the meridian, and in the plane it runs
// towards the apex, θ clockwise from the grid's north. So the grid's north lies at ξ − θ.
// The scales: the sphere's parallel A·cos U·B dλ against the ellipsoid's N·cos φ dλ, and
// the cone's n·r dD against the sphere's A·cos T dD.
void AddConvergenceAndScale(const Krovak& k, double phi, double u, double v, double t, double r,
                            double theta, KrovakPoint& point) {
    const double xi = std::atan2(std::sin(v) * k.sinAlpha,
                                 std::cos(u) * k.cosAlpha - std::sin(u) * k.sinAlpha * std::cos(v));
    point.gamma = (xi - theta) / kDegree;
    const double sinPhi = std::sin(phi);
    const double primeVertical = kBesselA / std::sqrt(1.0 - k.e2 * sinPhi * sinPhi);
    point.m = k.B * std::cos(u) * k.n * r / (primeVertical * std::cos(phi) * std::cos(t));
}

// The sphere's (U, V) → the plane, with γ and m.
void Project(const Krovak& k, double phi, double u, double v, KrovakPoint& point) {
    const double t = std::asin(k.cosAlpha * std::sin(u) + k.sinAlpha * std::cos(u) * std::cos(v));
    const double d = std::asin(std::cos(u) * std::sin(v) / std::cos(t));
    const double theta = k.n * d;
    const double r = k.r0 * std::pow(k.tanP, k.n) / std::pow(std::tan(t / 2.0 + kQuarter), k.n);
    point.x = r * std::cos(theta);
    point.y = r * std::sin(theta);
    AddConvergenceAndScale(k, phi, u, v, t, r, theta, point);
}

double ConformalLatitude(const Krovak& k, double phi) {
    const double esin = k.e * std::sin(phi);
    return 2.0 * (std::atan(k.t0 * std::pow(std::tan(phi / 2.0 + kQuarter), k.B) /
                            std::pow((1.0 + esin) / (1.0 - esin), k.e * k.B / 2.0)) -
                  kQuarter);
}

bool AllFinite(const KrovakPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.phi) &&
           std::isfinite(p.lambda) && std::isfinite(p.gamma) && std::isfinite(p.m);
}

} // namespace

KrovakPoint KrovakForward(double phi, double lambda) {
    if (!Inside(phi, lambda))
        throw NoResultError(platform::messages::kSjtskOutside);
    const Krovak& k = Constants();
    return platform::RunChecked([&] {
        KrovakPoint point;
        point.phi = phi;
        point.lambda = lambda;
        const double phiRad = phi * kDegree;
        const double u = ConformalLatitude(k, phiRad);
        const double v = k.B * (k.lambda0 - lambda * kDegree);
        Project(k, phiRad, u, v, point);
        return point;
    });
}

KrovakPoint KrovakInverse(double y, double x) {
    if (!std::isfinite(y) || !std::isfinite(x))
        throw NoResultError(platform::messages::kSjtskOutside);
    const Krovak& k = Constants();
    KrovakPoint point;
    point.y = y;
    point.x = x;
    const double r = std::hypot(x, y);
    const double theta = std::atan2(y, x);
    const double d = theta / k.n;
    const double t = 2.0 * (std::atan(std::pow(k.r0 / r, 1.0 / k.n) * k.tanP) - kQuarter);
    const double sinU = k.cosAlpha * std::sin(t) - k.sinAlpha * std::cos(t) * std::cos(d);
    // Far outside the domain the formulas leave the sphere (|sin| > 1, r = 0 at the apex).
    if (!(std::fabs(sinU) < 1.0) || !(r > 0.0))
        throw NoResultError(platform::messages::kSjtskOutside);
    const double u = std::asin(sinU);
    const double sinV = std::cos(t) * std::sin(d) / std::cos(u);
    if (!(std::fabs(sinV) <= 1.0))
        throw NoResultError(platform::messages::kSjtskOutside);
    const double v = std::asin(sinV);
    // φ from the conformal latitude: φ = 2·(atan(t0^(−1/B)·tan^(1/B)(U/2 + π/4)·
    // ((1 + e·sin φ)/(1 − e·sin φ))^(e/2)) − π/4), from φ = U.
    const double fixed =
        std::pow(k.t0, -1.0 / k.B) * std::pow(std::tan(u / 2.0 + kQuarter), 1.0 / k.B);
    double phi = u;
    bool settled = false;
    while (!settled) {
        if (point.steps == kKrovakMostSteps)
            throw NoResultError(platform::messages::kNoConvergence);
        ++point.steps;
        const double esin = k.e * std::sin(phi);
        const double next =
            2.0 * (std::atan(fixed * std::pow((1.0 + esin) / (1.0 - esin), k.e / 2.0)) - kQuarter);
        // Near the end the steps dither in the last place or two.
        settled = !(std::fabs(next - phi) > 4.0 * std::numeric_limits<double>::epsilon());
        phi = next;
    }
    point.phi = phi / kDegree;
    point.lambda = (k.lambda0 - v / k.B) / kDegree;
    if (!Inside(point.phi, point.lambda, kInverseSlack))
        throw NoResultError(platform::messages::kSjtskOutside);
    AddConvergenceAndScale(k, phi, u, v, t, r, theta, point);
    // The coordinates far outside may have raised flags on the way; the point is inside.
    platform::ClearFloatingPointFaults();
    if (!AllFinite(point))
        throw platform::InvalidOperationError();
    return point;
}

} // namespace geodesy
