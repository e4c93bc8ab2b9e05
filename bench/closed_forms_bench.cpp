// The closed formulas: the quadrangle area (constant work, 1000 sub-intervals of five
// samples) and the two coordinate conversions. Each is set beside the library calls it
// cannot avoid, so the figures say how much of the cost is the formula's own arithmetic.

#include "geodesy/geodesy.h"
#include "platform/FloatingPoint.h"
#include "tests/common/Bodies.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using geodesy::EllipsoidRecord;

// Points spread over latitudes within ±89°, all longitudes and heights from −500 m to
// 10 km, so that no call sees the same argument twice in a row.
struct Point {
    double phi, lambda, H;
};
constexpr std::size_t kInputCount = 256;

std::array<Point, kInputCount> Points() {
    std::array<Point, kInputCount> points{};
    std::uint32_t seed = 4242;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / 16777216.0; // [0, 1)
    };
    for (auto& p : points) {
        p.phi = next() * 178.0 - 89.0;
        p.lambda = next() * 360.0 - 180.0;
        p.H = next() * 10500.0 - 500.0;
    }
    return points;
}

// Arg 0: a small quadrangle around Prague; 1: the whole surface. The work is the same.
void BM_QuadrangleArea(benchmark::State& state) {
    const EllipsoidRecord km = bodies::Wgs84(0.001);
    const bool whole = state.range(0) == 1;
    const double phiA = whole ? -90.0 : 49.5, phiB = whole ? 90.0 : 50.5;
    const double lambdaA = whole ? 0.0 : 14.0, lambdaB = whole ? 360.0 : 15.0;
    for (auto _ : state) {
        double area = geodesy::QuadrangleArea(km, phiA, phiB, lambdaA, lambdaB);
        benchmark::DoNotOptimize(area);
    }
    state.counters["samples"] = 5000;
}
BENCHMARK(BM_QuadrangleArea)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The area's floor: per sample a sine, an extended-precision cosine and two
// extended-precision square roots, as the surface element takes them, over the same
// latitudes as BM_QuadrangleArea with the same argument (the x87 cosine's time depends
// on its argument).
void BM_QuadrangleAreaFloor(benchmark::State& state) {
    const bool whole = state.range(0) == 1;
    const double from = (whole ? -90.0 : 49.5) * 0.017453292519943295;
    const double h = (whole ? 180.0 : 1.0) * 0.017453292519943295 / 5000.0;
    for (auto _ : state) {
        double sum = 0.0;
        double x = from;
        for (int i = 0; i < 5000; ++i) {
            const double s = std::sin(x);
            const long double c = std::cos(static_cast<long double>(x));
            const long double r1 = std::sqrt(static_cast<long double>(1.0 + s * 1e-3));
            const long double r2 = std::sqrt(static_cast<long double>(2.0 + s * 1e-3));
            sum += static_cast<double>(c * r1 + r2);
            x += h;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_QuadrangleAreaFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GeodeticToCartesian(benchmark::State& state) {
    const EllipsoidRecord wgs = bodies::Wgs84();
    const auto points = Points();
    std::size_t i = 0;
    for (auto _ : state) {
        const Point& p = points[i];
        double X = 0, Y = 0, Z = 0;
        geodesy::GeodeticToCartesian(wgs, p.phi, p.lambda, p.H, X, Y, Z);
        benchmark::DoNotOptimize(X);
        benchmark::DoNotOptimize(Y);
        benchmark::DoNotOptimize(Z);
        i = (i + 1) % kInputCount;
    }
}
BENCHMARK(BM_GeodeticToCartesian);

void BM_CartesianToGeodetic(benchmark::State& state) {
    const EllipsoidRecord wgs = bodies::Wgs84();
    const auto points = Points();
    std::array<std::array<double, 3>, kInputCount> xyz{};
    for (std::size_t k = 0; k < kInputCount; ++k)
        geodesy::GeodeticToCartesian(wgs, points[k].phi, points[k].lambda, points[k].H, xyz[k][0],
                                     xyz[k][1], xyz[k][2]);
    std::size_t i = 0;
    for (auto _ : state) {
        double phi = 0, lambda = 0, H = 0;
        geodesy::CartesianToGeodetic(wgs, phi, lambda, H, xyz[i][0], xyz[i][1], xyz[i][2]);
        benchmark::DoNotOptimize(phi);
        benchmark::DoNotOptimize(lambda);
        benchmark::DoNotOptimize(H);
        i = (i + 1) % kInputCount;
    }
}
BENCHMARK(BM_CartesianToGeodetic);

// The conversions' floor: the library calls each formula makes, at the precision it makes
// them. Forward: a sine, an extended square root and extended sine and cosine of φ and λ.
// Inverse: an extended square root, three extended two-argument arc tangents, extended
// sine and cosine of θ, a sine and an extended square root for N, an extended cosine.
void BM_ConversionFloor(benchmark::State& state) {
    const auto points = Points();
    const bool inverse = state.range(0) == 1;
    std::size_t i = 0;
    for (auto _ : state) {
        const long double x = points[i].phi * 0.017453292519943295;
        const long double y = points[i].lambda * 0.017453292519943295;
        long double r;
        if (!inverse) {
            const double s = std::sin(static_cast<double>(x));
            r = std::sqrt(1.0L + s * 1e-3L) + std::sin(x) + std::cos(x) + std::sin(y) + std::cos(y);
        } else {
            const long double p = std::sqrt(1.0L + x * x);
            const long double t = std::atan2(x, p);
            const long double f = std::atan2(x + std::sin(t), 2.0L - std::cos(t));
            const double s = std::sin(static_cast<double>(f));
            r = std::atan2(y, p) + std::sqrt(1.0L + s * 1e-3L) + p / std::cos(f);
        }
        benchmark::DoNotOptimize(r);
        i = (i + 1) % kInputCount;
    }
}
BENCHMARK(BM_ConversionFloor)->Arg(0)->Arg(1);

// What every computation pays around its arithmetic: clearing the fault flags on entry
// and testing them on exit (the x87 and SSE status words both).
void BM_FaultFlags(benchmark::State& state) {
    for (auto _ : state) {
        platform::RunChecked([] {});
    }
}
BENCHMARK(BM_FaultFlags);

} // namespace
