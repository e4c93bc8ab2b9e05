// The area of a polygon of 10 000 vertices (geodesy::PolygonArea): a ring of 100 km about
// Praha on WGS84, the size of a district's outline drawn finely.

#include "geodesy/polygon.h"
#include "tests/common/Bodies.h"

#include <GeographicLib/Geodesic.hpp>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<geodesy::Vertex> Ring(int count) {
    const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
    std::vector<geodesy::Vertex> ring;
    for (int k = 0; k < count; ++k) {
        geodesy::Vertex v;
        g.Direct(50.08, 14.42, 360.0 * k / count, 100000.0, v.phi, v.lambda);
        ring.push_back(v);
    }
    return ring;
}

void PolygonArea(benchmark::State& state) {
    const geodesy::EllipsoidRecord record = bodies::Wgs84();
    const std::vector<geodesy::Vertex> ring = Ring(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(geodesy::PolygonArea(record, ring));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PolygonArea)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
