#include "platform/VersionInfo.h"

namespace platform {

std::uint32_t FileVersionInfoSize(const std::string&) { return 0; }
bool GetFileVersionInfo(const std::string&, std::uint32_t, void*) { return false; }
bool VerQueryValue(const void*, std::uint32_t, std::string_view, const char**, std::uint32_t*) {
    return false;
}

} // namespace platform
