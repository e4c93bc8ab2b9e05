#include "geodesy/geodesy.h"
#include "platform/Errors.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

using namespace geodesy;

namespace {

using bodies::kSphereRadius;
using bodies::Sphere;
using bodies::Wgs84;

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
        const char* name = "";
    } rows[] = {
        {0, 1},    {-0.0, 1},  {999, 1},
        {1500, 2}, {2500, 3},  {123456, 124},
        {-999, 1}, {-1500, 2}, {2147483646500.0, 2147483647, "the last count that fits"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DirectStepCount(row.s), row.steps) << row.s << " " << row.name;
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
        const char* name = "";
    } rows[] = {
        {kPi / 2 + 0.3, kPi / 2 - 0.3, true, "over the north pole"},
        {kPi + 0.3, -0.3, true, "down the far side to the southern half"},
        {2 * kPi + 0.3, 0.3, false, "over both poles, back on the start meridian"},
        {-(kPi / 2 + 0.3), -kPi / 2 + 0.3, true, "backwards over the south pole"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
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

// The end of a great circle of length s on the sphere, in degrees, with the azimuth there in
// the direction of travel; a negative s runs backwards.
Point GreatCircle(Point start, double s) {
    const double phi1 = DegToRad(start.phi), alpha1 = DegToRad(start.alpha);
    const double delta = s / kSphereRadius;
    const double phi2 = std::asin(std::sin(phi1) * std::cos(delta) +
                                  std::cos(phi1) * std::sin(delta) * std::cos(alpha1));
    const double dLambda = std::atan2(std::sin(alpha1) * std::sin(delta) * std::cos(phi1),
                                      std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    const double alpha2 = std::atan2(std::sin(alpha1) * std::cos(phi1),
                                     std::cos(phi1) * std::cos(delta) * std::cos(alpha1) -
                                         std::sin(phi1) * std::sin(delta));
    return {RadToDeg(phi2), start.lambda + RadToDeg(dLambda), RadToDeg(alpha2)};
}

double TurnDifference(double a, double b) {
    return std::remainder(a - b, 360.0);
}

// Paths that pass a pole within 715 m (0.01°), 71 m (0.001°) or 7 cm (1e-6°) of the axis,
// forwards and backwards, on either side of it: an integration step of a kilometre there
// gave latitudes and longitudes wrong by up to a hundredth of a degree. The longitude is
// compared as it runs, unwrapped: round the pole it sweeps half a turn, eastwards when
// walking forwards with sin α > 0 and westwards when walking backwards.
TEST(DirectProblem, NearAPoleOnASphereFollowsTheGreatCircle) {
    const struct {
        Point start;
        double s;
    } rows[] = {
        {{50, 15, 0.01}, 1e7},    {{50, 15, 0.001}, 5e6},    {{50, 15, 1e-6}, 1e7},
        {{50, 15, 359.999}, 1e7}, {{-50, 15, 0.01}, -1e7},   {{-50, 15, 0.001}, -5e6},
        {{-50, 15, 1e-6}, -1e7},  {{50, 15, 179.999}, -5e6}, {{-50, 15, 359.999}, -1e7},
    };
    for (const auto& row : rows) {
        const Point end = Solve(Sphere(), row.start, row.s);
        const Point exact = GreatCircle(row.start, row.s);
        EXPECT_NEAR(end.phi, exact.phi, 1e-9) << row.start.alpha << " " << row.s;
        EXPECT_NEAR(end.lambda, exact.lambda, 1e-9) << row.start.alpha << " " << row.s;
        EXPECT_NEAR(TurnDifference(end.alpha, exact.alpha), 0, 1e-9)
            << row.start.alpha << " " << row.s;
    }
}

// A point and a direction as vectors in space: near the axis the angles are ill-conditioned,
// the point and the direction are not.
struct SpacePoint {
    double x, y, z;    // metres
    double dx, dy, dz; // unit direction of travel
};

SpacePoint InSpace(const EllipsoidRecord& record, Point p) {
    SpacePoint out{};
    GeodeticToCartesian(record, p.phi, p.lambda, 0, out.x, out.y, out.z);
    const double phi = DegToRad(p.phi), lambda = DegToRad(p.lambda), alpha = DegToRad(p.alpha);
    out.dx =
        -std::cos(alpha) * std::sin(phi) * std::cos(lambda) - std::sin(alpha) * std::sin(lambda);
    out.dy =
        -std::cos(alpha) * std::sin(phi) * std::sin(lambda) + std::sin(alpha) * std::cos(lambda);
    out.dz = std::cos(alpha) * std::cos(phi);
    return out;
}

// The meridian march finds where the path from 50° crosses a meridian; the direct problem
// over that distance must end there, heading the same way, and walking the same distance
// back must return to the start, longitude unwrapped. Meridian 195° is crossed at about
// −50° beyond the north pole; meridian 105° right at the pole, 715 m, 71 m and 7 cm from
// the axis, where the integration step put the direct problem's end 1.1°, 139° and 98° of
// longitude away.
TEST(DirectProblem, NearAPoleOnWgs84MeetsTheMeridianMarch) {
    const struct {
        double alpha;
        double meridian;
    } rows[] = {
        {0.01, 195}, {0.001, 195}, {1e-6, 195}, {359.999, 195},
        {0.01, 105}, {0.001, 105}, {1e-6, 105},
    };
    const EllipsoidRecord wgs = Wgs84();
    for (const auto& row : rows) {
        EllipsoidRecord march = wgs;
        IntersectMeridian(march, 50, 15, row.alpha, row.meridian);
        const Point crossing{RadToDeg(march.phi), RadToDeg(march.lambda), RadToDeg(march.alpha)};
        const SpacePoint expected = InSpace(wgs, crossing);
        const Point direct = Solve(wgs, {50, 15, row.alpha}, march.s);
        const SpacePoint end = InSpace(wgs, direct);
        EXPECT_NEAR(std::hypot(end.x - expected.x, end.y - expected.y, end.z - expected.z), 0, 1e-4)
            << row.alpha << " " << row.meridian;
        EXPECT_NEAR(std::hypot(end.dx - expected.dx, end.dy - expected.dy, end.dz - expected.dz), 0,
                    1e-11)
            << row.alpha << " " << row.meridian;

        const Point back = Solve(wgs, direct, -march.s);
        EXPECT_NEAR(back.phi, 50, 1e-9) << row.alpha << " " << row.meridian;
        EXPECT_NEAR(back.lambda, 15, 1e-9) << row.alpha << " " << row.meridian;
        EXPECT_NEAR(back.alpha, row.alpha, 1e-9) << row.alpha << " " << row.meridian;
    }
}

// Away from the poles the direct problem is the integration step repeated, bit for bit; the
// second path turns at about 88.1°, just short of the pole zone.
TEST(DirectProblem, OutsideThePoleZoneIsThePlainIntegration) {
    const struct {
        Point start;
        double s;
    } rows[] = {{{50, 15, 45.5}, 123456}, {{50, 15, 3}, 1e7}, {{-30, 10, 200}, -5e6}};
    const EllipsoidRecord wgs = Wgs84();
    for (const auto& row : rows) {
        const std::int32_t n = DirectStepCount(row.s);
        const double h = static_cast<double>(static_cast<long double>(row.s) / n);
        GeodesicState state{DegToRad(row.start.phi), DegToRad(row.start.lambda),
                            DegToRad(row.start.alpha)};
        for (std::int32_t i = 0; i < n; ++i)
            state = Rk4GeodesicStep(wgs, state, h);
        EllipsoidRecord record = wgs;
        DirectProblem(record, row.start.phi, row.start.lambda, row.start.alpha, row.s);
        EXPECT_EQ(record.phi, state.phi) << row.s;
        EXPECT_EQ(record.lambda, state.lambda) << row.s;
        EXPECT_EQ(record.alpha, state.alpha) << row.s;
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
