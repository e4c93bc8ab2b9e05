#pragma once
// The pole, where a path described by latitude, longitude and azimuth is singular. All that
// the direct problem and the marches do there lives here: folding a path that ran over a
// pole back within ±90°, leaving a pole, and the step taken near one.
//
// Folding at a pole maps (φ, λ, α) to (±π − φ, λ ± π, α ± π): the same point and direction,
// and the rates there continue the same path.
//
// Near a pole the angles' rates grow without bound (dλ/ds and dα/ds go as 1/(N cos φ)), and
// an integration step of a kilometre that passes within a few kilometres of the axis gives a
// meaningless longitude and azimuth. Within kPoleZone of a pole the step therefore follows
// the geodesic as a curve in space instead, where nothing is singular, and takes the angles
// back from the point and direction reached. A path along a meridian (an azimuth that is a
// whole multiple of π) runs straight over the pole and is folded back afterwards.

#include "geodesy/geodesy.h"

#include <cmath>

namespace geodesy::detail {

// Within this many radians of latitude from a pole (about 190 km on the Earth, where a step
// of a kilometre is a 190th of the distance to the axis) the step is taken in space.
inline constexpr double kPoleZone = 0.03;
inline constexpr double kZoneLatitude = kHalfPi - kPoleZone;

// Along a meridian: the azimuth is a whole multiple of π (sin π is not exactly 0 in
// doubles, yet the path is the meridian all the same).
bool IsMeridian(double alpha);

// --- Folding -----------------------------------------------------------------------------

// Brings a latitude that ran over one or more poles back to [−π/2, π/2]. Returns whether
// the number of folds is odd; two folds leave λ and α where they were.
inline bool FoldLatitude(double& phi) {
    // Whole circuits (an even number of folds) go at once, so the work stays bounded.
    if (std::fabs(phi) > 4.0 * kPi)
        phi = std::remainder(phi, kTwoPi);
    bool odd = false;
    while (phi > kHalfPi || phi < -kHalfPi) {
        phi = (phi > 0.0 ? kPi : -kPi) - phi;
        odd = !odd;
    }
    return odd;
}

// The azimuth turned by half a turn, staying within [0, 2π) when it was there.
inline double HalfTurn(double alpha) {
    return alpha < kPi ? alpha + kPi : alpha - kPi;
}

// The opposite meridian: the longitude turned by half a turn, in the direction that keeps
// it within [−π, π] when it was there.
inline double OppositeMeridian(double lambda) {
    return lambda > 0.0 ? lambda - kPi : lambda + kPi;
}

// Folds a state along a meridian that ran over a pole (or a start typed beyond ±90°): the
// longitude to the opposite meridian, the azimuth by half a turn. Returns whether it did.
inline bool FoldMeridian(GeodesicState& state) {
    if (!FoldLatitude(state.phi))
        return false;
    state.lambda = OppositeMeridian(state.lambda);
    state.alpha = HalfTurn(state.alpha);
    return true;
}

// Folds a state that ran over a pole back to a latitude within ±90°. The longitude turns by
// half a turn in the direction in which the path sweeps round the pole: eastwards when it
// passes the pole on its east side, which is sin α > 0 walking forwards and sin α < 0 walking
// backwards; a meridian sweeps nowhere, and its longitude turns the way that keeps it
// within ±π.
void Fold(GeodesicState& state, bool backwards = false);

// --- Leaving a pole ----------------------------------------------------------------------

// At a pole the azimuth names a meridian: the path leaves along azimuth 0, so that sin α is
// exactly 0 (sin π is not), at the north pole on the opposite meridian λ − α (the path
// crosses the pole and is folded onto λ + π − α), at the south pole straight up the
// meridian λ + α. The longitude of that meridian, in the unit of the arguments.
inline double PoleExitMeridian(double phi, double lambda, double alpha) {
    return phi > 0.0 ? lambda - alpha : lambda + alpha;
}

// --- The step near a pole ----------------------------------------------------------------

// One classical Runge–Kutta step of length h along the geodesic in space, from and back to
// latitude, longitude and azimuth; a negative h walks backwards.
GeodesicState SpaceStep(const EllipsoidRecord& record, const GeodesicState& state, double h);

// The step within the pole zone: a meridian with sin α exactly 0, every other path in space.
GeodesicState PoleZoneStep(const EllipsoidRecord& record, GeodesicState state, double h);

// One step of length h: the integration step, except within kPoleZone of a pole. Inline, so
// that outside the zone it costs the integration step and one comparison.
inline GeodesicState MarchStep(const EllipsoidRecord& record, const GeodesicState& state,
                               double h) {
    if (!(std::fabs(state.phi) > kZoneLatitude))
        return Rk4GeodesicStep(record, state, h);
    return PoleZoneStep(record, state, h);
}

} // namespace geodesy::detail
