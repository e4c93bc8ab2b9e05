/*
 * Follows version information from a description to the answer of a query. A VersionDescription is
 * written out as a block of header and tree; the query tests cut the header off and search the
 * tree in memory, while the file tests bury the block in a temporary file and go through size,
 * read and query in that order. The damage tests then alter lengths, types and keys in a good tree
 * and expect a plain failure, with each query made on a heap copy of the exact size so that stray
 * reads show.
 */
#include "platform/VersionBlock.h"
#include "platform/VersionInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

using Bytes = std::vector<unsigned char>;

// The middle key is the language and code page in hexadecimal, 0x0405 and 0x04E2, so it matches
// the defaults of Description() and must change together with them.
constexpr char kFileVersionPath[] = "\\StringFileInfo\\040504E2\\FileVersion";

constexpr VersionString kStrings[] = {
    {"CompanyName", ""},      {"FileDescription", ""}, {"FileVersion", "1.4.0.75"},
    {"InternalName", ""},     {"LegalCopyright", ""},  {"LegalTrademarks", ""},
    {"OriginalFilename", ""}, {"ProductName", ""},     {"ProductVersion", "1.0.0.0"},
    {"Comments", ""},
};

VersionDescription Description(std::uint16_t language = 0x0405, std::uint16_t codePage = 0x04E2) {
    VersionDescription d;
    d.fileVersion = {1, 4, 0, 75};
    d.productVersion = {1, 4, 0, 75};
    d.language = language;
    d.codePage = codePage;
    d.strings = kStrings;
    return d;
}

// The whole block, header and tree, as the program carries it.
Bytes Block(const VersionDescription& d = Description()) {
    // WriteVersionBlock gets no length, so the buffer must already have the full size computed
    // from the same description.
    Bytes block(VersionBlockSize(d));
    WriteVersionBlock(d, block.data());
    return block;
}

// The tree alone, as GetFileVersionInfo hands it over.
Bytes Tree(const VersionDescription& d = Description()) {
    const Bytes block = Block(d);
    return Bytes(block.begin() + kVersionHeaderSize, block.end());
}

// A linear congruential generator: the same seed gives the same bytes on each run, so a failure
// can be repeated. The byte is taken from bits 16 to 23 because the lowest bits of such a
// generator repeat after very few steps.
Bytes Filler(std::size_t n, unsigned seed) {
    Bytes bytes(n);
    for (auto& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Queries a copy of exactly `size` bytes on the heap, so that a read past them is a
// fault under AddressSanitizer; checks that a value found lies within them.
bool Query(const unsigned char* data, std::size_t size, std::string_view path,
           std::string* text = nullptr) {
    auto copy = std::make_unique<unsigned char[]>(std::max<std::size_t>(size, 1));
    std::memcpy(copy.get(), data, size);
    const char* value = nullptr;
    std::uint32_t length = 0;
    if (!VerQueryValue(copy.get(), static_cast<std::uint32_t>(size), path, &value, &length))
        return false;
    const auto* begin = reinterpret_cast<const char*>(copy.get());
    // An empty value is let off the bounds check, so the query may answer with an empty string
    // that lies outside the copy.
    if (length > 0 || *value != '\0') {
        EXPECT_GE(value, begin);
        EXPECT_LE(value + length, begin + size);
    }
    // The text has to be copied out here, as the value points into a buffer that is freed on
    // return. After a failed query the caller's string keeps its old contents.
    if (text != nullptr)
        *text = std::string(value, length);
    return true;
}

bool Query(const Bytes& tree, std::string_view path, std::string* text = nullptr) {
    return Query(tree.data(), tree.size(), path, text);
}

// Gives each test a directory of its own. GoogleTest runs TearDown even after a failed ASSERT, so
// the files go away in that case too.
class VersionFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("zorvan-version-") + info->name() + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path path = dir_ / name;
        // The temporary stream is closed at the end of this statement, so the bytes are on file
        // before the path is handed back. Binary mode keeps Windows from widening newline bytes.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // What the About window does: size, read, query.
    static std::string FileVersionOf(const std::string& path) {
        const std::uint32_t size = FileVersionInfoSize(path);
        // Each step that can fail returns its own marker, which lets a test tell a file without a
        // block from a block without the wanted table.
        if (size == 0)
            return "<none>";
        // The spare byte is zero and is not counted in the size given to the two calls below.
        std::vector<unsigned char> buffer(size + 1);
        if (!GetFileVersionInfo(path, size, buffer.data()))
            return "<unread>";
        const char* value = nullptr;
        std::uint32_t length = 0;
        if (!VerQueryValue(buffer.data(), size, kFileVersionPath, &value, &length))
            return "<absent>";
        return std::string(value, length);
    }

    std::filesystem::path dir_;
};

// The straddling case puts 65527 bytes of filler first, so the block starts nine bytes before
// offset 65536 and a search that looked at each chunk alone would miss it.
TEST_F(VersionFile, FindsTheBlockAnywhereInTheFile) {
    const Bytes block = Block();
    // A stray magic followed by nonsense comes first and must be passed over.
    Bytes stray(kVersionMagic.begin(), kVersionMagic.end());
    stray.insert(stray.end(), {0x40, 0x02, 0, 0, 'x', 'y'});
    const struct {
        const char* name;
        Bytes bytes;
    } files[] = {
        {"alone", block},
        {"inside", Concat({Filler(1000, 1), stray, Filler(77, 2), block, Filler(5000, 3)})},
        // Across the boundary of the chunks the file is read in.
        {"straddling", Concat({Filler(64 * 1024 - 9, 4), block, Filler(100, 5)})},
        {"second chunk", Concat({Filler(200 * 1024 + 3, 6), block})},
    };
    for (const auto& f : files) {
        const std::string path = Write(f.name, f.bytes);
        // The reported size is that of the tree without the header, which is what the caller's
        // buffer must hold.
        EXPECT_EQ(FileVersionInfoSize(path), block.size() - kVersionHeaderSize) << f.name;
        EXPECT_EQ(FileVersionOf(path), "1.4.0.75") << f.name;
    }
}

TEST_F(VersionFile, NoBlockForeignBlockAndTruncatedFile) {
    EXPECT_EQ(FileVersionInfoSize((dir_ / "missing").string()), 0u);
    EXPECT_EQ(FileVersionInfoSize(""), 0u);
    EXPECT_EQ(FileVersionInfoSize(dir_.string()), 0u); // a directory
    EXPECT_FALSE(GetFileVersionInfo((dir_ / "missing").string(), 16, Bytes(16).data()));
    EXPECT_EQ(FileVersionOf(Write("empty", {})), "<none>");
    EXPECT_EQ(FileVersionOf(Write("plain", Filler(300000, 7))), "<none>");

    // Another language and code page: the block is there, the Czech table is not.
    const std::string english = Write("english", Block(Description(0x0409, 0x04B0)));
    EXPECT_GT(FileVersionInfoSize(english), 0u);
    EXPECT_EQ(FileVersionOf(english), "<absent>");
    const std::uint32_t size = FileVersionInfoSize(english);
    Bytes buffer(size);
    ASSERT_TRUE(GetFileVersionInfo(english, size, buffer.data()));
    std::string text;
    EXPECT_TRUE(Query(buffer, "\\StringFileInfo\\040904B0\\FileVersion", &text));
    EXPECT_EQ(text, "1.4.0.75");

    // A block cut off anywhere, or its header alone: no version information.
    const Bytes block = Block();
    // The last cut lacks a single byte and must still count as no block. All cuts share one file
    // name; opening the stream truncates the file, so nothing of the previous cut is left behind.
    for (std::size_t cut : {std::size_t{10}, kVersionHeaderSize, kVersionHeaderSize + 30,
                            block.size() / 2, block.size() - 1}) {
        const Bytes truncated = Concat({Filler(100, 8), Bytes(block.begin(), block.begin() + cut)});
        EXPECT_EQ(FileVersionInfoSize(Write("cut", truncated)), 0u) << cut;
    }
}

TEST(VersionQuery, GivesTheEntriesOfTheProgramsResource) {
    const Bytes tree = Tree();
    std::string text;
    ASSERT_TRUE(Query(tree, kFileVersionPath, &text));
    EXPECT_EQ(text, "1.4.0.75");
    ASSERT_TRUE(Query(tree, "\\StringFileInfo\\040504E2\\ProductVersion", &text));
    EXPECT_EQ(text, "1.0.0.0");
    for (const char* key : {"CompanyName", "FileDescription", "InternalName", "LegalCopyright",
                            "OriginalFilename", "ProductName", "Comments"}) {
        // A value that is empty must overwrite this, which proves that the query delivered it and
        // did not just leave the string alone.
        text = "x";
        EXPECT_TRUE(Query(tree, std::string("\\StringFileInfo\\040504E2\\") + key, &text)) << key;
        EXPECT_EQ(text, "") << key;
    }
    // Keys are matched without regard to case.
    EXPECT_TRUE(Query(tree, "\\stringfileinfo\\040504e2\\fileversion", &text));
    EXPECT_FALSE(Query(tree, "\\StringFileInfo\\040504E2\\Missing"));
    EXPECT_FALSE(Query(tree, "\\StringFileInfo\\04050000\\FileVersion"));
    EXPECT_FALSE(Query(tree, "\\StringFileInfo\\040504E2\\FileVersion\\More"));

    ASSERT_TRUE(Query(tree, "\\VarFileInfo\\Translation", &text));
    // Language, then code page, each low byte first: 0x0405 gives 05 04 and 0x04E2 gives E2 04.
    EXPECT_EQ(text, std::string("\x05\x04\xE2\x04", 4));

    ASSERT_TRUE(Query(tree, "\\", &text));
    ASSERT_EQ(text.size(), kFixedInfoSize);
    // Puts together the i-th little-endian 32-bit word from its highest byte down: 04 00 01 00
    // gives 0x00010004. Without the cast a byte from 0x80 up could be sign-extended and spoil the
    // upper bits.
    auto word = [&](int i) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k)
            v = v << 8 | static_cast<unsigned char>(text[4 * i + k]);
        return v;
    };
    EXPECT_EQ(word(0), kFixedInfoSignature);
    EXPECT_EQ(word(2), 0x00010004u); // file version 1.4
    EXPECT_EQ(word(3), 0x0000004Bu); // .0.75
    EXPECT_EQ(word(4), 0x00010004u); // product version
    EXPECT_EQ(word(5), 0x0000004Bu);
    EXPECT_EQ(word(7), 0u);                   // no flags
    EXPECT_EQ(word(8), kOsWindows32);         // 32-bit Windows
    EXPECT_EQ(word(9), kFileTypeApplication); // an application
}

// Offset of the node with this key in the tree (keys are unique in it).
std::size_t NodeAt(const Bytes& tree, std::string_view key) {
    // The closing zero keeps the search from stopping at a longer key that merely begins with this
    // one.
    const std::string needle = std::string(key) + '\0';
    const auto it = std::search(tree.begin(), tree.end(), needle.begin(), needle.end());
    // A node starts with three 16-bit fields before its key: length, value length and value type.
    // The key must be present, as a miss is not reported.
    return static_cast<std::size_t>(it - tree.begin()) - 6;
}

void Put16(Bytes& tree, std::size_t at, unsigned v) {
    tree[at] = static_cast<unsigned char>(v & 0xFF);
    tree[at + 1] = static_cast<unsigned char>(v >> 8);
}

TEST(VersionQuery, DamagedTreesFailWithoutReadingOutside) {
    const Bytes good = Tree();
    const std::size_t table = NodeAt(good, "040504E2");
    const std::size_t entry = NodeAt(good, "FileVersion");
    // This entry stands before FileVersion, so the query has to step over it, and a bad length
    // here must stop the walk.
    const std::size_t before = NodeAt(good, "FileDescription");
    const std::size_t size = good.size();
    const struct {
        const char* what;
        std::size_t at;
        unsigned value;
    } damages[] = {
        {"root longer than the block", 0, static_cast<unsigned>(size + 4)},
        {"root of zero length", 0, 0},
        {"table past its parent", table, 0xFFFF},
        {"table of zero length", table, 0},
        {"entry of zero length", entry, 0},
        {"entry shorter than its header", entry, 5},
        {"earlier entry of zero length", before, 0},
        {"earlier entry past the table", before, 0x8000},
        {"value past the entry", entry + 2, 0x400},
        {"text without its zero", entry + 2, 8},
        {"unknown value type", entry + 4, 7},
    };
    for (const auto& d : damages) {
        Bytes tree = good;
        Put16(tree, d.at, d.value);
        EXPECT_FALSE(Query(tree, kFileVersionPath)) << d.what;
    }

    Bytes keyless = good; // the key runs to the end of the block
    // Filling starts after the three fields, so the entry keeps its lengths and only the zero that
    // should end its key is gone.
    std::fill(keyless.begin() + static_cast<std::ptrdiff_t>(entry) + 6, keyless.end(), 'k');
    EXPECT_FALSE(Query(keyless, kFileVersionPath));

    Bytes foreign = good;
    // The root node is at offset 0, so byte 6 is the first letter of its key.
    foreign[6] = 'X'; // not a version tree
    EXPECT_FALSE(Query(foreign, kFileVersionPath));

    EXPECT_FALSE(VerQueryValue(nullptr, 100, kFileVersionPath, nullptr, nullptr));
}

TEST(VersionQuery, EveryTruncationAndEveryByteDamageIsSafe) {
    const Bytes good = Tree();
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(Query(good.data(), n, kFileVersionPath)) << n;

    // Each byte in turn replaced by a few telling values: the query may succeed or not,
    // but a value found must lie within the block (Query checks), and nothing may read
    // outside it (AddressSanitizer checks).
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (unsigned v : {0x00u, 0x01u, 0x06u, 0x80u, 0xFFu, good[i] ^ 0x04u}) {
            Bytes tree = good;
            tree[i] = static_cast<unsigned char>(v);
            std::string text;
            // Passing the text makes Query copy the whole value found, so each of its bytes is
            // really read.
            for (const char* path : {kFileVersionPath, "\\VarFileInfo\\Translation", "\\"})
                Query(tree, path, &text);
        }
    }
}

#ifdef ZORVAN_PROGRAM_PATH
TEST_F(VersionFile, TheBuiltProgramCarriesItsVersion) {
    // The path is fixed when the tests are compiled, but the program may not exist yet; that skips
    // the test instead of failing it.
    if (!std::filesystem::exists(ZORVAN_PROGRAM_PATH))
        GTEST_SKIP() << "the program is not built: " << ZORVAN_PROGRAM_PATH;
    EXPECT_GT(FileVersionInfoSize(ZORVAN_PROGRAM_PATH), 0u);
    EXPECT_EQ(FileVersionOf(ZORVAN_PROGRAM_PATH), "1.4.0.75");
}
#endif

} // namespace
