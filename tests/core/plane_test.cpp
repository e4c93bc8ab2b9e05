// Plane coordinates: the convergence and the scale factor against a numerical derivative of
// the projection itself, the inverse against the forward, the ETRS89 step's round trip,
// the latitude iteration's bound, and the domain's refusals. The projections themselves
// are checked against PROJ's cs2cs and GeographicLib's GeoConvert through zorvan-cli
// (tests/cli/plane_test.cpp).

#include "geodesy/plane.h"

#include "platform/Errors.h"
#include "tasks/tasks.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

constexpr double kDegree = 0.017453292519943295;

struct Grid {
    double north; // the grid's northward coordinate
    double east;
};

// γ (the grid's north from the meridian's, clockwise) and m from central differences of
// `project` in φ and λ (degrees); `meridian` and `parallel` are the body's radii there.
struct Derived {
    double gamma;
    double mAlongMeridian;
    double mAlongParallel;
};
Derived Differentiate(const std::function<Grid(double, double)>& project, double phi, double lambda,
                      double a, double f) {
    // Degrees: about 11 m, where the projection's round-off (some 1e-9 m) stays below 1e-10
    // of the difference and the second-order error below 1e-12.
    constexpr double h = 1e-4;
    const Grid n1 = project(phi + h, lambda), n0 = project(phi - h, lambda);
    const Grid e1 = project(phi, lambda + h), e0 = project(phi, lambda - h);
    const double dNorth = n1.north - n0.north, dEast = n1.east - n0.east;
    const double e2 = f * (2 - f);
    const double s = std::sin(phi * kDegree);
    const double w = std::sqrt(1 - e2 * s * s);
    const double meridian = a * (1 - e2) / (w * w * w);
    const double parallel = a / w * std::cos(phi * kDegree);
    Derived d;
    // The meridian's north seen in the grid lies at atan2(dEast, dNorth) from the grid's.
    d.gamma = -std::atan2(dEast, dNorth) / kDegree;
    d.mAlongMeridian = std::hypot(dNorth, dEast) / (2 * h * kDegree * meridian);
    d.mAlongParallel =
        std::hypot(e1.north - e0.north, e1.east - e0.east) / (2 * h * kDegree * parallel);
    return d;
}

// S-JTSK's grid: north is −X, east is −Y.
Grid KrovakGrid(double phi, double lambda) {
    const geodesy::KrovakPoint p = geodesy::KrovakForward(phi, lambda);
    return {-p.x, -p.y};
}

struct DerivativeRow {
    const char* name;
    double phi, lambda;
};

TEST(Plane, KrovakConvergenceAndScaleAreTheProjectionsDerivatives) {
    const DerivativeRow rows[] = {
        {"Praha", 50.0755, 14.4378},
        {"Aš", 50.2239, 12.1947},
        {"Ostrava", 49.8347, 18.2820},
        {"Košice", 48.7164, 21.2611},
        {"the box's north-east", 52.9, 24.9},
        {"the box's south-west", 46.1, 10.1},
        {"on the cone's axis meridian", 49.5, 24.8333333333},
    };
    const double f = 1 / geodesy::kBesselInverseFlattening;
    for (const DerivativeRow& row : rows) {
        const geodesy::KrovakPoint p = geodesy::KrovakForward(row.phi, row.lambda);
        const Derived d = Differentiate(KrovakGrid, row.phi, row.lambda, geodesy::kBesselA, f);
        EXPECT_NEAR(p.gamma, d.gamma, 1e-7) << row.name;
        EXPECT_NEAR(p.m, d.mAlongMeridian, 1e-9) << row.name;
        EXPECT_NEAR(p.m, d.mAlongParallel, 1e-9) << row.name;
    }
}

TEST(Plane, UtmConvergenceAndScaleAreTheProjectionsDerivatives) {
    const DerivativeRow rows[] = {
        {"Praha, zone 33", 50.0755, 14.4378},
        {"Ostrava, zone 34", 49.8347, 18.2820},
        {"south of the equator, west of the meridian", -33.9, 18.4},
        {"far east of the meridian", 60.0, 29.0},
    };
    for (const char* name : {"WGS84", "Bessel"}) {
        const tasks::Body& body = tasks::BodyNamed(name);
        const geodesy::EllipsoidRecord record =
            bodies::FromAxes(std::to_string(body.a), std::to_string(body.b));
        const double f = (record.a - record.b) / record.a;
        for (const DerivativeRow& row : rows) {
            const geodesy::UtmPoint p = geodesy::UtmForward(record, row.phi, row.lambda, 0);
            const auto grid = [&](double phi, double lambda) {
                const geodesy::UtmPoint q = geodesy::UtmForward(record, phi, lambda, p.zone.number);
                return Grid{q.n, q.e};
            };
            const Derived d = Differentiate(grid, row.phi, row.lambda, record.a, f);
            EXPECT_NEAR(p.gamma, d.gamma, 1e-7) << name << ", " << row.name;
            EXPECT_NEAR(p.m, d.mAlongMeridian, 1e-9) << name << ", " << row.name;
            EXPECT_NEAR(p.m, d.mAlongParallel, 1e-9) << name << ", " << row.name;
        }
    }
}

// The inverse lands on the forward's point over the whole domain, in a bounded number of
// the latitude iteration's steps.
TEST(Plane, KrovakInverseUndoesTheForwardInFewSteps) {
    int most = 0;
    for (double phi = geodesy::kSjtskSouth; phi <= geodesy::kSjtskNorth; phi += 0.5) {
        for (double lambda = geodesy::kSjtskWest; lambda <= geodesy::kSjtskEast; lambda += 0.5) {
            const geodesy::KrovakPoint forward = geodesy::KrovakForward(phi, lambda);
            const geodesy::KrovakPoint back = geodesy::KrovakInverse(forward.y, forward.x);
            // 1e-10° is about 0.01 mm.
            EXPECT_NEAR(back.phi, phi, 1e-10) << phi << " " << lambda;
            EXPECT_NEAR(back.lambda, lambda, 1e-10) << phi << " " << lambda;
            EXPECT_NEAR(back.gamma, forward.gamma, 1e-10) << phi << " " << lambda;
            EXPECT_NEAR(back.m, forward.m, 1e-12) << phi << " " << lambda;
            most = std::max(most, back.steps);
        }
    }
    EXPECT_LE(most, 8);
    EXPECT_GE(most, 3);
}

// EPSG:1622 and its inverse (the transposed rotation) undo each other to about a millimetre
// (the linearised rotation's second order), far within the operation's 1 m; each moves a
// point in Czechia by some 100 m.
TEST(Plane, EtrsStepAndItsWayBack) {
    const DerivativeRow rows[] = {{"Praha", 50.0755, 14.4378}, {"Košice", 48.7164, 21.2611}};
    for (const DerivativeRow& row : rows) {
        const geodesy::GeographicPoint etrs = geodesy::Epsg1622Etrs89FromSjtsk(row.phi, row.lambda);
        const geodesy::GeographicPoint back =
            geodesy::Epsg1622SjtskFromEtrs89(etrs.phi, etrs.lambda);
        EXPECT_NEAR(back.phi, row.phi, 2e-8) << row.name; // 2 mm
        EXPECT_NEAR(back.lambda, row.lambda, 3e-8) << row.name;
        const double moved =
            std::hypot((etrs.phi - row.phi) * 111e3,
                       (etrs.lambda - row.lambda) * 111e3 * std::cos(row.phi * kDegree));
        EXPECT_GT(moved, 50.0) << row.name;
        EXPECT_LT(moved, 200.0) << row.name;
    }
}

TEST(Plane, ZoneTexts) {
    struct Row {
        const char* text;
        int number; // 0: refused
        bool north;
    };
    const Row rows[] = {
        {"33N", 33, true}, {"34s", 34, false}, {"1N", 1, true},   {"60S", 60, false},
        {"07n", 7, true},  {"0N", 0, true},    {"61N", 0, true},  {"33", 0, true},
        {"N", 0, true},    {"33U", 0, true},   {"33NN", 0, true}, {"", 0, true},
        {"-3N", 0, true},  {"100N", 0, true},  {"33 N", 0, true},
    };
    for (const Row& row : rows) {
        if (row.number == 0) {
            EXPECT_THROW(geodesy::ReadUtmZone(row.text), geodesy::NoResultError) << row.text;
            continue;
        }
        const geodesy::UtmZone zone = geodesy::ReadUtmZone(row.text);
        EXPECT_EQ(zone.number, row.number) << row.text;
        EXPECT_EQ(zone.north, row.north) << row.text;
    }
    EXPECT_EQ(geodesy::UtmZoneText({33, true}), "33N");
    EXPECT_EQ(geodesy::UtmZoneText({7, false}), "7S");
}

// Every refusal with its message, never a number.
TEST(Plane, OutsideTheDomainsIsRefused) {
    namespace m = platform::messages;
    const geodesy::EllipsoidRecord record = bodies::Wgs84();
    const geodesy::EllipsoidRecord flat = bodies::FromAxes("6378137", "6000000");
    const double inf = INFINITY, nan = NAN;
    struct Row {
        const char* name;
        std::function<void()> run;
        const char* message;
    };
    const Row rows[] = {
        {"S-JTSK south of the box", [] { geodesy::KrovakForward(45.99, 15.0); }, m::kSjtskOutside},
        {"S-JTSK east of the box", [] { geodesy::KrovakForward(49.0, 25.01); }, m::kSjtskOutside},
        {"S-JTSK in the other hemisphere", [] { geodesy::KrovakForward(-49.5, 15.0); },
         m::kSjtskOutside},
        {"S-JTSK NaN", [&] { geodesy::KrovakForward(nan, 15.0); }, m::kSjtskOutside},
        {"S-JTSK Y, X of a point beyond the box", [] { geodesy::KrovakInverse(-300000, 1600000); },
         m::kSjtskOutside},
        {"S-JTSK at the cone's apex", [] { geodesy::KrovakInverse(0, 0); }, m::kSjtskOutside},
        {"S-JTSK Y, X of a point beyond the sphere", [] { geodesy::KrovakInverse(1e12, -1e12); },
         m::kSjtskOutside},
        {"S-JTSK infinite X", [&] { geodesy::KrovakInverse(600000, inf); }, m::kSjtskOutside},
        {"UTM north of 84°", [&] { geodesy::UtmForward(record, 84.01, 15, 0); }, m::kUtmOutside},
        {"UTM south of 80°", [&] { geodesy::UtmForward(record, -80.01, 15, 0); }, m::kUtmOutside},
        {"UTM zone 0", [&] { geodesy::UtmForward(record, 50, 15, 61); }, m::kUtmZone},
        {"UTM typed zone far away", [&] { geodesy::UtmForward(record, 10, 15, 45); },
         m::kUtmTooFar},
        {"UTM infinite longitude", [&] { geodesy::UtmForward(record, 50, inf, 0); },
         m::kLongitudeNotFinite},
        {"UTM latitude beyond 90°", [&] { geodesy::UtmForward(record, 505, 15, 0); },
         m::kLatitudeOutOfRange},
        {"UTM body far from a sphere", [&] { geodesy::UtmForward(flat, 50, 15, 0); },
         m::kUtmFlattening},
        {"UTM easting far away",
         [&] {
             geodesy::UtmReverse(record, {33, true}, 5e6, 5.5e6);
         },
         m::kUtmTooFar},
        {"UTM northing beyond 84°",
         [&] {
             geodesy::UtmReverse(record, {33, true}, 5e5, 9.5e6);
         },
         m::kUtmOutside},
        {"UTM northern zone, southern point",
         [&] {
             geodesy::UtmReverse(record, {33, true}, 5e5, -1000);
         },
         m::kUtmHemisphere},
        {"UTM southern zone, northern point",
         [&] {
             geodesy::UtmReverse(record, {33, false}, 5e5, 10001000);
         },
         m::kUtmHemisphere},
        {"UTM NaN northing",
         [&] {
             geodesy::UtmReverse(record, {33, true}, 5e5, nan);
         },
         m::kUtmOutside},
    };
    for (const Row& row : rows) {
        try {
            row.run();
            ADD_FAILURE() << row.name << ": no error";
        } catch (const geodesy::NoResultError& error) {
            EXPECT_STREQ(error.what(), row.message) << row.name;
        }
    }
}

// The edges of the domains are answered.
TEST(Plane, TheDomainsEdgesAreAnswered) {
    const geodesy::EllipsoidRecord record = bodies::Wgs84();
    EXPECT_NO_THROW(geodesy::KrovakForward(geodesy::kSjtskSouth, geodesy::kSjtskWest));
    EXPECT_NO_THROW(geodesy::KrovakForward(geodesy::kSjtskNorth, geodesy::kSjtskEast));
    EXPECT_EQ(geodesy::UtmForward(record, 84.0, 15.0, 0).zone.number, 33);
    EXPECT_FALSE(geodesy::UtmForward(record, -80.0, 15.0, 0).zone.north);
    // The equator in the southern zone: N of 10 000 000 m.
    EXPECT_NEAR(geodesy::UtmReverse(record, {33, false}, 5e5, 1e7).phi, 0.0, 1e-12);
}

} // namespace
