#include "cli/GeoJson.h"

#include "geodesy/path.h"
#include "platform/Utf8.h"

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

void AppendPart(const std::vector<GeoPoint>& part, std::string& out) {
    out += '[';
    for (std::size_t k = 0; k < part.size(); ++k) {
        out += k == 0 ? "[" : ",[";
        AppendNumber(part[k].lon, out);
        out += ',';
        AppendNumber(part[k].lat, out);
        out += ']';
    }
    out += ']';
}

// The path's parts within [−180°, 180°]; the last point the result exactly as shown.
std::vector<std::vector<GeoPoint>> Parts(const LineSetup& setup, const tasks::Geometry& geometry,
                                         const std::vector<GeoPoint>& path) {
    std::vector<GeoPoint> kept = geodesy::ThinPath(path, kGeoJsonToleranceMetres, setup.metres);
    if (kept.size() == 1)
        kept.push_back(kept.front()); // a line of no length: still a LineString's two points
    std::vector<std::vector<GeoPoint>> parts = geodesy::SplitAtAntimeridian(kept);
    // The task ends its path at the result shown, marked, but with the longitude moved by
    // whole turns next to the path's; taking them off again may round by an ulp.
    GeoPoint& end = parts.back().back();
    for (const tasks::Geometry::Mark& mark : geometry.marks)
        if (mark.at.lat == end.lat && std::fabs(mark.at.lon - end.lon) < kSameLongitude)
            end.lon = mark.at.lon;
    return parts;
}

} // namespace

std::string GeoJsonFeature(const LineSetup& setup, long long line, const std::string_view* fields,
                           int count, const tasks::Results& results,
                           const tasks::Geometry& geometry) {
    const TaskSpec& task = *setup.task;
    std::string out = "{\"type\":\"Feature\",\"properties\":{\"line\":";
    out += std::to_string(line);
    out += ",\"task\":";
    AppendString(task.name, out);
    const int inputs = std::min(count, static_cast<int>(task.inputs.size()));
    for (int k = 0; k < inputs; ++k) {
        out += ',';
        AppendString(task.inputs[static_cast<std::size_t>(k)], out);
        out += ':';
        AppendString(fields[k], out);
    }
    const int outputs = std::min(results.count, static_cast<int>(task.outputs.size()));
    for (int k = 0; k < outputs; ++k) {
        out += ',';
        AppendString(task.outputs[static_cast<std::size_t>(k)], out);
        out += ':';
        AppendString(ValueText(setup, results.values[static_cast<std::size_t>(k)]), out);
    }
    out += "},\"geometry\":";
    const tasks::Geometry::Line* path = tasks::MainGeodesic(geometry);
    if (path == nullptr || path->points.empty()) {
        out += "null}";
        return out;
    }
    const std::vector<std::vector<GeoPoint>> parts = Parts(setup, geometry, path->points);
    if (parts.size() == 1) {
        out += "{\"type\":\"LineString\",\"coordinates\":";
        AppendPart(parts.front(), out);
    } else {
        out += "{\"type\":\"MultiLineString\",\"coordinates\":[";
        for (std::size_t p = 0; p < parts.size(); ++p) {
            if (p > 0)
                out += ',';
            AppendPart(parts[p], out);
        }
        out += ']';
    }
    out += "}}";
    return out;
}

} // namespace cli
