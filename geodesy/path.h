#pragma once
// A computed path as points for drawing and export: the point type, and a recorder the
// computations feed as they go. Plain C++, no I/O.

namespace geodesy {

// A point on the body: geodetic latitude and longitude, decimal degrees.
struct GeoPoint {
    double lat = 0.0;
    double lon = 0.0;
};

} // namespace geodesy
