// A path thinned for drawing in longitude and latitude, and cut at the antimeridian. The
// thinned chords are measured against every dense sample with GeographicLib's own distance
// on the ground (the nearest point of the chord found by search), not with the thinning's
// local radii; the cuts against closed forms.

#include "geodesy/path.h"
#include "tests/common/Bodies.h"

#include <GeographicLib/Geodesic.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using geodesy::GeoPoint;

// The ground distance from `p` to the chord a–b drawn straight in longitude and latitude:
// a coarse scan along the chord, then a golden-section search about its best point.
double GroundDistanceToChord(const GeographicLib::Geodesic& g, GeoPoint p, GeoPoint a, GeoPoint b) {
    const auto at = [&](double t) {
        double s = 0.0;
        g.Inverse(p.lat, p.lon, a.lat + t * (b.lat - a.lat), a.lon + t * (b.lon - a.lon), s);
        return s;
    };
    constexpr int kScan = 32;
    int best = 0;
    for (int k = 1; k <= kScan; ++k)
        if (at(static_cast<double>(k) / kScan) < at(static_cast<double>(best) / kScan))
            best = k;
    double lo = std::max(0.0, (best - 1.0) / kScan);
    double hi = std::min(1.0, (best + 1.0) / kScan);
    const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int k = 0; k < 60; ++k) {
        const double x1 = hi - golden * (hi - lo);
        const double x2 = lo + golden * (hi - lo);
        if (at(x1) < at(x2))
            hi = x2;
        else
            lo = x1;
    }
    return std::min({at(lo), at(hi), at(0.0), at(1.0)});
}

bool Same(GeoPoint x, GeoPoint y) {
    return x.lat == y.lat && x.lon == y.lon;
}

struct Thinned {
    std::vector<GeoPoint> points;
    std::size_t checks = 0;
};

// Thins `dense` at 1 m and checks what holds for every path: the ends kept, the kept
// points a subsequence of the samples, every sample within 1 m of its chord on the ground,
// and the work within n·⌈log2 n⌉ samples measured.
Thinned ThinAndCheck(const char* name, const std::vector<GeoPoint>& dense) {
    const geodesy::EllipsoidRecord wgs = bodies::Wgs84();
    const GeographicLib::Geodesic g(wgs.a, (wgs.a - wgs.b) / wgs.a);
    Thinned thinned;
    thinned.points = geodesy::ThinPath(dense, 1.0, wgs, &thinned.checks);
    const std::vector<GeoPoint>& kept = thinned.points;
    EXPECT_GE(kept.size(), 2u) << name;
    EXPECT_TRUE(Same(kept.front(), dense.front())) << name;
    EXPECT_TRUE(Same(kept.back(), dense.back())) << name;
    const double n = static_cast<double>(dense.size());
    EXPECT_LE(static_cast<double>(thinned.checks), n * std::ceil(std::log2(n))) << name;
    double worst = 0.0;
    std::size_t chord = 0; // kept[chord] is the last kept point at or before the sample
    for (std::size_t k = 0; k < dense.size(); ++k) {
        if (chord + 1 < kept.size() && Same(dense[k], kept[chord + 1])) {
            ++chord;
            continue;
        }
        if (k == 0)
            continue;
        EXPECT_LT(chord + 1, kept.size()) << name << ": kept points out of order";
        if (chord + 1 >= kept.size())
            break;
        worst = std::max(worst, GroundDistanceToChord(g, dense[k], kept[chord], kept[chord + 1]));
    }
    EXPECT_EQ(chord + 1, kept.size()) << name << ": a kept point that is no sample";
    EXPECT_LE(worst, 1.0 + 1e-6) << name;
    return thinned;
}

TEST(ThinPath, EverySampleWithinAMetreOfTheChords) {
    const geodesy::EllipsoidRecord wgs = bodies::Wgs84();
    const struct {
        const char* name;
        double phi, lambda, alpha, s; // a geodesic, sampled by chords of about a kilometre
        std::size_t most; // kept points at most: chords of 2 km or more, and the equator's one
    } rows[] = {
        {"Praha to the east-north-east, 3000 km", 50.08, 14.42, 40.0, 3.0e6, 1500},
        {"along the equator", 0.0, 10.0, 90.0, 2.0e6, 2},
        {"across the antimeridian at 35°", 35.0, 170.0, 90.0, 2.5e6, 1250},
        {"near a vertex at 80°", 79.0, -30.0, 80.0, 2.0e6, 1000},
        {"southward, slanted", -10.0, 120.0, 160.0, 2.0e6, 1000},
    };
    for (const auto& row : rows) {
        const std::vector<GeoPoint> dense = geodesy::GeodesicPoints(
            wgs, row.phi, row.lambda, row.alpha, row.s, geodesy::PathChords(wgs, row.s));
        const Thinned thinned = ThinAndCheck(row.name, dense);
        EXPECT_LE(thinned.points.size(), row.most) << row.name;
    }
}

// A meridian and a parallel are straight in longitude and latitude: only their ends stay.
TEST(ThinPath, AStraightLineThinsToItsEnds) {
    const struct {
        const char* name;
        GeoPoint from, to;
    } rows[] = {
        {"a meridian", {40.0, 14.0}, {60.0, 14.0}},
        {"a parallel", {50.0, 10.0}, {50.0, 20.0}},
    };
    for (const auto& row : rows) {
        std::vector<GeoPoint> dense;
        constexpr int kSamples = 2000;
        for (int k = 0; k <= kSamples; ++k) {
            const double t = static_cast<double>(k) / kSamples;
            dense.push_back({row.from.lat + t * (row.to.lat - row.from.lat),
                             row.from.lon + t * (row.to.lon - row.from.lon)});
        }
        dense.back() = row.to;
        const Thinned thinned = ThinAndCheck(row.name, dense);
        EXPECT_EQ(thinned.points.size(), 2u) << row.name;
    }
}

// Over the north pole the longitude jumps by half a turn: the samples on either side of
// the pole stay, and the chord between them is drawn along the pole's parallel. The
// halving isolates the jump with at most two points a level.
TEST(ThinPath, APathOverThePole) {
    const geodesy::EllipsoidRecord wgs = bodies::Wgs84();
    const std::vector<GeoPoint> dense =
        geodesy::GeodesicPoints(wgs, 80.0, 14.0, 0.0, 2.2e6, geodesy::PathChords(wgs, 2.2e6));
    const Thinned thinned = ThinAndCheck("over the north pole", dense);
    EXPECT_LE(
        thinned.points.size(),
        2 * static_cast<std::size_t>(std::ceil(std::log2(static_cast<double>(dense.size())))) + 2);
    std::size_t jumps = 0;
    for (std::size_t k = 1; k < thinned.points.size(); ++k)
        jumps += std::fabs(thinned.points[k].lon - thinned.points[k - 1].lon) > 90.0;
    EXPECT_EQ(jumps, 1u);
}

TEST(SplitAtAntimeridian, PartsEndOnTheAntimeridian) {
    using Parts = std::vector<std::vector<GeoPoint>>;
    const struct {
        const char* name;
        std::vector<GeoPoint> path;
        Parts parts;
    } rows[] = {
        {"no crossing", {{0, 10}, {1, 20}}, {{{0, 10}, {1, 20}}}},
        {"eastward", {{0, 170}, {10, 190}}, {{{0, 170}, {5, 180}}, {{5, -180}, {10, -170}}}},
        {"westward", {{0, -170}, {-4, -190}}, {{{0, -170}, {-2, -180}}, {{-2, 180}, {-4, 170}}}},
        {"a turn further", {{0, 530}, {10, 550}}, {{{0, 170}, {5, 180}}, {{5, -180}, {10, -170}}}},
        {"ending on it", {{0, 170}, {1, 180}}, {{{0, 170}, {1, 180}}}},
        {"through a sample on it",
         {{0, 170}, {1, 180}, {2, 190}},
         {{{0, 170}, {1, 180}}, {{1, -180}, {2, -170}}}},
        {"starting on it eastward", {{0, 180}, {1, 190}}, {{{0, -180}, {1, -170}}}},
        {"starting on it westward", {{0, -180}, {1, -190}}, {{{0, 180}, {1, 170}}}},
        {"touching it and back", {{0, 170}, {1, 180}, {2, 170}}, {{{0, 170}, {1, 180}, {2, 170}}}},
        {"one chord across twice",
         {{0, 0}, {0, 720}},
         {{{0, 0}, {0, 180}}, {{0, -180}, {0, 180}}, {{0, -180}, {0, 0}}}},
        {"one point", {{5, 200}}, {{{5, -160}}}},
    };
    for (const auto& row : rows) {
        const Parts got = geodesy::SplitAtAntimeridian(row.path);
        ASSERT_EQ(got.size(), row.parts.size()) << row.name;
        for (std::size_t p = 0; p < got.size(); ++p) {
            ASSERT_EQ(got[p].size(), row.parts[p].size()) << row.name << ", part " << p;
            for (std::size_t k = 0; k < got[p].size(); ++k) {
                EXPECT_EQ(got[p][k].lat, row.parts[p][k].lat) << row.name << ", " << p << k;
                EXPECT_EQ(got[p][k].lon, row.parts[p][k].lon) << row.name << ", " << p << k;
            }
        }
    }
}

} // namespace
