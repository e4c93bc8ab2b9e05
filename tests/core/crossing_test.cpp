// The crossing of two geodesics, against a path that shares none of its code: a bisection
// along the first geodesic (GeographicLib's exact solver, no projection) of the side of the
// second on which the point lies, and closed forms where the geodesics are meridians and
// the equator.

#include "geodesy/geodesy.h"
#include "platform/Errors.h"
#include "tasks/tasks.h"
#include "tests/common/Bodies.h"

#include <GeographicLib/GeodesicExact.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

struct Line {
    double phi, lambda, alpha;
};

geodesy::EllipsoidRecord Body(std::string_view name) {
    const tasks::Body& body = tasks::BodyNamed(name);
    geodesy::EllipsoidRecord record;
    record.a = body.a;
    record.b = body.b;
    record.e2 = (body.a * body.a - body.b * body.b) / (body.a * body.a);
    return record;
}

// Where along the first line the second is crossed, by bisection of the sine of the angle
// between the second line's azimuth and the azimuth from its start to the point: zero on
// the line, ahead of the start or behind it, and of opposite signs on its two sides.
// `near` brackets the search (half a kilometre each way).
struct Reference {
    double s1, s2, phi, lambda;
};
Reference Bisect(const geodesy::EllipsoidRecord& record, const Line& l1, const Line& l2,
                 double near) {
    const GeographicLib::GeodesicExact g(record.a, (record.a - record.b) / record.a);
    const auto side = [&](double s) {
        double phi, lambda;
        g.Direct(l1.phi, l1.lambda, l1.alpha, s, phi, lambda);
        double s12, azi1, azi2;
        g.Inverse(l2.phi, l2.lambda, phi, lambda, s12, azi1, azi2);
        return std::sin((azi1 - l2.alpha) * std::numbers::pi / 180);
    };
    double lo = near - 500.0, hi = near + 500.0;
    const double atLo = side(lo);
    EXPECT_LT(atLo * side(hi), 0.0) << "no crossing within half a kilometre of " << near;
    for (int k = 0; k < 200 && hi - lo > 1e-10; ++k) {
        const double mid = 0.5 * (lo + hi);
        (side(mid) * atLo > 0.0 ? lo : hi) = mid;
    }
    Reference r;
    r.s1 = 0.5 * (lo + hi);
    g.Direct(l1.phi, l1.lambda, l1.alpha, r.s1, r.phi, r.lambda);
    double azi1, azi2;
    g.Inverse(l2.phi, l2.lambda, r.phi, r.lambda, r.s2, azi1, azi2);
    // Behind the start the azimuth to the point is the line's reversed.
    if (std::cos((azi1 - l2.alpha) * std::numbers::pi / 180) < 0.0)
        r.s2 = -r.s2;
    return r;
}

TEST(GeodesicCrossing, AgreesWithABisectionOnEveryBody) {
    const struct {
        const char* name;
        const char* body;
        Line l1, l2;
        double tolerance; // metres, on s1, s2 and the point
    } rows[] = {
        {"a short crossing, some hundred metres",
         "WGS84",
         {50, 14, 45},
         {50.001, 14.002, 200},
         1e-6},
        {"Praha–Tokio across a line from Reykjavík",
         "GRS80",
         {50.08, 14.42, 40},
         {64.1, -21.9, 80},
         1e-6},
        {"thousands of kilometres, southern hemisphere",
         "Hayford",
         {-33.9, 18.4, 120},
         {-20, 57.5, 200},
         1e-6},
        {"behind the second start", "Bessel", {10, 10, 90}, {20, 15, 0}, 1e-6},
        {"behind both starts", "Krasovský", {10, 10, 270}, {20, 15, 0.5}, 1e-6},
        {"across the antimeridian", "WGS84", {-10, 170, 100}, {-30, -170, 10}, 1e-6},
        {"on the sphere", "Koule", {45, 0, 60}, {60, 30, 170}, 1e-6},
        {"nearly parallel: 0,14° at 5000 km", "WGS84", {0, 0, 0}, {0, 0.1, -0.1}, 1e-5},
        {"nearly parallel: 0,13° at 7000 km", "Bessel", {50, 14, 60}, {49.9, 14.1, 60.02}, 1e-5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const geodesy::EllipsoidRecord record = Body(row.body);
        const geodesy::CrossingSolution got =
            geodesy::GeodesicCrossing(record, row.l1.phi, row.l1.lambda, row.l1.alpha, row.l2.phi,
                                      row.l2.lambda, row.l2.alpha);
        const Reference want = Bisect(record, row.l1, row.l2, got.s1);
        EXPECT_NEAR(got.s1, want.s1, row.tolerance);
        EXPECT_NEAR(got.s2, want.s2, row.tolerance);
        // A metre is about 9e-6° of latitude.
        EXPECT_NEAR(got.phi, want.phi, row.tolerance * 1e-5);
        EXPECT_NEAR(std::remainder(got.lambda - want.lambda, 360.0), 0.0,
                    row.tolerance * 1e-5 / std::cos(want.phi * std::numbers::pi / 180));
    }
}

// Typed axes far from a sphere take GeographicLib's exact geodesic lines, as the inverse
// problem does; the gnomonic projection about the series solver only steers the steps.
TEST(GeodesicCrossing, AgreesWithABisectionOnABodyFarFromASphere) {
    for (const char* b : {"5000000", "8000000"}) {
        SCOPED_TRACE(b);
        const geodesy::EllipsoidRecord record = bodies::FromAxes("6378137", b);
        const Line l1{40, 10, 70}, l2{55, 30, 190};
        const geodesy::CrossingSolution got = geodesy::GeodesicCrossing(
            record, l1.phi, l1.lambda, l1.alpha, l2.phi, l2.lambda, l2.alpha);
        const Reference want = Bisect(record, l1, l2, got.s1);
        EXPECT_NEAR(got.s1, want.s1, 1e-6);
        EXPECT_NEAR(got.s2, want.s2, 1e-6);
    }
}

// Meridians and the equator are geodesics whose lengths GeographicLib's inverse problem
// gives alone: the equator crossed by a meridian, two meridians meeting at the pole.
TEST(GeodesicCrossing, MeetsMeridiansAndTheEquatorWhereTheyMeet) {
    const geodesy::EllipsoidRecord wgs84 = bodies::Wgs84();
    const geodesy::InverseSolution meridianArc = geodesy::InverseProblem(wgs84, 30, 50, 0, 50);
    const geodesy::CrossingSolution equator =
        geodesy::GeodesicCrossing(wgs84, 0, 0, 90, 30, 50, 180);
    EXPECT_NEAR(equator.phi, 0.0, 1e-12);
    EXPECT_NEAR(equator.lambda, 50.0, 1e-12);
    EXPECT_NEAR(equator.s1, wgs84.a * 50 * std::numbers::pi / 180, 1e-6);
    EXPECT_NEAR(equator.s2, meridianArc.s, 1e-6);
    EXPECT_NEAR(equator.alpha1, 90.0, 1e-12);
    EXPECT_NEAR(equator.alpha2, 180.0, 1e-12);

    const geodesy::InverseSolution quarter = geodesy::InverseProblem(wgs84, 0, 0, 90, 0);
    const geodesy::CrossingSolution pole = geodesy::GeodesicCrossing(wgs84, 0, 0, 0, 0, 90, 0);
    EXPECT_NEAR(pole.phi, 90.0, 1e-9);
    EXPECT_NEAR(pole.s1, quarter.s, 1e-6);
    EXPECT_NEAR(pole.s2, quarter.s, 1e-6);
}

// A start on the other line is the crossing: its distance is zero, not the dust of the
// steps (2e-13 m), while a start a millimetre off keeps its millimetre.
TEST(GeodesicCrossing, AStartOnTheOtherLineIsAtDistanceZero) {
    const geodesy::EllipsoidRecord wgs84 = bodies::Wgs84();
    const double metrePerDegree = wgs84.a * std::numbers::pi / 180;
    const struct {
        const char* name;
        double phi1, lambda1, alpha1, phi2, lambda2, alpha2;
        double s1, s2; // the closed forms along the equator and a meridian
        double tolerance;
    } rows[] = {
        {"a meridian's start on the equator", 0, 0, 90, 0, 10, 0, 10 * metrePerDegree, 0, 0},
        {"the equator's start on a meridian", 0, 10, 90, 30, 10, 180, 0, -1, 0},
        {"a millimetre off the equator", 0, 0, 90, 1e-3 / 110574.0, 10, 180, 10 * metrePerDegree,
         1e-3, 1e-6},
    };
    const geodesy::InverseSolution meridianArc = geodesy::InverseProblem(wgs84, 30, 10, 0, 10);
    for (const auto& row : rows) {
        const geodesy::CrossingSolution got = geodesy::GeodesicCrossing(
            wgs84, row.phi1, row.lambda1, row.alpha1, row.phi2, row.lambda2, row.alpha2);
        const double s2 = row.s2 < 0 ? meridianArc.s : row.s2;
        if (row.s1 == 0)
            EXPECT_EQ(got.s1, 0.0) << row.name;
        else
            EXPECT_NEAR(got.s1, row.s1, 1e-6) << row.name;
        if (s2 == 0)
            EXPECT_EQ(got.s2, 0.0) << row.name;
        else
            EXPECT_NEAR(got.s2, s2, 1e-6 + row.tolerance) << row.name;
        EXPECT_FALSE(std::signbit(got.s1) && got.s1 == 0) << row.name;
    }
}

TEST(GeodesicCrossing, RefusesParallelAndCoincidentLines) {
    const geodesy::EllipsoidRecord wgs84 = bodies::Wgs84();
    const struct {
        const char* name;
        Line l1, l2;
        const char* message;
    } rows[] = {
        {"the same line", {50, 14, 45}, {50, 14, 45}, platform::messages::kGeodesicsParallel},
        {"the same line backwards",
         {50, 14, 45},
         {50, 14, 225},
         platform::messages::kGeodesicsParallel},
        {"two meridians' halves",
         {10, 20, 0},
         {-10, 20, 180},
         platform::messages::kGeodesicsParallel},
        {"meeting at 0,014°, below the least angle",
         {0, 0, 0},
         {0, 0.01, -0.01},
         platform::messages::kGeodesicsParallel},
        {"a hundred-thousandth of a degree apart",
         {0, 0, 0},
         {0, 0.00001, -0.00001},
         platform::messages::kGeodesicsParallel},
        {"a latitude beyond the pole",
         {91, 0, 0},
         {0, 1, 0},
         platform::messages::kLatitudeOutOfRange},
    };
    for (const auto& row : rows) {
        try {
            geodesy::GeodesicCrossing(wgs84, row.l1.phi, row.l1.lambda, row.l1.alpha, row.l2.phi,
                                      row.l2.lambda, row.l2.alpha);
            ADD_FAILURE() << row.name << ": answered";
        } catch (const geodesy::NoResultError& error) {
            EXPECT_STREQ(error.what(), row.message) << row.name;
        }
    }
}

} // namespace
