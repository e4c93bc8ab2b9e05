// The map's projections against the sphere's closed forms: the orthographic globe puts a
// point at angular distance c and azimuth α from the centre at scale·sin c (sin α, cos α),
// the world map is linear in longitude and latitude. Round trips, the interaction's fixed
// points, the cutting of lines and rings (areas by the closed form of the projected
// region), fitting, the graticule's spacing and bounded size, the scale bar.

#include "map/Projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace {

using geodesy::GeoPoint;
using map::Pixel;
using map::Projection;
using map::View;

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

// Haversine: the angle between two points of the sphere, radians.
double Angle(GeoPoint a, GeoPoint b) {
    const double dPhi = (b.lat - a.lat) * kDegree;
    const double dLambda = (b.lon - a.lon) * kDegree;
    const double h = std::pow(std::sin(dPhi / 2), 2) + std::cos(a.lat * kDegree) *
                                                           std::cos(b.lat * kDegree) *
                                                           std::pow(std::sin(dLambda / 2), 2);
    return 2 * std::asin(std::min(1.0, std::sqrt(h)));
}

// The point at angle c (radians) from `from` in azimuth α (radians from north, clockwise).
GeoPoint Direct(GeoPoint from, double alpha, double c) {
    const double phi1 = from.lat * kDegree;
    const double phi2 =
        std::asin(std::sin(phi1) * std::cos(c) + std::cos(phi1) * std::sin(c) * std::cos(alpha));
    const double dLambda = std::atan2(std::sin(alpha) * std::sin(c) * std::cos(phi1),
                                      std::cos(c) - std::sin(phi1) * std::sin(phi2));
    return {phi2 / kDegree, from.lon + dLambda / kDegree};
}

double PixelDistance(Pixel a, Pixel b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

View Globe(GeoPoint centre, double scale) {
    View v;
    v.projection = Projection::Globe;
    v.centre = centre;
    v.scale = scale;
    return v;
}

View World(GeoPoint centre, double scale) {
    View v = Globe(centre, scale);
    v.projection = Projection::World;
    return v;
}

struct NamedView {
    std::string name;
    View view;
};

const std::vector<NamedView>& Views() {
    static const std::vector<NamedView> views = {
        {"globe equator", Globe({0, 0}, 250)},
        {"globe Prague", Globe({50.08, 14.42}, 250)},
        {"globe north pole", Globe({90, 0}, 250)},
        {"globe south pole zoomed", Globe({-90, 40}, 1e4)},
        {"globe antimeridian", Globe({-33, 180}, 250)},
        {"globe antimeridian zoomed", Globe({10, -179.99}, 1e5)},
        {"globe one metre per pixel", Globe({50.08, 14.42}, map::kMaxScale)},
        {"world whole", World({0, 0}, 127.32395447351627)},
        {"world antimeridian", World({50, 170}, 1000)},
        {"world zoomed", World({-20, -179.5}, 1e6)},
    };
    return views;
}

TEST(MapProjection, PixelRoundTripOverTheVisibleArea) {
    for (const auto& [name, view] : Views()) {
        SCOPED_TRACE(name);
        int answered = 0;
        for (double x = 0.5; x < view.width; x += 20) {
            for (double y = 0.5; y < view.height; y += 20) {
                const Pixel p{x, y};
                const double fromCentre = std::hypot(x - view.width / 2, y - view.height / 2);
                const auto g = map::Unproject(view, p);
                if (view.projection == Projection::Globe) {
                    ASSERT_EQ(g.has_value(), fromCentre <= view.scale);
                }
                if (!g) {
                    continue;
                }
                ++answered;
                const auto back = map::Project(view, *g);
                ASSERT_TRUE(back.has_value());
                EXPECT_NEAR(PixelDistance(*back, p), 0.0, 0.1) << x << ", " << y;
            }
        }
        EXPECT_GT(answered, 100);
    }
}

TEST(MapProjection, PointRoundTripAndTheHiddenSide) {
    for (const auto& [name, view] : Views()) {
        SCOPED_TRACE(name);
        // A grid about the centre reaching past the horizon / the map's edges.
        const double reach = std::min(kPi, 400 / view.scale);
        for (double alpha = 0; alpha < 2 * kPi; alpha += kPi / 12) {
            for (double c = 0; c <= reach; c += reach / 20) {
                const GeoPoint g = Direct(view.centre, alpha, c);
                const auto p = map::Project(view, g);
                if (view.projection == Projection::Globe) {
                    // cos c ≥ 0 on the visible side; the horizon itself is not sampled
                    // closer than float's reach.
                    if (std::abs(std::cos(c)) < 1e-9) {
                        continue;
                    }
                    ASSERT_EQ(p.has_value(), std::cos(c) > 0) << alpha << " " << c;
                    if (!p) {
                        continue;
                    }
                }
                ASSERT_TRUE(p.has_value());
                const auto back = map::Unproject(view, *p);
                if (view.projection == Projection::World &&
                    (std::abs(p->x - view.width / 2) >= view.scale * kPi)) {
                    continue; // the edge: either side
                }
                ASSERT_TRUE(back.has_value()) << alpha << " " << c;
                EXPECT_LT(Angle(*back, g) * view.scale, 0.1) << alpha << " " << c;
            }
        }
    }
}

TEST(MapProjection, GlobeMatchesTheOrthographicClosedForm) {
    struct Case {
        GeoPoint centre;
        double scale;
        double c; // degrees from the centre
    };
    const Case cases[] = {
        {{0, 0}, 250, 0},          {{50.08, 14.42}, 250, 30}, {{50.08, 14.42}, 250, 89.999},
        {{50.08, 14.42}, 250, 90}, {{-89.5, 170}, 300, 60},   {{89.99, 0}, 250, 45},
        {{12, -179}, 4e6, 1e-4},   {{-45, 100}, 1000, 75},
    };
    for (const Case& k : cases) {
        const View view = Globe(k.centre, k.scale);
        for (double alphaDeg = 0; alphaDeg < 360; alphaDeg += 22.5) {
            const double alpha = alphaDeg * kDegree;
            const double c = k.c * kDegree;
            const auto p = map::Project(view, Direct(k.centre, alpha, c));
            ASSERT_TRUE(p.has_value()) << k.c << " " << alphaDeg;
            const Pixel expected{view.width / 2 + k.scale * std::sin(c) * std::sin(alpha),
                                 view.height / 2 - k.scale * std::sin(c) * std::cos(alpha)};
            EXPECT_LT(PixelDistance(*p, expected), 1e-6 * std::max(1.0, k.scale * 1e-4))
                << k.centre.lat << " " << k.c << " " << alphaDeg;
        }
    }
}

TEST(MapProjection, WorldIsLinearInLongitudeAndLatitude) {
    struct Case {
        GeoPoint centre;
        GeoPoint point;
        double dLon; // the point's longitude from the centre as drawn, degrees
    };
    const Case cases[] = {{{0, 0}, {10, 20}, 20},        {{0, 0}, {-80, -179}, -179},
                          {{50, 170}, {40, -170}, 20},   {{50, 170}, {40, 160}, -10},
                          {{0, -10}, {0, 175}, -175},    {{0, 0}, {90, 180}, -180},
                          {{-20, 0}, {0, 540.5}, -179.5}};
    for (const Case& k : cases) {
        const View view = World(k.centre, 400);
        const auto p = map::Project(view, k.point);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, 400 + 400 * k.dLon * kDegree, 1e-9) << k.point.lon;
        EXPECT_NEAR(p->y, 300 - 400 * (k.point.lat - k.centre.lat) * kDegree, 1e-9);
    }
}

TEST(MapProjection, ZoomKeepsThePointUnderTheCursor) {
    struct Case {
        std::string name;
        View view;
        Pixel cursor;
        double factor;
    };
    const Case cases[] = {
        {"globe in", Globe({50.08, 14.42}, 250), {500, 200}, 1.25},
        {"globe out", Globe({50.08, 14.42}, 2000), {100, 500}, 0.8},
        {"globe far in", Globe({-33, 151}, 1e5), {700, 50}, 8},
        {"globe near the edge", Globe({0, 0}, 280), {400 + 270, 300}, 1.1},
        {"globe at the pole", Globe({90, 0}, 500), {300, 400}, 2},
        {"globe across the antimeridian", Globe({0, 179.9}, 5e5), {10, 590}, 1.5},
        {"world in", World({40, 0}, 1000), {600, 100}, 2},
        {"world across the edge", World({0, 175}, 500), {790, 300}, 1.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        View view = k.view;
        const auto under = map::Unproject(view, k.cursor);
        ASSERT_TRUE(under.has_value());
        map::ZoomAbout(view, k.cursor, k.factor);
        EXPECT_DOUBLE_EQ(view.scale, k.view.scale * k.factor);
        const auto after = map::Project(view, *under);
        ASSERT_TRUE(after.has_value());
        EXPECT_LT(PixelDistance(*after, k.cursor), 0.1);
    }
    // The scale's bounds.
    for (const View& base : {Globe({0, 0}, 250), World({0, 0}, 250)}) {
        View view = base;
        map::ZoomAbout(view, {400, 300}, 1e12);
        EXPECT_EQ(view.scale, map::kMaxScale);
        map::ZoomAbout(view, {400, 300}, 1e-12);
        EXPECT_EQ(view.scale, map::MinScale(view));
    }
}

TEST(MapProjection, DragMovesTheGrabbedPointUnderTheTarget) {
    struct Case {
        std::string name;
        View view;
        Pixel from, to;
    };
    const Case cases[] = {
        {"globe", Globe({50.08, 14.42}, 250), {400, 300}, {450, 260}},
        {"globe long", Globe({10, 20}, 280), {200, 250}, {600, 350}},
        {"globe towards the pole", Globe({80, 0}, 250), {400, 300}, {400, 330}},
        {"globe zoomed", Globe({-33, 151}, 1e6), {10, 10}, {790, 590}},
        {"world", World({20, 0}, 800), {100, 100}, {300, 400}},
        {"world across the edge", World({0, 179}, 800), {100, 300}, {700, 300}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        View view = k.view;
        const auto grabbed = map::Unproject(view, k.from);
        ASSERT_TRUE(grabbed.has_value());
        map::Drag(view, k.from, k.to);
        const auto after = map::Project(view, *grabbed);
        ASSERT_TRUE(after.has_value());
        EXPECT_LT(PixelDistance(*after, k.to), 0.1);
    }
    // North stays up: a point can be dragged down no further than to bring the pole to the
    // centre.
    View polar = Globe({80, 0}, 250);
    map::Drag(polar, {400, 300}, {400, 500});
    EXPECT_EQ(polar.centre.lat, 90);
    // Off the disc the globe turns by the drag's length over its radius.
    View view = Globe({10, 20}, 100);
    map::Drag(view, {10, 10}, {60, 30});
    EXPECT_NEAR(view.centre.lon, 20 - 50 / 100.0 / kDegree, 1e-9);
    EXPECT_NEAR(view.centre.lat, 10 + 20 / 100.0 / kDegree, 1e-9);
}

TEST(MapProjection, PanBringsTheOffsetPointToTheCentre) {
    for (const View& base : {Globe({50, 14}, 1000), World({50, 14}, 1000)}) {
        View view = base;
        const auto target = map::Unproject(view, {400 + 30, 300 - 20});
        ASSERT_TRUE(target.has_value());
        map::Pan(view, 30, -20);
        EXPECT_LT(Angle(view.centre, *target) * view.scale, 0.1);
    }
}

TEST(MapProjection, PolylineIsCutAtTheHorizon) {
    const View view = Globe({0, 0}, 250);
    // Along the equator from 30° W to 150° E: hidden beyond 90° E, where it meets the edge.
    const auto pieces = map::ProjectPolyline(view, map::Parallel(0, -30, 150, 1));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_LT(PixelDistance(pieces[0].front(), {400 - 250 * 0.5, 300}), 1e-9);
    EXPECT_LT(PixelDistance(pieces[0].back(), {400 + 250, 300}), 0.1);
    // Out behind the globe and back: two pieces, each meeting the edge.
    const auto twice =
        map::ProjectPolyline(view, map::GreatCircle({-40, -60}, {60, 120}, 1));  // over the pole
    const auto back = map::ProjectPolyline(view, map::Meridian(100, 10, 20, 1)); // all hidden
    EXPECT_TRUE(back.empty());
    std::vector<GeoPoint> outAndBack = map::Parallel(30, 60, 120, 2);
    const auto more = map::Parallel(30, 120, 60, 2);
    outAndBack.insert(outAndBack.end(), more.begin(), more.end());
    const auto pair = map::ProjectPolyline(view, outAndBack);
    ASSERT_EQ(pair.size(), 2u);
    // The parallel at 30° meets the horizon at x = cos 30°, y = sin 30° in units of radius.
    const Pixel onEdge{400 + 250 * std::cos(30 * kDegree), 300 - 250 * std::sin(30 * kDegree)};
    EXPECT_LT(PixelDistance(pair[0].back(), onEdge), 0.1);
    EXPECT_LT(PixelDistance(pair[1].front(), onEdge), 0.1);
    for (const auto& piece : twice) {
        for (const Pixel& p : piece) {
            EXPECT_LE(std::hypot(p.x - 400, p.y - 300), 250 + 1e-9);
        }
    }
}

TEST(MapProjection, PolylineIsCutAtTheWorldMapsEdge) {
    const View view = World({0, 0}, 100);
    // From (10°, 170°) east to (20°, −170°): across the edge at 15°.
    const auto pieces = map::ProjectPolyline(view, std::vector<GeoPoint>{{10, 170}, {20, -170}});
    ASSERT_EQ(pieces.size(), 2u);
    const double y = 300 - 100 * 15 * kDegree;
    EXPECT_LT(PixelDistance(pieces[0].back(), {400 + 100 * kPi, y}), 1e-9);
    EXPECT_LT(PixelDistance(pieces[1].front(), {400 - 100 * kPi, y}), 1e-9);
    EXPECT_LT(
        PixelDistance(pieces[1].back(), {400 - 100 * 170 * kDegree, 300 - 100 * 20 * kDegree}),
        1e-9);
    // Westwards across, and a line within the map that stays whole.
    EXPECT_EQ(map::ProjectPolyline(view, map::Parallel(-40, -150, -200, 5)).size(), 2u);
    EXPECT_EQ(map::ProjectPolyline(view, map::Parallel(-40, -150, 150, 5)).size(), 1u);
}

TEST(MapProjection, PolylineDropsNearPointsButKeepsTheEnds) {
    const View view = Globe({0, 0}, 250);
    // 1001 points over 0.1°, about 0.44 px: the ends only.
    const auto line = map::Parallel(0, 0, 0.1, 0.0001);
    const auto pieces = map::ProjectPolyline(view, line);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 2u);
    EXPECT_LT(PixelDistance(pieces[0].back(), *map::Project(view, line.back())), 1e-12);
}

// Shoelace: the area a piece encloses, px².
double Area(const std::vector<Pixel>& ring) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pixel& a = ring[i];
        const Pixel& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

std::vector<GeoPoint> Quadrangle(double south, double north, double west, double east,
                                 double step = 0.1) {
    std::vector<GeoPoint> ring = map::Parallel(south, west, east, step);
    for (const auto& side :
         {map::Meridian(east, south, north, step), map::Parallel(north, east, west, step),
          map::Meridian(west, north, south, step)}) {
        ring.insert(ring.end(), side.begin() + 1, side.end());
    }
    return ring;
}

TEST(MapProjection, RingsAreClosedAlongTheHorizonAndTheEdges) {
    // A quadrangle across the globe's horizon: its visible half, 80°–90° E, projects onto
    // x = cos φ sin λ, y = sin φ, of area ∫cos²φ dφ · ∫cos λ dλ (units of the radius²),
    // less the slivers between the horizon's 20° arc and the chords it is drawn with,
    // which stray a sixteenth of a pixel from it at most.
    const View globe = Globe({0, 0}, 250);
    const auto visible = map::ProjectRing(globe, Quadrangle(-10, 10, 80, 100));
    ASSERT_EQ(visible.size(), 1u);
    const double phi = 10 * kDegree;
    const double expected = (phi + std::sin(2 * phi) / 2) * (1 - std::sin(80 * kDegree));
    const double slivers = 250 * 20 * kDegree / 16; // px²
    EXPECT_NEAR(Area(visible[0]), expected * 250 * 250, slivers);
    // Wholly behind: nothing.
    EXPECT_TRUE(map::ProjectRing(globe, Quadrangle(-10, 10, 120, 140)).empty());

    // Across the world map's edge (straight edges there, sampled sparsely so that no point
    // is dropped): two pieces, each half the quadrangle.
    const View world = World({0, 0}, 100);
    const auto split = map::ProjectRing(world, Quadrangle(-10, 10, 170, 190, 5));
    ASSERT_EQ(split.size(), 2u);
    const double side = 100 * 20 * kDegree;
    EXPECT_NEAR(Area(split[0]), side * side / 2, 1e-6);
    EXPECT_NEAR(Area(split[1]), side * side / 2, 1e-6);
    // A ring round the north pole: closed along the top edge, the cap from 70° up.
    std::vector<GeoPoint> cap = map::Parallel(70, -180, 179, 1);
    const auto polar = map::ProjectRing(world, cap);
    double area = 0;
    for (const auto& piece : polar) {
        area += Area(piece);
    }
    EXPECT_NEAR(area, (100 * 2 * kPi) * (100 * 20 * kDegree), 1e-6);
}

// The share of the globe's disc that shows what `inside` holds: counted on a grid of
// nodes over the disc, each taken back onto the sphere by the orthographic closed form
// (the point at c = asin ρ from the centre in azimuth atan2(x, y)).
template <class Inside> double VisibleShare(GeoPoint centre, Inside inside) {
    constexpr int kNodes = 1000;
    long in = 0;
    long all = 0;
    for (int i = 0; i < kNodes; ++i) {
        for (int j = 0; j < kNodes; ++j) {
            const double x = -1 + (i + 0.5) * 2 / kNodes;
            const double y = -1 + (j + 0.5) * 2 / kNodes;
            const double rho = std::hypot(x, y);
            if (rho > 1) {
                continue;
            }
            ++all;
            in += inside(Direct(centre, std::atan2(x, y), std::asin(rho))) ? 1 : 0;
        }
    }
    return static_cast<double>(in) / static_cast<double>(all);
}

// A circle of angular radius `radius` (degrees) round `middle`, 1° apart.
std::vector<GeoPoint> Circle(GeoPoint middle, double radius) {
    std::vector<GeoPoint> ring;
    for (int azimuth = 0; azimuth < 360; ++azimuth) {
        ring.push_back(Direct(middle, azimuth * kDegree, radius * kDegree));
    }
    return ring;
}

TEST(MapProjection, GlobeRingsFillWhatTheyEncloseWhateverTheirSize) {
    // What each ring encloses, as its picture in longitude and latitude does, against the
    // share of the disc it fills, both ways round. Rings round the point opposite the
    // centre, across the horizon, larger than a hemisphere, wholly in view.
    const auto within = [](GeoPoint middle, double radius) {
        return [=](GeoPoint p) { return Angle(p, middle) <= radius * kDegree; };
    };
    const struct {
        const char* name;
        GeoPoint centre;
        std::vector<GeoPoint> ring;
        std::function<bool(GeoPoint)> inside;
    } rows[] = {
        {"a cap round the point opposite the centre",
         {0, 0},
         Circle({0, 150}, 80),
         within({0, 150}, 80)},
        {"a cap round the point opposite, seen from the north",
         {30, -20},
         Circle({-20, 130}, 75),
         within({-20, 130}, 75)},
        {"the south polar cap round the point opposite, across the horizon",
         {45, 0},
         map::Parallel(-40, -180, 180, 1),
         [](GeoPoint p) { return p.lat <= -40; }},
        {"the south polar cap from the equator",
         {0, 30},
         map::Parallel(-50, 180, -180, 1),
         [](GeoPoint p) { return p.lat <= -50; }},
        {"the north polar cap wholly in view",
         {90, 0},
         map::Parallel(50, -180, 180, 1),
         [](GeoPoint p) { return p.lat >= 50; }},
        {"a whole zone, larger than a hemisphere",
         {0, 0},
         Quadrangle(-60, 60, 0, 360, 1),
         [](GeoPoint p) { return std::abs(p.lat) <= 60; }},
        {"a whole zone whose slit alone crosses the horizon",
         {70, 0},
         Quadrangle(-60, 60, 0, 360, 1),
         [](GeoPoint p) { return std::abs(p.lat) <= 60; }},
        {"a quadrangle across the horizon",
         {10, 0},
         Quadrangle(-30, 40, 60, 130, 1),
         [](GeoPoint p) {
             return p.lat >= -30 && p.lat <= 40 && std::remainder(p.lon - 95, 360) <= 35 &&
                    std::remainder(p.lon - 95, 360) >= -35;
         }},
    };
    const double scale = 250;
    for (const auto& row : rows) {
        const double expected = VisibleShare(row.centre, row.inside);
        for (const bool reversed : {false, true}) {
            std::vector<GeoPoint> ring = row.ring;
            if (reversed) {
                std::reverse(ring.begin(), ring.end());
            }
            double area = 0;
            for (const auto& piece : map::ProjectRing(Globe(row.centre, scale), ring)) {
                area += Area(piece);
            }
            EXPECT_NEAR(area / (kPi * scale * scale), expected, 0.003)
                << row.name << (reversed ? ", reversed" : "");
        }
    }
}

TEST(MapProjection, FitShowsEveryPointWithinTheMargin) {
    struct Case {
        std::string name;
        std::vector<GeoPoint> points;
    };
    const Case cases[] = {
        {"near Prague", map::GreatCircle({50.08, 14.42}, {50.10, 14.47}, 0.001)},
        {"Prague to Tokyo", map::GreatCircle({50.08, 14.42}, {35.68, 139.69}, 1)},
        {"Tokyo to Los Angeles", map::GreatCircle({35.68, 139.69}, {34.05, -118.24}, 1)},
        {"nearly antipodal", {{0, 0}, {0.0001, 179.9999}}},
        {"one point", {{-33, 151}}},
    };
    constexpr double kMargin = 20;
    for (const Projection projection : {Projection::Globe, Projection::World}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name + (projection == Projection::Globe ? " globe" : " world"));
            View base;
            base.projection = projection;
            const View view = map::Fit(base, k.points, kMargin);
            EXPECT_GT(view.scale, 0);
            EXPECT_LE(view.scale, map::kMaxScale);
            if (projection == Projection::Globe && k.name == "nearly antipodal") {
                EXPECT_DOUBLE_EQ(view.scale, 300 - kMargin); // the whole globe
                continue;
            }
            for (const GeoPoint& g : k.points) {
                const auto p = map::Project(view, g);
                ASSERT_TRUE(p.has_value());
                EXPECT_GE(p->x, kMargin - 1e-6);
                EXPECT_LE(p->x, view.width - kMargin + 1e-6);
                EXPECT_GE(p->y, kMargin - 1e-6);
                EXPECT_LE(p->y, view.height - kMargin + 1e-6);
            }
            if (projection == Projection::World && k.name == "Tokyo to Los Angeles") {
                // The short way across the antimeridian, not across the whole map.
                EXPECT_GT(view.scale, (800 - 2 * kMargin) / (120 * kDegree));
            }
        }
    }
}

TEST(MapProjection, GraticuleLinesLieFiftyToAHundredAndFiftyPixelsApart) {
    const double series[] = {30,         10,          5,           2,           1,
                             30.0 / 60,  20.0 / 60,   10.0 / 60,   5.0 / 60,    2.0 / 60,
                             1.0 / 60,   30.0 / 3600, 20.0 / 3600, 10.0 / 3600, 5.0 / 3600,
                             2.0 / 3600, 1.0 / 3600};
    for (double scale :
         {96.0, 127.3, 250.0, 700.0, 3e3, 1e4, 4e4, 1e5, 3e5, 1e6, 3e6, map::kMaxScale, 1.1e7}) {
        for (const View& view : {Globe({50, 14}, scale), World({50, 14}, scale)}) {
            const double step = map::GraticuleStep(view);
            EXPECT_NE(std::find(std::begin(series), std::end(series), step), std::end(series));
            const double px = step * kDegree * scale;
            EXPECT_GE(px, 50) << scale;
            EXPECT_LE(px, 150) << scale;
        }
    }
}

TEST(MapProjection, GraticuleStaysBoundedAtAnyZoom) {
    const std::vector<NamedView> views = {
        {"globe whole", Globe({30, 0}, 150)},
        {"globe pole in view, deepest zoom", Globe({89.99999, 0}, map::kMaxScale)},
        {"globe pole just outside", Globe({89.9, 10}, 3e5)},
        {"globe equator, deepest zoom", Globe({0, 179.99999}, map::kMaxScale)},
        {"world whole", World({0, 0}, 127.3)},
        {"world polar, deepest zoom", World({89.99995, 0}, map::kMaxScale)},
        {"world deepest zoom", World({-20, 180}, map::kMaxScale)},
    };
    for (const auto& [name, view] : views) {
        SCOPED_TRACE(name);
        const map::Graticule g = map::VisibleGraticule(view);
        EXPECT_GT(g.parallels.size(), 0u);
        EXPECT_GT(g.meridians.size(), 0u);
        EXPECT_LE(g.parallels.size(), map::kMaxGraticuleLines);
        EXPECT_LE(g.meridians.size(), map::kMaxGraticuleLines);
        std::size_t points = 0;
        for (const auto& line : map::GraticulePolylines(view, g)) {
            points += line.size();
        }
        EXPECT_LE(points, 2 * map::kMaxGraticuleLines * 2001);
        // Every line nearest the centre is listed: the centre lies between listed ones.
        EXPECT_LE(g.parallels.front(), view.centre.lat);
        EXPECT_GE(g.parallels.back(), std::min(view.centre.lat, 90.0 - g.latStep));
    }
}

TEST(MapProjection, ScaleBarIsTheLongestRoundLength) {
    struct Case {
        View view;
        double maxPx;
        double metres;
        double metresPerPixel;
    };
    constexpr double kRadius = 6371000;
    const Case cases[] = {
        {Globe({50, 14}, 250), 150, 2e6, kRadius / 250},
        {Globe({-89, 0}, map::kMaxScale), 100, 50, kRadius / map::kMaxScale},
        {World({60, 0}, 1000), 200, 5e5, kRadius * 0.5 / 1000},
        {World({0, 0}, 1000), 1000.0 * 1e6 / kRadius * (1 + 1e-12), 1e6, kRadius / 1000},
    };
    for (const Case& k : cases) {
        const map::ScaleBar bar = map::ChooseScaleBar(k.view, k.maxPx, kRadius);
        EXPECT_DOUBLE_EQ(bar.metres, k.metres);
        EXPECT_NEAR(bar.pixels, k.metres / k.metresPerPixel, 1e-9);
    }
}

} // namespace
