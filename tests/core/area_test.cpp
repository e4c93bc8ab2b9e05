#include "geodesy/geodesy.h"
#include "platform/Errors.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

namespace {

EllipsoidRecord Sphere(double radius) {
    EllipsoidRecord record;
    record.a = radius;
    record.b = radius;
    record.e2 = 0.0;
    return record;
}

// The closed form of the zone between two parallels, per radian of longitude:
// b² · [q(φ)] with q = s/(2(1 − e²s²)) + atanh(e·s)/(2e), s = sin φ.
long double ZoneClosedForm(const EllipsoidRecord& r, long double phiA, long double phiB) {
    const long double a = r.a, b = r.b;
    const long double e = std::sqrt((a * a - b * b) / (a * a));
    auto q = [&](long double degrees) {
        const long double s = std::sin(degrees * std::acos(-1.0L) / 180.0L);
        return s / (2 * (1 - e * e * s * s)) + std::atanh(e * s) / (2 * e);
    };
    return b * b * (q(phiB) - q(phiA));
}

TEST(QuadrangleArea, ZeroSpansAndSignSymmetry) {
    const EllipsoidRecord wgs = bodies::Wgs84(0.001);
    EXPECT_EQ(QuadrangleArea(wgs, 48.5, 48.5, 12.0, 18.0), 0.0);
    EXPECT_EQ(QuadrangleArea(wgs, 48.5, 51.0, 15.0, 15.0), 0.0);

    const struct {
        double phiA, phiB, lambdaA, lambdaB;
    } quads[] = {
        {48.5, 51.0, 12.0, 18.9},
        {-10.0, 35.0, -170.0, 170.0},
        {-90.0, -60.0, 0.0, 1.0},
        {0.0, 100.0, 0.0, 90.0},
    };
    for (const auto& q : quads) {
        const double area = QuadrangleArea(wgs, q.phiA, q.phiB, q.lambdaA, q.lambdaB);
        EXPECT_GT(area, 0.0) << q.phiA << " " << q.phiB;
        // Δλ flips exactly; h flips exactly but φ then starts at the other bound, so
        // the latitude sum runs over the same samples in the other order.
        EXPECT_EQ(QuadrangleArea(wgs, q.phiA, q.phiB, q.lambdaB, q.lambdaA), -area);
        EXPECT_NEAR(QuadrangleArea(wgs, q.phiB, q.phiA, q.lambdaA, q.lambdaB), -area, 1e-12 * area);
        EXPECT_NEAR(QuadrangleArea(wgs, q.phiB, q.phiA, q.lambdaB, q.lambdaA), area, 1e-12 * area);
    }
}

TEST(QuadrangleArea, WholeSurface) {
    const EllipsoidRecord sphere = Sphere(6378.0);
    const long double fourPiR2 = 4 * std::acos(-1.0L) * 6378.0L * 6378.0L;
    EXPECT_NEAR(QuadrangleArea(sphere, -90, 90, 0, 360), fourPiR2, 1e-12 * fourPiR2);

    const EllipsoidRecord wgs = bodies::Wgs84(0.001);
    const double surface = QuadrangleArea(wgs, -90, 90, 0, 360);
    EXPECT_NEAR(surface, 510065621.72, 0.01);
    const long double exact = 2 * std::acos(-1.0L) * ZoneClosedForm(wgs, -90, 90);
    EXPECT_NEAR(surface, exact, 1e-12 * exact);
}

TEST(QuadrangleArea, ZonesAgainstTheClosedForm) {
    const EllipsoidRecord wgs = bodies::Wgs84(0.001);
    // Next to a pole cos φ is small, and the samples' latitudes, rounded to doubles, weigh
    // more in it.
    const struct {
        double phiA, phiB, relative;
    } zones[] = {{0, 90, 1e-12},
                 {48.5, 51, 1e-12},
                 {-30, 45.25, 1e-12},
                 {89, 90, 1e-11},
                 {-0.001, 0.001, 1e-12}};
    for (const auto& z : zones) {
        const long double exact = ZoneClosedForm(wgs, z.phiA, z.phiB) * std::acos(-1.0L) / 2;
        EXPECT_NEAR(QuadrangleArea(wgs, z.phiA, z.phiB, -45, 45), exact, z.relative * exact)
            << z.phiA << " " << z.phiB;
    }
}

TEST(QuadrangleArea, SpansBeyondTheSurfaceAreCountedAsGiven) {
    const EllipsoidRecord wgs = bodies::Wgs84(0.001);
    const double zone = QuadrangleArea(wgs, 10, 40, 0, 360);
    EXPECT_DOUBLE_EQ(QuadrangleArea(wgs, 10, 40, 0, 720), 2 * zone);
    // Beyond the pole cos φ turns negative.
    EXPECT_LT(QuadrangleArea(wgs, 0, 100, 0, 10), QuadrangleArea(wgs, 0, 90, 0, 10));
}

TEST(QuadrangleArea, DegenerateEllipsoidAtAPoleIsAFault) {
    // b = 0: e2 = 1, so W = 0 at the pole and M = 0/0.
    EllipsoidRecord flat;
    flat.a = 6378.137;
    flat.b = 0.0;
    flat.e2 = 1.0;
    EXPECT_THROW(QuadrangleArea(flat, -90, 0, 0, 10), platform::Error);
    EXPECT_THROW(QuadrangleArea(flat, 80, 90, 0, 10), platform::Error);
    // Away from the poles the same body integrates without a fault.
    EXPECT_NO_THROW(QuadrangleArea(flat, 10, 20, 0, 10));
}

} // namespace
