#pragma once
// The world's coastlines, lake shores and national borders for the map, read from the
// program's compact file (resources/coastlines.bin, made by scripts/make-coastlines.sh
// from GSHHG's low resolution data; resources/coastlines/README.md tells where it comes
// from and its licence). Plain C++, no I/O: the caller hands over the file's bytes.
//
// - Units: latitude and longitude in degrees, whole multiples of the file's unit (1e-3°
//   in the shipped file); latitude within [−90°, 90°], longitude within [−180°, 180°].
//   A line never crosses the 180th meridian: one that reaches it ends there, at +180° or
//   −180°, and goes on as another line from the other side (Antarctica's coast runs from
//   +180° to −180°).
// - Lines: a closed shoreline (an island, a continent, a lake) repeats its first point at
//   its end; borders are open lines that meet at the countries' common points. The
//   shorelines are GSHHG's levels, each ring inside one of the level before: the sea's
//   coast round land (1), a lake in that land (2), an island in the lake (3), a pond on the
//   island (4). They never cross, so filling them all with the odd-even rule paints land
//   and leaves the lakes and ponds water.
// - Format, all integers little-endian:
//     "ZCL1"; uint32 units per degree (> 0); uint32 count of lines; uint32 count of points
//     in all lines together; then each line: one byte kind (0 coast, 1 border, 2 lake,
//     3 island in a lake, 4 pond), varint count of points (≥ 2), the first point's
//     latitude and longitude in units, then for each further point its latitude and
//     longitude less the previous point's. The file ends with the last line.
//     varint: unsigned LEB128 (7 bits a byte, low bits first, the top bit set on every
//     byte but the last), at most 5 bytes, below 2³². Signed numbers are zigzag coded
//     first (0, −1, 1, −2, … as 0, 1, 2, 3, …).
// - Errors: std::runtime_error for data that is not such a file, is cut short, runs on
//   past its last line, or puts a point outside the ranges above. The bytes are never read
//   beyond the span, and no more memory is taken than the bytes can fill.

#include "geodesy/path.h"

#include <span>
#include <vector>

namespace map {

struct CoastLine {
    // In the file's codes' order.
    enum class Kind { Coast, Border, Lake, LakeIsland, Pond };
    Kind kind = Kind::Coast;
    std::vector<geodesy::GeoPoint> points;
};

// The lines in the file's order (the shipped file has its coastlines first, then the
// lakes, their islands and ponds, then the borders).
std::vector<CoastLine> DecodeCoastlines(std::span<const unsigned char> data);

// A shoreline of any level (whatever bounds land and water), not a border.
inline bool IsShore(CoastLine::Kind kind) {
    return kind != CoastLine::Kind::Border;
}

} // namespace map
