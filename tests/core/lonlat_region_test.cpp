// A polygon's region as drawn in longitude and latitude: the rings LonLatRegion gives
// against the drawn areas of the regions, taken by the shoelace formula of the plane
// (degrees²) on the region as a whole, uncut; the rings' own rules (closed, within
// [−180°, 180°], counterclockwise) on each. The geodesic polygons themselves are held to
// GeographicLib's Planimeter in tests/cli/geojson_test.cpp.

#include "geodesy/lonlat_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using geodesy::GeoPoint;

// The drawn area of a ring (the last point joined to the first), positive counterclockwise.
double PlaneArea(const std::vector<GeoPoint>& ring) {
    // Twice the signed area, one cross product per edge. For the square 0 to 10 the edges give 0 +
    // 100 + 100 + 0 = 200, so the area is 100. A ring that already repeats its first point gains
    // only a zero term from the modulo, and an empty ring gives 0.
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GeoPoint a = ring[i];
        const GeoPoint b = ring[(i + 1) % ring.size()];
        sum += a.lon * b.lat - b.lon * a.lat;
    }
    return sum / 2.0;
}

// Points are {latitude, longitude}, and longitudes run on past 180° instead of jumping, so a
// boundary round a pole ends 360° from its start. Such a region is drawn up to the pole's edge of
// the map: at 80° N it is 360 × 10 = 3600. The wiggling ring sums (90 − mean latitude) × longitude
// step over its edges: 1000 + 1000 − 500 + 700 + 2000 + 900 = 5100.
TEST(LonLatRegion, RingsHoldTheRegionDrawn) {
    const struct {
        const char* name;
        std::vector<GeoPoint> boundary; // closed: the first point again, whole turns on
        // Pieces left after the cut at the antimeridian: 170° to 190° gives two, while a region
        // that only touches 180° stays whole.
        std::size_t rings;
        double area; // degrees², of the region drawn
    } rows[] = {
        {"a square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 1, 100},
        {"a square clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, 100},
        {"across the antimeridian", {{0, 170}, {0, 190}, {10, 190}, {10, 170}, {0, 170}}, 2, 200},
        {"a turn further east", {{0, 530}, {0, 550}, {10, 550}, {10, 530}, {0, 530}}, 2, 200},
        {"westward across it", {{0, -170}, {10, -170}, {10, -190}, {0, -190}, {0, -170}}, 2, 200},
        {"up to it from the west", {{0, 170}, {0, 180}, {10, 180}, {10, 170}, {0, 170}}, 1, 100},
        {"across it at a vertex on it",
         {{0, 170}, {0, 180}, {0, 190}, {10, 190}, {10, 170}, {0, 170}},
         2,
         200},
        {"round the north pole eastward",
         {{80, 0}, {80, 90}, {80, 180}, {80, 270}, {80, 360}},
         1,
         3600},
        {"round the north pole westward",
         {{80, 0}, {80, -90}, {80, -180}, {80, -270}, {80, -360}},
         1,
         3600},
        {"round the south pole",
         {{-80, 0}, {-80, 90}, {-80, 180}, {-80, 270}, {-80, 360}},
         1,
         3600},
        {"round the axis at 10° N: the north is smaller",
         {{10, 0}, {10, 120}, {10, 240}, {10, 360}},
         1,
         28800},
        {"round the axis at 10° S: the south is smaller",
         {{-10, 0}, {-10, 120}, {-10, 240}, {-10, 360}},
         1,
         28800},
        {"round the north pole from the antimeridian",
         {{80, 180}, {80, 270}, {80, 360}, {80, 450}, {80, 540}},
         1,
         3600},
        {"round the north pole, wiggling across the antimeridian",
         {{80, 0}, {80, 100}, {80, 200}, {75, 160}, {70, 200}, {70, 300}, {80, 360}},
         2,
         5100},
        {"round the south pole, wiggling across the antimeridian",
         {{-80, 0}, {-80, -100}, {-80, -200}, {-75, -160}, {-70, -200}, {-70, -300}, {-80, -360}},
         2,
         5100},
        {"a vertex at the pole", {{80, 0}, {85, 0}, {90, 0}, {85, 90}, {80, 90}, {80, 0}}, 1, 900},
        {"a vertex at the pole, left on a meridian a turn off",
         {{80, 0}, {85, 0}, {90, 0}, {85, -270}, {80, -270}, {80, -360}},
         1,
         900},
        {"an edge over the pole",
         {{80, 0}, {89, 0}, {90, 0}, {90, 180}, {89, 180}, {80, 180}, {70, 90}, {80, 0}},
         1,
         2700},
        {"an edge over the pole, its jump the other way round",
         {{80, 0}, {89, 0}, {90, 0}, {90, -180}, {89, -180}, {80, -180}, {70, -270}, {80, -360}},
         1,
         2700},
        {"a vertex at the pole across the antimeridian",
         {{80, 170}, {90, 170}, {80, 190}, {80, 170}},
         2,
         200},
        {"nothing enclosed", {{0, 0}, {0, 10}, {0, 20}, {0, 0}}, 0, 0},
    };
    for (const auto& row : rows) {
        const std::vector<std::vector<GeoPoint>> rings = geodesy::LonLatRegion(row.boundary);
        // A wrong count does not stop the row, so its area is still compared. With no rings the
        // loop is skipped and the total 0 meets a tolerance of 0.
        EXPECT_EQ(rings.size(), row.rings) << row.name;
        double total = 0.0;
        for (const std::vector<GeoPoint>& ring : rings) {
            // Four points are the fewest a closed triangle takes. This one must be an ASSERT,
            // because front() and back() below are undefined on an empty ring.
            ASSERT_GE(ring.size(), 4u) << row.name;
            EXPECT_EQ(ring.front().lat, ring.back().lat) << row.name;
            EXPECT_EQ(ring.front().lon, ring.back().lon) << row.name;
            for (const GeoPoint& p : ring) {
                // Input longitudes such as 530 must come back inside the range. A NaN fails both
                // comparisons and so is caught too.
                EXPECT_TRUE(p.lon >= -180.0 && p.lon <= 180.0) << row.name << ": " << p.lon;
                EXPECT_TRUE(p.lat >= -90.0 && p.lat <= 90.0) << row.name << ": " << p.lat;
            }
            const double area = PlaneArea(ring);
            // The sign is checked ring by ring, before summing: a clockwise ring would otherwise
            // just lower the total and could hide an excess elsewhere.
            EXPECT_GT(area, 0.0) << row.name << ": a ring clockwise";
            total += area;
        }
        // The tolerance is relative: for 3600 it is 3.6e-6 square degrees.
        EXPECT_NEAR(total, row.area, 1e-9 * row.area) << row.name;
    }
}

} // namespace
