#pragma once
// Numbers as the user reads and types them, with the regional decimal separator.
// Independent of the C library's locale: nothing here calls printf, strtod or the like.

#include <string>
#include <string_view>

namespace platform {

// The regional decimal separator: one character, UTF-8 encoded. "." until set.
const std::string& DecimalSeparator();
// Takes the first character (code point) of the text; an empty text is ignored.
void SetDecimalSeparator(std::string_view separator);

// General form: at most 15 significant digits, half away from zero, no thousands
// separators, trailing zeros and separator removed; exponent notation below 0.0001
// (zero excepted) and from 10^15 on: "5E-5", "1,5E20".
std::string GeneralText(double value);

// Fixed form: exactly `decimals` decimals (at most `precision` significant digits), half
// away from zero; a value that rounds to zero has no sign. More integer digits than
// `precision` give exponent notation.
std::string FixedText(double value, int precision, int decimals);

// A FixedText precision that writes every integer digit of any double in plain notation
// (the largest double has 309).
inline constexpr int kEveryIntegerDigit = 400;

// Whole numbers: plain digits, "-" in front when negative.
std::string IntegerText(long long value);

// Text to number: [spaces][+|-]digits[sep digits][(E|e)[+|-]digits][spaces], with at
// least one digit or the separator before the exponent ("12," reads as 12, "," as 0; "",
// "-", "1e" and "1 2" are refused). Spaces only, no tabs; digits only ASCII; any number of
// digits and any exponent. Rounded to the nearest double (ties to even); "-0" gives -0.0.
// Throws ConversionError naming the whole text, OverflowError beyond the range of a
// double; a value below the smallest subnormal gives 0 with the text's sign.
double ParseNumber(std::string_view text);

} // namespace platform
