// A repaint of the map window at its fullest: the land filled, every coastline, lake shore
// and border of the program's resource and a 20 000 km geodesic drawn into an 800 × 600
// picture, antialiased as the window paints. It should stay well under a frame (16 ms).
// Beside it, for finding where the time goes: the same without antialiasing, the drawing's
// arithmetic alone (a canvas that draws nothing, with the count of places its labels
// tested), the lines' projection alone, the land's rings alone, and the SVG writer.
//
// Its own main: the drawing needs an application object (fonts, the resource file).

#include "forms/MapDrawing.h"
#include "forms/Startup.h"
#include "geodesy/geodesy.h"
#include "tasks/tasks.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

// The direct task's inputs as the window reads them: WGS84's axes, then φ1 λ1 α1 s.
class DirectInputs : public tasks::Reader {
  public:
    geodesy::EllipsoidRecord Ellipsoid(double lengthFactor) override {
        return geodesy::ReadEllipsoid("6378137", "6356752.31425", lengthFactor);
    }
    double Angle() override { return Next(); }
    double Latitude() override { return geodesy::RequireLatitude(Next()); }
    double Number() override { return Next(); }

  private:
    double Next() { return values_.at(next_++); }
    std::vector<double> values_{50, 14, 30, 20000000};
    std::size_t next_ = 0;
};

struct Scene {
    forms::MapContent content;
    forms::PreparedContent prepared;
    map::View globe; // the window's whole-result view: the whole disc
    map::View world; // the whole map: every coastline inside the picture
};

const Scene& TheScene() {
    static const Scene scene = [] {
        Scene made;
        DirectInputs inputs;
        tasks::Direct(inputs, {}, made.content.geometry);
        made.content.bodyName = QStringLiteral("WGS84");
        made.content.radiusMetres = 6371000.0;
        made.prepared = forms::Prepare(made.content.geometry);
        map::View base;
        base.width = 800;
        base.height = 600;
        base.projection = map::Projection::Globe;
        made.globe = forms::FitResult(base, made.content.geometry);
        base.projection = map::Projection::World;
        made.world = forms::FitResult(base, made.content.geometry);
        made.world.scale = map::MinScale(made.world);
        map::ClampWorld(made.world);
        return made;
    }();
    return scene;
}

const map::View& ViewOf(const benchmark::State& state) {
    return state.range(0) == 0 ? TheScene().globe : TheScene().world;
}

std::size_t CoastPoints() {
    std::size_t count = 0;
    for (const forms::PreparedLine& line : forms::Coastlines())
        count += line.points.size();
    return count;
}

std::size_t GeodesicPoints() {
    std::size_t count = 0;
    for (const forms::PreparedContent::Line& line : TheScene().prepared.lines)
        count += line.points.size();
    return count;
}

void Counters(benchmark::State& state) {
    state.counters["coast_pts"] = static_cast<double>(CoastPoints());
    state.counters["path_pts"] = static_cast<double>(GeodesicPoints());
}

void DrawIntoImage(benchmark::State& state, bool antialiased) {
    const Scene& scene = TheScene();
    const map::View& view = ViewOf(state);
    QImage image(static_cast<int>(view.width), static_cast<int>(view.height),
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        forms::PainterCanvas canvas(painter);
        forms::DrawMap(canvas, view, scene.content, scene.prepared);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    Counters(state);
}

void BM_MapImage(benchmark::State& state) {
    DrawIntoImage(state, true);
}
BENCHMARK(BM_MapImage)->Arg(0)->Arg(1)->ArgNames({"world"})->Unit(benchmark::kMillisecond);

void BM_MapImageAliased(benchmark::State& state) {
    DrawIntoImage(state, false);
}
BENCHMARK(BM_MapImageAliased)->Arg(0)->Arg(1)->ArgNames({"world"})->Unit(benchmark::kMillisecond);

// Takes every call and draws nothing: what is left is the drawing's own arithmetic
// (projection, cutting, the graticule, the texts' metrics).
class NullCanvas : public forms::Canvas {
  public:
    std::size_t points = 0;
    void Lines(const map::PixelPaths& paths, const QPen&, const char*) override {
        points += paths.points.size();
    }
    void Area(const map::PixelPaths& pieces, const QBrush&, bool, const char*) override {
        points += pieces.points.size();
    }
    void Ellipse(QPointF, double, double, const QPen&, const QBrush&, const char*) override {}
    void Rect(const QRectF&, const QPen&, const QBrush&, const char*) override {}
    void Polygon(const std::vector<QPointF>&, const QPen&, const QBrush&, const char*) override {}
    void Text(QPointF, const QString&, const QFont&, const QColor&, const char*) override {}
};

void BM_MapArithmetic(benchmark::State& state) {
    const Scene& scene = TheScene();
    const map::View& view = ViewOf(state);
    std::size_t drawn = 0;
    forms::DrawingCounts counts;
    for (auto _ : state) {
        NullCanvas canvas;
        counts = forms::DrawMap(canvas, view, scene.content, scene.prepared);
        drawn = canvas.points;
        benchmark::DoNotOptimize(drawn);
    }
    Counters(state);
    state.counters["drawn_pts"] = static_cast<double>(drawn);
    // The labels' placement: texts that asked for a place, and places tested for them.
    state.counters["labels"] = static_cast<double>(counts.labelsOffered);
    state.counters["label_tries"] = static_cast<double>(counts.labelCandidates);
}
BENCHMARK(BM_MapArithmetic)->Arg(0)->Arg(1)->ArgNames({"world"})->Unit(benchmark::kMillisecond);

// The coastlines', lake shores' and borders' projection and cutting alone, as lines.
void BM_MapCoastProjection(benchmark::State& state) {
    const map::Projector projector(ViewOf(state));
    map::PixelPaths shores;
    map::PixelPaths borders;
    for (auto _ : state) {
        shores.clear();
        borders.clear();
        for (const forms::PreparedLine& line : forms::Coastlines())
            projector.Polyline(std::span<const map::SpherePoint>(line.points),
                               map::IsShore(line.kind) ? shores : borders);
        benchmark::DoNotOptimize(shores.points.data());
        benchmark::DoNotOptimize(borders.points.data());
    }
    Counters(state);
    state.counters["drawn_pts"] = static_cast<double>(shores.points.size() + borders.points.size());
}
BENCHMARK(BM_MapCoastProjection)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"world"})
    ->Unit(benchmark::kMillisecond);

// The shores as the land's rings alone: projected, cut and closed for filling.
void BM_MapLandRings(benchmark::State& state) {
    const map::Projector projector(ViewOf(state));
    map::PixelPaths land;
    for (auto _ : state) {
        land.clear();
        for (const forms::PreparedLine& line : forms::Coastlines())
            if (map::IsShore(line.kind))
                projector.Ring(std::span<const map::SpherePoint>(line.points), land);
        benchmark::DoNotOptimize(land.points.data());
    }
    Counters(state);
    state.counters["drawn_pts"] = static_cast<double>(land.points.size());
}
BENCHMARK(BM_MapLandRings)->Arg(0)->Arg(1)->ArgNames({"world"})->Unit(benchmark::kMillisecond);

// The picture saved as SVG, into memory.
void BM_MapSvg(benchmark::State& state) {
    const Scene& scene = TheScene();
    const map::View& view = ViewOf(state);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            forms::SvgCanvas canvas(buffer, view.width, view.height);
            forms::DrawMap(canvas, view, scene.content, scene.prepared);
        }
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data().constData());
    }
    Counters(state);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MapSvg)->Arg(0)->Arg(1)->ArgNames({"world"})->Unit(benchmark::kMillisecond);

// The scene as measured, on stderr; and a refusal to measure a world view that leaves any
// coastline point outside the picture or a resource that did not load.
void CheckScene() {
    const Scene& scene = TheScene();
    const std::size_t lines = forms::Coastlines().size();
    if (lines == 0)
        throw std::runtime_error("the coastlines' resource did not load");
    std::size_t outside = 0;
    std::size_t hidden = 0;
    const map::Projector world(scene.world);
    const map::Projector globe(scene.globe);
    for (const forms::PreparedLine& line : forms::Coastlines()) {
        for (const map::SpherePoint& point : line.points) {
            const std::optional<map::Pixel> at = world(point);
            if (!at || at->x < 0 || at->x > scene.world.width || at->y < 0 ||
                at->y > scene.world.height)
                ++outside;
            if (!globe(point))
                ++hidden;
        }
    }
    if (outside != 0)
        throw std::runtime_error("the world view leaves coastline points outside the picture");
    std::fprintf(stderr,
                 "coastlines, lakes and borders: %zu lines, %zu points; geodesic: %zu points\n"
                 "globe: centre %.3f %.3f, radius %.1f px, %zu of the points on the far side\n"
                 "world: centre %.3f %.3f, %.2f px per radian, every point inside\n",
                 lines, CoastPoints(), GeodesicPoints(), scene.globe.centre.lat,
                 scene.globe.centre.lon, scene.globe.scale, hidden, scene.world.centre.lat,
                 scene.world.centre.lon, scene.world.scale);
}

} // namespace

int main(int argc, char* argv[]) {
    // No display needed: the pictures are drawn into memory.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the program starts: its resources (the coastlines), its decimal separator, its font.
    forms::InitializeApplication();
    try {
        CheckScene();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "map_bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
