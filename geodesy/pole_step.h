#pragma once
// One step along a geodesic, as the direct problem and the marches take it.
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
inline constexpr double kZoneLatitude = kPi / 2.0 - kPoleZone;

// Along a meridian: the azimuth is a whole multiple of π (sin π is not exactly 0 in
// doubles, yet the path is the meridian all the same).
bool IsMeridian(double alpha);

// Folds a state that ran over a pole back to a latitude within ±90°. The longitude turns by
// half a turn in the direction in which the path sweeps round the pole: eastwards when it
// passes the pole on its east side, which is sin α > 0 walking forwards and sin α < 0 walking
// backwards; a meridian sweeps nowhere, and its longitude turns the way that keeps it
// within ±π.
void Fold(GeodesicState& state, bool backwards = false);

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
