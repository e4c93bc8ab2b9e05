// The three searches along a geodesic: the crossing with a parallel, the crossing with a
// meridian and the northern vertex. Each marches forward in steps of about 1 km until the
// watched quantity changes sides, then walks back and forth over the crossing with steps a
// thousand times shorter at each crossing, four crossings in all. One march serves all
// three; each search brings only its side test and what changes at a crossing.
//
// Each step is the one the direct problem takes (pole.h): near a pole it follows the
// geodesic in space, where the angles' rates are singular. A path along a meridian runs
// straight over the pole, and the march folds it back.

#include "geodesy/geodesy.h"

#include "geodesy/offset_step.h"
#include "geodesy/path.h"
#include "geodesy/pole.h"
#include "platform/Errors.h"
#include "platform/FloatingPoint.h"

#include <cmath>
#include <concepts>

namespace geodesy {

namespace {

using detail::Fold;
using detail::HalfTurn;
using detail::IsMeridian;
using detail::MarchStep;

constexpr double kThreeHalfPi = kPi + kHalfPi; // 4.71238898038469

// Step factors held at extended precision, each product rounded to a double.
constexpr long double kFirstStepFactor = 1.0L / 6380.0L; // h0 = a/6380, about 1 km
constexpr long double kRefineFactor = 0.001L;
constexpr int kCrossings = 4;
constexpr std::int64_t kFineStepsPerStep = 1000; // steps of h · kRefineFactor in one of h

// A vertex the short steps cannot close in on is settled by Newton's method on the
// azimuth; the trials stop once a correction is below kSettled metres, or after
// kSettleTrials.
constexpr int kSettleTrials = 8;
constexpr double kSettled = 1e-7;

// How close a vertex must come along the path, as a fraction of a: a millimetre on the
// Earth (9e-9° of longitude on the equator). A march whose rounding could leave its vertex
// further off than half of it is checked against the settled vertex, and gives way to it
// when further than kVertexReplace: the settled vertex's own error (at most 0.03 mm where
// a march is checked) takes the rest of the millimetre. Half a millimetre, not more: the
// longitude shown to 4 decimals of seconds spends up to 1.4e-8° on its own rounding, and
// 0.6 mm of the equator (5.4e-9°) is all that leaves within 2e-8° of the true vertex.
constexpr double kVertexTolerance = 1e-3 / 6378137.0;
constexpr double kVertexReplace = 0.5 * kVertexTolerance;

// How often a long march looks at the floating-point flags (a power of two).
constexpr std::int64_t kFaultCheckMask = 1023;

// A parallel is given up beforehand only when it lies this far (radians of reduced
// latitude) beyond the geodesic's vertex; the integrated vertex agrees with Clairaut's
// relation far more closely, so a grazing parallel still marches.
constexpr double kClairautMargin = 1e-9;

// The latitude band around a parallel (radians) in which a step is checked for having met
// the parallel twice, on either side of the geodesic's vertex. A step changes the latitude
// by about h0/M, some 1.6e-4 on the Earth.
constexpr double kNearParallel = 0.01;

using platform::messages::kNoMeridian;
using platform::messages::kNoParallel;
using platform::messages::kNoVertex;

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

bool OutOfRange(const GeodesicState& state) {
    return state.phi > kHalfPi || state.phi < -kHalfPi;
}

struct MarchEnd {
    GeodesicState state;
    double s;
};

// The coarse march to the first crossing: from `start`, `steps` steps of h0, to `end` (the
// state before the reversal, and s there).
struct FirstCrossing {
    GeodesicState start;
    double h0;
    std::int64_t steps;
    MarchEnd end;
};

// What a search brings to the shared march: its side test and what changes at a crossing.
template <class W>
concept Watch = requires(W watch, const W& constWatch, const EllipsoidRecord& record,
                         GeodesicState& state, const GeodesicState& constState, int crossings,
                         const FirstCrossing& first, MarchEnd& end, std::int64_t& steps) {
    // The sign with which the next step counts in s.
    { constWatch.DistanceSign() } -> std::same_as<int>;
    // After each step: has the watched quantity changed sides? May adjust the state (wrap a
    // longitude, say).
    { watch.Crossed(state, crossings) } -> std::same_as<bool>;
    // After a step that ran over a pole, before the state is folded: was the quantity passed
    // on the way to the pole? (The state then stays unfolded while the refinement walks to
    // and fro over that crossing.)
    { watch.CrossedOnTheWay(constState) } -> std::same_as<bool>;
    // After a state has been folded at a pole.
    { watch.AfterFold(constState) } -> std::same_as<void>;
    // After a phase-0 step without a crossing (the states before and after it): did the step
    // pass the quantity and come back within itself?
    { watch.MetTwice(record, constState, constState) } -> std::same_as<bool>;
    // After the azimuth has been reversed at a crossing.
    { watch.AfterCrossing(constState) } -> std::same_as<void>;
    // When a refinement phase cannot close in: the answer found another way, if there is one,
    // counting the steps that takes.
    { watch.Settle(record, first, end, steps) } -> std::same_as<bool>;
    // After the fourth crossing: may replace an end that the march's rounding could have
    // left too far off, counting the steps that takes.
    { watch.Confirm(record, first, end, steps) } -> std::same_as<void>;
};

// The shared march. Phase 0 gives up after kMarchSearchSteps with NoResultError; a
// refinement phase that reaches kMarchRefineSteps cannot get closer in this arithmetic: the
// watch settles the answer from the first crossing, or else the march ends where that phase
// began, with the azimuth in the start's direction of travel. After the fourth crossing the
// watch may confirm the answer the same way. A step met twice is walked again in steps as
// short as those of phase 1, which count towards the bound.
template <Watch W> class Marcher {
  public:
    // `path` gets the start and the coarse march's states, their longitude plus
    // `lambdaOffset` (a watch may march on a longitude relative to its target).
    Marcher(const EllipsoidRecord& record, W& watch, PathRecorder* path, double lambdaOffset)
        : record_(record), watch_(watch), path_(path), lambdaOffset_(lambdaOffset) {}

    MarchEnd Run(GeodesicState state, const char* noResultMessage) {
        lastSteps = MarchSteps{};
        Record(state);
        double h = static_cast<double>(record_.a * kFirstStepFactor);
        double s = 0.0;
        GeodesicState beforeReversal = state;
        FirstCrossing first{state, h, 0, {state, s}};
        for (phase_ = 0; phase_ < kCrossings; ++phase_) {
            const GeodesicState phaseStart = state;
            const double phaseStartS = s;
            n_ = 0;
            const bool crossed = WalkPhase(state, s, h);
            steps_.phase[phase_] = n_;
            lastSteps = steps_;
            if (!crossed) {
                if (phase_ == 0)
                    NoResult(state, noResultMessage);
                // Phases 1 and 3 travel backwards from a reversed azimuth: hand back the
                // azimuth of the point before the reversal.
                return CannotCloseIn(first,
                                     {phase_ % 2 == 1 ? beforeReversal : phaseStart, phaseStartS});
            }
            // The point reached stays; only the direction of travel turns.
            beforeReversal = state;
            if (phase_ == 0) {
                first.steps = n_;
                first.end = {state, s};
            }
            state.alpha = HalfTurn(state.alpha);
            h = static_cast<double>(h * kRefineFactor);
            watch_.AfterCrossing(state);
        }
        MarchEnd end{state, s};
        watch_.Confirm(record_, first, end, steps_.settlement);
        lastSteps = steps_;
        return Finished(end);
    }

  private:
    // Walks one phase in steps of h until the watched quantity changes sides (true) or the
    // phase's bound is reached (false).
    bool WalkPhase(GeodesicState& state, double& s, double h) {
        const std::int64_t bound = phase_ == 0 ? kMarchSearchSteps : kMarchRefineSteps;
        while (n_ < bound) {
            const GeodesicState before = state;
            const double beforeS = s;
            if (Advance(state, s, h))
                return true;
            if (phase_ == 0 && watch_.MetTwice(record_, before, state) &&
                WalkAgain(before, beforeS, h, bound, state, s))
                return true;
        }
        return false;
    }

    // A step that met the quantity twice, walked again from `before` in steps a thousand
    // times shorter; on a crossing, the state and s reached replace the step's.
    bool WalkAgain(const GeodesicState& before, double beforeS, double h, std::int64_t bound,
                   GeodesicState& state, double& s) {
        GeodesicState fine = before;
        double fineS = beforeS;
        const double hFine = static_cast<double>(h * kRefineFactor);
        for (std::int64_t k = 0; k < kFineStepsPerStep && n_ < bound; ++k) {
            if (Advance(fine, fineS, hFine)) {
                state = fine;
                s = fineS;
                return true;
            }
        }
        return false;
    }

    // One step of length `length`; true when it crossed.
    bool Advance(GeodesicState& at, double& distance, double length) {
        const GeodesicState before = at;
        const int sign = watch_.DistanceSign();
        at = MarchStep(record_, at, length);
        // Summed at extended precision and stored as a double, as everywhere else.
        distance = static_cast<double>(distance + static_cast<long double>(sign) * length);
        ++n_;
        if ((++total_ & kFaultCheckMask) == 0) {
            steps_.phase[phase_] = n_;
            lastSteps = steps_;
            CheckFaults(at);
        }
        // A state already beyond a pole is one the refinement walks about unfolded.
        if (OutOfRange(at) && !OutOfRange(before)) {
            if (watch_.CrossedOnTheWay(at))
                return true;
            Fold(at);
            watch_.AfterFold(at);
        }
        const bool crossed = watch_.Crossed(at, phase_);
        if (phase_ == 0)
            Record(at);
        return crossed;
    }

    void Record(const GeodesicState& state) {
        if (!path_)
            return;
        GeodesicState shown = state;
        shown.lambda += lambdaOffset_;
        path_->Offer(shown);
    }

    // A refinement phase that reached its bound: the watch's own answer, or `fallback`.
    MarchEnd CannotCloseIn(const FirstCrossing& first, const MarchEnd& fallback) {
        MarchEnd settled;
        const bool found = watch_.Settle(record_, first, settled, steps_.settlement);
        lastSteps = steps_;
        return Finished(found ? settled : fallback);
    }

    static MarchEnd Finished(MarchEnd end) {
        Fold(end.state);
        CheckFaults(end.state);
        return end;
    }

    const EllipsoidRecord& record_;
    W& watch_;
    PathRecorder* path_;
    double lambdaOffset_;
    MarchSteps steps_;
    int phase_ = 0;          // also the number of crossings found so far
    std::int64_t n_ = 0;     // steps in this phase
    std::int64_t total_ = 0; // steps in all, for the fault check
};

template <Watch W>
MarchEnd March(const EllipsoidRecord& record, const GeodesicState& start, W& watch,
               const char* noResultMessage, PathRecorder* path, double lambdaOffset = 0.0) {
    return Marcher<W>(record, watch, path, lambdaOffset).Run(start, noResultMessage);
}

// Radians by one multiplication by π/180.
GeodesicState StartState(double phi, double lambda, double alpha) {
    return {DegToRadFactor(phi), DegToRadFactor(lambda), DegToRadFactor(alpha)};
}

// The start and the target line (a parallel's latitude or a meridian's longitude) in
// radians, each checked: a fault in the start as CheckFaults finds it, an infinite target
// as an invalid operation.
struct Aim {
    GeodesicState start;
    double target;
};
Aim StartTowards(double phi, double lambda, double alpha, double targetDegrees) {
    Aim aim{StartState(phi, lambda, alpha), DegToRadFactor(targetDegrees)};
    CheckFaults(aim.start);
    if (!std::isfinite(aim.target))
        throw platform::InvalidOperationError();
    return aim;
}

// A start beyond ±90° is first folded to the same point and direction, its longitude kept
// within ±π; a start at a pole leaves it along the meridian its azimuth names. Returns
// whether the start is a pole.
bool FoldStart(GeodesicState& start) {
    detail::FoldMeridian(start);
    if (std::fabs(start.phi) != kHalfPi)
        return false;
    start.lambda = detail::PoleExitMeridian(start.phi, start.lambda, start.alpha);
    start.alpha = 0.0;
    return true;
}

void WriteResult(EllipsoidRecord& record, const MarchEnd& end) {
    record.phi = end.state.phi;
    record.lambda = end.state.lambda;
    record.alpha = end.state.alpha;
    record.s = end.s < 0.0 ? -end.s : end.s;
}

// Reduced latitude β of a geodetic latitude, tan β = √(1 − e2) · tan φ, as (cos, sin)
// up to a common positive factor.
struct Reduced {
    double cosBeta;
    double sinBeta;
};
Reduced ReducedLatitude(double q, double phi) {
    return {std::cos(phi), q * std::sin(phi)};
}
double ReducedAngle(double q, double phi) {
    const Reduced reduced = ReducedLatitude(q, phi);
    return std::atan2(reduced.sinBeta, reduced.cosBeta);
}

// The greatest reduced latitude the geodesic through (φ, α) reaches. Clairaut:
// cos βmax = |cos β · sin α|, so sin²βmax = sin²β + cos²β · cos²α, which stays well
// conditioned for geodesics near the equator.
double GreatestReducedLatitude(double q, double phi, double alpha) {
    const Reduced start = ReducedLatitude(q, phi);
    const double cosAlpha = std::cos(alpha);
    const double sinMax = std::sqrt(start.sinBeta * start.sinBeta +
                                    start.cosBeta * start.cosBeta * cosAlpha * cosAlpha);
    const double cosMax = std::fabs(start.cosBeta * std::sin(alpha));
    return std::atan2(sinMax, cosMax);
}

// dα/ds = tan φ · sin α / N, N = a / √W, W = 1 − e2·sin²φ.
double AzimuthRate(const EllipsoidRecord& record, double phi, double sinAlpha) {
    const double sinPhi = std::sin(phi);
    const double W = 1.0 - sinPhi * (sinPhi * record.e2);
    return std::tan(phi) * sinAlpha * std::sqrt(W) / record.a;
}

// The side of a parallel: −1 south of it, +1 on it or north of it.
class ParallelWatch {
  public:
    ParallelWatch(double phiT, double phi) : phiT_(phiT), side_(SideOf(phi)) {}
    int DistanceSign() const { return side_; }
    bool Crossed(GeodesicState& state, int) const { return SideOf(state.phi) != side_; }
    // Over a pole the latitude rises to ±90° before it falls again: a parallel passed on
    // the way shows on the unfolded latitude.
    bool CrossedOnTheWay(const GeodesicState& state) const { return SideOf(state.phi) != side_; }
    void AfterFold(const GeodesicState&) {}
    // A step that turned at a vertex beyond the parallel met it twice, with both ends on
    // the same side: near a pole that happens for parallels up to some hundreds of metres
    // from the vertex.
    bool MetTwice(const EllipsoidRecord& record, const GeodesicState& before,
                  const GeodesicState& after) const {
        if (!(std::fabs(after.phi - phiT_) < kNearParallel))
            return false;
        const double cosBefore = std::cos(before.alpha);
        const double cosAfter = std::cos(after.alpha);
        const bool turnedSouth = cosBefore > 0.0 && !(cosAfter > 0.0);
        const bool turnedNorth = cosBefore < 0.0 && !(cosAfter < 0.0);
        if (side_ < 0 ? !turnedSouth : !turnedNorth)
            return false;
        const double q = std::sqrt(1.0 - record.e2);
        const double betaMax = GreatestReducedLatitude(q, after.phi, after.alpha);
        const double betaT = ReducedAngle(q, phiT_);
        return side_ < 0 ? betaMax >= betaT : -betaMax < betaT;
    }
    void AfterCrossing(const GeodesicState&) { side_ = -side_; }
    bool Settle(const EllipsoidRecord&, const FirstCrossing&, MarchEnd&, std::int64_t&) const {
        return false;
    }
    void Confirm(const EllipsoidRecord&, const FirstCrossing&, MarchEnd&, std::int64_t&) const {}

  private:
    int SideOf(double phi) const { return phi - phiT_ < 0.0 ? -1 : 1; }
    double phiT_;
    int side_;
};

// The side of a meridian, on the longitude relative to it. The relative longitude is
// wrapped by a whole turn when it leaves [−2π, 2π]; each wrap flips wrapSign, so that
// passing the meridian at ±2π counts as a crossing and passing its opposite does not.
// Over a pole the longitude sweeps half a turn (the fold's, or the step's in space), and
// every meridian in that half turn is crossed.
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
    bool CrossedOnTheWay(const GeodesicState&) const { return false; }
    void AfterFold(const GeodesicState&) {}
    bool MetTwice(const EllipsoidRecord&, const GeodesicState&, const GeodesicState&) const {
        return false;
    }
    void AfterCrossing(const GeodesicState&) { side_ = -side_; }
    bool Settle(const EllipsoidRecord&, const FirstCrossing&, MarchEnd&, std::int64_t&) const {
        return false;
    }
    void Confirm(const EllipsoidRecord&, const FirstCrossing&, MarchEnd&, std::int64_t&) const {}

  private:
    static int SideOf(double dLambda) { return dLambda < 0.0 ? -1 : 1; }
    int side_;
    int wrapSign_ = 1;
};

// The side of the azimuth against due east or due west, whichever the current direction
// of travel is heading for. A southern vertex, passed before the first crossing, does not
// count. Steps count in the distance with the direction of travel. A path that passes
// near a pole turns through east or west there, at its vertex; a meridian folded over a
// pole only changes the name of its direction, and the target is chosen anew.
class VertexWatch {
  public:
    explicit VertexWatch(double alpha) { Aim(alpha); }
    int DistanceSign() const { return direction_; }
    bool Crossed(GeodesicState& state, int crossings) {
        if (crossings > 0)
            rounding_ += halfSpacing_;
        const int newSide = SideOf(state.alpha);
        if (newSide != side_ && crossings == 0 && !(state.phi >= 0.0))
            side_ = -side_;
        return newSide != side_;
    }
    bool CrossedOnTheWay(const GeodesicState&) const { return false; }
    void AfterFold(const GeodesicState& state) { Aim(state.alpha); }
    bool MetTwice(const EllipsoidRecord&, const GeodesicState&, const GeodesicState&) const {
        return false;
    }
    void AfterCrossing(const GeodesicState& state) {
        Aim(state.alpha);
        direction_ = -direction_;
    }

    // Near the equator the azimuth changes by dα/ds = sin α · tan φ / N, and in the short
    // steps of the refinement that change falls below half the spacing of doubles: the
    // azimuth stalls short of its target (below a vertex latitude of about 0.16° heading
    // east, 0.04° heading west). Well before that, the rounding of α at every step skews
    // where the vertex seems to be: each step's change is rounded the same way in a
    // refinement (centimetres over its thousand steps), and at random over the coarse march
    // (millimetres at a vertex latitude of 0.001°, as the position along the path is
    // α's error over its rate tan φv / N). So walk the coarse march again with the azimuth
    // held as its offset from the target (detail::Rk4OffsetStep), and find the vertex, near
    // the first crossing (a step's margin on either side), by Newton's method on that offset, each
    // trial a single step from the crossing. What is left is mostly the start azimuth's rounding to
    // radians, half its spacing over the rate, 0.5 ulp · N / tan φv: against the exact
    // geodesic at most 0.25 mm in s and 2.2e-9° in λ at vertex latitudes from 0.001° to
    // 0.01°, and closer to the equator in proportion to 1/φv (about 1.3 mm at 0.0001°,
    // 14 mm at 0.00001°); φ keeps Clairaut's value to 1e-13°.
    bool Settle(const EllipsoidRecord& record, const FirstCrossing& first, MarchEnd& end,
                std::int64_t& steps) const {
        const double target = TargetOf(first.end.state.alpha);
        const double sinTarget = target == kHalfPi ? 1.0 : -1.0;
        GeodesicState at = first.start;
        at.alpha = at.alpha - target;
        for (std::int64_t n = 0; n < first.steps; ++n) {
            // Near a pole the march steps in space; a vertex this low never comes there.
            if (std::fabs(at.phi) > detail::kZoneLatitude)
                return false;
            at = detail::Rk4OffsetStep(record, at, first.h0, sinTarget);
            ++steps;
        }
        const GeodesicState crossing = at;
        double d = 0.0;
        for (int trial = 0; trial < kSettleTrials; ++trial) {
            const double rate = AzimuthRate(record, at.phi, sinTarget * std::cos(at.alpha));
            // A correction more than a step's margin from the crossing is no answer (and on
            // a body of extreme size might overflow).
            if (!(std::fabs(at.alpha) <= 2.0 * first.h0 * std::fabs(rate)) || rate == 0.0)
                return false;
            const double correction = -at.alpha / rate;
            d = d + correction;
            if (!(d >= -2.0 * first.h0 && d <= first.h0))
                return false;
            at = detail::Rk4OffsetStep(record, crossing, d, sinTarget);
            ++steps;
            if (std::fabs(correction) < kSettled)
                break;
        }
        at.alpha = target + at.alpha;
        end = {at, static_cast<double>(first.end.s + static_cast<long double>(d))};
        return true;
    }

    // A refinement that does reach its fourth crossing has still rounded α to its spacing at
    // every step, by nearly the same amount at each step of a phase (the change per step
    // hardly varies), so the vertex found is off along the path by that rounding piled up,
    // over the rate dα/ds = tan φ · sin α / N there. That is nothing at mid latitudes, but
    // millimetres within some tenths of a degree of the equator: up to 3.8 mm for vertices
    // at 0.04°–0.16° heading west, where phase 2's steps near 3π/2 round α four times as
    // coarsely as near π/2, and 1 mm at 0.16°–0.2° heading east. Crossed adds up the bound,
    // half the spacing at the target a step. Where it could move the vertex by more than
    // half the tolerance (the other half is the coarse march's rounding, random and
    // smaller), the vertex is settled as well, and the march's answer stands unless it is
    // more than kVertexReplace from the settled one: only answers that were off change, and
    // they come within 0.03 mm.
    void Confirm(const EllipsoidRecord& record, const FirstCrossing& first, MarchEnd& end,
                 std::int64_t& steps) const {
        // a · dα/ds, so that the choice does not depend on the body's size.
        const double sinPhi = std::sin(end.state.phi);
        const double W = 1.0 - sinPhi * (sinPhi * record.e2);
        const double turn =
            std::fabs(std::tan(end.state.phi) * std::sin(end.state.alpha)) * std::sqrt(W);
        if (!(rounding_ > 0.5 * kVertexTolerance * turn))
            return;
        MarchEnd settled;
        if (Settle(record, first, settled, steps) &&
            std::fabs(settled.s - end.s) > kVertexReplace * record.a)
            end = settled;
    }

  private:
    // Due east or due west, whichever an azimuth in [0, 2π) is heading for.
    static double TargetOf(double alpha) { return alpha > kPi ? kThreeHalfPi : kHalfPi; }
    void Aim(double alpha) {
        target_ = TargetOf(alpha);
        side_ = SideOf(alpha);
        // A refinement walks within a kilometre of the vertex, where α stays between the
        // same powers of two as the target.
        halfSpacing_ = 0.5 * (std::nextafter(target_, 8.0) - target_);
    }
    int SideOf(double alpha) const { return alpha - target_ >= 0.0 ? 1 : -1; }
    double target_ = kHalfPi;
    double halfSpacing_ = 0.0; // half the spacing of doubles at the target
    int side_ = 1;
    int direction_ = 1;
    double rounding_ = 0.0; // the rounding of α the refinement may have piled up, radians
};

static_assert(Watch<ParallelWatch> && Watch<MeridianWatch> && Watch<VertexWatch>);

// Whether the parallel φt lies beyond the greatest latitude the geodesic reaches. Only a
// meridian reaches a pole itself.
bool ParallelOutOfReach(const EllipsoidRecord& record, double phi, double alpha, double phiT) {
    if (std::fabs(phiT) > kHalfPi)
        return true; // no such parallel
    if (std::fabs(phiT) == kHalfPi)
        return !IsMeridian(alpha);
    const double q = std::sqrt(1.0 - record.e2);
    const double betaMax = GreatestReducedLatitude(q, phi, alpha);
    const double betaT = ReducedAngle(q, std::fabs(phiT));
    return betaT > betaMax + kClairautMargin;
}

} // namespace

MarchSteps LastMarchSteps() {
    return lastSteps;
}

void IntersectParallel(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       double phiT, PathRecorder* path) {
    lastSteps = MarchSteps{};
    WriteResult(record, platform::RunChecked([&] {
                    auto [start, phiTRad] = StartTowards(phi, lambda, alpha, phiT);
                    FoldStart(start);
                    if (ParallelOutOfReach(record, start.phi, start.alpha, phiTRad))
                        NoResult(start, kNoParallel);
                    ParallelWatch watch(phiTRad, start.phi);
                    return March(record, start, watch, kNoParallel, path);
                }));
}

void IntersectMeridian(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       double lambdaT, PathRecorder* path) {
    lastSteps = MarchSteps{};
    WriteResult(record, platform::RunChecked([&] {
                    auto [start, lambdaTRad] = StartTowards(phi, lambda, alpha, lambdaT);
                    // Along a meridian the longitude never changes (exactly, for 0° and 180°).
                    if (std::fmod(alpha, 180.0) == 0.0)
                        NoResult(start, kNoMeridian);
                    // From a pole every geodesic is a meridian.
                    if (FoldStart(start))
                        NoResult(start, kNoMeridian);
                    // The march works on the longitude relative to the meridian and wraps it by at
                    // most one turn a step: bring a larger start difference within a turn first,
                    // keeping its sign (fmod is exact).
                    start.lambda = start.lambda - lambdaTRad;
                    if (start.lambda > kTwoPi || start.lambda < -kTwoPi)
                        start.lambda = std::fmod(start.lambda, kTwoPi);
                    MeridianWatch watch(start.lambda);
                    MarchEnd end = March(record, start, watch, kNoMeridian, path, lambdaTRad);
                    end.state.lambda = end.state.lambda + lambdaTRad;
                    return end;
                }));
}

void NorthernmostPoint(EllipsoidRecord& record, double phi, double lambda, double alpha,
                       PathRecorder* path) {
    lastSteps = MarchSteps{};
    WriteResult(record, platform::RunChecked([&] {
                    // The target is chosen from an azimuth in [0°, 360°); outside it the azimuth
                    // would never reach either target.
                    double alphaDeg = std::fmod(alpha, 360.0);
                    if (alphaDeg < 0.0) {
                        alphaDeg += 360.0;
                        if (alphaDeg >= 360.0) // a tiny negative azimuth rounds up to a whole turn
                            alphaDeg = 0.0;
                    }
                    GeodesicState start = StartState(phi, lambda, alphaDeg);
                    CheckFaults(start);
                    // On a pole, or along the equator, there is no northern vertex.
                    if (std::fabs(phi) == 90.0 ||
                        (phi == 0.0 && (alphaDeg == 90.0 || alphaDeg == 270.0)))
                        NoResult(start, kNoVertex);
                    if (FoldStart(start))
                        NoResult(start, kNoVertex);
                    VertexWatch watch(start.alpha);
                    return March(record, start, watch, kNoVertex, path);
                }));
}

} // namespace geodesy
