/*
 * Supplies fixed Windows choices: a font family and Qt's FreeType platform argument.
 */
#include "platform/Fonts.h"

namespace platform {

const char* WindowFontFamily() {
    return "MS Sans Serif";
}

const char* GuiPlatform() {
    return "windows:fontengine=freetype";
}

} // namespace platform
