#include "geodesy/pole.h"

#include <cmath>

namespace geodesy::detail {

namespace {

struct Vec3 {
    double x, y, z;
};

Vec3 operator+(const Vec3& u, const Vec3& v) {
    return {u.x + v.x, u.y + v.y, u.z + v.z};
}
Vec3 operator*(double k, const Vec3& v) {
    return {k * v.x, k * v.y, k * v.z};
}
double Dot(const Vec3& u, const Vec3& v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

// A geodesic on the surface (x² + y²) + z²/(1 − e2) = 1 (lengths in units of a) bends
// only along the surface normal A·r, A = diag(1, 1, 1/(1 − e2)), just enough to stay on
// the surface: r'' = −((v·A·v) / |A·r|²) · A·r.
Vec3 Bending(const Vec3& r, const Vec3& v, double inverseQ) {
    const Vec3 normal{r.x, r.y, r.z * inverseQ};
    const double k = (v.x * v.x + v.y * v.y + v.z * v.z * inverseQ) / Dot(normal, normal);
    return (-k) * normal;
}

} // namespace

bool IsMeridian(double alpha) {
    return std::remainder(alpha, kPi) == 0.0;
}

void Fold(GeodesicState& state, bool backwards) {
    if (!FoldLatitude(state.phi))
        return;
    const double sinAlpha = IsMeridian(state.alpha) ? 0.0 : std::sin(state.alpha);
    const double sweep = backwards ? -sinAlpha : sinAlpha;
    if (sweep > 0.0)
        state.lambda = state.lambda + kPi;
    else if (sweep < 0.0)
        state.lambda = state.lambda - kPi;
    else
        state.lambda = OppositeMeridian(state.lambda);
    state.alpha = HalfTurn(state.alpha);
}

namespace {

// A point of the geodesic in space (lengths in units of a) and its unit direction.
struct Motion {
    Vec3 r;
    Vec3 v;
};

// A state taken into space, with what the way back needs of it.
struct SpaceStart {
    Motion motion;
    double sinLambda, cosLambda;
    double sinAlpha;
    double n, cosPhi; // N/a and cos φ, for Clairaut's constant
};

SpaceStart ToSpace(const EllipsoidRecord& record, double q, const GeodesicState& state) {
    const double sinPhi = std::sin(state.phi);
    const double cosPhi = std::cos(state.phi);
    const double sinLambda = std::sin(state.lambda);
    const double cosLambda = std::cos(state.lambda);
    const double sinAlpha = std::sin(state.alpha);
    const double cosAlpha = std::cos(state.alpha);
    const double n = 1.0 / std::sqrt(1.0 - record.e2 * sinPhi * sinPhi);
    const Vec3 r{n * cosPhi * cosLambda, n * cosPhi * sinLambda, n * q * sinPhi};
    const Vec3 north{-sinPhi * cosLambda, -sinPhi * sinLambda, cosPhi};
    const Vec3 east{-sinLambda, cosLambda, 0.0};
    const Vec3 v = cosAlpha * north + sinAlpha * east;
    return {{r, v}, sinLambda, cosLambda, sinAlpha, n, cosPhi};
}

// The classical Runge–Kutta step of r'' = Bending(r, r') over t (in units of a).
Motion Rk4InSpace(const Motion& from, double t, double inverseQ) {
    const Vec3& r = from.r;
    const Vec3& v = from.v;
    const double half = 0.5 * t;
    const Vec3 a1 = Bending(r, v, inverseQ);
    const Vec3 v2 = v + half * a1;
    const Vec3 a2 = Bending(r + half * v, v2, inverseQ);
    const Vec3 v3 = v + half * a2;
    const Vec3 a3 = Bending(r + half * v2, v3, inverseQ);
    const Vec3 v4 = v + t * a3;
    const Vec3 a4 = Bending(r + t * v3, v4, inverseQ);
    const double sixth = t / 6.0;
    return {r + sixth * (((v + 2.0 * v2) + 2.0 * v3) + v4),
            v + sixth * (((a1 + 2.0 * a2) + 2.0 * a3) + a4)};
}

// The longitude moves by the angle between the start and end points seen from the axis, in
// the direction the path sweeps round the axis: the longitude of a geodesic only ever grows
// while walking forwards with sin α > 0, and falls walking backwards.
double LongitudeSwept(const SpaceStart& from, const Vec3& r1, double t) {
    double dLambda = std::atan2(from.cosLambda * r1.y - from.sinLambda * r1.x,
                                from.cosLambda * r1.x + from.sinLambda * r1.y);
    const double sweep = t < 0.0 ? -from.sinAlpha : from.sinAlpha;
    if (sweep > 0.0 && dLambda < -kHalfPi)
        dLambda = dLambda + kTwoPi;
    else if (sweep < 0.0 && dLambda > kHalfPi)
        dLambda = dLambda - kTwoPi;
    return dLambda;
}

// The azimuth of the direction v1 at the point r1 of latitude phi1 (p: its distance from the
// axis). Clairaut's constant N cos φ sin α keeps its sign along a geodesic, and so does
// sin α: where rounding near the axis would flip it, the constant gives it back.
double AzimuthInSpace(const SpaceStart& from, const Motion& to, double phi1, double p) {
    // The directions at the new point; on the axis itself, those of the old meridian.
    const double ux = p > 0.0 ? to.r.x / p : from.cosLambda;
    const double uy = p > 0.0 ? to.r.y / p : from.sinLambda;
    const double sinPhi1 = std::sin(phi1);
    const Vec3 north1{-sinPhi1 * ux, -sinPhi1 * uy, std::cos(phi1)};
    const Vec3 east1{-uy, ux, 0.0};
    double sinAlpha1 = Dot(to.v, east1);
    if (!(sinAlpha1 * from.sinAlpha > 0.0)) {
        const double clairaut = from.n * from.cosPhi * from.sinAlpha; // in units of a
        sinAlpha1 = p > std::fabs(clairaut) ? clairaut / p : std::copysign(1.0, clairaut);
    }
    return std::atan2(sinAlpha1, Dot(to.v, north1));
}

} // namespace

// Into space, one step there, and back to angles; the azimuth stays in its turn.
GeodesicState SpaceStep(const EllipsoidRecord& record, const GeodesicState& state, double h) {
    const double q = 1.0 - record.e2;
    const double inverseQ = 1.0 / q;
    const double t = h / record.a; // negative: backwards along v
    const SpaceStart from = ToSpace(record, q, state);
    const Motion to = Rk4InSpace(from.motion, t, inverseQ);

    GeodesicState next;
    const double p = std::hypot(to.r.x, to.r.y);
    next.phi = std::atan2(to.r.z, q * p);
    next.lambda = state.lambda + LongitudeSwept(from, to.r, t);
    const double alpha1 = AzimuthInSpace(from, to, next.phi, p);
    next.alpha = state.alpha + std::remainder(alpha1 - state.alpha, kTwoPi);
    return next;
}

// A meridian is walked with sin α exactly 0, backwards for α = π, keeping its longitude and
// azimuth; it runs on past the pole and is folded by the caller.
GeodesicState PoleZoneStep(const EllipsoidRecord& record, GeodesicState state, double h) {
    if (IsMeridian(state.alpha)) {
        GeodesicState along = state;
        along.alpha = 0.0;
        along = Rk4GeodesicStep(record, along, std::cos(state.alpha) > 0.0 ? h : -h);
        state.phi = along.phi;
        return state;
    }
    // Only on bodies so flat that one step reaches past a pole. A negative axis walks
    // backwards as a negative step does.
    Fold(state, (h < 0.0) != (record.a < 0.0));
    return SpaceStep(record, state, h);
}

} // namespace geodesy::detail
