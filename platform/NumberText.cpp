#include "platform/NumberText.h"

#include "platform/Errors.h"
#include "platform/Utf8.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

namespace platform {

namespace {

std::string& SeparatorStorage() {
    static std::string separator = ".";
    return separator;
}

// The exact decimal value of a finite, non-zero double's magnitude:
// digits d0 d1 d2 ... (d0 != '0') and the exponent e of d0.d1d2... x 10^e.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The magnitude rendered in scientific notation to `Digits` significant digits, split into
// its digits (trailing zeros dropped) and its exponent.
template <int Digits> Decimal RenderedDecimal(double magnitude) {
    std::array<char, Digits + 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, Digits - 1);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    Decimal d;
    d.digits.reserve(e);
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    d.exponent = exponent;
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Every double has at most 767 significant decimal digits, so this rendering is exact.
constexpr int kExactPrecision = 767;

Decimal ExactDecimal(double magnitude) {
    return RenderedDecimal<kExactPrecision>(magnitude);
}

// The same magnitude rendered to kShortDigits significant digits: a few hundred
// nanoseconds instead of the microseconds of the exact rendering. Such a rendering is the
// exact digits cut after kShortDigits, or that plus one unit in its last place; a carry of
// that unit stops at the first digit that is not a 9. So when a digit after position
// `keep` of the rendering is not zero, the first keep + 1 digits (the kept ones and the one
// that decides their rounding) and the exponent are the exact ones, and rounding it to
// `keep` digits gives what rounding the exact value gives. Whole numbers below 10^31 are
// rendered exactly.
constexpr int kShortDigits = 32;

struct ShortDecimal {
    Decimal decimal;
    bool exact = false;
    // Whether rounding `decimal` to `keep` significant digits rounds the exact value.
    bool Serves(int keep) const {
        return exact || static_cast<int>(decimal.digits.size()) > keep + 1;
    }
};

ShortDecimal QuickDecimal(double magnitude) {
    return {RenderedDecimal<kShortDigits>(magnitude),
            magnitude < 1e31 && magnitude == std::floor(magnitude)};
}

// The digits needed to round the magnitude to `keep(exponent)` significant digits.
template <typename Keep> Decimal DecimalFor(double magnitude, Keep keep) {
    ShortDecimal quick = QuickDecimal(magnitude);
    if (quick.Serves(keep(quick.decimal.exponent)))
        return std::move(quick.decimal);
    return ExactDecimal(magnitude);
}

// Keeps the first `keep` significant digits, rounding half away from zero. Because the
// digits are exact, the magnitude rounds up exactly when the first dropped digit is 5 or
// more. Returns false when the value rounds to zero.
bool RoundDecimal(Decimal& d, int keep) {
    if (keep < 0)
        return false;
    if (keep == 0) {
        if (d.digits[0] < '5')
            return false;
        d.digits.assign(1, '1');
        d.exponent += 1;
        return true;
    }
    if (static_cast<std::size_t>(keep) >= d.digits.size())
        return true;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return true;
}

// "d[,ddd]E[-]x": the mantissa without trailing zeros, the exponent without leading zeros.
std::string ExponentText(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) {
        out += DecimalSeparator();
        out.append(d.digits, 1, std::string::npos);
    }
    out += 'E';
    if (d.exponent < 0)
        out += '-';
    out += std::to_string(std::abs(d.exponent));
    return out;
}

// Plain notation with exactly `decimals` decimals (all significant digits when negative).
std::string PlainText(const Decimal& d, int decimals) {
    std::string out;
    const int count = static_cast<int>(d.digits.size());
    auto digitAt = [&](int position) { // position 0 is the units digit, -1 the tenths
        const int index = d.exponent - position;
        return (index >= 0 && index < count) ? d.digits[static_cast<std::size_t>(index)] : '0';
    };
    for (int position = std::max(d.exponent, 0); position >= 0; --position)
        out += digitAt(position);
    const int lastDigit = d.exponent - count + 1; // position of the last significant digit
    const int shown = decimals >= 0 ? decimals : std::max(0, -lastDigit);
    if (shown > 0) {
        out += DecimalSeparator();
        for (int position = -1; position >= -shown; --position)
            out += digitAt(position);
    }
    return out;
}

// Reading a number text: each step takes what it reads from the front of `rest`.

void SkipSpaces(std::string_view& rest) {
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
}

// An optional sign; true when it is a minus.
bool TakeSign(std::string_view& rest) {
    if (rest.empty() || (rest.front() != '+' && rest.front() != '-'))
        return false;
    const bool negative = rest.front() == '-';
    rest.remove_prefix(1);
    return negative;
}

// Appends the leading run of ASCII digits to `out`; returns how many there were.
std::size_t TakeDigits(std::string_view& rest, std::string& out) {
    std::size_t count = 0;
    while (count < rest.size() && rest[count] >= '0' && rest[count] <= '9')
        ++count;
    out.append(rest.substr(0, count));
    rest.remove_prefix(count);
    return count;
}

bool TakeText(std::string_view& rest, std::string_view expected) {
    if (rest.empty() || !rest.starts_with(expected))
        return false;
    rest.remove_prefix(expected.size());
    return true;
}

bool TakeExponentMark(std::string_view& rest) {
    return TakeText(rest, "E") || TakeText(rest, "e");
}

// A number text taken apart: value = ±digits × 10^(written exponent + pointExponent).
struct NumberParts {
    bool negative = false;
    std::string digits;          // the mantissa's digits, integer and fraction part together
    long long pointExponent = 0; // the power of ten that the fraction digits carry
    std::string exponentDigits;  // after E, without its sign; empty without an exponent
    bool exponentNegative = false;
};

// [spaces][+|-]digits[sep digits][(E|e)[+|-]digits][spaces], with at least one digit or
// the separator before the exponent; nothing where the text does not follow it.
std::optional<NumberParts> ReadNumberText(std::string_view rest, std::string_view separator) {
    NumberParts parts;
    SkipSpaces(rest);
    parts.negative = TakeSign(rest);
    const std::size_t integerDigits = TakeDigits(rest, parts.digits);
    const bool separatorSeen = TakeText(rest, separator);
    if (separatorSeen)
        parts.pointExponent = -static_cast<long long>(TakeDigits(rest, parts.digits));
    if (integerDigits == 0 && !separatorSeen)
        return std::nullopt;
    if (TakeExponentMark(rest)) {
        parts.exponentNegative = TakeSign(rest);
        if (TakeDigits(rest, parts.exponentDigits) == 0)
            return std::nullopt;
    }
    SkipSpaces(rest);
    if (!rest.empty())
        return std::nullopt;
    return parts;
}

// Drops the mantissa's leading and trailing zeros (the trailing ones into pointExponent).
// False when no digit is other than zero: the number is zero.
bool KeepSignificantDigits(NumberParts& parts) {
    const std::size_t firstNonZero = parts.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return false;
    const std::size_t lastNonZero = parts.digits.find_last_not_of('0');
    parts.pointExponent += static_cast<long long>(parts.digits.size() - 1 - lastNonZero);
    parts.digits = parts.digits.substr(firstNonZero, lastNonZero - firstNonZero + 1);
    return true;
}

// Far beyond the range of a double either way, so that any longer exponent text reads the same.
constexpr long long kExponentSaturation = 1'000'000'000LL;

// The exponent as written after E, saturated at kExponentSaturation.
long long WrittenExponent(std::string_view digits, bool negative) {
    long long exponent = 0;
    for (char c : digits) {
        exponent = exponent * 10 + (c - '0');
        if (exponent > kExponentSaturation) {
            exponent = kExponentSaturation;
            break;
        }
    }
    return negative ? -exponent : exponent;
}

// A leading digit at 10^400 or beyond overflows any double outright, one at 10^-400 or
// below underflows to zero (doubles span about 10^-324 to 10^308).
constexpr long long kMagnitudeBeyondDoubles = 400;

// digits × 10^exponent rounded to the nearest double; `magnitude` is the order of
// magnitude of the leading digit. Throws OverflowError beyond the largest double; gives 0
// below the smallest subnormal; nothing where std::from_chars does not read the number.
std::optional<double> NearestDouble(const std::string& digits, long long exponent,
                                    long long magnitude) {
    const std::string ascii = digits + "e" + std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                        std::chars_format::scientific);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            throw OverflowError();
        return 0.0;
    }
    if (result.ec != std::errc() || std::isinf(value)) {
        if (std::isinf(value))
            throw OverflowError();
        return std::nullopt;
    }
    return value;
}

} // namespace

const std::string& DecimalSeparator() {
    return SeparatorStorage();
}

void SetDecimalSeparator(std::string_view separator) {
    if (separator.empty())
        return;
    const std::size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(separator[0])), separator.size());
    SeparatorStorage() = std::string(separator.substr(0, length));
}

std::string GeneralText(double value) {
    if (value == 0.0 || !std::isfinite(value))
        return value == 0.0 ? "0" : (std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF"));
    Decimal d = DecimalFor(std::fabs(value), [](int) { return 15; });
    RoundDecimal(d, 15);
    const std::string sign = value < 0 ? "-" : "";
    if (d.exponent < -4 || d.exponent >= 15)
        return sign + ExponentText(d);
    return sign + PlainText(d, -1);
}

std::string FixedText(double value, int precision, int decimals) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    if (decimals < 0)
        decimals = 0;
    if (precision < 1)
        precision = 1;
    const std::string zero =
        decimals > 0 ? "0" + DecimalSeparator() + std::string(decimals, '0') : "0";
    if (value == 0.0)
        return zero;
    // The digits kept: up to the decimals, at most `precision`. A value with more integer
    // digits than that keeps `precision` of them and is written in exponent notation.
    const auto keep = [&](int exponent) { return std::min(precision, exponent + 1 + decimals); };
    Decimal d = DecimalFor(std::fabs(value), keep);
    if (!RoundDecimal(d, keep(d.exponent)))
        return zero;
    const std::string sign = value < 0 ? "-" : "";
    if (d.exponent + 1 > precision) // also when the rounding carried into one more digit
        return sign + ExponentText(d);
    return sign + PlainText(d, decimals);
}

std::string IntegerText(long long value) {
    return std::to_string(value);
}

double ParseNumber(std::string_view text) {
    std::optional<NumberParts> parts = ReadNumberText(text, DecimalSeparator());
    if (!parts)
        throw ConversionError(std::string(text));
    const double zero = parts->negative ? -0.0 : 0.0;
    if (!KeepSignificantDigits(*parts))
        return zero;
    const long long exponent =
        WrittenExponent(parts->exponentDigits, parts->exponentNegative) + parts->pointExponent;
    // Order of magnitude of the leading digit: decides overflow and underflow outright.
    const long long magnitude = exponent + static_cast<long long>(parts->digits.size()) - 1;
    if (magnitude > kMagnitudeBeyondDoubles)
        throw OverflowError();
    if (magnitude < -kMagnitudeBeyondDoubles)
        return zero;
    const std::optional<double> value = NearestDouble(parts->digits, exponent, magnitude);
    if (!value)
        throw ConversionError(std::string(text));
    return parts->negative ? -*value : *value;
}

} // namespace platform
