#include "platform/Fonts.h"

namespace platform {

const char* WindowFontFamily() {
    return "Liberation Sans";
}

} // namespace platform
