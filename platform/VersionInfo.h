#pragma once
// The program's version resource: a block carried inside the executable itself, found
// by its header when the file is read. The reader trusts nothing in the file: a missing,
// foreign, truncated or damaged block reads as "no version information".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Size in bytes of the file's version information (the tree of platform/VersionBlock.h);
// 0 when it has none. The file is searched in chunks, in bounded memory, up to a limit.
std::uint32_t FileVersionInfoSize(const std::string& path);

// Copies the file's version information into `buffer`: `size` bytes, as
// FileVersionInfoSize gave, or fewer when the file's tree is shorter. False when it
// cannot.
bool GetFileVersionInfo(const std::string& path, std::uint32_t size, void* buffer);

// Looks up a value by its path, such as "\\StringFileInfo\\040504E2\\FileVersion" (keys
// compared without regard to ASCII case; "\\" alone is the fixed part), in the `blockSize`
// bytes that GetFileVersionInfo filled. Never reads outside them, whatever they hold.
// On success points `value` into the block: for a text at its first character (the text
// is zero-terminated, `length` its characters without the zero; a text node that holds
// no bytes at all gives a constant empty text), for a binary value at
// its bytes (`length` their count). False when the path is not there or the block is
// damaged on the way to it.
bool VerQueryValue(const void* block, std::uint32_t blockSize, std::string_view path,
                   const char** value, std::uint32_t* length);

// The "FileVersion" text of the file's Czech string table (language 0x0405, code page
// 1250); nothing when the file has none. On Linux read with the three calls above from the
// block; on Windows from the file's VERSIONINFO resource, with the system's own
// GetFileVersionInfoSizeW, GetFileVersionInfoW and VerQueryValueW (what Explorer shows),
// so a path in any script reads. `path` is UTF-8.
std::optional<std::string> ReadFileVersion(const std::string& path);

} // namespace platform
