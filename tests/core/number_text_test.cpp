/*
 * Checks the conversion of doubles to text and back, and the turning of floating-point faults into
 * exceptions. The decimal separator is shared state behind SetDecimalSeparator, so the
 * parameterized tests run once per separator and put "." back afterwards. Their tables are written
 * with a comma, which Local swaps for the current separator before text is compared or parsed. The
 * last two tests stand outside the fixture and set up the separator or the fault flags themselves.
 */
#include "platform/Errors.h"
#include "platform/FloatingPoint.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

class NumberText : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { SetDecimalSeparator(GetParam()); }
    // Tests outside the fixture inherit whatever separator is left behind, so "." is restored
    // after each case.
    void TearDown() override { SetDecimalSeparator("."); }
    // The expected text written with "," for the separator, turned into the current one.
    static std::string Local(std::string text) {
        std::string out;
        // Appends strings, not characters, because a separator may be longer than one byte, as the
        // third one below is. A "." in a table is left alone.
        for (char c : text)
            out += c == ',' ? DecimalSeparator() : std::string(1, c);
        return out;
    }
};

INSTANTIATE_TEST_SUITE_P(Separators, NumberText, ::testing::Values(",", ".", "\xC2\xB7"));

TEST_P(NumberText, GeneralFormRoundsTheExactValueHalfAwayFromZero) {
    // Fifteen significant digits are the limit: 100000000000000.5 has sixteen and ends in a tie,
    // so it becomes 100000000000001. The neighbouring rows pin the switches to exponent form, at
    // 1E15 and between 0,0001 and 5E-5.
    const struct {
        double value;
        const char* text;
        const char* name = "";
    } rows[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-2.5, "-2,5"},
        {6378137.0, "6378137"},
        {6356752.31425, "6356752,31425"},
        {6377397.15508, "6377397,15508"},
        {0.1, "0,1"},
        {0.0001, "0,0001"},
        {0.00005, "5E-5"},
        {-0.000012345, "-1,2345E-5"},
        {1.5e20, "1,5E20"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.5, "1E15", "rounds up into the exponent form"},
        {100000000000000.5, "100000000000001", "exact tie, away from zero"},
        {-100000000000000.5, "-100000000000001"},
        {0.3, "0,3", "0.29999999999999998889... to 15 digits"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {510065621.72435, "510065621,72435"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1,79769313486232E308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GeneralText(row.value), Local(row.text)) << row.value << " " << row.name;
}

TEST_P(NumberText, FixedFormHasExactlyTheDecimalsAsked) {
    // Rounding must happen once, from the exact value: 0.49999999999999994 taken to 12 digits
    // first would become 0.5 and then 1, not 0. In the last row 18 integer digits exceed the
    // precision of 16, so exponent form replaces the decimals asked for.
    const struct {
        double value;
        int precision, decimals;
        const char* text;
        const char* name = "";
    } rows[] = {
        {0.125, 12, 2, "0,13", "exact tie"},
        {2.5, 12, 0, "3"},
        {-2.5, 12, 0, "-3"},
        {0.5, 12, 0, "1"},
        {0.49999999999999994, 12, 0, "0"},
        {1000.0, 16, 6, "1000,000000"},
        {30.5, 12, 6, "30,500000"},
        {59.99959999, 12, 4, "59,9996"},
        {59.99999999, 12, 4, "60,0000"},
        {-0.00000001, 12, 6, "0,000000", "rounds to zero: no sign"},
        {-0.0, 12, 6, "0,000000"},
        {0.0036, 12, 6, "0,003600"},
        {-1.5, 16, 6, "-1,500000"},
        {1.005, 12, 2, "1,00", "1.00499999999999989... lies below the tie"},
        {123456789012345678.0, 16, 6, "1,234567890123457E17"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FixedText(row.value, row.precision, row.decimals), Local(row.text))
            << row.value << " " << row.decimals << " " << row.name;
}

TEST_P(NumberText, ParsesTheGrammarAndNothingElse) {
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"12", 12.0},
        {"12,", 12.0},
        {",", 0.0},
        {",5", 0.5},
        {"  -1,5  ", -1.5},
        {"+3", 3.0},
        {"1e3", 1000.0},
        {"1,5E-2", 0.015},
        {"-0", -0.0},
        {"6356752,31425", 6356752.31425},
        {"1E+2", 100.0},
        {"1e-400", 0.0},
        {"0e999999999999999999999", 0.0},
        {"4,9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
    };
    for (const auto& row : good)
        EXPECT_EQ(ParseNumber(Local(row.text)), row.value) << row.text;
    // -0.0 equals 0.0, so the table's "-0" row would pass with the sign lost; only the sign bit
    // tells them apart.
    EXPECT_TRUE(std::signbit(ParseNumber("-0")));

    // Spaces around a number are accepted above, but not a space inside it or a leading tab.
    const char* bad[] = {"",   "-",   "+",   " ",    "1e",   "1e+", "1,2,3", "1 2",
                         "e5", "abc", "12a", "0x10", "1..2", "--1", "\t1",   "١"};
    for (const char* text : bad) {
        const std::string local = Local(text);
        try {
            ParseNumber(local);
            ADD_FAILURE() << "accepted '" << local << "'";
        } catch (const ConversionError& e) {
            // The message quotes the input with the separator in use, hence the comparison with
            // local and not with the table's text.
            EXPECT_EQ(std::string(e.what()), "'" + local + "' is not a valid floating point value");
        }
    }
}

TEST_P(NumberText, ValuesBeyondADoubleOverflow) {
    EXPECT_THROW(ParseNumber("1e309"), OverflowError);
    EXPECT_THROW(ParseNumber(Local("-1,8e308")), OverflowError);
    // The exponent is too long for any integer type, yet must still count as overflow; with a zero
    // mantissa the table above expects 0.
    EXPECT_THROW(ParseNumber("1e99999999999999999999999"), OverflowError);
    EXPECT_EQ(ParseNumber(Local("1,7976931348623157e308")), std::numeric_limits<double>::max());
}

TEST(NumberTextSeparator, TheOtherMarkIsNotASeparator) {
    SetDecimalSeparator(",");
    EXPECT_THROW(ParseNumber("1.5"), ConversionError);
    // Also leaves "." set at the end, the same state the fixture restores.
    SetDecimalSeparator(".");
    EXPECT_THROW(ParseNumber("1,5"), ConversionError);
    EXPECT_EQ(IntegerText(-6378000), "-6378000");
    EXPECT_EQ(IntegerText(6378137), "6378137");
}

TEST(FloatingPointFaults, AreRaisedAsErrorsAndCleared) {
    // Volatile operands keep the division at run time, where it raises the fault flag.
    volatile double zero = 0.0;
    volatile double big = 1e308;
    // Fault flags stay set until cleared, so one left by earlier code would fail the first check.
    ClearFloatingPointFaults();
    volatile double r = 1.0 / zero;
    EXPECT_THROW(CheckFloatingPointFaults(), DivisionByZeroError);
    // Passes only if the throwing check before it cleared the flag.
    EXPECT_NO_THROW(CheckFloatingPointFaults());
    r = zero / zero;
    EXPECT_THROW(CheckFloatingPointFaults(), InvalidOperationError);
    r = big * big;
    EXPECT_THROW(CheckFloatingPointFaults(), OverflowError);
    r = 1e-310 * 1e-10; // underflow is silent
    EXPECT_NO_THROW(CheckFloatingPointFaults());
    (void)r;
}

} // namespace
