#include "cli/GeoJson.h"

#include "geodesy/lonlat_region.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace cli {

namespace {

using geodesy::GeoPoint;

// A longitude may differ from its mark's by the rounding of a whole turn added and taken
// off again; anything more is another point.
constexpr double kSameLongitude = 1e-9;

// Whether `sequence` (starting with a lead byte of 2 to 4 bytes) is well-formed UTF-8: its
// continuation bytes present, no overlong form, no surrogate, nothing beyond U+10FFFF.
bool WellFormed(std::string_view sequence, std::size_t length) {
    if (sequence.size() < length)
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return false;
    const unsigned char lead = byte(0);
    const unsigned char second = byte(1);
    if (length == 2)
        return lead >= 0xC2;
    if (length == 3)
        return (lead != 0xE0 || second >= 0xA0) && (lead != 0xED || second < 0xA0);
    return (lead != 0xF0 || second >= 0x90) && (lead < 0xF4 || (lead == 0xF4 && second < 0x90));
}

// A JSON string of a field as typed: JSON is UTF-8, so a byte that is no part of a
// well-formed sequence (a file in another encoding) becomes U+FFFD.
void AppendString(std::string_view text, std::string& out) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = platform::Utf8Length(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (length > 1 && WellFormed(text.substr(i), length)) {
            out += text.substr(i, length);
            i += length;
            continue;
        } else {
            out += "\xEF\xBF\xBD";
        }
        ++i;
    }
    out += '"';
}

// The shortest text that reads back as the same double, with '.' whatever the locale.
void AppendNumber(double value, std::string& out) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// A real property: the shortest text that reads back as the same double, in fixed notation
// where that is short, and always with a '.' or an exponent: a length of 100000 m is no
// integer column.
void AppendReal(double value, std::string& out) {
    char text[64];
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude == 0.0 || (magnitude >= 1e-5 && magnitude < 1e16);
    const auto result =
        fixed ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
              : std::to_chars(text, text + sizeof text, value);
    const std::string_view written(text, static_cast<std::size_t>(result.ptr - text));
    out += written;
    if (written.find_first_of(".e") == std::string_view::npos)
        out += ".0";
}

void AppendProperty(std::string_view name, const tasks::Value& value, std::string& out) {
    out += ',';
    AppendString(name, out);
    out += ':';
    switch (value.kind) {
    case tasks::Value::Kind::Zone:
        AppendString(tasks::Text(value), out);
        break;
    case tasks::Value::Kind::Count:
        out += std::to_string(static_cast<long long>(value.value));
        break;
    default:
        AppendReal(value.value, out);
    }
}

// {"type":"Feature","properties":{"line":…,"task":…[,"part":…] and the values read and
// given, under the task's column names.
std::string StartFeature(const LineSetup& setup, long long line, int part,
                         std::span<const tasks::Value> read, const tasks::Results* results) {
    const TaskSpec& task = *setup.task;
    std::string out = "{\"type\":\"Feature\",\"properties\":{\"line\":";
    out += std::to_string(line);
    out += ",\"task\":";
    AppendString(task.name, out);
    if (part > 0)
        out += ",\"part\":" + std::to_string(part);
    const std::size_t inputs = std::min(read.size(), task.inputs.size());
    for (std::size_t k = 0; k < inputs; ++k)
        AppendProperty(task.inputs[k], read[k], out);
    if (results != nullptr) {
        const auto outputs =
            std::min(static_cast<std::size_t>(results->count), task.outputs.size());
        for (std::size_t k = 0; k < outputs; ++k)
            AppendProperty(task.outputs[k], results->values[k], out);
    }
    return out;
}

void AppendPosition(GeoPoint point, std::string& out) {
    out += '[';
    AppendNumber(point.lon, out);
    out += ',';
    AppendNumber(point.lat, out);
    out += ']';
}

void AppendPart(const std::vector<GeoPoint>& part, std::string& out) {
    out += '[';
    for (std::size_t k = 0; k < part.size(); ++k) {
        if (k > 0)
            out += ',';
        AppendPosition(part[k], out);
    }
    out += ']';
}

void AppendParts(const std::vector<std::vector<GeoPoint>>& parts, std::string& out) {
    out += '[';
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (p > 0)
            out += ',';
        AppendPart(parts[p], out);
    }
    out += ']';
}

// A path's parts within [−180°, 180°]: split where it passes a pole, each thinned, then cut
// at the antimeridian. Its last point is the result exactly as shown.
std::vector<std::vector<GeoPoint>> Parts(const LineSetup& setup, const tasks::Geometry& geometry,
                                         const std::vector<GeoPoint>& path) {
    std::vector<std::vector<GeoPoint>> parts;
    for (const std::vector<GeoPoint>& piece :
         geodesy::SplitAtPoles(path, setup.metres, kGeoJsonToleranceMetres)) {
        std::vector<GeoPoint> kept =
            geodesy::ThinPath(piece, kGeoJsonToleranceMetres, setup.metres);
        if (kept.size() == 1)
            kept.push_back(kept.front()); // a line of no length: still a LineString's two points
        for (std::vector<GeoPoint>& part : geodesy::SplitAtAntimeridian(kept))
            parts.push_back(std::move(part));
    }
    // The task ends its path at the result shown, marked, but with the longitude moved by
    // whole turns next to the path's; taking them off again may round by an ulp.
    GeoPoint& end = parts.back().back();
    for (const tasks::Geometry::Mark& mark : geometry.marks)
        if (mark.at.lat == end.lat && std::fabs(mark.at.lon - end.lon) < kSameLongitude)
            end.lon = mark.at.lon;
    return parts;
}

std::string MultiLineString(const LineSetup& setup, const tasks::Geometry& geometry,
                            const tasks::Geometry::Line* path) {
    if (path == nullptr || path->points.empty())
        return "null";
    std::string out = "{\"type\":\"MultiLineString\",\"coordinates\":";
    AppendParts(Parts(setup, geometry, path->points), out);
    out += '}';
    return out;
}

// A point, its longitude within [−180°, 180°].
std::string Point(GeoPoint point) {
    std::string out = "{\"type\":\"Point\",\"coordinates\":";
    AppendPosition({point.lat, std::remainder(point.lon, 360.0)}, out);
    out += '}';
    return out;
}

std::string EndFeature(std::string feature, std::string_view geometry) {
    feature += "},\"geometry\":";
    feature += geometry;
    feature += '}';
    return feature;
}

} // namespace

void MakeFeatures(const LineSetup& setup, std::span<const tasks::Value> read,
                  const tasks::Results& results, const tasks::Geometry& geometry,
                  LineFeature& feature) {
    const std::string properties = StartFeature(setup, feature.line, 0, read, &results);
    feature.lines.clear();
    switch (setup.task->geojson) {
    case TaskSpec::GeoJson::Geodesic:
        feature.text =
            EndFeature(properties, MultiLineString(setup, geometry, tasks::MainGeodesic(geometry)));
        return;
    case TaskSpec::GeoJson::Crossing: {
        // The crossing is the results' φ λ; each geodesic ends there.
        feature.text =
            EndFeature(properties, Point({results.values[0].value, results.values[1].value}));
        int part = 0;
        for (const tasks::Geometry::Line& line : geometry.lines) {
            if (line.kind != tasks::Geometry::LineKind::Geodesic)
                continue;
            if (!feature.lines.empty())
                feature.lines += ",\n";
            feature.lines += EndFeature(StartFeature(setup, feature.line, ++part, read, &results),
                                        MultiLineString(setup, geometry, &line));
        }
        return;
    }
    case TaskSpec::GeoJson::Point:
        feature.text = EndFeature(
            properties, geometry.marks.empty() ? "null" : Point(geometry.marks.front().at));
        return;
    case TaskSpec::GeoJson::Polygon:
    case TaskSpec::GeoJson::None:
        break;
    }
    feature.text = EndFeature(properties, "null");
}

std::string FailedFeature(const LineSetup& setup, long long line,
                          std::span<const tasks::Value> read, std::string_view message) {
    std::string out = StartFeature(setup, line, 0, read, nullptr);
    out += ",\"chyba\":";
    AppendString(message, out);
    return EndFeature(std::move(out), "null");
}

std::string PolygonFeature(const LineSetup& setup, long long line, const tasks::Results& results,
                           std::span<const geodesy::GeoPoint> vertices) {
    const std::string properties = StartFeature(setup, line, 0, {}, &results);
    std::vector<std::vector<GeoPoint>> rings;
    try {
        rings = geodesy::LonLatRegion(
            geodesy::GeodesicBoundary(setup.metres, vertices, kGeoJsonToleranceMetres));
    } catch (const std::exception&) {
        // The polygon's own sums have read these vertices: nothing to draw is all that is left.
        rings.clear();
    }
    if (rings.empty())
        return EndFeature(properties, "null");
    std::string geometry = "{\"type\":\"MultiPolygon\",\"coordinates\":[";
    for (std::size_t r = 0; r < rings.size(); ++r) {
        if (r > 0)
            geometry += ',';
        // A polygon of its exterior ring alone: the region's rings never nest.
        geometry += '[';
        AppendPart(rings[r], geometry);
        geometry += ']';
    }
    geometry += "]}";
    return EndFeature(properties, geometry);
}

std::string GeoJsonLinesName(const std::string& name) {
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        std::string extension = name.substr(dot);
        for (char& c : extension)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        if (extension == ".geojson" || extension == ".json")
            return name.substr(0, dot) + ".lines" + name.substr(dot);
    }
    return name + ".lines.geojson";
}

} // namespace cli
