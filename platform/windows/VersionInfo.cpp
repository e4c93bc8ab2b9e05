#include "platform/VersionInfo.h"

#include "platform/windows/Text.h"

#include <cstring>
#include <vector>

#include <windows.h>

namespace platform {

std::optional<std::string> ReadFileVersion(const std::string& path) {
    const std::string ansiPath = AnsiFromUtf8(path);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(ansiPath.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<char> buffer(size + 1, '\0');
    if (!::GetFileVersionInfoA(ansiPath.c_str(), 0, size, buffer.data()))
        return std::nullopt;
    char* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(buffer.data(), "\\StringFileInfo\\040504E2\\FileVersion",
                          reinterpret_cast<void**>(&value), &length) ||
        value == nullptr)
        return std::nullopt;
    // The text as the resource holds it, in code page 1250; the version is ASCII digits.
    return std::string(value, ::strnlen(value, length));
}

} // namespace platform
