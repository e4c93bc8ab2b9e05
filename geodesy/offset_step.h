#pragma once
// The integration step with the azimuth held as its offset from due east or due west.

#include "geodesy/geodesy.h"

namespace geodesy::detail {

// Rk4GeodesicStep for a state whose `alpha` holds δ = α − T, T = π/2 (sinTarget +1) or
// 3π/2 (sinTarget −1). The same stages and weights; only the azimuth is carried as δ,
// whose doubles are fine where α's are coarse: near T, where a geodesic close to the
// equator spends its whole way, α's spacing (2.2e-16 near π/2, 8.9e-16 near 3π/2) is what
// the rounding of each step adds to it, and δ's is far finer.
GeodesicState Rk4OffsetStep(const EllipsoidRecord& record, const GeodesicState& state, double h,
                            double sinTarget);

} // namespace geodesy::detail
