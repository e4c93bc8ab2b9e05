// The three searches along a geodesic run inside a click handler, so their cost is what
// the user waits for. A march costs about one integration step per kilometre to the
// crossing plus at most three refinement phases of about 1000 steps: measured here on the
// reference cases and on the longest ordinary ones (a meridian behind the start, a vertex
// after the southern one, a start at a vertex heading east, about 40 000 steps each), and
// on a search that finds nothing and runs to its bound.

#include "geodesy/geodesy.h"
#include "tests/common/Bodies.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using geodesy::EllipsoidRecord;

struct Case {
    double phi, lambda, alpha, target;
};

// Reports the steps of one call (the march's, and those walked again to settle a vertex)
// and the steps per second.
void CountSteps(benchmark::State& state) {
    const geodesy::MarchSteps counted = geodesy::LastMarchSteps();
    const auto settlement = static_cast<double>(counted.settlement);
    const auto steps = static_cast<double>(counted.Total()) + settlement;
    state.counters["steps"] = steps;
    state.counters["settlement"] = settlement;
    state.counters["step_rate"] = benchmark::Counter(
        steps * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// phi, lambda, alpha, phiT
constexpr Case kParallelCases[] = {
    {50, 15, 30, 60}, {50, 15, 150, 40}, {-20, 0, 120, -30}, {50, 15, 30, 40}, {50, 15, 10, 50},
};

// phi, lambda, alpha, lambdaT; the fourth and fifth lie behind the start.
constexpr Case kMeridianCases[] = {
    {50, 15, 30, 20}, {50, 170, 60, -170}, {-10, 0, 250, -30}, {50, 15, 30, 10}, {50, 15, 60, 15},
};

// phi, lambda, alpha; the third passes the southern vertex, the seventh starts at a vertex
// heading east. The next three have vertices 0.001° from the equator, where the refinement
// cannot close in and the coarse march is walked again: east and west from the equator,
// and from a vertex heading east (a whole turn, the longest of them). In the last two the
// refinement closes in, but its rounding could leave the vertex off, and the coarse march
// is walked again to check it: 0.06° heading west, and a whole turn from 0.2° heading east.
constexpr Case kVertexCases[] = {
    {50, 15, 45, 0},    {50, 15, 315, 0},  {50, 15, 135, 0},  {-30, 0, 45, 0},
    {0, 0, 45, 0},      {30, 0, 270, 0},   {30, 0, 90, 0},    {0, 0, 89.999, 0},
    {0, 0, 270.001, 0}, {0.001, 0, 90, 0}, {0, 0, 270.06, 0}, {0.2, 0, 90, 0},
};

void BM_IntersectParallel(benchmark::State& state) {
    const EllipsoidRecord wgs = bodies::Wgs84();
    const Case& c = kParallelCases[state.range(0)];
    for (auto _ : state) {
        EllipsoidRecord record = wgs;
        geodesy::IntersectParallel(record, c.phi, c.lambda, c.alpha, c.target);
        benchmark::DoNotOptimize(record);
    }
    CountSteps(state);
}
BENCHMARK(BM_IntersectParallel)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_IntersectMeridian(benchmark::State& state) {
    const EllipsoidRecord wgs = bodies::Wgs84();
    const Case& c = kMeridianCases[state.range(0)];
    for (auto _ : state) {
        EllipsoidRecord record = wgs;
        geodesy::IntersectMeridian(record, c.phi, c.lambda, c.alpha, c.target);
        benchmark::DoNotOptimize(record);
    }
    CountSteps(state);
}
BENCHMARK(BM_IntersectMeridian)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_NorthernmostPoint(benchmark::State& state) {
    const EllipsoidRecord wgs = bodies::Wgs84();
    const Case& c = kVertexCases[state.range(0)];
    for (auto _ : state) {
        EllipsoidRecord record = wgs;
        geodesy::NorthernmostPoint(record, c.phi, c.lambda, c.alpha);
        benchmark::DoNotOptimize(record);
    }
    CountSteps(state);
}
BENCHMARK(BM_NorthernmostPoint)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

// The longest wait a user can meet: a geodesic along a meridian has no vertex, and the
// search gives up after two turns around the body.
void BM_NorthernmostPointNoResult(benchmark::State& state) {
    const EllipsoidRecord wgs = bodies::Wgs84();
    for (auto _ : state) {
        EllipsoidRecord record = wgs;
        try {
            geodesy::NorthernmostPoint(record, 50, 15, 0);
        } catch (const geodesy::NoResultError&) {
        }
        benchmark::DoNotOptimize(record);
    }
    CountSteps(state);
}
BENCHMARK(BM_NorthernmostPointNoResult)->Unit(benchmark::kMillisecond);

} // namespace
