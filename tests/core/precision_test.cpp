// The precision rule at run time: the format is checked when the program is compiled
// (platform/ExtendedPrecision.h); the precision the unit rounds to is set when it runs.

#include "platform/FloatingPoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 1 + 2^-63 keeps its last bit only with a 64-bit significand (a unit set to round to
// 53 bits loses it); 1 + 2^-64 lies halfway and rounds to the even 1, so not more than 64.
TEST(ExtendedPrecision, RoundsToSixtyFourBitsWithinAnExpression) {
    volatile long double one = 1.0L; // volatile: computed when the test runs, not folded
    volatile long double lastBit = std::ldexp(1.0L, -63);
    volatile long double halfLastBit = std::ldexp(1.0L, -64);
    EXPECT_EQ((one + lastBit) - one, std::ldexp(1.0L, -63));
    EXPECT_EQ((one + halfLastBit) - one, 0.0L);
    // Stored as a double, the same sum loses the bit: values are doubles between expressions.
    const double stored = static_cast<double>(one + lastBit);
    EXPECT_EQ(stored, 1.0);
}

} // namespace
