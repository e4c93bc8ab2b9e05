// The polygon's area and perimeter: closed forms on the sphere, the same numbers whichever
// way round and from whichever vertex, the crossing warning on shapes whose crossings are
// plain to see, and the refusals.

#include "geodesy/polygon.h"
#include "platform/Errors.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using geodesy::Vertex;

// Tables of vertices, written as latitude and longitude in degrees, go through PolygonArea, and
// the area, perimeter, vertex count and crossing flag that come back are compared with known
// values. The sphere gives exact answers: an octant is an eighth of 4πR², bounded by three quarter
// circles, 3πR/2 in all. On WGS84 a small parcel is its own reference, measured again after it is
// reversed and rotated. Input that makes no polygon has to end in NoResultError with the matching
// message.
TEST(Polygon, MeetsTheSpheresClosedForms) {
    const geodesy::EllipsoidRecord sphere = bodies::Sphere();
    const double R = bodies::kSphereRadius;
    const struct {
        const char* name;
        std::vector<Vertex> vertices;
        double area;
        double perimeter;
        // Counts different neighbours, not the entries passed: the closed octant has four entries,
        // but (0, 360) is the same point as (0, 0), so 3 is expected.
        int count;
    } rows[] = {
        {"an octant",
         {{0, 0}, {0, 90}, {90, 0}},
         4 * std::numbers::pi * R * R / 8,
         3 * std::numbers::pi * R / 2,
         3},
        {"the octant with its equator edge split in four",
         {{0, 0}, {0, 22.5}, {0, 45}, {0, 67.5}, {0, 90}, {90, 0}},
         4 * std::numbers::pi * R * R / 8,
         3 * std::numbers::pi * R / 2,
         6},
        // Three points on the equator: the equator bounds two halves of the sphere.
        {"the northern hemisphere",
         {{0, 0}, {0, 120}, {0, -120}},
         2 * std::numbers::pi * R * R,
         2 * std::numbers::pi * R,
         3},
        // As GIS files write a ring: the first vertex again at the end, once more.
        {"the octant closed on its first vertex",
         {{0, 0}, {0, 90}, {90, 0}, {0, 360}},
         4 * std::numbers::pi * R * R / 8,
         3 * std::numbers::pi * R / 2,
         3},
    };
    for (const auto& row : rows) {
        const geodesy::PolygonSolution got = geodesy::PolygonArea(sphere, row.vertices);
        // The tolerance is relative, some 45 times the double's epsilon of 2.2e-16, because the
        // areas are of the order of R².
        EXPECT_NEAR(got.area, row.area, row.area * 1e-14) << row.name;
        EXPECT_NEAR(got.perimeter, row.perimeter, row.perimeter * 1e-14) << row.name;
        EXPECT_EQ(got.vertices, row.count) << row.name;
        EXPECT_FALSE(got.edgesCross) << row.name;
    }
}

// The same polygon run the other way round or started at another vertex.
TEST(Polygon, DoesNotDependOnTheDirectionOrTheFirstVertex) {
    const geodesy::EllipsoidRecord wgs84 = bodies::Wgs84();
    std::vector<Vertex> parcel = {{50.0, 14.0}, {50.0, 14.001}, {50.0007, 14.0012}, {50.001, 14.0}};
    const geodesy::PolygonSolution forward = geodesy::PolygonArea(wgs84, parcel);
    std::reverse(parcel.begin(), parcel.end());
    const geodesy::PolygonSolution backward = geodesy::PolygonArea(wgs84, parcel);
    // The ring is already reversed here, so this run differs from the first in both direction and
    // start: it begins at (50.0, 14.001) and goes on to (50.0, 14.0).
    std::rotate(parcel.begin(), parcel.begin() + 2, parcel.end());
    const geodesy::PolygonSolution rotated = geodesy::PolygonArea(wgs84, parcel);
    for (const geodesy::PolygonSolution& other : {backward, rotated}) {
        EXPECT_NEAR(other.area, forward.area, 1e-9);
        EXPECT_NEAR(other.perimeter, forward.perimeter, 1e-9);
    }
    // Agreement alone would also hold if every run gave zero or the same negative number.
    EXPECT_GT(forward.area, 0.0);
}

// The bow tie's first and third edges meet near (0.5, 0.5); in the row after it, the second edge
// retraces part of the first. The last two rows need longitude differences taken the short way:
// from 179 to -179 is 2°, not 358°.
TEST(Polygon, WarnsOfEdgesThatPlainlyCross) {
    const geodesy::EllipsoidRecord wgs84 = bodies::Wgs84();
    const struct {
        const char* name;
        std::vector<Vertex> vertices;
        bool crosses;
    } rows[] = {
        {"a square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, false},
        {"a concave arrow", {{0, 0}, {0, 2}, {1, 1}, {2, 2}, {2, 0}}, false},
        {"a bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
        {"an edge that runs back on itself", {{0, 0}, {0, 2}, {0, 1}, {1, 1}}, true},
        {"a triangle round the pole", {{80, 0}, {80, 120}, {80, -120}}, false},
        {"a square across the antimeridian", {{-1, 179}, {-1, -179}, {1, -179}, {1, 179}}, false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(geodesy::PolygonArea(wgs84, row.vertices).edgesCross, row.crosses) << row.name;
}

// Coinciding vertices are merged before the count: longitudes 1 and 361 are one point, and at
// latitude 90 every longitude is the same point, so both rows are left with two vertices.
TEST(Polygon, RefusesWhatIsNoPolygon) {
    const geodesy::EllipsoidRecord wgs84 = bodies::Wgs84();
    const struct {
        const char* name;
        std::vector<Vertex> vertices;
        const char* message;
    } rows[] = {
        {"two vertices", {{0, 0}, {0, 1}}, platform::messages::kTooFewVertices},
        {"three vertices, two the same",
         {{0, 0}, {0, 1}, {0, 361}},
         platform::messages::kTooFewVertices},
        {"the pole three times",
         {{90, 0}, {90, 45}, {90, 90}, {0, 0}},
         platform::messages::kTooFewVertices},
        {"a latitude beyond the pole",
         {{0, 0}, {0, 1}, {91, 0}},
         platform::messages::kLatitudeOutOfRange},
    };
    for (const auto& row : rows) {
        // EXPECT_THROW would check only the type; catching the error here lets its text be
        // compared too.
        try {
            geodesy::PolygonArea(wgs84, row.vertices);
            ADD_FAILURE() << row.name << ": answered";
        } catch (const geodesy::NoResultError& error) {
            EXPECT_STREQ(error.what(), row.message) << row.name;
        }
    }
}

} // namespace
