#include "geodesy/geodesy.h"
#include "platform/Errors.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

namespace {

class Cartesian : public ::testing::Test {
  protected:
    const EllipsoidRecord wgs = bodies::Wgs84();
    const EllipsoidRecord prolate = bodies::FromAxes("6356752", "6378137"); // b > a
};

TEST_F(Cartesian, ForwardReferences) {
    const struct {
        double phi, lambda, H, X, Y, Z, tolerance;
    } rows[] = {
        {0, 0, 0, 6378137.0, 0, 0, 1e-9},
        {90, 0, 0, 3.9e-10, 0, 6356752.31425, 1e-8},
        {50, 15, 1000, 3968512.902, 1063359.827, 4863555.082, 1e-3},
        {-50, -165, 1000, -3968512.902, -1063359.827, -4863555.082, 1e-3},
    };
    for (const auto& r : rows) {
        double X = 0, Y = 0, Z = 0;
        GeodeticToCartesian(wgs, r.phi, r.lambda, r.H, X, Y, Z);
        EXPECT_NEAR(X, r.X, r.tolerance) << r.phi << " " << r.lambda;
        EXPECT_NEAR(Y, r.Y, r.tolerance) << r.phi << " " << r.lambda;
        EXPECT_NEAR(Z, r.Z, r.tolerance) << r.phi << " " << r.lambda;
    }
    double X = 0, Y = 0, Z = 0;
    GeodeticToCartesian(wgs, 90, 0, 0, X, Y, Z);
    EXPECT_GT(X, 0.0); // cos of the double right angle is not zero
    EXPECT_EQ(Y, 0.0);
}

TEST_F(Cartesian, RoundTrips) {
    // phi, lambda, H; the latitude and longitude come back within 1e-11°, the height
    // within the tolerance (the single evaluation loses accuracy with height).
    const struct {
        double phi, lambda, H, heightTolerance;
    } rows[] = {
        {0, 0, 0, 1e-9},
        {50, 15, 1000, 1e-7},
        {90, 0, 0, 1e-8},
        {-90, 0, 0, 1e-8},
        {-33.5, -70.25, -400, 1e-7},
        {89.999, 123.4, 5000, 1e-6},
        {12.3456, 179.99, 10000, 1e-6},
        {45, 180, 10000, 1e-6},
    };
    for (const auto& r : rows) {
        double X, Y, Z;
        GeodeticToCartesian(wgs, r.phi, r.lambda, r.H, X, Y, Z);
        double phi = -1, lambda = -1, H = -1;
        CartesianToGeodetic(wgs, phi, lambda, H, X, Y, Z);
        EXPECT_NEAR(phi, r.phi, 1e-11) << r.phi << " " << r.lambda;
        EXPECT_NEAR(lambda, r.lambda, 1e-11) << r.phi << " " << r.lambda;
        EXPECT_NEAR(H, r.H, r.heightTolerance) << r.phi << " " << r.lambda;
    }
}

TEST_F(Cartesian, InverseEdgeCasesAndTheSingleEvaluationError) {
    double phi, lambda, H;
    CartesianToGeodetic(wgs, phi, lambda, H, wgs.a, 0, 0);
    EXPECT_EQ(phi, 0.0);
    EXPECT_EQ(lambda, 0.0);
    EXPECT_NEAR(H, 0.0, 1e-9);

    // Longitude comes from the two-argument arc tangent as it is: 180°, not −180°.
    double X, Y, Z;
    GeodeticToCartesian(wgs, 45, 180, 10000, X, Y, Z);
    EXPECT_GT(Y, 0.0);
    CartesianToGeodetic(wgs, phi, lambda, H, X, Y, Z);
    EXPECT_NEAR(lambda, 180.0, 1e-12);

    // One evaluation of Bowring's formula, no iteration: at 1000 km the height comes
    // back about 7.5 mm and the latitude about 3.4e-8° too large.
    GeodeticToCartesian(wgs, 60, -120, 1e6, X, Y, Z);
    CartesianToGeodetic(wgs, phi, lambda, H, X, Y, Z);
    EXPECT_NEAR(H - 1e6, 7.5e-3, 0.5e-3);
    EXPECT_NEAR(phi - 60, 3.4e-8, 0.1e-8);
    EXPECT_NEAR(lambda, -120, 1e-11);
}

TEST_F(Cartesian, AxisOfRotationGivesThePole) {
    const struct {
        double Z, phi, H;
    } rows[] = {
        {6356752.31425, 90, 0},           {6356752.31425 + 1234.5, 90, 1234.5},
        {-6356752.31425 - 10, -90, 10},   {1.0, 90, 1.0 - 6356752.31425},
        {-1e7, -90, 1e7 - 6356752.31425},
    };
    for (const auto& r : rows) {
        for (double zero : {0.0, -0.0}) {
            double phi = -1, lambda = -1, H = -1;
            CartesianToGeodetic(wgs, phi, lambda, H, zero, zero, r.Z);
            EXPECT_EQ(phi, r.phi) << r.Z;
            EXPECT_EQ(lambda, 0.0) << r.Z;
            EXPECT_NEAR(H, r.H, 1e-9) << r.Z;
        }
    }
}

TEST_F(Cartesian, CentreAndFaultsWriteNothing) {
    double phi = 1, lambda = 2, H = 3;
    try {
        CartesianToGeodetic(wgs, phi, lambda, H, 0, 0, 0);
        FAIL() << "the centre has no geodetic coordinates";
    } catch (const NoResultError& e) {
        EXPECT_STREQ(e.what(), "Bod ve středu nemá zeměpisné souřadnice.");
    }
    EXPECT_EQ(phi, 1);
    EXPECT_EQ(lambda, 2);
    EXPECT_EQ(H, 3);

    // b = 0: the second eccentricity divides by zero.
    EllipsoidRecord flat = wgs;
    flat.b = 0;
    flat.e2 = 1;
    EXPECT_THROW(CartesianToGeodetic(flat, phi, lambda, H, 1e6, 2e6, 3e6),
                 platform::DivisionByZeroError);
    EXPECT_EQ(phi, 1);
    EXPECT_EQ(lambda, 2);
    EXPECT_EQ(H, 3);

    // The same body at its pole: W = 0, N = a/0.
    double X = 4, Y = 5, Z = 6;
    EXPECT_THROW(GeodeticToCartesian(flat, 90, 0, 0, X, Y, Z), platform::Error);
    EXPECT_EQ(X, 4);
    EXPECT_EQ(Y, 5);
    EXPECT_EQ(Z, 6);
}

// Within the evolute of the meridian ellipse (about 43 km from the centre on WGS84) a point
// lies on several normals to the surface: no one latitude, and the closed form would give
// latitudes beyond ±90°. Such points get the message and leave the outputs as they were.
TEST_F(Cartesian, NearTheCentreHasNoOneAnswer) {
    const struct {
        const EllipsoidRecord* body;
        double X, Y, Z;
    } rows[] = {
        {&wgs, 1, 0.33, 1},     {&wgs, 1, 0, 0},           {&wgs, -1, 1, -1},
        {&wgs, 1e-300, 0, 0},   {&wgs, 30000, 0, 100},     {&wgs, 0, -20000, -5000},
        {&prolate, 1, 0.33, 1}, {&prolate, 100, 0, -1000},
    };
    for (const auto& row : rows) {
        double phi = 1, lambda = 2, H = 3;
        try {
            CartesianToGeodetic(*row.body, phi, lambda, H, row.X, row.Y, row.Z);
            ADD_FAILURE() << row.X << " " << row.Y << " " << row.Z << ": " << phi;
        } catch (const NoResultError& e) {
            EXPECT_STREQ(e.what(), "Bod blízko středu nemá jednoznačné zeměpisné souřadnice.");
        }
        EXPECT_EQ(phi, 1);
        EXPECT_EQ(lambda, 2);
        EXPECT_EQ(H, 3);
    }
}

// Across and around that region every point either gets the message or a latitude within
// ±90° that agrees with the sign of Z; beyond about 43 km from the centre every point has
// its answer.
TEST_F(Cartesian, AroundTheCentreLatitudesStayInRange) {
    for (const EllipsoidRecord& body : {wgs, prolate, bodies::Sphere()}) {
        for (double p = 0; p <= 60000; p += 2500) {
            for (double Z = -60000; Z <= 60000; Z += 2500) {
                if (p == 0)
                    continue; // the axis has its own answer
                double phi = 0, lambda = 0, H = 0;
                try {
                    CartesianToGeodetic(body, phi, lambda, H, p * 0.6, p * 0.8, Z);
                } catch (const NoResultError&) {
                    EXPECT_LT(std::hypot(p, Z), 43100) << p << " " << Z;
                    continue;
                }
                EXPECT_LE(std::fabs(phi), 90.0) << p << " " << Z;
                EXPECT_EQ(phi > 0, Z > 0) << p << " " << Z;
                EXPECT_EQ(phi < 0, Z < 0) << p << " " << Z;
            }
        }
    }
}

} // namespace
