// The crossing of two geodesics (geodesy::GeodesicCrossing): lines whose starts lie within
// a degree of each other, and lines from anywhere, crossing thousands of kilometres away.

#include "geodesy/geodesy.h"
#include "tests/common/Bodies.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

struct Pair {
    double phi1, lambda1, alpha1, phi2, lambda2, alpha2;
};

// Pairs that cross at more than the least angle; argument 0: starts near, 1: anywhere.
std::vector<Pair> Pairs(bool anywhere) {
    const geodesy::EllipsoidRecord record = bodies::Wgs84();
    std::mt19937_64 random(2013);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Pair> pairs;
    while (pairs.size() < 1000) {
        Pair p{unit(random) * 160 - 80, unit(random) * 360 - 180, unit(random) * 360, 0, 0,
               unit(random) * 360};
        p.phi2 = anywhere ? unit(random) * 160 - 80 : p.phi1 + unit(random) * 2 - 1;
        p.lambda2 = anywhere ? unit(random) * 360 - 180 : p.lambda1 + unit(random) * 2 - 1;
        try {
            geodesy::GeodesicCrossing(record, p.phi1, p.lambda1, p.alpha1, p.phi2, p.lambda2,
                                      p.alpha2);
            pairs.push_back(p);
        } catch (const geodesy::NoResultError&) {
            // nearly parallel: not what is measured
        }
    }
    return pairs;
}

void GeodesicCrossing(benchmark::State& state) {
    const geodesy::EllipsoidRecord record = bodies::Wgs84();
    const std::vector<Pair> pairs = Pairs(state.range(0) != 0);
    std::size_t k = 0;
    for (auto _ : state) {
        const Pair& p = pairs[k++ % pairs.size()];
        benchmark::DoNotOptimize(geodesy::GeodesicCrossing(record, p.phi1, p.lambda1, p.alpha1,
                                                           p.phi2, p.lambda2, p.alpha2));
    }
}
BENCHMARK(GeodesicCrossing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
