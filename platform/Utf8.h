#pragma once
// UTF-8, as every text of the program is held: the byte-order mark, the length of a
// sequence from its lead byte, and the last character of a text.

#include <cstddef>
#include <string_view>

namespace platform {

// The byte-order mark some editors write at the start of a UTF-8 file (Notepad, a
// spreadsheet's "CSV UTF-8"): it tells the encoding and is no part of the text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes of the UTF-8 sequence that starts with `lead`: 1 for ASCII and for a byte that
// leads no sequence (a continuation byte, 0xF8 and above).
constexpr std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// The characters of a UTF-8 text: its bytes that are not continuation bytes.
constexpr std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// The code point of the last character of a non-empty text: its lead byte and the
// continuation bytes after it, decoded.
constexpr char32_t LastCodePoint(std::string_view text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    if (lead < 0x80)
        return lead;
    const std::size_t length = text.size() - start;
    char32_t codePoint = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t i = start + 1; i < text.size(); ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return codePoint;
}

} // namespace platform
