/*
 * Checks that one longitude helper folds degrees into the range above -180 up to and including
 * 180, and that the other shifts a longitude by whole turns of 360 to lie nearest a neighbour.
 */
#include "geodesy/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace geodesy;

namespace {

TEST(Units, WrapLongitudeIntoTheHalfOpenRangeWithoutTouchingValuesWithin) {
    const struct {
        double in, out;
    } rows[] = {
        {0.0, 0.0},      {-0.25, -0.25},  {179.5, 179.5},  {180.0, 180.0},
        {-180.0, 180.0}, {190.0, -170.0}, {-190.0, 170.0}, {360.0, 0.0},
        {540.0, 180.0},  {-540.0, 180.0}, {720.5, 0.5},    {-359.75, 0.25},
    };
    for (const auto& row : rows)
        EXPECT_EQ(WrapLongitude(row.in), row.out) << row.in;
    // EXPECT_EQ takes -0.0 and 0.0 as equal, so only the sign bit shows that the zero came back
    // untouched.
    EXPECT_TRUE(std::signbit(WrapLongitude(-0.0)));
    EXPECT_TRUE(std::isnan(WrapLongitude(std::numeric_limits<double>::quiet_NaN())));
    // Doubles near 1e17 lie 16 apart, so no exact result is expected here, only one within the
    // range.
    for (double huge : {1e300, -1.7e308, 1e17 + 180.0}) {
        const double wrapped = WrapLongitude(huge);
        EXPECT_GT(wrapped, -180.0) << huge;
        EXPECT_LE(wrapped, 180.0) << huge;
    }
}

TEST(Units, LongitudeNearMovesByWholeTurnsToTheNeighbour) {
    const struct {
        double lon, neighbour, out;
    } rows[] = {
        {10.0, 350.0, 370.0}, {-170.0, 175.0, 190.0},   {170.0, -175.0, -190.0}, {5.0, 0.0, 5.0},
        {725.0, 0.0, 5.0},    {-179.0, -181.0, -179.0}, {0.5, -720.0, -719.5},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LongitudeNear(row.lon, row.neighbour), row.out)
            << row.lon << " " << row.neighbour;
}

} // namespace
