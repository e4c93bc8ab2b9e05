// Angle text under either separator: a finite angle or one of the program's errors.
#include "angles/Dmsfunkce.h"
#include "platform/Errors.h"
#include "platform/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 256)
        return 0;
    platform::SetDecimalSeparator((data[0] & 1) ? "," : ".");
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        if (!std::isfinite(angles::AngleTextToDegrees(text)))
            std::abort();
    } catch (const platform::Error&) {
    }
    return 0;
}
