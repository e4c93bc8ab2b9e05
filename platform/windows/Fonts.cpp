#include "platform/Fonts.h"

namespace platform {

const char* WindowFontFamily() {
    return "MS Sans Serif";
}

} // namespace platform
