#include "geodesy/geodesy.h"

#include "geodesy/path.h"
#include "geodesy/pole.h"

#include "platform/FloatingPoint.h"

#include <cmath>

namespace geodesy {

namespace {

// The integration runs in blocks: the fault flags are read after every block, the
// progress callback after every kBlocksPerReport blocks (4096 steps, a millisecond or two).
constexpr std::int32_t kStepsPerBlock = 1024;
constexpr std::int32_t kBlocksPerReport = 4;

// Step counts from here on do not fit the 32-bit counter.
constexpr long double kStepLimit = 2147483648.0L;

} // namespace

std::int32_t DirectStepCount(double s) {
    if (std::isnan(s))
        throw platform::InvalidOperationError();
    // Evaluated at extended precision, as the rest of the program's expressions.
    const long double count = std::fabs(static_cast<long double>(s)) * 0.001L + 1.0L;
    if (!(count < kStepLimit))
        throw NoResultError(platform::messages::kDistanceTooLong);
    return static_cast<std::int32_t>(count);
}

namespace {

// The start in radians, each angle as (x · (1/180)) · π. At a pole the azimuth names the
// meridian to leave along.
GeodesicState DirectStart(double phi1, double lambda1, double alpha1) {
    GeodesicState state;
    state.phi = DegToRad(phi1);
    if (phi1 == 90.0 || phi1 == -90.0) {
        state.lambda = DegToRad(detail::PoleExitMeridian(phi1, lambda1, alpha1));
        state.alpha = 0.0;
    } else {
        state.lambda = DegToRad(lambda1);
        state.alpha = DegToRad(alpha1);
    }
    return state;
}

// n steps of h from `state`, in blocks; near a pole the step follows the path in space,
// where the angles' rates are singular.
GeodesicState Integrate(const EllipsoidRecord& record, GeodesicState state, double h,
                        std::int32_t n, const ProgressCallback& progress, PathRecorder* path) {
    if (path)
        path->Offer(state);
    std::int32_t done = 0;
    std::int32_t blocks = 0;
    while (done < n) {
        const std::int32_t end = n - done > kStepsPerBlock ? done + kStepsPerBlock : n;
        if (path) {
            for (; done < end; ++done)
                path->Offer(state = detail::MarchStep(record, state, h));
        } else {
            for (; done < end; ++done)
                state = detail::MarchStep(record, state, h);
        }
        platform::CheckFloatingPointFaults();
        if (++blocks % kBlocksPerReport == 0 && done < n && progress) {
            if (!progress(done, n))
                throw platform::Aborted();
            // Whatever the caller computed meanwhile is not this computation's fault.
            platform::ClearFloatingPointFaults();
        }
    }
    return state;
}

} // namespace

void DirectProblem(EllipsoidRecord& record, double phi1, double lambda1, double alpha1, double s,
                   const ProgressCallback& progress, PathRecorder* path) {
    const std::int32_t n = DirectStepCount(s);
    const GeodesicState end = platform::RunChecked([&] {
        // One step length for the whole path; negative when walking backwards.
        const double h = static_cast<double>(static_cast<long double>(s) / n);
        GeodesicState state =
            Integrate(record, DirectStart(phi1, lambda1, alpha1), h, n, progress, path);
        // A meridian runs on past a pole (every other path turns within the pole zone).
        detail::FoldMeridian(state);
        return state;
    });

    record.phi = end.phi;
    record.lambda = end.lambda;
    record.alpha = end.alpha;
}

} // namespace geodesy
