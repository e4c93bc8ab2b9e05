// The general form of any finite double, read back, lies within half a unit of its 15th
// significant digit.
#include "platform/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    double value;
    std::memcpy(&value, data + 1, sizeof value);
    if (!std::isfinite(value))
        return 0;
    platform::SetDecimalSeparator((data[0] & 1) ? "," : ".");
    const std::string text = platform::GeneralText(value);
    if (text.find("NAN") != std::string::npos || text.find("INF") != std::string::npos)
        std::abort();
    double back = 0.0;
    try {
        back = platform::ParseNumber(text);
    } catch (...) {
        // Near the top of the range the 15-digit text can round past the largest double.
        if (std::fabs(value) < 1.79769313486231e308)
            std::abort();
        return 0;
    }
    if (value == 0.0) {
        if (back != 0.0)
            std::abort();
        return 0;
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // Half a unit of the 15th significant digit, with room for the rounding of the
    // read-back to a double and for log10 at a power of ten.
    const double halfUnit = 0.5 * std::pow(10.0, exponent - 14);
    if (std::fabs(back - value) > halfUnit * 1.0000001 + std::fabs(value) * 2.3e-16)
        std::abort();
    return 0;
}
