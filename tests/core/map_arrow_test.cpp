// The azimuth arrows' directions on the globe and the world map, against the directions
// north, east, ... are drawn in (closed forms of the two projections).

#include "map/Arrow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Case {
    const char* name;
    map::Projection projection;
    geodesy::GeoPoint centre;
    geodesy::GeoPoint at;
    double azimuth;
    double dx; // the expected unit direction in pixels (y down)
    double dy;
};

TEST(MapArrow, PointsWhereTheAzimuthLeads) {
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        {"globe centre, north", map::Projection::Globe, {0, 0}, {0, 0}, 0, 0, -1},
        {"globe centre, east", map::Projection::Globe, {0, 0}, {0, 0}, 90, 1, 0},
        {"globe centre, south-west", map::Projection::Globe, {50, 14}, {50, 14}, 225, -h, h},
        {"globe, due north off the centre", map::Projection::Globe, {0, 0}, {30, 0}, 0, 0, -1},
        {"world equator, north-east", map::Projection::World, {0, 0}, {0, 10}, 45, h, -h},
        {"world at 60°, east", map::Projection::World, {0, 0}, {60, 10}, 90, 1, 0},
        {"world, east across the edge", map::Projection::World, {0, 0}, {0, 179.999999}, 90, 1, 0},
    };
    for (const Case& c : cases) {
        map::View view;
        view.projection = c.projection;
        view.centre = c.centre;
        const map::Projector projector(view);
        const std::optional<map::Pixel> from = projector(c.at);
        const std::optional<map::Pixel> tip = map::ArrowTip(projector, c.at, c.azimuth, 40);
        ASSERT_TRUE(from && tip) << c.name;
        EXPECT_NEAR((tip->x - from->x) / 40, c.dx, 1e-3) << c.name;
        EXPECT_NEAR((tip->y - from->y) / 40, c.dy, 1e-3) << c.name;
    }
}

TEST(MapArrow, NoneFromAHiddenPoint) {
    map::View view;
    view.centre = {0, 0};
    EXPECT_FALSE(map::ArrowTip(map::Projector(view), {0, 120}, 0, 40));
}

} // namespace
