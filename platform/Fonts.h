#pragma once
// The family the windows ask for at 11 pixels: each system's face with the metrics the
// layout was made for ("MS Sans Serif" on Windows, which has it; on Linux the Liberation
// face, metric-compatible with the Windows core fonts).

namespace platform {

const char* WindowFontFamily();

// Qt's platform plugin with the options the windows are drawn with, as Qt's -platform
// argument takes it; nullptr where Qt's default serves. On Windows the FreeType engine:
// Qt's default GDI engine leaves the text of edit and combo boxes undrawn in the bitmap
// face at 11 px, where FreeType draws every control.
const char* GuiPlatform();

} // namespace platform
