/*
 * Checks that angles typed as degrees, minutes and seconds turn into decimal degrees, and degrees
 * back into such text, under several decimal separators. Typed text is normalized to a sign, the
 * degrees, one separator and then the digits of minutes and seconds run together: "50°12'30,5''"
 * becomes "50,12305", which is read as 50 + 12/60 + 30.5/3600 degrees. A plain number is taken in
 * the same notation through its decimal digits. The separator is shared state that the conversions
 * consult, so it has to be set before they are called and put back to "." afterwards.
 */
#include "angles/Dmsfunkce.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace angles;

namespace {

// Runs under each separator; every test leaves "." behind, as the other tests expect.
class AngleText : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { platform::SetDecimalSeparator(GetParam()); }
    // Runs after a failed assertion too, so one broken case does not leave its separator to the
    // tests that follow.
    void TearDown() override { platform::SetDecimalSeparator("."); }
    // Text written with "," for the separator and "#" for a decimal mark that is not the
    // separator, turned into the current ones.
    static std::string Local(std::string_view text) {
        // Under "," the other mark is ".", under both "." and "·" it is ",". So "50#5" is tried as
        // "50.5", "50,5" and "50,5" in turn.
        const std::string other = platform::DecimalSeparator() == "," ? "." : ",";
        std::string out;
        // Going byte by byte is enough: "," and "#" are ASCII and never occur inside a longer
        // UTF-8 character, so "°" passes through unchanged.
        for (char c : text) {
            if (c == ',')
                out += platform::DecimalSeparator();
            else if (c == '#')
                out += other;
            else
                out += c;
        }
        return out;
    }
};

// The index follows the order of the Values list below, so the two must change together. The
// separators cannot name the tests themselves, as gtest takes only letters, digits and underscores
// there.
std::string SeparatorName(const ::testing::TestParamInfo<const char*>& info) {
    return info.index == 0 ? "Comma" : info.index == 1 ? "Point" : "MiddleDot";
}

// "·" takes two bytes in UTF-8, which catches code that treats the separator as a single char.
INSTANTIATE_TEST_SUITE_P(Separators, AngleText, ::testing::Values(",", ".", "·"), SeparatorName);

TEST_P(AngleText, ReadsBothNotations) {
    // The first "°" or separator becomes the one separator, and a separator met later is dropped:
    // "5,5,5" gives "5,55", that is 5°55'. The two digits after it are minutes, the next two whole
    // seconds, the rest their fraction, with a missing digit counted as zero. A "-" counts only
    // ahead of the digits, and it must survive zero degrees: "-0,3" is -0.5.
    const struct {
        const char* typed;
        const char* normalized;
        double degrees;
        const char* name = "";
    } rows[] = {
        {"50°12'30,5''", "50,12305", 50.20847222222222},
        {"50,123050", "50,123050", 50.20847222222222},
        {"50°12'30''", "50,1230", 50.208333333333336},
        {"12°30'", "12,30", 12.5},
        {"12°30'00,000000''", "12,3000000000", 12.5},
        {"1°5'", "1,5", 1.8333333333333333, "one minute digit is the tens: 50 minutes"},
        {"1°05'", "1,05", 1.0833333333333333},
        {"1°30,5", "1,305", 1.5138888888888888, "the separator after \"°\" is dropped: 30'50''"},
        {"-0,3", "-0,3", -0.5},
        {"-12°30'", "-12,30", -12.5},
        {"12", "12", 12.0},
        {"12°", "12,", 12.0},
        {"N50°12'", "50,12", 50.2},
        {"50°12'N", "50,12", 50.2, "a letter after the digits is dropped"},
        {"N 50°12'30''E", "50,1230", 50.208333333333336},
        {"5,5,5", "5,55", 5.916666666666667},
        {"10,75", "10,75", 11.25, "minutes are not limited to 59"},
        {"50°12'30#5''", "50,12305", 50.20847222222222, "the other mark among the seconds"},
        {"1,2#5", "1,25", 1.4166666666666667, "the other mark after the separator"},
        {"0°00'01''", "0,0001", 0.0002777777777777778},
        {"5-", "5", 5.0},
        {"--5", "-5", -5.0},
        {"a-5", "5", 5.0},
        {"°30", ",30", 0.5},
    };
    for (const auto& row : rows) {
        const std::string typed = Local(row.typed);
        EXPECT_EQ(NormalizeAngleText(typed), Local(row.normalized)) << typed << " " << row.name;
        // Compared exactly, without a tolerance: a change in the order of the arithmetic can fail
        // here by the last bit.
        EXPECT_EQ(AngleTextToDegrees(typed), row.degrees) << typed << " " << row.name;
    }
}

// Blanks in front of the sign are skipped by the number conversion as well; dropping the
// "-" behind them would flip the angle without a word.
TEST_P(AngleText, KeepsASignBehindLeadingBlanks) {
    EXPECT_EQ(NormalizeAngleText(" -5"), "-5");
    // Only blanks may stand before the sign. After a letter the "-" is dropped like other stray
    // characters, so "x -5" reads as 5.
    const struct {
        const char* typed;
        double degrees;
        const char* name;
    } rows[] = {
        {" -5", -5.0, "a blank before the sign"}, {"   -12°30'", -12.5, "blanks before the sign"},
        {" - 5", -5.0, "blanks around the sign"}, {"x -5", 5.0, "a letter before the sign"},
        {" 5 -", 5.0, "a sign after the digits"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AngleTextToDegrees(Local(row.typed)), row.degrees) << row.name;
}

TEST_P(AngleText, ReportsEmptyAndMalformedTexts) {
    try {
        AngleTextToDegrees("");
        ADD_FAILURE() << "empty text accepted";
    } catch (const platform::RangeError& e) {
        EXPECT_STREQ(e.what(), "Range check error");
    }
    // An empty input is refused by the normalizing itself. An input that merely normalizes to
    // nothing, such as " ", ends in a ConversionError from the conversion instead.
    EXPECT_THROW(NormalizeAngleText(""), platform::RangeError);

    // The error names the normalized text, not the typed one. A second "°" is not dropped as a
    // second separator would be: it is kept as a separator, so "1°2°3" becomes "1,2,3" and fails
    // as a number.
    const struct {
        const char* typed;
        const char* named;
    } rows[] = {
        {"abc", ""}, {"-", "-"}, {" ", ""}, {"  -  ", "-"}, {"1°2°3", "1,2,3"}, {"1,2°3", "1,2,3"},
    };
    for (const auto& row : rows) {
        const std::string typed = Local(row.typed);
        try {
            AngleTextToDegrees(typed);
            ADD_FAILURE() << "accepted '" << typed << "'";
        } catch (const platform::ConversionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + Local(row.named) + "' is not a valid floating point value");
        }
    }
}

// A decimal mark typed for another region ("50.5" under a comma, "45,3000" under a point)
// is refused, naming the text as typed: dropped, it would read as 505° or 453000° and be
// answered with a plausible wrong point.
//
// A letter among the digits ("O" for a zero) likewise: dropped, the digits around it close
// up into another angle.
TEST_P(AngleText, RefusesTheOtherRegionsDecimalMarkAndLettersAmongDigits) {
    // Position decides. The other mark is refused before the separator or "°" has been seen, yet
    // dropped after it, as in "1,2#5". A letter is refused when digits stand on both sides, even
    // across blanks or the separator, while one before the first digit or after the last is
    // dropped.
    for (const char* typed : {"50#5", "45#3000", "-0#5", "#5", "N50#12'", "50#12°30'", "5#5,5",
                              "5O,1232442", "50,12x32442", "1e5", "50°l2'", "5 O 1", "N5Oa1"}) {
        const std::string text = Local(typed);
        try {
            AngleTextToDegrees(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const platform::ConversionError& e) {
            // Here the message carries the text as typed, since its normalized form would hide the
            // character that caused the refusal.
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
        }
    }
}

// Characters are taken whole: bytes of another character never pass for a digit, the
// degree sign or the separator, and a broken sequence does not swallow the next digit.
TEST_P(AngleText, DropsOtherCharactersWhole) {
    // Unlike letters, these symbols may stand between digits and simply vanish. An octal escape
    // ends after three digits, so "\2605" is the byte 0xB0 followed by the character "5".
    const struct {
        const char* typed;
        const char* normalized;
        const char* name = "";
    } rows[] = {
        {"5€,5", "5,5"},
        {"5🙂5", "55"},
        {"5±5", "55", "shares its lead byte with \"°\" and \"·\""},
        {"５", "", "a fullwidth five is not a digit"},
        {"5\2605", "55", "a lone code-page degree byte"},
        {"5\3025", "55", "a sequence cut short"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NormalizeAngleText(Local(row.typed)), Local(row.normalized))
            << row.typed << " " << row.name;
}

// A plain TEST has no fixture to restore the separator, hence the explicit reset at the end.
TEST(AngleTextSeparator, IsReadAtEveryCallAndMayBeAnyCharacter) {
    platform::SetDecimalSeparator(",");
    EXPECT_EQ(NormalizeAngleText("1,5"), "1,5");
    platform::SetDecimalSeparator(".");
    EXPECT_THROW(NormalizeAngleText("1,5"), platform::ConversionError);
    // Three bytes, the first two shared with "⎗".
    platform::SetDecimalSeparator("⎖");
    // "⎗" differs from the separator in its last byte alone, so comparing fewer than all three
    // would take it for the separator and give 12°30'.
    EXPECT_EQ(NormalizeAngleText("12⎗30"), "1230");
    // Neither "." nor "," is this region's mark.
    EXPECT_THROW(NormalizeAngleText("12.30"), platform::ConversionError);
    EXPECT_THROW(NormalizeAngleText("12,30"), platform::ConversionError);
    EXPECT_EQ(NormalizeAngleText("12°30'"), "12⎖30");
    EXPECT_EQ(AngleTextToDegrees("12⎖3015"), 12.504166666666666);
    // In this notation 0.00005 has 00 minutes, 00 seconds and a 5 after them: half a second.
    EXPECT_EQ(DmsToDegrees(0.00005), 0.5 / 3600);
    EXPECT_EQ(DegreesToDms(12.5, 4), "12°30'00⎖0000''");
    platform::SetDecimalSeparator(".");
}

TEST(DigitValue, CountsDigitsAndTheTerminatorOnly) {
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_EQ(DigitValue(c), c - '0');
    // The terminator gets a value of its own, apart from the digits' 0 to 9 and the -1 of other
    // characters, so the end of a text can be told from a stray character.
    EXPECT_EQ(DigitValue('\0'), 10);
    // The last two are the bytes of "°" in UTF-8, negative where char is signed.
    for (char c : {'a', '-', ',', '.', ' ', 'E', '\xB0', '\xC2'})
        EXPECT_EQ(DigitValue(c), -1) << int(c);
}

// Numbers whose general form has an exponent are read from their fixed-point digits.
TEST_P(AngleText, ReadsNumbersBeyondThePlainGeneralForm) {
    const struct {
        double x;
        double degrees;
        const char* name = "";
    } rows[] = {
        {0.00005, 0.5 / 3600, "0,00005: half a second"},
        {-0.00005, -0.5 / 3600},
        {0.000012345, 0.12345 / 3600, "0,000012345"},
        {std::nextafter(0.0001, 0.0), 0.0002777777777777778, "15 digits give 0,0001"},
        {1e15, 1e15},
        {999999999999999.5, 1e15, "15 digits round up into 1E15"},
        {1.5e20, 1.5e20},
        {-1.5e20, -1.5e20},
        {123456789012345678.0, 123456789012346000.0, "the 15 digits of its general form"},
        {0.0, 0.0},
        {-0.0, 0.0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DmsToDegrees(row.x), row.degrees) << row.x << " " << row.name;
    EXPECT_EQ(AngleTextToDegrees(Local("0,00005")), 0.5 / 3600);
    EXPECT_EQ(AngleTextToDegrees(Local("0°00'00,5''")), 0.5 / 3600);
    // The table cannot show this, because -0.0 == 0.0 holds.
    EXPECT_FALSE(std::signbit(DmsToDegrees(-0.0)));

    // The smallest numbers hold their digits hundreds of places down.
    EXPECT_NEAR(DmsToDegrees(1e-300), 1e-296 / 3600, 1e-310);
    // The result is about 10000/3600 = 2.8 times the input, so it is still representable. Dividing
    // by 3600 before scaling up would round it to zero.
    EXPECT_GT(DmsToDegrees(std::numeric_limits<double>::denorm_min()), 0.0);
    EXPECT_EQ(DmsToDegrees(1e300), 1e300);
    // Fifteen digits of the largest double round beyond it.
    EXPECT_THROW(DmsToDegrees(std::numeric_limits<double>::max()), platform::OverflowError);
    // Infinity and NaN have no digits to read, and are reported apart from the overflow of a
    // finite number.
    EXPECT_THROW(DmsToDegrees(std::numeric_limits<double>::infinity()),
                 platform::InvalidOperationError);
    EXPECT_THROW(DmsToDegrees(std::nan("")), platform::InvalidOperationError);
}

TEST_P(AngleText, WritesDegreesMinutesAndSeconds) {
    // Seconds are rounded to the shown decimals before the carry and the padding are settled.
    // 0.016666655555555555° is 59.99996'', shown with 4 decimals as 60.0000, so it becomes 1'00'';
    // 359.9999999° is 59.99964'' and stays at 59,9996. The sign is kept when the degrees are zero
    // but the angle is not, and dropped for -0.0.
    const struct {
        double degrees;
        int decimals;
        const char* text;
        const char* name = "";
    } rows[] = {
        {50.20847222222222, 6, "50°12'30,500000''"},
        {12.0, 6, "12°00'00,000000''"},
        {-12.5, 6, "-12°30'00,000000''"},
        {0.5, 4, "0°30'00,0000''"},
        {0.3, 6, "0°18'00,000000''"},
        {5.084861111111111, 4, "5°05'05,5000''"},
        {0.016666655555555555, 4, "0°01'00,0000''", "60 seconds carry into the minutes"},
        {49.99999999999722, 6, "50°00'00,000000''", "and on through 59 minutes"},
        {59.99999998888889, 4, "60°00'00,0000''"},
        {359.9999999, 4, "359°59'59,9996''"},
        {359.99999999999, 6, "360°00'00,000000''", "degrees are not wrapped"},
        {-0.000001, 6, "-0°00'00,003600''"},
        {-179.99999999999, 6, "-180°00'00,000000''"},
        {0.0, 4, "0°00'00,0000''"},
        {-0.0, 4, "0°00'00,0000''"},
        {0.5 + 59.5 / 3600, 0, "0°31'00''", "no decimals: \"60\" carries too"},
        {0.5 + 9.25 / 3600, 0, "0°30'09''"},
        {9.99999999 / 3600, 6, "0°00'10,000000''",
         "the \"0\" in front follows the seconds as shown"},
        {9.99996 / 3600, 4, "0°00'10,0000''", "the \"0\" in front follows the seconds as shown"},
        {9.99994 / 3600, 4, "0°00'09,9999''", "the \"0\" in front follows the seconds as shown"},
        {2147483648.5, 4, "2147483648°30'00,0000''", "past any 32-bit count of degrees"},
        {-4294967296.25, 4, "-4294967296°15'00,0000''", "past any 32-bit count of degrees"},
        {1152921504606846976.0, 4, "1152921504606846976°00'00,0000''",
         "past any 32-bit count of degrees"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DegreesToDms(row.degrees, row.decimals), Local(row.text))
            << row.degrees << " " << row.decimals << " " << row.name;

    const std::string largest = DegreesToDms(-std::numeric_limits<double>::max(), 4);
    EXPECT_EQ(largest.substr(0, 18), "-17976931348623157");
    // The largest double has 309 digits before the point and no fraction, so minutes and seconds
    // are zero. Sizes are in bytes, so the tail is measured with the current separator.
    EXPECT_EQ(largest.size(), 1 + 309 + Local("°00'00,0000''").size());
    EXPECT_THROW(DegreesToDms(std::nan(""), 6), platform::InvalidOperationError);
    EXPECT_THROW(DegreesToDms(-std::numeric_limits<double>::infinity(), 6),
                 platform::InvalidOperationError);
}

} // namespace
