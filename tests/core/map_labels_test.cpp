// Where the map's labels go (map/Labels.h): the sides round a point in their order, the
// first free one taken, nothing outside the window, a label left out where nothing is free,
// and, over many random scenes, no placed label touching another, a point or a stroke,
// checked by sampling rather than by the placer's own tests.

#include "map/Labels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The anchor of the tests: a point's disc of radius 5 at (200, 150).
constexpr map::Box kAnchor{195, 145, 205, 155};
constexpr double kDistance = 3.0;
constexpr double kHalfCorner = 3.0 * 0.70710678118654752; // the gap along a diagonal

void ExpectBox(const map::Box& got, const map::Box& expected, const char* name) {
    EXPECT_NEAR(got.left, expected.left, 1e-12) << name;
    EXPECT_NEAR(got.top, expected.top, 1e-12) << name;
    EXPECT_NEAR(got.right, expected.right, 1e-12) << name;
    EXPECT_NEAR(got.bottom, expected.bottom, 1e-12) << name;
}

TEST(MapLabels, EachSideIsBesideTheAnchorAtTheDistance) {
    // A label of 40 × 10, worked out by hand from the anchor's edges.
    const struct {
        const char* name;
        map::Side side;
        map::Box expected;
    } cases[] = {
        {"right", map::Side::Right, {208, 145, 248, 155}},
        {"left", map::Side::Left, {152, 145, 192, 155}},
        {"above", map::Side::Above, {180, 132, 220, 142}},
        {"below", map::Side::Below, {180, 158, 220, 168}},
        {"above right",
         map::Side::AboveRight,
         {205 + kHalfCorner, 135 - kHalfCorner, 245 + kHalfCorner, 145 - kHalfCorner}},
        {"above left",
         map::Side::AboveLeft,
         {155 - kHalfCorner, 135 - kHalfCorner, 195 - kHalfCorner, 145 - kHalfCorner}},
        {"below right",
         map::Side::BelowRight,
         {205 + kHalfCorner, 155 + kHalfCorner, 245 + kHalfCorner, 165 + kHalfCorner}},
        {"below left",
         map::Side::BelowLeft,
         {155 - kHalfCorner, 155 + kHalfCorner, 195 - kHalfCorner, 165 + kHalfCorner}},
        {"centre", map::Side::Centre, {180, 145, 220, 155}},
    };
    for (const auto& c : cases)
        ExpectBox(map::BoxBeside(kAnchor, c.side, 40, 10, kDistance), c.expected, c.name);
}

TEST(MapLabels, StrokesMeetBoxesAsDrawn) {
    const map::Box box{10, 10, 20, 20};
    const struct {
        const char* name;
        map::Pixel a, b;
        double halfWidth;
        bool meets;
    } cases[] = {
        {"through the middle", {0, 15}, {30, 15}, 0, true},
        {"ends inside", {15, 15}, {40, 40}, 0, true},
        {"passes above", {0, 8}, {30, 8}, 1, false},
        {"passes above, thick enough to touch", {0, 8}, {30, 8}, 2.5, true},
        {"diagonal past the corner", {0, 25}, {25, 0}, 0, true},
        {"diagonal just off the corner", {0, 18}, {18, 0}, 0, false},
        {"diagonal off the corner, thick", {0, 18}, {18, 0}, 1.5, true},
        {"diagonal outside", {0, 12}, {12, 0}, 0, false},
        {"stops short", {0, 15}, {9, 15}, 0.5, false},
        {"vertical right of it", {21, 0}, {21, 30}, 0.5, false},
        {"a single point inside", {12, 12}, {12, 12}, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map::SegmentMeetsBox(c.a, c.b, c.halfWidth, box), c.meets) << c.name;
    EXPECT_TRUE(map::Overlap({0, 0, 10, 10}, {9, 9, 12, 12}));
    EXPECT_FALSE(map::Overlap({0, 0, 10, 10}, {10, 0, 12, 10})) << "a shared edge";
}

TEST(MapLabels, TakesTheFirstFreeSideInOrderAndLeavesALabelOutWhenNoneIs) {
    // Small labels (8 × 8), so that the sides do not cover one another; each side in turn
    // is blocked by a box where its label would go, and the next side in order is taken.
    map::LabelPlacer placer(400, 300);
    placer.Take(kAnchor);
    for (std::size_t i = 0; i < map::kAround.size(); ++i) {
        const std::optional<map::Box> box = placer.Place(kAnchor, 8, 8, kDistance);
        ASSERT_TRUE(box) << i;
        ExpectBox(*box, map::BoxBeside(kAnchor, map::kAround[i], 8, 8, kDistance), "side");
    }
    EXPECT_FALSE(placer.Place(kAnchor, 8, 8, kDistance)) << "every side is taken";
    EXPECT_EQ(placer.Tried(), (1u + 2 + 3 + 4 + 5 + 6 + 7 + 8) + 8);
}

TEST(MapLabels, StaysInsideTheWindow) {
    map::LabelPlacer placer(400, 300);
    // At the right edge: left of the point. In the top left corner: below right.
    const std::optional<map::Box> right = placer.Place({385, 145, 395, 155}, 40, 10, kDistance);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->right, 382);
    const std::optional<map::Box> corner = placer.Place({0, 0, 6, 6}, 40, 10, kDistance);
    ASSERT_TRUE(corner);
    EXPECT_GT(corner->left, 6);
    EXPECT_GT(corner->top, 6);
    // Wider than the window: nowhere.
    EXPECT_FALSE(placer.Place(kAnchor, 500, 10, kDistance));
    // A graticule's label has one place.
    EXPECT_TRUE(placer.PlaceAt({50, 50, 90, 60}));
    EXPECT_FALSE(placer.PlaceAt({88, 55, 120, 65})) << "it would touch the one before";
    EXPECT_FALSE(placer.PlaceAt({395, 50, 420, 60})) << "beyond the edge";
}

TEST(MapLabels, KeepsClearOfTheLinesNearThePoint) {
    // A line drawn finely (0.1 px apart) through the point, level: right and left are
    // covered, the label goes above. Far from the point, a line takes nothing.
    std::vector<map::Pixel> line;
    for (int i = 0; i <= 4000; ++i)
        line.push_back({i * 0.1, 150});
    const map::LabelPlacer::Circle near[] = {{{200, 150}, 60}};
    map::LabelPlacer placer(400, 300);
    placer.Take(kAnchor);
    placer.TakeNear(line, near, 1.0, 4.0);
    const std::optional<map::Box> box = placer.Place(kAnchor, 40, 10, kDistance);
    ASSERT_TRUE(box);
    ExpectBox(*box, map::BoxBeside(kAnchor, map::Side::Above, 40, 10, kDistance), "above");
    // A stroke of the line beyond the circle's reach does not count.
    EXPECT_TRUE(placer.Free({300, 140, 340, 160}));

    // A line sampled coarsely (points 300 px apart) still counts where it passes the point.
    const map::Pixel coarse[] = {{0, 150}, {300, 150}, {400, 150}};
    map::LabelPlacer other(400, 300);
    other.TakeNear(coarse, near, 1.0, 4.0);
    EXPECT_FALSE(other.Free(map::BoxBeside(kAnchor, map::Side::Right, 40, 10, kDistance)));
}

// Whether a stroke comes within `halfWidth` of a box, by sampling it every 0.05 px.
bool SampledMeets(map::Pixel a, map::Pixel b, double halfWidth, const map::Box& box) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int samples = static_cast<int>(length / 0.05) + 1;
    for (int i = 0; i <= samples; ++i) {
        const double t = static_cast<double>(i) / samples;
        const double x = a.x + t * (b.x - a.x);
        const double y = a.y + t * (b.y - a.y);
        const double dx = std::max({box.left - x, 0.0, x - box.right});
        const double dy = std::max({box.top - y, 0.0, y - box.bottom});
        if (std::max(dx, dy) < halfWidth - 0.05)
            return true;
    }
    return false;
}

TEST(MapLabels, RandomScenesNeverLetLabelsTouchAnythingTaken) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> x(0, 600);
    std::uniform_real_distribution<double> y(0, 400);
    std::uniform_real_distribution<double> width(6, 160);
    std::uniform_real_distribution<double> turn(0, 6.283185307179586);
    constexpr double kGap = 2.0;
    std::size_t placedInAll = 0;
    for (int scene = 0; scene < 40; ++scene) {
        map::LabelPlacer placer(600, 400, 2.0, kGap);
        std::vector<map::Box> points;
        struct Arrow {
            map::Pixel a, b;
        };
        std::vector<Arrow> arrows;
        for (int i = 0; i < 12; ++i) {
            const map::Pixel at{x(random), y(random)};
            points.push_back({at.x - 5, at.y - 5, at.x + 5, at.y + 5});
            placer.Take(points.back());
            const double angle = turn(random);
            arrows.push_back({at, {at.x + 36 * std::sin(angle), at.y - 36 * std::cos(angle)}});
            placer.TakeSegment(arrows.back().a, arrows.back().b, 5);
        }
        std::vector<map::Box> placed;
        for (const map::Box& point : points)
            if (const std::optional<map::Box> box = placer.Place(point, width(random), 14, 3))
                placed.push_back(*box);
        EXPECT_LE(placer.Tried(), points.size() * map::kAround.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const map::Box& box = placed[i];
            EXPECT_TRUE(box.left >= 2 && box.top >= 2 && box.right <= 598 && box.bottom <= 398);
            for (std::size_t k = i + 1; k < placed.size(); ++k)
                EXPECT_FALSE(map::Overlap(box.Grown(kGap), placed[k])) << scene << " " << i;
            for (const map::Box& point : points)
                EXPECT_FALSE(map::Overlap(box.Grown(kGap), point)) << scene << " " << i;
            for (const Arrow& arrow : arrows)
                EXPECT_FALSE(SampledMeets(arrow.a, arrow.b, 5 + kGap, box)) << scene << " " << i;
        }
        placedInAll += placed.size();
    }
    // The scenes leave room for most labels: the test does not pass by placing none.
    EXPECT_GT(placedInAll, 40u * 12u / 2);
}

} // namespace
