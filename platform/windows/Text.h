#pragma once
// UTF-8 and the UTF-16 of the Windows API.

#include <string>
#include <string_view>

namespace platform {

std::wstring Utf16(std::string_view text);
std::string Utf8(std::wstring_view text);

} // namespace platform
