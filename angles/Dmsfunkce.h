#pragma once
// Angle text: "d,mmss000" (degrees, the decimal separator, minutes, seconds and their
// decimals) or "d°mm'ss,000''", into decimal degrees and back.
//
// Reading keeps a leading "-", the digits and the first separator (every degree sign
// writes one) and drops everything else, then reads the number as d,mmss; a decimal mark
// of another region ("." or ",", whichever the separator is not) before any separator or
// degree sign is refused, and so is a letter with digits both before and after it. What typed texts
// read as, with "," as the regional separator:
//
//   "50°12'30,5''"  "50,12305"    50°12'30.5''   the comma after a degree sign is dropped
//   "50,123050"     "50,123050"   50°12'30.5''
//   "12°30'"        "12,30"       12.5°
//   "1°5'", "1,5"   "1,5"         1°50'          one minute digit counts as tens
//   "1°05'"         "1,05"        1°05'
//   "1°30,5"        "1,305"       1°30'50''      not 1°30.5'
//   "10,75"         "10,75"       11.25°         minutes and seconds are not limited to 59
//   "12°", "12"     "12,", "12"   12°
//   ",5", "°5"      ",5"          50'
//   "-12°30'"       "-12,30"      -12.5°
//   " -5", "- 5"    "-5"          -5°            blanks before the "-" keep the sign
//   "5-"            "5"           5°             a "-" after the first digit is dropped
//   "N50°12'", "50°12'N"  "50,12" 50.2°          letters before or after the digits are
//                                                dropped...
//   "5O,12", "1e5"                ConversionError "'5O,12' is not a valid floating point value"
//                                                ...one among the digits is refused
//   "50.5", "N.5"                 ConversionError "'50.5' is not a valid floating point value"
//                                                  the other decimal mark before any separator
//   "50°12'30.5''"  "50,12305"    50°12'30.5''   ...is dropped after one
//   "5,5,5"         "5,55"        5°55'          separators after the first are dropped
//   "1°2°3"         "1,2,3"       ConversionError "'1,2,3' is not a valid floating point value"
//   "1,2°3"         "1,2,3"       the same: a second degree sign, or one after a separator
//   "abc", "  "     ""            ConversionError naming "" (the normalised text)
//   "-"             "-"           ConversionError naming "-"
//   ""                            RangeError "Range check error"
//
// With "." as the separator the same texts written with "." read the same, and a typed
// "," is the other mark ("1,5" is refused). An angle below one second (whose number has an
// exponent form) reads from the same digits written out in fixed point: "0,00005" is
// 0°00'00.5''.

#include <string>
#include <string_view>

namespace angles {

// Keeps a "-" that only blanks stand before, the digits and one separator (a degree sign
// writes one; a second one is kept too, which the number conversion then refuses).
// Throws platform::RangeError for an empty text, platform::ConversionError naming the
// typed text for another region's decimal mark before any separator or degree sign, or
// for an ASCII letter that has digits before and after it.
std::string NormalizeAngleText(std::string_view text);

// 0 to 9 for the digits, 10 for the terminating NUL, -1 for anything else.
int DigitValue(char c);

// A number read as d,mmss into decimal degrees: the digits of its general form (at most 15
// significant digits) split into degrees, two of minutes, then seconds. The sign is kept;
// a negative zero gives 0. Throws platform::InvalidOperationError for an infinity or NaN,
// platform::OverflowError where the degrees pass the largest double.
double DmsToDegrees(double x);

// DmsToDegrees(ParseNumber(NormalizeAngleText(text))): the reading shown above.
double AngleTextToDegrees(std::string_view text);

// What the reading above takes without a word but reads as another angle than the one
// meant. The windows Zorvan added and zorvan-cli refuse these (tasks/FieldText.h):
//
//   "50,0515 14,25"  kSeveralNumbers   a blank or ";" between digits, with no degree,
//   "50;05"                            minute or second mark there: the digits close up
//   "5,5,5"          kSecondSeparator  a second decimal mark between digits
//   "50,12305.5"                       (under ","): the seconds' digits close up
//   "50,75"          kMinutesOver59    minutes of 60 or more
//   "50,0875"        kSecondsOver59    seconds of 60 or more (decimal degrees, mostly)
enum class Misread { kNone, kSeveralNumbers, kSecondSeparator, kMinutesOver59, kSecondsOver59 };

// The minutes and whole seconds of a number read as d,mmss, as DmsToDegrees splits it
// ("1,305" has 30 minutes and 50 seconds). Only for finite numbers.
struct DmsParts {
    int minutes = 0;
    int seconds = 0;
};
DmsParts SplitDms(double x);

// The first misread of a text the reading above accepts: its blanks and separators
// between digits first, then its minutes and seconds.
Misread FindMisread(std::string_view text);

// Whether a text is written as a plain decimal number ("50,0875", "-14.42"): digits, one
// decimal mark, an optional sign and blanks around, and nothing else.
bool LooksLikeDecimalNumber(std::string_view text);

// Decimal degrees as "d°mm'ss,ssssss''" with `decimals` decimals of seconds (rounded half
// away from zero; seconds that round to 60 carry into the minutes and degrees), two digits
// of minutes and of whole seconds, "-" in front of a negative angle. Degrees of any finite
// size are written out in full. Throws platform::InvalidOperationError for an infinity or
// NaN.
std::string DegreesToDms(double degrees, int decimals);

} // namespace angles
