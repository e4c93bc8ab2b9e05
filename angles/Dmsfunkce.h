#pragma once
// Angle text: "d,mmss000" (degrees, the decimal separator, minutes, seconds and their
// decimals) or "d°mm'ss,000''", into decimal degrees and back.

#include <string>
#include <string_view>

namespace angles {

// Keeps a leading "-", the digits and one separator (a degree sign becomes one).
// Throws platform::RangeError for an empty text.
std::string NormalizeAngleText(std::string_view text);

// 0 to 9 for the digits, 10 for the terminating NUL, -1 for anything else.
int DigitValue(char c);

// A number read as d,mmss into decimal degrees.
double DmsToDegrees(double x);

// DmsToDegrees(ParseNumber(NormalizeAngleText(text))).
double AngleTextToDegrees(std::string_view text);

// Decimal degrees as "d°mm'ss,ssssss''" with `decimals` decimals of seconds.
std::string DegreesToDms(double degrees, int decimals);

} // namespace angles
