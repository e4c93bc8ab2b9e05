/*
 * Tests the groundwork under the geodesic problems: reading axes from text, radii of curvature,
 * wrapping a longitude, degree and radian conversions, and one RK4 step. The tests that parse a
 * decimal comma share a fixture, since the separator is a setting that outlives the call. The
 * others fill a record by hand or take a body from the shared helpers.
 */
#include "geodesy/geodesy.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"
#include "tests/common/Bodies.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace geodesy;

namespace {

// TearDown puts the point back even when a test fails, so a test run later in the same process
// does not parse its numbers with a comma.
struct CommaSeparator : ::testing::Test {
    void SetUp() override { platform::SetDecimalSeparator(","); }
    void TearDown() override { platform::SetDecimalSeparator("."); }
};

using Ellipsoid = CommaSeparator;

TEST_F(Ellipsoid, ReadsTheAxesInMetresOrKilometres) {
    const EllipsoidRecord wgs = ReadEllipsoid("6378137", "6356752,31425", 1);
    EXPECT_EQ(wgs.a, 6378137.0);
    EXPECT_EQ(wgs.b, 6356752.31425);
    // Plain doubles give ...634917; at extended precision it rounds to ...63487.
    EXPECT_NEAR(wgs.e2, 0.006694379988634917, 1e-16);
    EXPECT_EQ(wgs.phi, 0.0);
    EXPECT_EQ(wgs.s, 0.0);
    // The last argument scales both axes: 6378137 × 0.001 = 6378.137. Doubles near 6356 lie about
    // 9.1e-13 apart, so 1e-12 lets b be off by one step.
    const EllipsoidRecord km = ReadEllipsoid("6378137", "6356752,31425", 0.001);
    EXPECT_EQ(km.a, 6378.137);
    EXPECT_NEAR(km.b, 6356.75231425, 1e-12);
}

TEST_F(Ellipsoid, ConvertsTheSemiMinorTextFirstAndRaisesFaults) {
    try {
        ReadEllipsoid("zvol zorvan", "zvol zorvan", 1);
        FAIL();
    } catch (const platform::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'zvol zorvan' is not a valid floating point value");
    }
    EXPECT_THROW(ReadEllipsoid("x", "1", 1), platform::ConversionError);
    // A zero semi-major axis becomes a divisor in e2: b² over 0 is a division by zero, 0 over 0 an
    // invalid operation, and the two raise different types.
    EXPECT_THROW(ReadEllipsoid("0", "6356752", 1), platform::DivisionByZeroError);
    EXPECT_THROW(ReadEllipsoid("0", "0", 1), platform::InvalidOperationError);
}

TEST_F(Ellipsoid, RadiiOfCurvature) {
    const EllipsoidRecord wgs = ReadEllipsoid("6378137", "6356752,31425", 1);
    // Closed forms give the ends: at the equator M = b²/a, N = a and R = √(MN) = b; at the pole
    // all three equal a²/b.
    const struct {
        double latitude, M, N, R;
    } rows[] = {
        {0, 6335439.327302, 6378137.000000, 6356752.314250},
        {50, 6372955.925736, 6390702.044192, 6381822.816574},
        {90, 6399593.625754, 6399593.625754, 6399593.625754},
    };
    for (const auto& row : rows) {
        EXPECT_NEAR(MeridianRadius(wgs, row.latitude), row.M, 1e-6) << row.latitude;
        EXPECT_NEAR(PrimeVerticalRadius(wgs, row.latitude), row.N, 1e-6) << row.latitude;
        EXPECT_NEAR(MeanRadius(wgs, row.latitude), row.R, 1e-6) << row.latitude;
    }
    const EllipsoidRecord sphere = bodies::Sphere();
    EXPECT_EQ(sphere.e2, 0.0);
    for (double latitude : {-90.0, 0.0, 33.3, 90.0}) {
        EXPECT_EQ(MeridianRadius(sphere, latitude), 6378000.0);
        EXPECT_EQ(PrimeVerticalRadius(sphere, latitude), 6378000.0);
        EXPECT_EQ(MeanRadius(sphere, latitude), 6378000.0);
    }
}

// 4.0 loses one turn, 4 − 2π = −2.2832, and 20.0 loses three, 20 − 6π = 1.1504. Both π and −π stay
// as they are.
TEST(NormalizeLongitude, WrapsOnePeriodAStepAndBoundsTheWork) {
    const struct {
        double in, out;
    } rows[] = {
        {3.0, 3.0},
        {-3.0, -3.0},
        {4.0, -2.2831853071795862},
        {-4.0, 2.2831853071795862},
        {7.0, 0.7168146928204138},
        {-10.0, 2.5663706143591725},
        {20.0, 1.1504440784612413},
        {kPi, kPi},
        {-kPi, -kPi},
    };
    for (const auto& row : rows) {
        EllipsoidRecord record;
        record.lambda = row.in;
        NormalizeLongitude(record);
        EXPECT_EQ(record.lambda, row.out) << row.in;
    }
    // At 1e300 neighbouring doubles lie far more than 2π apart, so subtracting one turn changes
    // nothing and a plain loop would never end. Only the bound is checked.
    for (double huge : {1e11, -1e11, 1e300, -1.7e308, 3 * kPi}) {
        EllipsoidRecord record;
        record.lambda = huge;
        NormalizeLongitude(record);
        EXPECT_LE(std::fabs(record.lambda), kPi) << huge;
    }
}

TEST(DegreeRadianForms, AgreeToOneUnitInTheLastPlace) {
    for (double degrees : {0.0, 1.0, 45.0, 50.0, 89.9999999, 90.0, -123.456, 359.0}) {
        const double r1 = DegToRad(degrees);
        const double r2 = DegToRadFactor(degrees);
        // The allowance is the gap from |r1| to the next double up.
        EXPECT_LE(std::fabs(r1 - r2), std::nextafter(std::fabs(r1), INFINITY) - std::fabs(r1));
        EXPECT_NEAR(RadToDeg(r1), degrees, 1e-13 * std::max(1.0, std::fabs(degrees)));
        EXPECT_NEAR(RadToDegFactor(r2), degrees, 1e-13 * std::max(1.0, std::fabs(degrees)));
    }
    EXPECT_EQ(RadToDeg(kPi), 180.0);
    EXPECT_EQ(DegToRad(180.0), kPi);
}

TEST(Rk4GeodesicStep, SpecialCases) {
    const EllipsoidRecord wgs = bodies::Wgs84();
    const GeodesicState start{0.8, 0.3, 0.7};
    const GeodesicState same = Rk4GeodesicStep(wgs, start, 0.0);
    EXPECT_EQ(same.phi, start.phi);
    EXPECT_EQ(same.lambda, start.lambda);
    EXPECT_EQ(same.alpha, start.alpha);

    // The sine of azimuth 0 is exactly 0, so longitude and azimuth may not change by even a bit.
    const GeodesicState north = Rk4GeodesicStep(wgs, {0.8, 0.3, 0.0}, 1000.0);
    EXPECT_EQ(north.lambda, 0.3);
    EXPECT_EQ(north.alpha, 0.0);
    EXPECT_GT(north.phi, 0.8);

    // The cosine of kPi / 2 is about 6e-17 in doubles, not 0, hence the tolerances. On the equator
    // N = a, so longitude grows by 1000 / a.
    const GeodesicState east = Rk4GeodesicStep(wgs, {0.0, 0.0, kPi / 2}, 1000.0);
    EXPECT_NEAR(east.phi, 0.0, 1e-15);
    EXPECT_NEAR(east.alpha, kPi / 2, 1e-15);
    EXPECT_NEAR(east.lambda, 1000.0 / wgs.a, 1e-16);

    const EllipsoidRecord sphere = bodies::Sphere();
    const GeodesicState up = Rk4GeodesicStep(sphere, {0.1, 0.0, 0.0}, 1000.0);
    EXPECT_NEAR(up.phi, 0.1 + 1000.0 / 6378000.0, 1e-16);

    // Backwards undoes forwards to within the scheme's error.
    const GeodesicState fwd = Rk4GeodesicStep(wgs, start, 1000.0);
    // A negative length retraces the line without turning the azimuth round.
    const GeodesicState back = Rk4GeodesicStep(wgs, fwd, -1000.0);
    EXPECT_NEAR(back.phi, start.phi, 1e-13);
    EXPECT_NEAR(back.lambda, start.lambda, 1e-13);
    EXPECT_NEAR(back.alpha, start.alpha, 1e-13);
}

} // namespace
