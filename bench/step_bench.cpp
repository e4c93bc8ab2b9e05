// The integration step is the program's hot loop. Its cost is set against a floor: the
// same step's sine, cosine, tangent and square-root calls alone, chained stage to stage
// as the step chains them. The step should stay within 1.3 times that floor.

#include "geodesy/geodesy.h"
#include "tests/common/Bodies.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using geodesy::EllipsoidRecord;
using geodesy::GeodesicState;

// Start states spread over latitudes within ±80° and all azimuths, so that no call
// sees the same argument twice in a row.
constexpr std::size_t kInputCount = 256;

std::array<GeodesicState, kInputCount> Inputs() {
    std::array<GeodesicState, kInputCount> inputs{};
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0; // [0, 1)
    };
    for (auto& state : inputs) {
        state.phi = (next() * 160.0 - 80.0) * geodesy::kDegree;
        state.lambda = next() * geodesy::kTwoPi;
        state.alpha = next() * geodesy::kTwoPi;
    }
    return inputs;
}

void BM_Rk4GeodesicStep(benchmark::State& bench) {
    const EllipsoidRecord record = bodies::Wgs84();
    const auto inputs = Inputs();
    std::size_t i = 0;
    for (auto _ : bench) {
        GeodesicState next = geodesy::Rk4GeodesicStep(record, inputs[i], 1000.0);
        benchmark::DoNotOptimize(next);
        i = (i + 1) % kInputCount;
    }
}
BENCHMARK(BM_Rk4GeodesicStep);

// Four stages of sin φ, cos φ, tan φ, sin α, cos α and two square roots; each stage's
// arguments depend on the previous stage's results, as the step's stage points do.
void BM_Rk4GeodesicStepFloor(benchmark::State& bench) {
    const auto inputs = Inputs();
    std::size_t i = 0;
    for (auto _ : bench) {
        const double phi0 = inputs[i].phi;
        const double alpha0 = inputs[i].alpha;
        double phi = phi0;
        double alpha = alpha0;
        double sum = 0.0;
        for (int stage = 0; stage < 4; ++stage) {
            const double sinPhi = std::sin(phi);
            const double cosPhi = std::cos(phi);
            const double tanPhi = std::tan(phi);
            const double sinAlpha = std::sin(alpha);
            const double cosAlpha = std::cos(alpha);
            const double root1 = std::sqrt(cosPhi);
            const double root2 = std::sqrt(1.0 + sinAlpha);
            const double rate = (sinPhi + root1) + (tanPhi + root2);
            sum += rate + cosAlpha;
            phi = phi0 + rate * 1e-7;
            alpha = alpha0 + cosAlpha * 1e-7;
        }
        benchmark::DoNotOptimize(sum);
        i = (i + 1) % kInputCount;
    }
}
BENCHMARK(BM_Rk4GeodesicStepFloor);

void BM_DirectProblem(benchmark::State& bench) {
    const double s = static_cast<double>(bench.range(0));
    for (auto _ : bench) {
        EllipsoidRecord record = bodies::Wgs84();
        geodesy::DirectProblem(record, 50, 15, 45, s);
        benchmark::DoNotOptimize(record);
    }
    const double steps = static_cast<double>(geodesy::DirectStepCount(s));
    bench.counters["steps"] = steps;
    // Seconds per step, to set beside the step alone.
    bench.counters["per_step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DirectProblem)
    ->Arg(100000)
    ->Arg(10000000)
    ->Arg(1000000000)
    ->Unit(benchmark::kMillisecond);

} // namespace
