#pragma once
// --geojson: a GeoJSON FeatureCollection (RFC 7946) of the geodesics the lines were solved
// along, one feature a solved line, written as the lines are. Plain C++, no I/O.

#include "cli/Lines.h"

#include <string>
#include <string_view>

namespace cli {

// The file is the start, each feature on a line of its own ("\n" before the first,
// ",\n" before the others), and the end: valid JSON with no feature too.
inline constexpr std::string_view kGeoJsonStart = "{\"type\":\"FeatureCollection\",\"features\":[";
inline constexpr std::string_view kGeoJsonEnd = "\n]}\n";

// What ThinPath keeps of the task's path: no chord strays further from it on the ground.
inline constexpr double kGeoJsonToleranceMetres = 1.0;

// The feature of a solved line (without a line end): the task's geodesic from its start to
// its result, thinned to kGeoJsonToleranceMetres and cut at the antimeridian (a
// MultiLineString then), longitudes within [−180°, 180°]; its properties the line's number,
// the task, its fields as typed and its results' texts as the output line shows them.
std::string GeoJsonFeature(const LineSetup& setup, long long line, const std::string_view* fields,
                           int count, const tasks::Results& results,
                           const tasks::Geometry& geometry);

} // namespace cli
