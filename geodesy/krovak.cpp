// The Křovák projection by EPSG Guidance Note 7-2 (method 9819): Bessel's ellipsoid onto
// Gauss's conformal sphere (U, V), the sphere turned about the cone's axis (T, D), the
// oblique cone onto the plane (r, θ).

#include "geodesy/plane.h"
#include "geodesy/units.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <cmath>
#include <limits>

namespace geodesy {

namespace {

constexpr double kQuarter = 0.7853981633974483; // π/4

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

// The Modified Křovák's correction polynomial (EPSG method 1042) at (Xr, Yr), metres from
// its evaluation point, with its partial derivatives. Orders 0 to 3 are the real and
// imaginary parts of Σ (C2k+1 + i·C2k+2)·(Xr + i·Yr)^k, a conformal map; the fourth-order
// term has C9 and C10 the other way round, as the Guidance Note and PROJ write it.
struct Polynomial {
    double dX, dY;
    double dXdX, dXdY, dYdX, dYdY; // ∂dX/∂Xr, ∂dX/∂Yr, ∂dY/∂Xr, ∂dY/∂Yr
};

constexpr double kPolynomialX0 = 1089000.0; // metres
constexpr double kPolynomialY0 = 654000.0;
constexpr double kC1 = 2.946529277E-02;
constexpr double kC2 = 2.515965696E-02;
constexpr double kC3 = 1.193845912E-07;
constexpr double kC4 = -4.668270147E-07;
constexpr double kC5 = 9.233980362E-12;
constexpr double kC6 = 1.523735715E-12;
constexpr double kC7 = 1.696780024E-18;
constexpr double kC8 = 4.408314235E-18;
constexpr double kC9 = -8.331083518E-24;
constexpr double kC10 = -3.689471323E-24;

Polynomial CorrectionPolynomial(double x, double y) {
    const double x2 = x * x;
    const double y2 = y * y;
    Polynomial p;
    p.dX = kC1 + kC3 * x - kC4 * y - 2.0 * kC6 * x * y + kC5 * (x2 - y2) +
           kC7 * x * (x2 - 3.0 * y2) - kC8 * y * (3.0 * x2 - y2) + 4.0 * kC9 * x * y * (x2 - y2) +
           kC10 * (x2 * x2 + y2 * y2 - 6.0 * x2 * y2);
    p.dY = kC2 + kC3 * y + kC4 * x + 2.0 * kC5 * x * y + kC6 * (x2 - y2) +
           kC8 * x * (x2 - 3.0 * y2) + kC7 * y * (3.0 * x2 - y2) - 4.0 * kC10 * x * y * (x2 - y2) +
           kC9 * (x2 * x2 + y2 * y2 - 6.0 * x2 * y2);
    p.dXdX = kC3 + 2.0 * kC5 * x - 2.0 * kC6 * y + 3.0 * kC7 * (x2 - y2) - 6.0 * kC8 * x * y +
             4.0 * kC9 * y * (3.0 * x2 - y2) + 4.0 * kC10 * x * (x2 - 3.0 * y2);
    p.dXdY = -kC4 - 2.0 * kC5 * y - 2.0 * kC6 * x - 6.0 * kC7 * x * y - 3.0 * kC8 * (x2 - y2) +
             4.0 * kC9 * x * (x2 - 3.0 * y2) + 4.0 * kC10 * y * (y2 - 3.0 * x2);
    p.dYdX = kC4 + 2.0 * kC5 * y + 2.0 * kC6 * x + 3.0 * kC8 * (x2 - y2) + 6.0 * kC7 * x * y -
             4.0 * kC10 * y * (3.0 * x2 - y2) + 4.0 * kC9 * x * (x2 - 3.0 * y2);
    p.dYdY = kC3 + 2.0 * kC5 * x - 2.0 * kC6 * y - 6.0 * kC8 * x * y + 3.0 * kC7 * (x2 - y2) -
             4.0 * kC10 * x * (x2 - 3.0 * y2) + 4.0 * kC9 * y * (y2 - 3.0 * x2);
    return p;
}

// Křovák's γ and m turned into the Modified Křovák's by the polynomial's Jacobian J of
// (Xp, Yp) → (Xp − dX, Yp − dY): the meridian's direction, at the bearing −γ from the
// grid's north (−X; east is −Y), is carried through J; the scale is J's mean one, √det J.
void AddPolynomialToConvergenceAndScale(const Polynomial& p, KrovakPoint& point) {
    const double j11 = 1.0 - p.dXdX;
    const double j12 = -p.dXdY;
    const double j21 = -p.dYdX;
    const double j22 = 1.0 - p.dYdY;
    const double bearing = -point.gamma * kDegree;
    const double vX = -std::cos(bearing);
    const double vY = -std::sin(bearing);
    const double wX = j11 * vX + j12 * vY;
    const double wY = j21 * vX + j22 * vY;
    point.gamma = -std::atan2(-wY, -wX) / kDegree;
    point.m *= std::sqrt(j11 * j22 - j12 * j21);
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

KrovakPoint ModifiedKrovakForward(double phi, double lambda) {
    KrovakPoint point = KrovakForward(phi, lambda);
    const Polynomial p = CorrectionPolynomial(point.x - kPolynomialX0, point.y - kPolynomialY0);
    point.x = kSjtsk05Offset + point.x - p.dX;
    point.y = kSjtsk05Offset + point.y - p.dY;
    AddPolynomialToConvergenceAndScale(p, point);
    return point;
}

KrovakPoint ModifiedKrovakInverse(double y05, double x05) {
    if (!std::isfinite(y05) || !std::isfinite(x05))
        throw NoResultError(platform::messages::kSjtskOutside);
    const double x = x05 - kSjtsk05Offset;
    const double y = y05 - kSjtsk05Offset;
    const Polynomial p = CorrectionPolynomial(x - kPolynomialX0, y - kPolynomialY0);
    KrovakPoint point = KrovakInverse(y + p.dY, x + p.dX);
    point.x = x05;
    point.y = y05;
    AddPolynomialToConvergenceAndScale(p, point);
    return point;
}

} // namespace geodesy
