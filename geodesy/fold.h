#pragma once
// Bringing a path that ran over a pole back to latitudes within ±90°, for the direct
// problem and the marches. Folding at a pole maps (φ, λ, α) to (±π − φ, λ ± π, α ± π):
// the same point and direction, and the rates there continue the same path.

#include "geodesy/geodesy.h"

#include <cmath>

namespace geodesy::detail {

// Brings a latitude that ran over one or more poles back to [−π/2, π/2]. Returns whether
// the number of folds is odd; two folds leave λ and α where they were.
inline bool FoldLatitude(double& phi) {
    constexpr double kHalfPi = kPi / 2.0;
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

} // namespace geodesy::detail
