#pragma once
// The family the windows ask for at 11 pixels: each system's face with the metrics the
// layout was made for ("MS Sans Serif" on Windows, which has it; on Linux the Liberation
// face, metric-compatible with the Windows core fonts).

namespace platform {

const char* WindowFontFamily();

} // namespace platform
