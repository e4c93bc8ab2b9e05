#include "geodesy/geodesy.h"
#include "tasks/tasks.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace geodesy;

namespace {

struct Pair {
    const char* name;
    double phi1, lambda1, phi2, lambda2; // degrees
};

// Ordinary, long, nearly antipodal, polar and equatorial pairs.
constexpr Pair kPairs[] = {
    {"ordinary Prague-Brno", 50.08, 14.42, 49.19, 16.61},
    {"ordinary short", 50.0, 14.0, 50.0001, 14.0001},
    {"ordinary southern", -33.9, 18.4, -26.2, 28.0},
    {"ordinary westward", 51.5, -0.1, 48.9, -20.0},
    {"long New York-London", 40.6, -73.8, 51.5, -0.5},
    {"long New York-Sydney", 40.6, -73.8, -33.9, 151.2},
    {"long across the date line", 35.0, 170.0, -20.0, -120.0},
    {"near-antipodal", 30.0, 0.0, -29.9, 179.8},
    {"near-antipodal on the equator", 0.0, 0.0, 0.5, 179.5},
    {"near-antipodal Wellington-Madrid", -41.3, 174.8, 40.4, -3.7},
    {"near-antipodal shifted", 10.0, 20.0, -10.2, -160.3},
    {"from the north pole", 90.0, 0.0, -45.0, 30.0},
    {"from the south pole", -90.0, 0.0, 10.0, 20.0},
    {"over the north pole", 89.9, 10.0, 89.9, -170.0},
    {"to the north pole", 45.0, 10.0, 90.0, 0.0},
    {"near the south pole", -89.5, 0.0, -89.0, 120.0},
    {"equatorial", 0.0, 0.0, 0.0, 90.0},
    {"equatorial westward", 0.0, 10.0, 0.0, -60.0},
    {"equatorial, nearly half round", 0.0, 0.0, 0.0, 179.0},
    {"antipodal on the equator", 0.0, -10.0, 0.0, 170.0},
    {"pole to pole", 90.0, 0.0, -90.0, 0.0},
};

// A body of the main window's list, its axes written and read as the window does.
EllipsoidRecord Record(const tasks::Body& body) {
    return ReadEllipsoid(tasks::AxisText(body.a), tasks::AxisText(body.b), tasks::kMetres);
}

// Distance in space between two points on the ellipsoid: needs nothing of the geodesic.
double Chord(const EllipsoidRecord& record, double phiA, double lambdaA, double phiB,
             double lambdaB) {
    double xa = 0, ya = 0, za = 0, xb = 0, yb = 0, zb = 0;
    GeodeticToCartesian(record, phiA, lambdaA, 0.0, xa, ya, za);
    GeodeticToCartesian(record, phiB, lambdaB, 0.0, xb, yb, zb);
    return std::hypot(xa - xb, ya - yb, za - zb);
}

// The program's own RK4 direct problem, started from the inverse's start and azimuth and
// run over its length, lands on the inverse's end point.
TEST(InverseProblem, TheDirectProblemLandsOnTheEndPointOnEveryBody) {
    double largest = 0.0;
    std::string worst;
    int pairs = 0;
    for (const tasks::Body& body : tasks::kBodies) {
        const EllipsoidRecord record = Record(body);
        for (const Pair& p : kPairs) {
            const InverseSolution inverse =
                InverseProblem(record, p.phi1, p.lambda1, p.phi2, p.lambda2);
            EXPECT_GT(inverse.alpha1, -180.0) << p.name;
            EXPECT_LE(inverse.alpha1, 180.0) << p.name;
            EXPECT_GT(inverse.alpha2, -180.0) << p.name;
            EXPECT_LE(inverse.alpha2, 180.0) << p.name;
            EllipsoidRecord direct = record;
            DirectProblem(direct, p.phi1, p.lambda1, inverse.alpha1, inverse.s);
            const double miss =
                Chord(record, RadToDeg(direct.phi), RadToDeg(direct.lambda), p.phi2, p.lambda2);
            EXPECT_LT(miss, 0.001) << body.name << ", " << p.name << ": s = " << inverse.s;
            if (miss > largest) {
                largest = miss;
                worst = std::string(body.name) + ", " + p.name;
            }
            ++pairs;
        }
    }
    std::printf("largest miss of the direct problem: %.3g m (%s), over %d pairs\n", largest,
                worst.c_str(), pairs);
    RecordProperty("largest_miss_m", std::to_string(largest));
    RecordProperty("pairs", pairs);
}

struct Known {
    const char* name;
    double phi1, lambda1, phi2, lambda2;
    double alpha1, alpha2, s; // closed forms on the sphere of radius 6378000 m
};

// On the sphere the geodesic is a great circle: lengths and azimuths in closed form.
TEST(InverseProblem, GreatCirclesOnTheSphere) {
    constexpr double R = bodies::kSphereRadius;
    constexpr double quarter = R * kPi / 2;
    const Known rows[] = {
        {"along the equator", 0, 0, 0, 90, 90, 90, quarter},
        {"westward on the equator", 0, 0, 0, -45, -90, -90, quarter / 2},
        {"up a meridian", 0, 10, 60, 10, 0, 0, R * kPi / 3},
        {"down a meridian", 60, 10, -30, 10, 180, 180, quarter},
        {"coincident points", 50, 14, 50, 14, NAN, NAN, 0}, // azimuths: the library's
        {"equator to the pole", 0, 0, 90, 0, 0, 0, quarter},
    };
    const EllipsoidRecord sphere = bodies::Sphere();
    for (const Known& row : rows) {
        const InverseSolution got =
            InverseProblem(sphere, row.phi1, row.lambda1, row.phi2, row.lambda2);
        EXPECT_NEAR(got.s, row.s, 1e-6) << row.name;
        if (std::isnan(row.alpha1))
            continue;
        EXPECT_NEAR(got.alpha1, row.alpha1, 1e-9) << row.name;
        EXPECT_NEAR(got.alpha2, row.alpha2, 1e-9) << row.name;
    }
}

// Typed axes far from a sphere, where a series in the flattening no longer holds to the
// shown digits (0.7 mm at f = 0.1, degrees for a body a hundred times longer than wide),
// against the exact geodesic (GeodSolve -E -e a f).
TEST(InverseProblem, BodiesFarFromASphereAgainstTheExactGeodesic) {
    const struct {
        const char* name;
        const char* a;
        const char* b;
        double phi1, lambda1, phi2, lambda2;
        double alpha1, alpha2, s;
    } rows[] = {
        {"f = 0.1", "6378137", "5740323.3", 50, 14, -33.9, 151.2, 70.105570908995801,
         131.463581695639903, 15494673.7521092594},
        {"f = -0.1", "6378137", "7015950.7", 50, 14, -33.9, 151.2, 86.537043417957335,
         131.164060174175091, 16864745.0983459689},
        {"f = 0.5", "6378137", "3189068.5", 50, 14, -49.186111111111, -160, -5.157692104528451,
         -174.880346445708540, 15369445.9148158338},
        {"b = 100 a", "1", "100", 50, 14, -49.186111111111, -160, -161.799451899857246,
         -162.333052534637829, 200.0400032689},
        {"b = 1 m", "6378137", "1", 50, 14, -49.186111111111, -160, -3.000000000000700,
         -176.999999999999289, 12738791.9698244557},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const EllipsoidRecord body = bodies::FromAxes(row.a, row.b);
        const InverseSolution got =
            InverseProblem(body, row.phi1, row.lambda1, row.phi2, row.lambda2);
        EXPECT_NEAR(got.alpha1, row.alpha1, 1e-9);
        EXPECT_NEAR(got.alpha2, row.alpha2, 1e-9);
        EXPECT_NEAR(got.s, row.s, 1e-6 + 1e-12 * row.s);
    }
}

TEST(InverseProblem, RefusesWhatIsNoPairOfPoints) {
    const EllipsoidRecord wgs84 = bodies::Wgs84();
    EXPECT_THROW(InverseProblem(wgs84, 90.5, 0, 0, 0), NoResultError);
    EXPECT_THROW(InverseProblem(wgs84, 0, 0, -91, 0), NoResultError);
    EXPECT_THROW(InverseProblem(wgs84, NAN, 0, 0, 0), NoResultError);
    EXPECT_THROW(InverseProblem(wgs84, 0, INFINITY, 0, 0), NoResultError);
    EllipsoidRecord flat = wgs84;
    flat.b = 0.0;
    EXPECT_THROW(InverseProblem(flat, 0, 0, 1, 1), NoResultError);
    // Prolate bodies are sound too.
    const EllipsoidRecord prolate = bodies::FromAxes("6356752", "6378137");
    EXPECT_GT(InverseProblem(prolate, 10, 0, 20, 30).s, 0.0);
}

} // namespace
