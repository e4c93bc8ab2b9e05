#include "angles/Dmsfunkce.h"

#include "platform/Errors.h"
#include "platform/FloatingPoint.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace angles {

namespace {

constexpr std::string_view kDegreeSign = "\xC2\xB0"; // U+00B0 in UTF-8
constexpr std::string_view kDigitTable("0123456789\0", 11);

// Held at extended precision, as the conversion to degrees uses them.
constexpr long double kOneSixtieth = 1.0L / 60.0L;
constexpr long double kOne3600th = 1.0L / 3600.0L;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(std::string_view character) {
    return character.size() == 1 && ((character[0] >= 'a' && character[0] <= 'z') ||
                                     (character[0] >= 'A' && character[0] <= 'Z'));
}

// A decimal mark of another region: "." where the separator is not ".", "," where it is
// not ",".
bool IsOtherDecimalMark(std::string_view character, std::string_view separator) {
    return (character == "." || character == ",") && character != separator;
}

// Bytes of the character starting at `at`: the lead byte and the continuation bytes that
// really follow it. A broken sequence never swallows the next character.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const std::size_t expected = platform::Utf8Length(static_cast<unsigned char>(text[at]));
    std::size_t length = 1;
    while (length < expected && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// 10^n at extended precision: exact up to 10^27, correctly rounded reciprocals below 1.
long double PowerOfTen(int n) {
    static const std::array<long double, 28> exact = [] {
        std::array<long double, 28> table{};
        long double p = 1.0L;
        for (long double& entry : table) {
            entry = p;
            p *= 10.0L;
        }
        return table;
    }();
    if (n >= 0 && n < static_cast<int>(exact.size()))
        return exact[static_cast<std::size_t>(n)];
    if (n < 0 && -n < static_cast<int>(exact.size()))
        return 1.0L / exact[static_cast<std::size_t>(-n)];
    return std::pow(10.0L, n);
}

// The digits of a non-negative number's general form, split at the separator.
struct PlainDigits {
    std::string whole;
    std::string fraction;
};

// The general form of x read in plain notation. An exponent form ("5E-5", "1,5E20") is
// written out in fixed point from the same 15 significant digits ("0,00005",
// "150000000000000000000"), so tiny angles keep their seconds and huge ones their degrees.
// The separator is whatever the region uses; it is assumed not to be a digit or "E".
PlainDigits GeneralDigits(double x) {
    const std::string t = platform::GeneralText(x);
    const std::string& separator = platform::DecimalSeparator();
    PlainDigits p;
    std::size_t pos = 0;
    while (pos < t.size() && IsDigit(t[pos]))
        p.whole += t[pos++];
    if (t.compare(pos, separator.size(), separator) == 0) {
        pos += separator.size();
        while (pos < t.size() && IsDigit(t[pos]))
            p.fraction += t[pos++];
    }
    if (pos >= t.size() || t[pos] != 'E')
        return p;

    ++pos;
    const bool negative = pos < t.size() && t[pos] == '-';
    if (negative)
        ++pos;
    int exponent = 0; // at most 324: the range of a double
    while (pos < t.size() && IsDigit(t[pos]))
        exponent = exponent * 10 + (t[pos++] - '0');
    std::string digits = p.whole + p.fraction; // one digit before the separator
    const auto shift = static_cast<std::size_t>(exponent);
    if (negative) {
        p.whole.assign(1, '0');
        p.fraction.assign(shift - 1, '0');
        p.fraction += digits;
    } else {
        if (digits.size() < shift + 1)
            digits.resize(shift + 1, '0');
        p.whole = digits.substr(0, shift + 1);
        p.fraction = digits.substr(shift + 1);
    }
    return p;
}

} // namespace

std::string NormalizeAngleText(std::string_view text) {
    const std::string& separator = platform::DecimalSeparator();
    if (text.empty())
        throw platform::RangeError();

    std::string result;
    // A "-" keeps its sign when only blanks stand before it: the number conversion skips
    // those blanks too, and a sign lost there would silently flip the angle.
    const std::size_t firstNonBlank = text.find_first_not_of(' ');
    if (firstNonBlank != std::string_view::npos && text[firstNonBlank] == '-')
        result += '-';

    bool separatorWritten = false;
    bool digitWritten = false;
    bool letterAfterDigit = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const std::string_view character = text.substr(at, length);
        at += length;
        if (length == 1 && IsDigit(character[0])) {
            // A letter among the digits is a slip ("5O" for "50", "12x3"): dropped, the
            // digits around it would close up into another angle, answered without a word.
            if (letterAfterDigit)
                throw platform::ConversionError(std::string(text));
            digitWritten = true;
            result += character;
        } else if (IsLetter(character)) {
            letterAfterDigit = digitWritten;
        } else if (character == kDegreeSign) {
            // Every degree sign writes a separator; a second one makes the text invalid.
            result += separator;
            separatorWritten = true;
        } else if (character == separator && !separatorWritten) {
            result += separator;
            separatorWritten = true;
        } else if (!separatorWritten && IsOtherDecimalMark(character, separator)) {
            // "50.5" under a comma is a decimal mark typed for another region: dropped, it
            // would read as 505° and be answered without a word. Among the seconds, after
            // a separator or a degree sign, it is dropped like any other character.
            throw platform::ConversionError(std::string(text));
        }
    }
    return result;
}

// Any other character is not in the table and gives -1. No digit value could stand in for
// it without quietly changing an angle; the conversion below only ever passes digits.
int DigitValue(char c) {
    const std::size_t position = kDigitTable.find(c);
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

double DmsToDegrees(double x) {
    // No digits to read: treated like any other invalid floating-point operation.
    if (!std::isfinite(x))
        throw platform::InvalidOperationError();
    return platform::RunChecked([&] {
        long double sign = 1.0L;
        if (!(x >= 0.0)) {
            sign = -1.0L;
            x = -x;
        }
        const PlainDigits t = GeneralDigits(x);
        const int i = static_cast<int>(t.whole.size());

        double D = 0.0;
        for (int j = 0; j < i; ++j) {
            const int digit = DigitValue(t.whole[static_cast<std::size_t>(j)]);
            if (digit != 0)
                D = static_cast<double>(D + digit * PowerOfTen(i - 1 - j));
        }

        double M = 0.0;
        if (t.fraction.size() >= 2)
            M = 10.0 * DigitValue(t.fraction[0]) + DigitValue(t.fraction[1]);
        else if (t.fraction.size() == 1)
            M = 10.0 * DigitValue(t.fraction[0]);

        // The first two digits after the minutes are tens and units of seconds.
        double S = 0.0;
        for (std::size_t k = 2; k < t.fraction.size(); ++k) {
            const int digit = DigitValue(t.fraction[k]);
            if (digit != 0)
                S = static_cast<double>(S + digit * PowerOfTen(3 - static_cast<int>(k)));
        }

        const long double degrees = (M * kOneSixtieth + D + S * kOne3600th) * sign;
        // Fifteen digits of a number next to the largest double may round beyond it: checked.
        return static_cast<double>(degrees);
    });
}

double AngleTextToDegrees(std::string_view text) {
    return DmsToDegrees(platform::ParseNumber(NormalizeAngleText(text)));
}

DmsParts SplitDms(double x) {
    const PlainDigits t = GeneralDigits(std::fabs(x));
    const auto digit = [&t](std::size_t k) {
        return k < t.fraction.size() ? DigitValue(t.fraction[k]) : 0;
    };
    return {10 * digit(0) + digit(1), 10 * digit(2) + digit(3)};
}

namespace {

// A degree, minute or second mark: between digits it ends a part of the angle, so the
// blanks beside it close up nothing.
bool IsAngleMark(std::string_view character) {
    return character == kDegreeSign || character == "'" || character == "\"" ||
           character == "\xE2\x80\xB2" || character == "\xE2\x80\xB3"; // ′ ″
}

bool IsBlank(std::string_view character) {
    return character == " " || character == "\t" || character == ";" || character == "\xC2\xA0" ||
           character == "\xE2\x80\xAF"; // no-break spaces
}

} // namespace

Misread FindMisread(std::string_view text) {
    // Each run of other characters between two digits: what it holds.
    bool digitSeen = false;
    bool blank = false;
    bool mark = false;
    std::size_t runLength = 0;
    std::string_view lastCharacter;
    int decimalMarks = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const std::string_view character = text.substr(at, length);
        at += length;
        if (length == 1 && IsDigit(character[0])) {
            if (digitSeen && runLength > 0) {
                if (blank && !mark)
                    return Misread::kSeveralNumbers;
                if (runLength == 1 && (lastCharacter == "." || lastCharacter == ","))
                    ++decimalMarks;
            }
            digitSeen = true;
            blank = mark = false;
            runLength = 0;
            continue;
        }
        blank = blank || IsBlank(character);
        mark = mark || IsAngleMark(character);
        lastCharacter = character;
        ++runLength;
    }
    if (decimalMarks > 1)
        return Misread::kSecondSeparator;
    const DmsParts parts = SplitDms(platform::ParseNumber(NormalizeAngleText(text)));
    if (parts.minutes >= 60)
        return Misread::kMinutesOver59;
    if (parts.seconds >= 60)
        return Misread::kSecondsOver59;
    return Misread::kNone;
}

bool LooksLikeDecimalNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const std::size_t last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    int marks = 0;
    int digits = 0;
    for (char c : text) {
        if (IsDigit(c))
            ++digits;
        else if (c == '.' || c == ',')
            ++marks;
        else
            return false;
    }
    return digits > 0 && marks <= 1;
}

std::string DegreesToDms(double degrees, int decimals) {
    if (!std::isfinite(degrees))
        throw platform::InvalidOperationError();
    std::string text;
    double x = degrees;
    if (!(x >= 0.0)) {
        text.push_back('-');
        x = -x;
    }
    // Whole degrees as a double: exact for every finite angle, also from 2^31 on, where
    // a 32-bit integer would overflow.
    double whole = std::floor(x);
    const long double m = (static_cast<long double>(x) - whole) * 60.0L; // exact
    int minutes = static_cast<int>(std::floor(static_cast<double>(m)));
    double seconds = static_cast<double>((m - minutes) * 60.0L);

    std::string secondsText = platform::FixedText(seconds, 12, decimals);
    double shownSeconds = platform::ParseNumber(secondsText);
    if (shownSeconds == 60.0) {
        seconds = 0.0;
        shownSeconds = 0.0;
        if (++minutes == 60) {
            minutes = 0;
            whole += 1.0;
        }
        secondsText = platform::FixedText(seconds, 12, decimals);
    }

    constexpr double kLongLongLimit = 9223372036854775808.0; // 2^63
    text += whole < kLongLongLimit ? platform::IntegerText(static_cast<long long>(whole))
                                   : platform::FixedText(whole, platform::kEveryIntegerDigit, 0);
    text += kDegreeSign;
    if (minutes < 10)
        text += '0';
    text += platform::IntegerText(minutes);
    text += '\'';
    // Decided on the seconds as shown, so 9.9999999 never becomes "010,000000".
    if (shownSeconds < 10.0)
        text += '0';
    text += secondsText;
    text += "''";
    return text;
}

} // namespace angles
