#include "tasks/Polygon.h"

#include <algorithm>
#include <cmath>

namespace tasks {

namespace {

// Square metres in a square kilometre.
constexpr double kSquareMetresPerKm2 = 1e6;

// Chords an edge is drawn with at most: a long edge of a polygon of many is still smooth.
constexpr std::size_t kMostChordsPerEdge = 256;

// Vertices the map names; a polygon of more shows its outline alone.
constexpr std::size_t kMostNamedVertices = 30;

// The ring of geodesic edges through `vertices`, closed, its longitudes continuous.
std::vector<geodesy::GeoPoint> Ring(const geodesy::EllipsoidRecord& record,
                                    const std::vector<geodesy::GeoPoint>& vertices) {
    std::vector<geodesy::GeoPoint> ring;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const geodesy::GeoPoint& a = vertices[i];
        const geodesy::GeoPoint& b = vertices[(i + 1) % vertices.size()];
        const geodesy::InverseSolution edge =
            geodesy::InverseProblem(record, a.lat, a.lon, b.lat, b.lon);
        const std::size_t chords =
            std::min(geodesy::PathChords(record, edge.s), kMostChordsPerEdge);
        std::vector<geodesy::GeoPoint> points =
            geodesy::GeodesicPoints(record, a.lat, a.lon, edge.alpha1, edge.s, chords);
        const double shift =
            ring.empty() ? 0.0 : 360.0 * std::round((ring.back().lon - a.lon) / 360.0);
        if (!ring.empty())
            ring.pop_back();
        for (geodesy::GeoPoint& point : points)
            ring.push_back({point.lat, point.lon + shift});
    }
    if (ring.size() > 1)
        ring.pop_back(); // the first vertex again
    return ring;
}

} // namespace

RowError::RowError(long long row, const std::string& message)
    : platform::Error("Řádek " + std::to_string(row) + ": " + message), row_(row),
      message_(message) {}

Polygon::Polygon(Reader& reader, Geometry* geometry)
    : record_(reader.Ellipsoid(kMetres)), geometry_(geometry) {
    sum_.emplace(record_);
}

void Polygon::Add(Reader& reader, long long row) {
    try {
        const double phi = reader.Latitude();
        const double lambda = reader.Angle();
        sum_->Add(phi, lambda);
        if (geometry_ || keepVertices_)
            vertices_.push_back({phi, lambda});
    } catch (const platform::Aborted&) {
        throw;
    } catch (const platform::ConversionError& error) {
        throw RowError(row, error.Message());
    } catch (const std::exception& error) {
        throw RowError(row, error.what());
    }
}

Results Polygon::Finish() {
    const geodesy::PolygonSolution solution = sum_->Result();
    edgesCross_ = solution.edgesCross;
    // A ring closed on its first vertex has it once.
    vertices_.resize(std::min(vertices_.size(), static_cast<std::size_t>(solution.vertices)));
    Results results;
    results.Count(static_cast<double>(solution.vertices));
    results.Number(solution.perimeter);
    results.Number(solution.area);
    results.Number(solution.area / kSquareMetresPerKm2);
    if (geometry_) {
        Geometry shown;
        shown.region = Ring(record_, vertices_);
        shown.regionLabel = AreaLabel(solution.area);
        if (solution.edgesCross)
            shown.warning = kEdgesCrossNote;
        if (vertices_.size() <= kMostNamedVertices)
            for (std::size_t i = 0; i < vertices_.size(); ++i)
                shown.marks.push_back({vertices_[i], std::to_string(i + 1), {}});
        *geometry_ = std::move(shown);
    }
    return results;
}

} // namespace tasks
