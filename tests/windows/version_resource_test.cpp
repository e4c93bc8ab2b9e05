// The Windows version resource of the built programs, read back with the system's own
// calls: its fixed and string fields pinned to the project version (and the string
// ProductVersion to the product's "1.0.0.0"), its texts against the version block the
// programs also carry (platform/VersionBlock.h), which other code writes from the same
// project version; and the platform's reader from a folder named outside the ANSI code
// page.

#include "platform/VersionInfo.h"
#include "platform/windows/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>
// winver.h's names for the "A" and "W" calls would rename the platform's own readers.
#undef GetFileVersionInfo
#undef VerQueryValue

namespace {

const std::string kProgram = ZORVAN_CLI_PATH;
// The version of the project() line in CMakeLists.txt.
constexpr WORD kProjectVersion[4] = {1, 4, 0, 75};
const std::string kProjectVersionText = "1.4.0.75";

std::vector<unsigned char> NativeBlock(const std::string& path) {
    const std::wstring wide = platform::Utf16(path);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(wide.c_str(), &ignored);
    std::vector<unsigned char> block(size);
    if (size == 0 || !::GetFileVersionInfoW(wide.c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

// A text of the Czech table through VerQueryValueW; nothing when it is not there.
std::optional<std::string> NativeText(const std::vector<unsigned char>& block, const char* key) {
    const std::wstring path = L"\\StringFileInfo\\040504E2\\" + platform::Utf16(key);
    wchar_t* text = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length))
        return std::nullopt;
    if (text == nullptr || length == 0)
        return std::string();
    return platform::Utf8(std::wstring_view(text, ::wcsnlen(text, length)));
}

TEST(VersionResource, FixedAndStringFieldsHoldTheProjectVersion) {
    EXPECT_EQ(platform::ReadFileVersion(kProgram), kProjectVersionText);

    const std::vector<unsigned char> block = NativeBlock(kProgram);
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const auto pair = [](WORD high, WORD low) { return static_cast<DWORD>(high) << 16 | low; };
    const DWORD ms = pair(kProjectVersion[0], kProjectVersion[1]);
    const DWORD ls = pair(kProjectVersion[2], kProjectVersion[3]);
    EXPECT_EQ(fixed->dwFileVersionMS, ms);
    EXPECT_EQ(fixed->dwFileVersionLS, ls);
    EXPECT_EQ(fixed->dwProductVersionMS, ms);
    EXPECT_EQ(fixed->dwProductVersionLS, ls);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    // The string FileVersion is the fixed one written out; the string ProductVersion is
    // the product's own "1.0.0.0", which Explorer shows as the product version.
    EXPECT_EQ(NativeText(block, "FileVersion"), kProjectVersionText);
    EXPECT_EQ(NativeText(block, "ProductVersion"), "1.0.0.0");

    WORD* translation = nullptr;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                                 reinterpret_cast<void**>(&translation), &length));
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0405); // Czech
    EXPECT_EQ(translation[1], 1250);   // Central European
}

// Every text of the string table, through the system's calls, equals the block's.
TEST(VersionResource, HoldsTheSameTextsAsTheVersionBlock) {
    const std::vector<unsigned char> native = NativeBlock(kProgram);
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
        const char* carriedText = nullptr;
        std::uint32_t carriedLength = 0;
        ASSERT_TRUE(
            platform::VerQueryValue(carried.data(), size, path, &carriedText, &carriedLength));
        EXPECT_EQ(NativeText(native, key), std::string(carriedText));
    }
}

// A copy of each program in a folder whose name the ANSI code page cannot hold (Greek and
// Japanese: neither 1250 nor 1252 has them), named as zorvan-cli names its own file
// (backslashes) and as the About window does (Qt's forward slashes).
TEST(VersionResource, ReadsFromAFolderNamedInAnyScript) {
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_GT(::GetTempPathW(MAX_PATH + 1, temp), 0u);
    const std::wstring folder = std::wstring(temp) + L"zorvan-version-" +
                                std::to_wstring(::GetCurrentProcessId()) +
                                L"\\\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u65e5\u672c";
    // A run that failed half-way may have left them (Wine reuses process ids).
    const auto made = [](const std::wstring& path) {
        return ::CreateDirectoryW(path.c_str(), nullptr) ||
               ::GetLastError() == ERROR_ALREADY_EXISTS;
    };
    ASSERT_TRUE(made(folder.substr(0, folder.rfind(L'\\'))));
    ASSERT_TRUE(made(folder));
    std::vector<std::string> programs = {kProgram};
#ifdef ZORVAN_PROGRAM_PATH
    programs.push_back(ZORVAN_PROGRAM_PATH);
#endif
    std::vector<std::wstring> copies;
    for (const std::string& program : programs) {
        const std::wstring name = platform::Utf16(program.substr(program.find_last_of("/\\") + 1));
        copies.push_back(folder + L"\\" + name);
        ASSERT_TRUE(::CopyFileW(platform::Utf16(program).c_str(), copies.back().c_str(), FALSE));
    }
    for (const std::wstring& copy : copies) {
        std::wstring forward = copy;
        std::replace(forward.begin(), forward.end(), L'\\', L'/');
        for (const std::wstring& path : {copy, forward}) {
            SCOPED_TRACE(platform::Utf8(path));
            EXPECT_EQ(platform::ReadFileVersion(platform::Utf8(path)), kProjectVersionText);
        }
        ::DeleteFileW(copy.c_str());
    }
    ::RemoveDirectoryW(folder.c_str());
    ::RemoveDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str());
}

} // namespace
