#pragma once
// The layout of the version block that the program carries inside its own executable,
// and a constexpr writer for it. The writer runs at compile time for the program
// (resources/version.cpp.in) and at run time for the tests; VersionInfo.cpp reads it.
//
// In the file:
//   16 bytes   kVersionMagic ("ZORVAN-VERSION" and two zero bytes)
//    4 bytes   length L of the tree that follows, little-endian
//    L bytes   the tree
//
// The tree is laid out like a classic version-information resource, with 8-bit keys and
// texts in place of UTF-16. Every node:
//   uint16    wLength       bytes of the node: header, key, value and children with the
//                           padding between them (not the padding after the node itself)
//   uint16    wValueLength  bytes of the value; a text counts its terminating zero
//   uint16    wType         0 binary value, 1 text value
//   char[]    key           zero-terminated
//   padding                 zero bytes up to a multiple of 4 from the start of the tree
//   value                   wValueLength bytes
//   padding                 as above
//   children                nodes, each starting at a multiple of 4
// All numbers are little-endian. The tree of the program:
//   "VS_VERSION_INFO"       value: the fixed part (VersionFixedInfo, 52 bytes)
//     "StringFileInfo"
//       "040504E2"          language and code page, 8 hexadecimal digits
//         one text node per string entry
//     "VarFileInfo"
//       "Translation"       value: language and code page, two uint16
// A wLength is 16 bits, so a tree is at most 65535 bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace platform {

inline constexpr std::array<unsigned char, 16> kVersionMagic = {
    'Z', 'O', 'R', 'V', 'A', 'N', '-', 'V', 'E', 'R', 'S', 'I', 'O', 'N', 0, 0};
inline constexpr std::size_t kVersionTreeLengthSize = 4; // the uint32 after the magic
inline constexpr std::size_t kVersionHeaderSize = kVersionMagic.size() + kVersionTreeLengthSize;
// A node's header: wLength, wValueLength and wType, each a uint16; its key follows.
inline constexpr std::size_t kVersionNodeHeaderSize = 6;
inline constexpr std::size_t kVersionTreeLimit = 0xFFFF;
inline constexpr std::string_view kVersionRootKey = "VS_VERSION_INFO";

inline constexpr std::uint16_t kVersionBinary = 0;
inline constexpr std::uint16_t kVersionText = 1;

// The fixed part, thirteen uint32 as the classic resource has them.
inline constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
inline constexpr std::uint32_t kFixedInfoStructVersion = 0x00010000;
inline constexpr std::uint32_t kFixedInfoFlagsMask = 0x3F;
inline constexpr std::uint32_t kOsWindows32 = 0x00000004;
inline constexpr std::uint32_t kFileTypeApplication = 0x00000001;
inline constexpr std::size_t kFixedInfoSize = 13 * 4;

struct VersionString {
    std::string_view key;
    std::string_view value;
};

struct VersionDescription {
    std::array<std::uint16_t, 4> fileVersion{};    // major, minor, patch, build
    std::array<std::uint16_t, 4> productVersion{}; // the same for the product
    std::uint32_t fileFlags = 0;
    std::uint32_t fileOs = kOsWindows32;
    std::uint32_t fileType = kFileTypeApplication;
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
    std::span<const VersionString> strings;
};

namespace version_block_detail {

// Writes into `data`, or only counts when `data` is null.
struct Writer {
    unsigned char* data = nullptr;
    std::size_t pos = 0;

    constexpr void Byte(std::uint32_t b) {
        if (data != nullptr)
            data[pos] = static_cast<unsigned char>(b & 0xFF);
        ++pos;
    }
    constexpr void U16(std::uint32_t v) {
        Byte(v);
        Byte(v >> 8);
    }
    constexpr void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    constexpr void Text(std::string_view text) {
        for (char c : text)
            Byte(static_cast<unsigned char>(c));
        Byte(0);
    }
    constexpr void Align() {
        while (pos % 4 != 0)
            Byte(0);
    }
    constexpr void Patch16(std::size_t at, std::size_t v) {
        if (v > kVersionTreeLimit)
            throw std::length_error("version tree too large"); // at compile time: an error
        if (data != nullptr) {
            data[at] = static_cast<unsigned char>(v & 0xFF);
            data[at + 1] = static_cast<unsigned char>(v >> 8);
        }
    }

    // Header and key of a node; returns where it starts, for Close.
    constexpr std::size_t Open(std::string_view key, std::size_t valueLength, std::uint16_t type) {
        const std::size_t start = pos;
        U16(0); // wLength, patched by Close
        U16(static_cast<std::uint32_t>(valueLength));
        U16(type);
        Text(key);
        Align();
        return start;
    }
    constexpr void Close(std::size_t start) { Patch16(start, pos - start); }
};

constexpr char HexDigit(unsigned v) {
    return static_cast<char>(v < 10 ? '0' + v : 'A' + (v - 10));
}

constexpr void WriteTree(Writer& w, const VersionDescription& d) {
    const std::size_t root = w.Open(kVersionRootKey, kFixedInfoSize, kVersionBinary);
    w.U32(kFixedInfoSignature);
    w.U32(kFixedInfoStructVersion);
    w.U32(static_cast<std::uint32_t>(d.fileVersion[0]) << 16 | d.fileVersion[1]);
    w.U32(static_cast<std::uint32_t>(d.fileVersion[2]) << 16 | d.fileVersion[3]);
    w.U32(static_cast<std::uint32_t>(d.productVersion[0]) << 16 | d.productVersion[1]);
    w.U32(static_cast<std::uint32_t>(d.productVersion[2]) << 16 | d.productVersion[3]);
    w.U32(kFixedInfoFlagsMask);
    w.U32(d.fileFlags);
    w.U32(d.fileOs);
    w.U32(d.fileType);
    w.U32(0); // subtype
    w.U32(0); // date, high
    w.U32(0); // date, low
    w.Align();

    const std::size_t stringInfo = w.Open("StringFileInfo", 0, kVersionText);
    const std::uint32_t pair = static_cast<std::uint32_t>(d.language) << 16 | d.codePage;
    char tableKey[9] = {};
    for (int i = 0; i < 8; ++i)
        tableKey[i] = HexDigit((pair >> (28 - 4 * i)) & 0xF);
    const std::size_t table = w.Open(std::string_view(tableKey, 8), 0, kVersionText);
    for (const VersionString& s : d.strings) {
        const std::size_t entry = w.Open(s.key, s.value.size() + 1, kVersionText);
        w.Text(s.value);
        w.Close(entry);
        w.Align();
    }
    w.Close(table);
    w.Close(stringInfo);

    const std::size_t varInfo = w.Open("VarFileInfo", 0, kVersionText);
    const std::size_t translation = w.Open("Translation", 4, kVersionBinary);
    w.U16(d.language);
    w.U16(d.codePage);
    w.Close(translation);
    w.Close(varInfo);
    w.Close(root);
}

} // namespace version_block_detail

// Bytes of the whole block: header and tree.
constexpr std::size_t VersionBlockSize(const VersionDescription& description) {
    version_block_detail::Writer counter;
    version_block_detail::WriteTree(counter, description);
    return kVersionHeaderSize + counter.pos;
}

// Writes the whole block into `out`, which holds VersionBlockSize(description) bytes.
constexpr void WriteVersionBlock(const VersionDescription& description, unsigned char* out) {
    const std::size_t treeSize = VersionBlockSize(description) - kVersionHeaderSize;
    version_block_detail::Writer w{out, 0};
    for (unsigned char c : kVersionMagic)
        w.Byte(c);
    w.U32(static_cast<std::uint32_t>(treeSize));
    version_block_detail::WriteTree(w, description);
}

template <std::size_t Size>
constexpr std::array<unsigned char, Size> MakeVersionBlock(const VersionDescription& description) {
    std::array<unsigned char, Size> block{};
    WriteVersionBlock(description, block.data());
    return block;
}

} // namespace platform
