/*
 * Converts between UTF-8 and UTF-16 by calling the Windows API twice: the first call measures the
 * result, the second fills a string of that length.
 */
#include "platform/windows/Text.h"

#include <windows.h>

namespace platform {

namespace {
std::wstring Wide(unsigned codePage, std::string_view text) {
    // The API treats a zero input length as an error, so empty text never reaches it.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // With the size given, no terminating zero is needed or counted, and zeros within the text are
    // converted too.
    const int length = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(unsigned codePage, std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}
} // namespace

std::wstring Utf16(std::string_view text) {
    return Wide(CP_UTF8, text);
}

std::string Utf8(std::wstring_view text) {
    return Narrow(CP_UTF8, text);
}

} // namespace platform
