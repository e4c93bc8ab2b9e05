#pragma once
// The world's coastlines and national borders for the map, read from the program's compact
// file (resources/coastlines.bin, made by scripts/make-coastlines.sh from GSHHG's low
// resolution data; resources/coastlines/README.md tells where it comes from and its
// licence). Plain C++, no I/O: the caller hands over the file's bytes.
//
// - Units: latitude and longitude in degrees, whole multiples of the file's unit (1e-3°
//   in the shipped file); latitude within [−90°, 90°], longitude within [−180°, 180°].
//   A line never crosses the 180th meridian: one that reaches it ends there, at +180° or
//   −180°, and goes on as another line from the other side (Antarctica's coast runs from
//   +180° to −180°).
// - Lines: a closed coastline (an island, a continent) repeats its first point at its
//   end; borders are open lines that meet at the countries' common points.
// - Format, all integers little-endian:
//     "ZCL1"; uint32 units per degree (> 0); uint32 count of lines; uint32 count of points
//     in all lines together; then each line: one byte kind (0 coast, 1 border), varint
//     count of points (≥ 2), the first point's latitude and longitude in units, then for
//     each further point its latitude and longitude less the previous point's. The file
//     ends with the last line.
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
    enum class Kind { Coast, Border };
    Kind kind = Kind::Coast;
    std::vector<geodesy::GeoPoint> points;
};

// The lines in the file's order (the shipped file has its coastlines first).
std::vector<CoastLine> DecodeCoastlines(std::span<const unsigned char> data);

} // namespace map
