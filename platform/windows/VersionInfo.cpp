#include "platform/VersionInfo.h"

#include "platform/windows/Text.h"

#include <cwchar>
#include <vector>

#include <windows.h>

namespace platform {

// The file is named in UTF-16, as the system holds it: a folder in any script (a user's
// name in Greek under a Czech Windows) still leads to it, where the ANSI code page would
// turn it into question marks. The path rather than the module's own resource, because the
// About window and zorvan-cli name their own file and the tests name others.
std::optional<std::string> ReadFileVersion(const std::string& path) {
    const std::wstring widePath = Utf16(path);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(widePath.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!::GetFileVersionInfoW(widePath.c_str(), 0, size, buffer.data()))
        return std::nullopt;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(buffer.data(), L"\\StringFileInfo\\040504E2\\FileVersion",
                          reinterpret_cast<void**>(&value), &length) ||
        value == nullptr)
        return std::nullopt;
    // `length` counts characters, the terminating zero among them when there is one.
    return Utf8(std::wstring_view(value, ::wcsnlen(value, length)));
}

} // namespace platform
