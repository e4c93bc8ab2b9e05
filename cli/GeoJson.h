#pragma once
// --geojson: a GeoJSON FeatureCollection (RFC 7946) of what the lines were solved along,
// one feature a line, written as the lines are. GIS reads a GeoJSON file as one layer of
// one geometry type, so each file holds one (TaskSpec::GeoJson): the geodesic tasks'
// MultiLineStrings, the crossing's and the plane tasks' Points, the polygon's
// MultiPolygons; the crossing's two geodesics go to a second file beside the first
// (GeoJsonLinesName). Plain C++, no I/O.

#include "cli/Lines.h"
#include "geodesy/path.h"

#include <span>
#include <string>
#include <string_view>

namespace cli {

// The file is the start, each feature on a line of its own ("\n" before the first,
// ",\n" before the others), and the end: valid JSON with no feature too.
inline constexpr std::string_view kGeoJsonStart = "{\"type\":\"FeatureCollection\",\"features\":[";
inline constexpr std::string_view kGeoJsonEnd = "\n]}\n";

// What ThinPath keeps of the task's path: no chord strays further from it on the ground;
// a path that passes a pole closer than this is split there.
inline constexpr double kGeoJsonToleranceMetres = 1.0;

// The properties of every feature: "line" (the input line's number, for a polygon its
// first), "task", then each field read and each result under its column name, as JSON
// numbers whatever the notation, separator or --degrees: angles in decimal degrees (the
// values the computation took and gave, not their texts), lengths in metres, areas in m²,
// the polygon's count an integer; a UTM zone is the string "33N". Real numbers always
// carry a '.' or an exponent, so that GIS types their columns as real.

// The features of a solved line (without line ends) into `feature`: its geometry in
// longitudes within [−180°, 180°], paths thinned to kGeoJsonToleranceMetres and cut at the
// antimeridian and where they pass a pole; the last point of a path is the result as
// shown. The crossing's geodesics, from each start to the crossing, also carry "part" (1,
// 2) after "task".
void MakeFeatures(const LineSetup& setup, std::span<const tasks::Value> read,
                  const tasks::Results& results, const tasks::Geometry& geometry,
                  LineFeature& feature);

// The feature of a line (or polygon) that failed: no geometry (null), the fields read
// before the failure, and "chyba", the message of its CHYBA line.
std::string FailedFeature(const LineSetup& setup, long long line,
                          std::span<const tasks::Value> read, std::string_view message);

// The polygon's feature: a MultiPolygon of its region (geodesy::LonLatRegion) along its
// edges' geodesics, thinned and split as the paths are, with its results.
std::string PolygonFeature(const LineSetup& setup, long long line, const tasks::Results& results,
                           std::span<const geodesy::GeoPoint> vertices);

// The file of the crossing's geodesics beside --geojson's FILE: "name.geojson" (or .json)
// gives "name.lines.geojson", any other name gets ".lines.geojson" appended.
std::string GeoJsonLinesName(const std::string& name);

} // namespace cli
