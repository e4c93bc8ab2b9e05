#pragma once
// UTF-8 and the UTF-16 of the Windows API.

#include <string>
#include <string_view>

namespace platform {

std::wstring Utf16(std::string_view text);
std::string Utf8(std::wstring_view text);
// From the process's ANSI code page (what the "A" functions take), to it.
std::string AnsiFromUtf8(std::string_view text);

} // namespace platform
