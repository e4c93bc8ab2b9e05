// An angle shown with 4 or 6 decimals of seconds and typed back gives the same angle to
// within the shown precision; minutes and seconds never show as 60.
#include "angles/Dmsfunkce.h"
#include "platform/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    double degrees;
    std::memcpy(&degrees, data + 1, sizeof degrees);
    // Fifteen significant digits carry the text back: keep to angles whose shown
    // seconds fit in them.
    if (!std::isfinite(degrees) || std::fabs(degrees) >= 100000.0)
        return 0;
    const int decimals = (data[0] & 1) ? 6 : 4;
    platform::SetDecimalSeparator((data[0] & 2) ? "," : ".");
    const std::string text = angles::DegreesToDms(degrees, decimals);

    // d°mm'ss.sss'': minutes and whole seconds below 60.
    const std::size_t degreeSign = text.find("\xC2\xB0");
    const std::size_t minuteMark = text.find('\'', degreeSign);
    if (degreeSign == std::string::npos || minuteMark == std::string::npos)
        std::abort();
    const int minutes = std::atoi(text.substr(degreeSign + 2, minuteMark - degreeSign - 2).c_str());
    const int seconds = std::atoi(text.substr(minuteMark + 1, 2).c_str());
    if (minutes > 59 || seconds > 59 || minuteMark - degreeSign - 2 != 2)
        std::abort();

    const double back = angles::AngleTextToDegrees(text);
    const double shown = 0.5 * std::pow(10.0, -decimals) / 3600.0;
    if (std::fabs(back - degrees) > shown * 1.000001 + std::fabs(degrees) * 4e-16)
        std::abort();
    return 0;
}
