/*
 * Constant answers for Linux: a font family, no platform name.
 */
#include "platform/Fonts.h"

namespace platform {

const char* WindowFontFamily() {
    return "Liberation Sans";
}

const char* GuiPlatform() {
    return nullptr;
}

} // namespace platform
