// The three searches along a geodesic: the crossing with a parallel, the crossing with a
// meridian and the northern vertex. Each marches forward in steps of about 1 km until the
// watched quantity changes sides, then walks back and forth over the crossing with steps a
// thousand times shorter at each crossing, four crossings in all. One march serves all
// three; each search brings only its side test and what changes at a crossing.

#include "geodesy/geodesy.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <cmath>

namespace geodesy {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;

// Step factors held at extended precision, each product rounded to a double.
constexpr long double kFirstStepFactor = 1.0L / 6380.0L; // h0 = a/6380, about 1 km
constexpr long double kRefineFactor = 0.001L;
constexpr int kCrossings = 4;

// How often a long march looks at the floating-point flags (a power of two).
constexpr std::int64_t kFaultCheckMask = 1023;

// A parallel is given up beforehand only when it lies this far (radians of reduced
// latitude) beyond the geodesic's vertex; the integrated vertex agrees with Clairaut's
// relation far more closely, so a grazing parallel still marches.
constexpr double kClairautMargin = 1e-9;

constexpr const char* kNoParallel = "Geodetika rovnoběžku neprotíná.";
constexpr const char* kNoMeridian = "Geodetika poledník neprotíná.";
constexpr const char* kNoVertex = "Nejsevernější bod nelze určit.";

thread_local MarchSteps lastSteps;

bool IsFinite(const GeodesicState& state) {
    return std::isfinite(state.phi) && std::isfinite(state.lambda) && std::isfinite(state.alpha);
}

// A NaN or an infinity arises from a fault that raised its flag; one that came in as an
// argument is treated as an invalid operation, so that no comparison with it can steer a
// march.
void CheckFaults(const GeodesicState& state) {
    platform::CheckFloatingPointFaults();
    if (!IsFinite(state))
        throw platform::InvalidOperationError();
}

[[noreturn]] void NoResult(const GeodesicState& state, const char* message) {
    CheckFaults(state);
    throw NoResultError(message);
}

double Reversed(double alpha) {
    return alpha >= kPi ? alpha - kPi : alpha + kPi;
}

struct MarchEnd {
    GeodesicState state;
    double s;
};

// The shared march. `Watch` provides:
//   int DistanceSign() const         the sign with which the next step counts in s;
//   bool Crossed(GeodesicState&, int crossings)
//                                    after each step: has the watched quantity changed
//                                    sides? (may adjust the state, e.g. wrap a longitude);
//   void AfterCrossing(const GeodesicState&)
//                                    after the azimuth has been reversed.
// Phase 0 gives up after kMarchSearchSteps with NoResultError; a refinement phase that
// reaches kMarchRefineSteps cannot get closer in this arithmetic and ends the march where
// it began, with the azimuth in the start's direction of travel.
template <class Watch>
MarchEnd March(const EllipsoidRecord& record, GeodesicState state, Watch& watch,
               const char* noResultMessage) {
    lastSteps = MarchSteps{};
    MarchSteps steps;
    double h = static_cast<double>(record.a * kFirstStepFactor);
    double s = 0.0;
    std::int64_t total = 0;
    GeodesicState beforeReversal = state;
    for (int crossings = 0; crossings < kCrossings; ++crossings) {
        const std::int64_t bound = crossings == 0 ? kMarchSearchSteps : kMarchRefineSteps;
        const GeodesicState phaseStart = state;
        const double phaseStartS = s;
        std::int64_t n = 0;
        bool crossed = false;
        while (n < bound) {
            const int sign = watch.DistanceSign();
            state = Rk4GeodesicStep(record, state, h);
            // Summed at extended precision and stored as a double, as everywhere else.
            s = static_cast<double>(s + static_cast<long double>(sign) * h);
            ++n;
            if ((++total & kFaultCheckMask) == 0) {
                steps.phase[crossings] = n;
                lastSteps = steps;
                CheckFaults(state);
            }
            if (watch.Crossed(state, crossings)) {
                crossed = true;
                break;
            }
        }
        steps.phase[crossings] = n;
        lastSteps = steps;
        if (!crossed) {
            if (crossings == 0)
                NoResult(state, noResultMessage);
            // Phases 1 and 3 travel backwards from a reversed azimuth: hand back the
            // azimuth of the point before the reversal.
            state = (crossings % 2 == 1) ? beforeReversal : phaseStart;
            CheckFaults(state);
            return {state, phaseStartS};
        }
        // The point reached stays; only the direction of travel turns.
        beforeReversal = state;
        state.alpha = Reversed(state.alpha);
        h = static_cast<double>(h * kRefineFactor);
        watch.AfterCrossing(state);
    }
    CheckFaults(state);
    return {state, s};
}

// Radians by one multiplication by π/180.
GeodesicState StartState(double phi, double lambda, double alpha) {
    return {DegToRadFactor(phi), DegToRadFactor(lambda), DegToRadFactor(alpha)};
}

void WriteResult(EllipsoidRecord& record, const MarchEnd& end) {
    record.phi = end.state.phi;
    record.lambda = end.state.lambda;
    record.alpha = end.state.alpha;
    record.s = end.s < 0.0 ? -end.s : end.s;
}

// The side of a parallel: −1 south of it, +1 on it or north of it.
class ParallelWatch {
  public:
    ParallelWatch(double phiT, double phi) : phiT_(phiT), side_(SideOf(phi)) {}
    int DistanceSign() const { return side_; }
    bool Crossed(GeodesicState& state, int) const { return SideOf(state.phi) != side_; }
    void AfterCrossing(const GeodesicState&) { side_ = -side_; }

  private:
    int SideOf(double phi) const { return phi - phiT_ < 0.0 ? -1 : 1; }
    double phiT_;
    int side_;
};

// The side of a meridian, on the longitude relative to it. The relative longitude is
// wrapped by a whole turn when it leaves [−2π, 2π]; each wrap flips wrapSign, so that
// passing the meridian at ±2π counts as a crossing and passing its opposite does not.
class MeridianWatch {
  public:
    explicit MeridianWatch(double dLambda) : side_(SideOf(dLambda)) {}
    int DistanceSign() const { return side_; }
    bool Crossed(GeodesicState& state, int) {
        if (state.lambda > kTwoPi) {
            state.lambda = state.lambda - kTwoPi;
            wrapSign_ = -wrapSign_;
        }
        if (state.lambda < -kTwoPi) {
            state.lambda = state.lambda + kTwoPi;
            wrapSign_ = -wrapSign_;
        }
        return SideOf(state.lambda) != side_ * wrapSign_;
    }
    void AfterCrossing(const GeodesicState&) { side_ = -side_; }

  private:
    static int SideOf(double dLambda) { return dLambda < 0.0 ? -1 : 1; }
    int side_;
    int wrapSign_ = 1;
};

// The side of the azimuth against due east or due west, whichever the current direction
// of travel is heading for. A southern vertex, passed before the first crossing, does not
// count. Steps count in the distance with the direction of travel.
class VertexWatch {
  public:
    explicit VertexWatch(double alpha) { Aim(alpha); }
    int DistanceSign() const { return direction_; }
    bool Crossed(GeodesicState& state, int crossings) {
        const int newSide = SideOf(state.alpha);
        if (newSide != side_ && crossings == 0 && !(state.phi >= 0.0))
            side_ = -side_;
        return newSide != side_;
    }
    void AfterCrossing(const GeodesicState& state) {
        Aim(state.alpha);
        direction_ = -direction_;
    }

  private:
    void Aim(double alpha) {
        target_ = alpha > kPi ? kThreeHalfPi : kHalfPi;
        side_ = SideOf(alpha);
    }
    int SideOf(double alpha) const { return alpha - target_ >= 0.0 ? 1 : -1; }
    double target_ = kHalfPi;
    int side_ = 1;
    int direction_ = 1;
};

// Reduced latitude β of a geodetic latitude, tan β = √(1 − e2) · tan φ, as (cos, sin)
// up to a common positive factor.
struct Reduced {
    double cosBeta;
    double sinBeta;
};
Reduced ReducedLatitude(double q, double phi) {
    return {std::cos(phi), q * std::sin(phi)};
}

// Whether the parallel φt lies beyond the greatest latitude the geodesic reaches. Clairaut:
// cos βmax = |cos β · sin α|, so sin²βmax = sin²β + cos²β · cos²α, which stays well
// conditioned for geodesics near the equator.
bool ParallelOutOfReach(const EllipsoidRecord& record, double phi, double alpha, double phiT) {
    if (std::fabs(phiT) > kHalfPi)
        return true; // no such parallel
    const double q = std::sqrt(1.0 - record.e2);
    const Reduced start = ReducedLatitude(q, phi);
    const double cosAlpha = std::cos(alpha);
    const double sinMax = std::sqrt(start.sinBeta * start.sinBeta +
                                    start.cosBeta * start.cosBeta * cosAlpha * cosAlpha);
    const double cosMax = std::fabs(start.cosBeta * std::sin(alpha));
    const double betaMax = std::atan2(sinMax, cosMax);
    const Reduced target = ReducedLatitude(q, std::fabs(phiT));
    const double betaT = std::atan2(target.sinBeta, target.cosBeta);
    return betaT > betaMax + kClairautMargin;
}

} // namespace

MarchSteps LastMarchSteps() {
    return lastSteps;
}

void IntersectParallel(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       double phiT) {
    platform::FloatingPointScope scope;
    lastSteps = MarchSteps{};
    const GeodesicState start = StartState(phi, lambda, alpha);
    const double phiTRad = DegToRadFactor(phiT);
    CheckFaults(start);
    if (!std::isfinite(phiTRad))
        throw platform::InvalidOperationError();
    if (ParallelOutOfReach(record, start.phi, start.alpha, phiTRad))
        NoResult(start, kNoParallel);
    ParallelWatch watch(phiTRad, start.phi);
    WriteResult(record, March(record, start, watch, kNoParallel));
}

void IntersectMeridian(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       double lambdaT) {
    platform::FloatingPointScope scope;
    lastSteps = MarchSteps{};
    GeodesicState start = StartState(phi, lambda, alpha);
    const double lambdaTRad = DegToRadFactor(lambdaT);
    CheckFaults(start);
    if (!std::isfinite(lambdaTRad))
        throw platform::InvalidOperationError();
    // Along a meridian the longitude never changes (exactly, for 0° and 180°).
    if (std::fmod(alpha, 180.0) == 0.0)
        NoResult(start, kNoMeridian);
    // The march works on the longitude relative to the meridian and wraps it by at most
    // one turn a step: bring a larger start difference within a turn first, keeping its
    // sign (fmod is exact).
    start.lambda = start.lambda - lambdaTRad;
    if (start.lambda > kTwoPi || start.lambda < -kTwoPi)
        start.lambda = std::fmod(start.lambda, kTwoPi);
    MeridianWatch watch(start.lambda);
    MarchEnd end = March(record, start, watch, kNoMeridian);
    end.state.lambda = end.state.lambda + lambdaTRad;
    WriteResult(record, end);
}

void NorthernmostPoint(EllipsoidRecord& record, double phi, double lambda, double alpha) {
    platform::FloatingPointScope scope;
    lastSteps = MarchSteps{};
    // The target is chosen from an azimuth in [0°, 360°); outside it the azimuth would
    // never reach either target.
    double alphaDeg = std::fmod(alpha, 360.0);
    if (alphaDeg < 0.0) {
        alphaDeg += 360.0;
        if (alphaDeg >= 360.0) // a tiny negative azimuth rounds up to a whole turn
            alphaDeg = 0.0;
    }
    const GeodesicState start = StartState(phi, lambda, alphaDeg);
    CheckFaults(start);
    // On a pole, or along the equator, there is no northern vertex.
    if (std::fabs(phi) == 90.0 || (phi == 0.0 && (alphaDeg == 90.0 || alphaDeg == 270.0)))
        NoResult(start, kNoVertex);
    VertexWatch watch(start.alpha);
    WriteResult(record, March(record, start, watch, kNoVertex));
}

} // namespace geodesy
