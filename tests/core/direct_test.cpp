#include "geodesy/geodesy.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace geodesy;

namespace {

EllipsoidRecord Wgs84() {
    return ReadEllipsoid("6378137", "6356752.31425", 1);
}

constexpr double kSphereRadius = 6378000.0;
EllipsoidRecord Sphere() {
    return ReadEllipsoid("6378000", "6378000", 1);
}

struct Point {
    double phi, lambda, alpha; // degrees
};

Point Solve(EllipsoidRecord record, Point start, double s) {
    DirectProblem(record, start.phi, start.lambda, start.alpha, s);
    return {RadToDeg(record.phi), RadToDeg(record.lambda), RadToDeg(record.alpha)};
}

// A record whose result fields show whether anything was written.
EllipsoidRecord Marked(EllipsoidRecord record) {
    record.phi = 1.0;
    record.lambda = 2.0;
    record.alpha = 3.0;
    record.s = 4.0;
    return record;
}

void ExpectUnchanged(const EllipsoidRecord& record) {
    EXPECT_EQ(record.phi, 1.0);
    EXPECT_EQ(record.lambda, 2.0);
    EXPECT_EQ(record.alpha, 3.0);
    EXPECT_EQ(record.s, 4.0);
}

TEST(DirectProblem, StepCountsAndTheDistanceBound) {
    const struct {
        double s;
        std::int32_t steps;
    } rows[] = {
        {0, 1},    {-0.0, 1},  {999, 1},
        {1500, 2}, {2500, 3},  {123456, 124},
        {-999, 1}, {-1500, 2}, {2147483646500.0, 2147483647}, // the last count that fits
    };
    for (const auto& row : rows)
        EXPECT_EQ(DirectStepCount(row.s), row.steps) << row.s;
    EXPECT_THROW(DirectStepCount(NAN), platform::InvalidOperationError);

    for (const double s : {2147483647500.0, -2147483647500.0, 1e300, HUGE_VAL}) {
        EllipsoidRecord record = Marked(Wgs84());
        try {
            DirectProblem(record, 50, 15, 45, s);
            ADD_FAILURE() << s;
        } catch (const NoResultError& e) {
            EXPECT_STREQ(e.what(), "Vzdálenost je příliš velká.");
        }
        ExpectUnchanged(record);
    }
}

TEST(DirectProblem, ZeroDistanceGivesTheStartInRadians) {
    for (const double s : {0.0, -0.0}) {
        EllipsoidRecord record = Marked(Wgs84());
        DirectProblem(record, 50, 15, 45.5, s);
        EXPECT_EQ(record.phi, DegToRad(50));
        EXPECT_EQ(record.lambda, DegToRad(15));
        EXPECT_EQ(record.alpha, DegToRad(45.5));
        EXPECT_EQ(record.s, 4.0); // s is not the direct problem's
    }
}

// Agreed with an independent closed-form solution to well under a millimetre.
TEST(DirectProblem, ReferenceRowsOnWgs84) {
    const struct {
        Point start;
        double s;
        Point end;
    } rows[] = {
        {{50, 15, 45}, 100000, {50.6314262, 15.9994206, 45.7691485}},
        {{50, 15, 45.5}, 123456, {50.7712745, 16.2482808, 46.4616547}},
    };
    for (const auto& row : rows) {
        const Point end = Solve(Wgs84(), row.start, row.s);
        EXPECT_NEAR(end.phi, row.end.phi, 1e-7) << row.s;
        EXPECT_NEAR(end.lambda, row.end.lambda, 1e-7) << row.s;
        EXPECT_NEAR(end.alpha, row.end.alpha, 1e-7) << row.s;
    }
}

TEST(DirectProblem, DueNorthKeepsLongitudeAndAzimuthExactly) {
    EllipsoidRecord record = Wgs84();
    const double s = 100000;
    DirectProblem(record, 50, 15, 0, s);
    EXPECT_EQ(record.lambda, DegToRad(15));
    EXPECT_EQ(record.alpha, 0.0);
    // The meridian arc from the start to the end latitude, by Simpson's rule over M.
    const double phi1 = DegToRad(50);
    const int intervals = 100;
    const double width = (record.phi - phi1) / intervals;
    double sum = 0;
    for (int i = 0; i <= intervals; ++i) {
        const double weight = (i == 0 || i == intervals) ? 1 : (i % 2 ? 4 : 2);
        sum += weight * MeridianRadius(record, RadToDeg(phi1 + i * width));
    }
    EXPECT_NEAR(sum * width / 3, s, 1e-6);
}

TEST(DirectProblem, AlongTheEquator) {
    EllipsoidRecord record = Wgs84();
    DirectProblem(record, 0, 10, 90, 250000);
    EXPECT_NEAR(record.phi, 0.0, 1e-15);
    EXPECT_NEAR(record.alpha, DegToRad(90), 1e-15);
    EXPECT_NEAR(record.lambda, DegToRad(10) + 250000 / 6378137.0, 1e-13);
}

// On a sphere the geodesic is a great circle with a closed-form end point.
TEST(DirectProblem, OnASphereFollowsTheGreatCircle) {
    const double phi1 = DegToRad(40), lambda1 = DegToRad(20), alpha1 = DegToRad(30);
    const double s = 1000000, delta = s / kSphereRadius;
    const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) +
                                  std::cos(phi1) * std::sin(delta) * std::cos(alpha1));
    const double lambda2 = lambda1 + std::atan2(std::sin(alpha1) * std::sin(delta) * std::cos(phi1),
                                                std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    // The forward azimuth at the end is the bearing back to the start turned by π.
    const double back =
        std::atan2(std::sin(lambda1 - lambda2) * std::cos(phi1),
                   std::cos(phi2) * std::sin(phi1) -
                       std::sin(phi2) * std::cos(phi1) * std::cos(lambda1 - lambda2));
    EllipsoidRecord record = Sphere();
    DirectProblem(record, 40, 20, 30, s);
    EXPECT_NEAR(record.phi, phi2, 1e-10);
    EXPECT_NEAR(record.lambda, lambda2, 1e-10);
    EXPECT_NEAR(record.alpha, back + kPi, 1e-10);
}

TEST(DirectProblem, AzimuthIsNotWrapped) {
    const Point minus = Solve(Wgs84(), {50, 15, -10}, 10000);
    const Point plain = Solve(Wgs84(), {50, 15, 10}, 10000);
    const Point over = Solve(Wgs84(), {50, 15, 370}, 10000);
    EXPECT_NEAR(minus.alpha, -10, 0.1);
    EXPECT_NEAR(over.alpha, 370, 0.1);
    EXPECT_NEAR(over.alpha - plain.alpha, 360, 1e-9);
    EXPECT_NEAR(over.phi, plain.phi, 1e-12);
}

TEST(DirectProblem, NegativeDistanceWalksBack) {
    for (const double s : {100000.0, 500.0, 1500.0}) {
        const Point start{50, 15, 45};
        const Point end = Solve(Wgs84(), start, s);
        const Point back = Solve(Wgs84(), end, -s);
        EXPECT_NEAR(back.phi, start.phi, 1e-9) << s;
        EXPECT_NEAR(back.lambda, start.lambda, 1e-9) << s;
        EXPECT_NEAR(back.alpha, start.alpha, 1e-9) << s;
    }
}

TEST(DirectProblem, PathOverAPoleIsFolded) {
    EllipsoidRecord record = Wgs84();
    DirectProblem(record, 89, 0, 0, 300000);
    EXPECT_NEAR(RadToDeg(record.phi), 88.3140838, 1e-7);
    NormalizeLongitude(record);
    EXPECT_NEAR(std::fabs(RadToDeg(record.lambda)), 180, 1e-12);
    EXPECT_NEAR(RadToDeg(record.alpha), 180, 1e-12);

    // Along a meridian of a sphere the latitude grows by s/a, whatever poles it passes.
    const struct {
        double arc; // s/a, radians
        double phi; // radians
        bool turned;
    } rows[] = {
        {kPi / 2 + 0.3, kPi / 2 - 0.3, true},     // over the north pole
        {kPi + 0.3, -0.3, true},                  // down the far side to the southern half
        {2 * kPi + 0.3, 0.3, false},              // over both poles, back on the start meridian
        {-(kPi / 2 + 0.3), -kPi / 2 + 0.3, true}, // backwards over the south pole
    };
    for (const auto& row : rows) {
        EllipsoidRecord sphere = Sphere();
        DirectProblem(sphere, 0, 20, 0, row.arc * kSphereRadius);
        EXPECT_NEAR(sphere.phi, row.phi, 1e-9) << row.arc;
        EXPECT_NEAR(sphere.lambda, DegToRad(20) - (row.turned ? kPi : 0), 1e-12) << row.arc;
        EXPECT_EQ(sphere.alpha, row.turned ? kPi : 0.0) << row.arc;
    }

    // A latitude far beyond any count of single folds still comes back at once.
    EllipsoidRecord tiny = ReadEllipsoid("1e-15", "1e-15", 1);
    DirectProblem(tiny, 0, 20, 0, 999); // one step to about 10^18 radians
    EXPECT_LE(std::fabs(tiny.phi), kPi / 2);
    EXPECT_TRUE(tiny.alpha == 0.0 || tiny.alpha == kPi);
}

TEST(DirectProblem, StartAtAPoleLeavesAlongTheMeridianOfTheAzimuth) {
    const struct {
        Point start;
        double s;
        Point end;
    } rows[] = {
        {{90, 10, 45}, 100000, {89.1046959, 145, 180}},
        {{90, 10, 180}, 100000, {89.1046959, 10, 180}},
        {{90, 10, 45}, -100000, {89.1046959, -35, 0}},
        {{-90, 10, 45}, 100000, {-89.1046959, 55, 0}},
        {{-90, 10, 45}, -100000, {-89.1046959, -125, 180}},
    };
    for (const auto& row : rows) {
        const Point end = Solve(Wgs84(), row.start, row.s);
        EXPECT_NEAR(end.phi, row.end.phi, 1e-7) << row.start.phi << " " << row.s;
        EXPECT_NEAR(end.lambda, row.end.lambda, 1e-12) << row.start.phi << " " << row.s;
        EXPECT_NEAR(end.alpha, row.end.alpha, 1e-12) << row.start.phi << " " << row.s;
    }
}

TEST(DirectProblem, ReportsProgressAndCanBeCancelled) {
    std::vector<std::pair<std::int64_t, std::int64_t>> calls;
    EllipsoidRecord record = Wgs84();
    DirectProblem(record, 50, 15, 45, 1e7, [&](std::int64_t done, std::int64_t total) {
        calls.emplace_back(done, total);
        return true;
    });
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected{{4096, 10001}, {8192, 10001}};
    EXPECT_EQ(calls, expected);

    // A fault raised by the caller while it is asked is not the integration's.
    EllipsoidRecord tolerant = Wgs84();
    EXPECT_NO_THROW(DirectProblem(tolerant, 50, 15, 45, 1e7, [](std::int64_t, std::int64_t) {
        volatile double zero = 0.0;
        volatile double infinite = 1.0 / zero;
        (void)infinite;
        return true;
    }));

    int asked = 0;
    EllipsoidRecord cancelled = Marked(Wgs84());
    EXPECT_THROW(DirectProblem(cancelled, 50, 15, 45, 1e7,
                               [&](std::int64_t, std::int64_t) {
                                   ++asked;
                                   return false;
                               }),
                 platform::Aborted);
    EXPECT_EQ(asked, 1);
    ExpectUnchanged(cancelled);
}

TEST(DirectProblem, FloatingPointFaultEndsTheIntegrationEarly) {
    // b = 0 makes e2 = 1 and the meridian radius 0.
    for (const double s : {100.0, 1e7}) {
        int asked = 0;
        EllipsoidRecord record = Marked(ReadEllipsoid("6378137", "0", 1));
        EXPECT_THROW(DirectProblem(record, 50, 15, 45, s,
                                   [&](std::int64_t, std::int64_t) {
                                       ++asked;
                                       return true;
                                   }),
                     platform::DivisionByZeroError)
            << s;
        EXPECT_EQ(asked, 0) << s; // stopped within the first block, not at the end
        ExpectUnchanged(record);
    }
}

} // namespace
