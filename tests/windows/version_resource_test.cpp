// The Windows version resource of the built program, read back with the system's own
// calls, against the version block the program also carries (platform/VersionBlock.h),
// which is written from the same project version by other code.

#include "platform/VersionInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <windows.h>
// winver.h's names for the "A" and "W" calls would rename the platform's own readers.
#undef GetFileVersionInfo
#undef VerQueryValue

namespace {

const std::string kProgram = ZORVAN_CLI_PATH;

std::vector<char> NativeBlock(const std::string& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !::GetFileVersionInfoA(path.c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

TEST(VersionResource, ReadsBackAsTheProjectVersion) {
    EXPECT_EQ(platform::ReadFileVersion(kProgram), std::optional<std::string>("1.4.0.75"));

    const std::vector<char> block = NativeBlock(kProgram);
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, (1u << 16) | 4u);
    EXPECT_EQ(fixed->dwFileVersionLS, (0u << 16) | 75u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    WORD* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0405); // Czech
    EXPECT_EQ(translation[1], 1250);   // Central European
}

// Every text of the string table, through the system's calls, equals the block's.
TEST(VersionResource, HoldsTheSameTextsAsTheVersionBlock) {
    const std::vector<char> native = NativeBlock(kProgram);
    ASSERT_FALSE(native.empty());
    const std::uint32_t size = platform::FileVersionInfoSize(kProgram);
    ASSERT_GT(size, 0u);
    std::vector<char> carried(size);
    ASSERT_TRUE(platform::GetFileVersionInfo(kProgram, size, carried.data()));
    for (const char* key :
         {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
          "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"}) {
        SCOPED_TRACE(key);
        const std::string path = std::string("\\StringFileInfo\\040504E2\\") + key;
        char* nativeText = nullptr;
        UINT nativeLength = 0;
        ASSERT_TRUE(::VerQueryValueA(native.data(), path.c_str(),
                                     reinterpret_cast<void**>(&nativeText), &nativeLength));
        const char* carriedText = nullptr;
        std::uint32_t carriedLength = 0;
        ASSERT_TRUE(
            platform::VerQueryValue(carried.data(), size, path, &carriedText, &carriedLength));
        EXPECT_EQ(std::string(nativeText != nullptr && nativeLength > 0 ? nativeText : ""),
                  std::string(carriedText));
    }
}

} // namespace
