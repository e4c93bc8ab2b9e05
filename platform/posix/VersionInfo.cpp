#include "platform/VersionInfo.h"

#include <vector>

namespace platform {

std::optional<std::string> ReadFileVersion(const std::string& path) {
    const std::uint32_t size = FileVersionInfoSize(path);
    if (size == 0)
        return std::nullopt;
    // One byte more than asked for, left zero, so the text always ends within the buffer.
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    if (!GetFileVersionInfo(path, size, buffer.data()))
        return std::nullopt;
    const char* value = nullptr;
    std::uint32_t length = 0;
    if (!VerQueryValue(buffer.data(), size, "\\StringFileInfo\\040504E2\\FileVersion", &value,
                       &length) ||
        value == nullptr)
        return std::nullopt;
    return std::string(value);
}

} // namespace platform
