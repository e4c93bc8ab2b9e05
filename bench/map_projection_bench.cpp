// The map's bulk projection, as a repaint does it for the coastlines: 100 000 prepared
// points into pixels on the globe and on the world map, singly and as polylines (cut at
// the horizon or the edge, near points dropped).

#include "map/Projection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A random walk of 100 000 steps of about 0.05°, like a coastline's points.
std::vector<map::SpherePoint> Coast() {
    std::mt19937_64 random(2024);
    std::uniform_real_distribution<double> step(-0.05, 0.05);
    std::vector<geodesy::GeoPoint> points;
    geodesy::GeoPoint p{10, 0};
    for (int i = 0; i < 100000; ++i) {
        p.lat = std::max(-89.0, std::min(89.0, p.lat + step(random)));
        p.lon += step(random) + 0.003;
        points.push_back(p);
    }
    return map::Prepare(points);
}

map::View ViewOf(map::Projection projection) {
    map::View view;
    view.projection = projection;
    view.centre = {30, 40};
    view.scale = projection == map::Projection::Globe ? 280 : 127.3;
    return view;
}

void BM_ProjectPoints(benchmark::State& state) {
    const auto points = Coast();
    const map::Projector projector(ViewOf(static_cast<map::Projection>(state.range(0))));
    std::vector<map::Pixel> pixels;
    pixels.reserve(points.size());
    for (auto _ : state) {
        pixels.clear();
        for (const map::SpherePoint& p : points) {
            if (const auto pixel = projector(p)) {
                pixels.push_back(*pixel);
            }
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_ProjectPoints)->Arg(0)->Arg(1)->ArgNames({"world"})->Unit(benchmark::kMicrosecond);

void BM_ProjectPolyline(benchmark::State& state) {
    const auto points = Coast();
    const map::Projector projector(ViewOf(static_cast<map::Projection>(state.range(0))));
    map::PixelPaths paths;
    for (auto _ : state) {
        paths.clear();
        projector.Polyline(points, paths);
        benchmark::DoNotOptimize(paths.points.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_ProjectPolyline)->Arg(0)->Arg(1)->ArgNames({"world"})->Unit(benchmark::kMicrosecond);

} // namespace
