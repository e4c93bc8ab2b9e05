#include "platform/VersionInfo.h"

#include "platform/VersionBlock.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

namespace {

// The file is read in chunks of this size; that and a few dozen bytes carried between
// chunks is all the memory a search takes.
constexpr std::size_t kChunk = 64 * 1024;
// The block sits among the program's constant data, far before this; a larger file is
// not searched further.
constexpr long long kScanLimit = 256LL * 1024 * 1024;
// Bytes a candidate needs in view to be checked: header, the root's node header and key.
constexpr std::size_t kPeek =
    kVersionHeaderSize + kVersionNodeHeaderSize + kVersionRootKey.size() + 1;

std::uint32_t Read16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}

std::uint32_t Read32(const unsigned char* p) {
    return Read16(p) | Read16(p + 2) << 16;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct Located {
    long long treeOffset = 0;
    std::uint32_t treeSize = 0;
};

// Whether the bytes at `p` start a plausible block whose tree ends within the file.
std::optional<std::uint32_t> CheckCandidate(const unsigned char* p, long long offset,
                                            long long fileSize) {
    if (std::memcmp(p, kVersionMagic.data(), kVersionMagic.size()) != 0)
        return std::nullopt;
    const std::uint32_t treeSize = Read32(p + kVersionMagic.size());
    const unsigned char* root = p + kVersionHeaderSize;
    if (treeSize < kVersionNodeHeaderSize || treeSize > kVersionTreeLimit ||
        Read16(root) != treeSize)
        return std::nullopt;
    if (std::memcmp(root + kVersionNodeHeaderSize, kVersionRootKey.data(),
                    kVersionRootKey.size() + 1) != 0)
        return std::nullopt;
    if (offset + static_cast<long long>(kVersionHeaderSize) + treeSize > fileSize)
        return std::nullopt;
    return treeSize;
}

// Finds the first plausible block, reading the file front to back in chunks. The magic
// may occur elsewhere too (the reader's own constant is in the program's file), so a
// candidate that does not check out is passed over.
std::optional<Located> Locate(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0)
        return std::nullopt;
    const long long fileSize = std::ftell(f);
    if (fileSize < 0 || std::fseek(f, 0, SEEK_SET) != 0)
        return std::nullopt;

    std::vector<unsigned char> buffer(kChunk + kPeek);
    std::size_t carried = 0; // bytes kept from the previous chunk, at the front
    long long base = 0;      // file offset of buffer[0]
    while (base < kScanLimit) {
        const std::size_t got = std::fread(buffer.data() + carried, 1, kChunk, f);
        const std::size_t avail = carried + got;
        if (avail >= kPeek) {
            const std::size_t last = avail - kPeek; // last start with a full view
            const unsigned char* p = buffer.data();
            std::size_t i = 0;
            while (i <= last) {
                const void* hit = std::memchr(p + i, kVersionMagic[0], last + 1 - i);
                if (hit == nullptr)
                    break;
                i = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - p);
                if (auto size = CheckCandidate(p + i, base + static_cast<long long>(i), fileSize))
                    return Located{base + static_cast<long long>(i + kVersionHeaderSize), *size};
                ++i;
            }
            // Keep the starts not yet checked.
            const std::size_t keep = avail - (last + 1);
            std::memmove(buffer.data(), buffer.data() + last + 1, keep);
            base += static_cast<long long>(last + 1);
            carried = keep;
        } else {
            carried = avail;
        }
        if (got < kChunk)
            break; // end of file, or a read error
    }
    return std::nullopt;
}

// A node of the tree, checked to lie within [0, limit) of the block.
struct Node {
    std::size_t start = 0;
    std::size_t end = 0; // start + wLength
    std::string_view key;
    std::uint32_t type = 0;
    std::size_t valueStart = 0;
    std::size_t valueLength = 0;
    std::size_t childrenStart = 0;
};

constexpr std::size_t Align4(std::size_t n) {
    return (n + 3) & ~static_cast<std::size_t>(3);
}

std::optional<Node> ReadNode(const unsigned char* block, std::size_t start, std::size_t limit) {
    if (start > limit || limit - start < kVersionNodeHeaderSize)
        return std::nullopt;
    const std::size_t length = Read16(block + start);
    if (length < kVersionNodeHeaderSize || length > limit - start)
        return std::nullopt;
    Node node;
    node.start = start;
    node.end = start + length;
    node.valueLength = Read16(block + start + 2);
    node.type = Read16(block + start + 4);
    if (node.type != kVersionBinary && node.type != kVersionText)
        return std::nullopt;
    const std::size_t keyStart = start + kVersionNodeHeaderSize;
    const void* zero = std::memchr(block + keyStart, 0, node.end - keyStart);
    if (zero == nullptr)
        return std::nullopt;
    const std::size_t keyEnd =
        static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - block);
    node.key = std::string_view(reinterpret_cast<const char*>(block + keyStart), keyEnd - keyStart);
    node.valueStart = Align4(keyEnd + 1);
    if (node.valueLength == 0) {
        node.valueStart = std::min(node.valueStart, node.end);
        node.childrenStart = node.valueStart;
    } else {
        if (node.valueStart > node.end || node.valueLength > node.end - node.valueStart)
            return std::nullopt;
        node.childrenStart = std::min(Align4(node.valueStart + node.valueLength), node.end);
    }
    return node;
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The child of `parent` with the key; every child before it must be sound. Each step
// moves forward by at least 8 bytes, so the walk ends.
std::optional<Node> FindChild(const unsigned char* block, const Node& parent,
                              std::string_view key) {
    std::size_t pos = parent.childrenStart;
    while (pos < parent.end && parent.end - pos >= kVersionNodeHeaderSize) {
        const std::optional<Node> child = ReadNode(block, pos, parent.end);
        if (!child)
            return std::nullopt;
        if (SameKey(child->key, key))
            return child;
        pos = Align4(child->end);
    }
    return std::nullopt;
}

} // namespace

std::uint32_t FileVersionInfoSize(const std::string& path) {
    const File f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return 0;
    const std::optional<Located> located = Locate(f.get());
    return located ? located->treeSize : 0;
}

bool GetFileVersionInfo(const std::string& path, std::uint32_t size, void* buffer) {
    if (buffer == nullptr || size == 0)
        return false;
    const File f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return false;
    const std::optional<Located> located = Locate(f.get());
    if (!located || located->treeOffset > LONG_MAX ||
        std::fseek(f.get(), static_cast<long>(located->treeOffset), SEEK_SET) != 0)
        return false;
    const std::size_t wanted = std::min(size, located->treeSize);
    return std::fread(buffer, 1, wanted, f.get()) == wanted;
}

bool VerQueryValue(const void* block, std::uint32_t blockSize, std::string_view path,
                   const char** value, std::uint32_t* length) {
    if (block == nullptr || value == nullptr || length == nullptr)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(block);
    std::optional<Node> node = ReadNode(bytes, 0, blockSize);
    if (!node || node->key != kVersionRootKey)
        return false;
    std::size_t pos = 0;
    while (pos < path.size()) {
        const std::size_t next = std::min(path.find('\\', pos), path.size());
        if (next > pos) {
            node = FindChild(bytes, *node, path.substr(pos, next - pos));
            if (!node)
                return false;
        }
        pos = next + 1;
    }
    const char* start = reinterpret_cast<const char*>(bytes + node->valueStart);
    if (node->type == kVersionText) {
        if (node->valueLength == 0) {
            *value = "";
            *length = 0;
            return true;
        }
        // A text must end with its zero within the value.
        if (start[node->valueLength - 1] != '\0')
            return false;
        *value = start;
        *length = static_cast<std::uint32_t>(std::strlen(start));
        return true;
    }
    *value = start;
    *length = static_cast<std::uint32_t>(node->valueLength);
    return true;
}

} // namespace platform
