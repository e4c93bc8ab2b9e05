// A path thinned for drawing in longitude and latitude, and cut at the antimeridian and
// where it passes a pole. The thinned chords are measured against every dense sample with
// GeographicLib's own distance on the ground (the nearest point of the chord found by
// search), not with the thinning's local radii; the cuts against closed forms, and the
// passes of a pole against Clairaut's relation.

#include "geodesy/path.h"
#include "tests/common/Bodies.h"

#include <GeographicLib/Geodesic.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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

// Each part of a cut path, point for point, exactly.
void ExpectParts(const std::vector<std::vector<GeoPoint>>& got,
                 const std::vector<std::vector<GeoPoint>>& expected, const char* name) {
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t p = 0; p < got.size(); ++p) {
        ASSERT_EQ(got[p].size(), expected[p].size()) << name << ", part " << p;
        for (std::size_t k = 0; k < got[p].size(); ++k) {
            EXPECT_EQ(got[p][k].lat, expected[p][k].lat) << name << ", " << p << k;
            EXPECT_EQ(got[p][k].lon, expected[p][k].lon) << name << ", " << p << k;
        }
    }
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
        ExpectParts(geodesy::SplitAtAntimeridian(row.path), row.parts, row.name);
    }
}

// Where a path passes a pole its longitude jumps by half a turn: the path is cut there,
// each part ending at the pole with its own meridian's longitude.
TEST(SplitAtPoles, PartsEndAtThePole) {
    using Parts = std::vector<std::vector<GeoPoint>>;
    const geodesy::EllipsoidRecord wgs = bodies::Wgs84();
    const struct {
        const char* name;
        std::vector<GeoPoint> path;
        Parts parts;
    } rows[] = {
        {"along a meridian, folded over the north pole as the march folds it",
         {{85, 10}, {89.995, 10}, {89.9955, 190}, {85, 190}},
         {{{85, 10}, {89.995, 10}, {90, 10}}, {{90, 190}, {89.9955, 190}, {85, 190}}}},
        {"over the south pole",
         {{-89, -30}, {-89.999, -30}, {-89.999, 150}, {-89, 150}},
         {{{-89, -30}, {-89.999, -30}, {-90, -30}}, {{-90, 150}, {-89.999, 150}, {-89, 150}}}},
        {"through a sample at the pole",
         {{89, 10}, {89.99, 10}, {89.99999999, 10}, {89.99, 190}, {89, 190}},
         {{{89, 10}, {89.99, 10}, {90, 10}}, {{90, 190}, {89.99, 190}, {89, 190}}}},
        {"ending at the pole",
         {{89, 10}, {89.5, 10}, {90, 10}},
         {{{89, 10}, {89.5, 10}, {90, 10}}}},
        {"starting at the pole",
         {{90, 0}, {89.5, 10}, {89, 10}},
         {{{90, 0}, {89.5, 10}, {89, 10}}}},
        {"a pole passed 4 km off, by the longitude's sweep",
         {{89.98, 0}, {89.98, 90}, {89.98, 180}},
         {{{89.98, 0}, {89.98, 90}, {89.98, 180}}}},
        {"along the equator", {{0, 0}, {0, 10}, {0, 20}}, {{{0, 0}, {0, 10}, {0, 20}}}},
    };
    for (const auto& row : rows) {
        ExpectParts(geodesy::SplitAtPoles(row.path, wgs, 1.0), row.parts, row.name);
    }
}

// GeographicLib's geodesics from 80° along azimuths that pass the pole at a distance d, by
// Clairaut's relation (cos β at the vertex = cos β1 sin α1, reduced latitudes; d is the
// polar radius of curvature a²/b times the vertex's colatitude): those within the metre
// are cut at the pole, those beyond it are left to sweep round it; either way the parts
// hold every sample and meet the pole at the longitudes of the samples beside it.
TEST(SplitAtPoles, GeodesicsPassingNearThePole) {
    const geodesy::EllipsoidRecord wgs = bodies::Wgs84();
    const double degree = std::numbers::pi / 180.0;
    const double polar = wgs.a * wgs.a / wgs.b;
    const double beta1 = std::atan(wgs.b / wgs.a * std::tan(80.0 * degree));
    const struct {
        const char* name;
        double pole;   // 1 north, −1 south
        double metres; // the distance the geodesic passes the pole at
        std::size_t parts;
    } rows[] = {
        {"over the north pole", 1, 0.0, 2},     {"0.3 m off the north pole", 1, 0.3, 2},
        {"3 m off the north pole", 1, 3.0, 1},  {"30 m off the north pole", 1, 30.0, 1},
        {"over the south pole", -1, 0.0, 2},    {"0.3 m off the south pole", -1, 0.3, 2},
        {"3 m off the south pole", -1, 3.0, 1},
    };
    for (const auto& row : rows) {
        const double alpha = std::asin(std::sin(row.metres / polar) / std::cos(beta1)) / degree;
        const double s = 2.2e6;
        const std::vector<GeoPoint> dense = geodesy::GeodesicPoints(
            wgs, row.pole * 80.0, 14.0, row.pole > 0 ? alpha : 180.0 - alpha, s,
            geodesy::PathChords(wgs, s));
        const auto parts = geodesy::SplitAtPoles(dense, wgs, 1.0);
        ASSERT_EQ(parts.size(), row.parts) << row.name;
        std::size_t samples = 0;
        for (const auto& part : parts)
            samples += part.size();
        EXPECT_EQ(samples, dense.size() + 2 * (row.parts - 1)) << row.name;
        if (parts.size() != 2)
            continue;
        const GeoPoint end = parts[0].back();
        const GeoPoint start = parts[1].front();
        EXPECT_EQ(end.lat, row.pole * 90.0) << row.name;
        EXPECT_EQ(start.lat, row.pole * 90.0) << row.name;
        EXPECT_EQ(end.lon, parts[0][parts[0].size() - 2].lon) << row.name;
        EXPECT_EQ(start.lon, parts[1][1].lon) << row.name;
        // Nearly half a turn between the meridians of arrival and departure: a pass at d
        // seen from samples some 500 m either side sweeps 180° less about 2·d/500 m rad.
        EXPECT_NEAR(std::fabs(std::remainder(start.lon - end.lon, 360.0)), 180.0,
                    0.5 + 4.0 * row.metres / 500.0 / degree)
            << row.name;
    }
}

} // namespace
