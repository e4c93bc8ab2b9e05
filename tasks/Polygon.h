#pragma once
// The polygon's task, for the polygon window and zorvan-cli's `polygon`. Its vertices come
// one at a time (a table's rows, a file's lines, as many as they hold), so the task is an
// object: the ellipsoid, then each vertex, then the results. Plain C++: no Qt, no I/O.

#include "geodesy/polygon.h"
#include "tasks/tasks.h"

#include <vector>

#include <optional>
#include <string>

namespace tasks {

// An input of one row (a table's row, a file's line) that cannot be read: the message
// names the row, "Řádek 5: …", for the window's error box.
class RowError : public platform::Error {
  public:
    RowError(long long row, const std::string& message);
    long long Row() const noexcept { return row_; }
    // The message without the row's name (a file's errors name it as FILE:LINE).
    const std::string& Message() const noexcept { return message_; }

  private:
    long long row_;
    std::string message_;
};

// What the window shows below the results when the edges cross.
inline constexpr const char* kEdgesCrossNote =
    "Hrany se kříží: plocha je součet ploch částí se znaménkem (část obíhaná opačně se "
    "odečítá).";

class Polygon {
  public:
    // Reads the ellipsoid in metres. With a geometry, the vertices are kept, and Finish
    // writes the polygon's map into it: its edges as geodesics, filled, with the area.
    explicit Polygon(Reader& reader, Geometry* geometry = nullptr);

    // Reads the next vertex, φ (Reader::Latitude) then λ (Reader::Angle). Whatever fails
    // throws RowError naming `row`; the vertices before it stay.
    void Add(Reader& reader, long long row);

    // The number of vertices, the perimeter (m), the area (m²), the area (km²): the
    // smaller region, positive whichever way round (geodesy/polygon.h). Throws
    // NoResultError for fewer than three distinct vertices.
    Results Finish();

    // After Finish: whether the edges certainly cross (the area is then a signed sum).
    bool EdgesCross() const { return edgesCross_; }

    // Keeps the vertices (degrees) added from now on, for Vertices: the polygon's outline
    // for zorvan-cli's --geojson. Without it (or a geometry) only the running sums are kept.
    void KeepVertices() { keepVertices_ = true; }
    // After Finish: the vertices kept, a ring closed on its first vertex holding it once.
    const std::vector<geodesy::GeoPoint>& Vertices() const { return vertices_; }

  private:
    std::optional<geodesy::PolygonSum> sum_;
    geodesy::EllipsoidRecord record_;
    Geometry* geometry_;
    std::vector<geodesy::GeoPoint> vertices_;
    bool edgesCross_ = false;
    bool keepVertices_ = false;
};

} // namespace tasks
