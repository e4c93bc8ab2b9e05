// The precision rule at run time: the format is checked when the program is compiled
// (platform/ExtendedPrecision.h); the precision the unit rounds to is set when it runs.

#include "platform/FloatingPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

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

// A unit left at 53 bits (as Windows starts its threads) loses the last bit of 1 + 2^-63;
// RunChecked sets 64 bits before it computes, on whatever thread it runs.
unsigned short ControlWord() {
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    return control;
}

void SetControlWord(unsigned short control) {
    __asm__ volatile("fldcw %0" : : "m"(control));
}

long double LastBitKept() {
    volatile long double one = 1.0L;
    volatile long double lastBit = std::ldexp(1.0L, -63);
    return (one + lastBit) - one;
}

TEST(ExtendedPrecision, RunCheckedSetsSixtyFourBitsOnAnyThread) {
    constexpr unsigned short kPrecisionBits = 0x0300;
    constexpr unsigned short kDoublePrecision = 0x0200;
    for (const bool onNewThread : {false, true}) {
        long double kept = 0.0L;
        unsigned short after = 0;
        auto run = [&] {
            const unsigned short saved = ControlWord();
            SetControlWord(
                static_cast<unsigned short>((saved & ~kPrecisionBits) | kDoublePrecision));
            EXPECT_EQ(LastBitKept(), 0.0L) << "the unit at 53 bits, as the test needs it";
            kept = platform::RunChecked([] { return LastBitKept(); });
            after = ControlWord();
            SetControlWord(saved);
        };
        if (onNewThread)
            std::thread(run).join();
        else
            run();
        EXPECT_EQ(kept, std::ldexp(1.0L, -63)) << (onNewThread ? "new thread" : "this thread");
        EXPECT_EQ(after & kPrecisionBits, kPrecisionBits);
    }
    // Threads as the system starts them: a new one computes at 64 bits inside RunChecked.
    long double fresh = 0.0L;
    std::thread([&] { fresh = platform::RunChecked([] { return LastBitKept(); }); }).join();
    EXPECT_EQ(fresh, std::ldexp(1.0L, -63));
}

} // namespace
