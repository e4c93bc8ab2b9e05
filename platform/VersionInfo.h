#pragma once
// The program's version resource: a block carried inside the executable itself, found
// by its header when the file is read. The reader trusts nothing in the file: a missing,
// foreign, truncated or damaged block reads as "no version information".

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Size in bytes of the file's version information; 0 when it has none.
std::uint32_t FileVersionInfoSize(const std::string& path);

// Copies the file's version information (`size` bytes, as FileVersionInfoSize gave)
// into `buffer`. False when it cannot.
bool GetFileVersionInfo(const std::string& path, std::uint32_t size, void* buffer);

// Looks up a value by its path, such as "\\StringFileInfo\\040504E2\\FileVersion", in a
// block that GetFileVersionInfo filled. On success points `value` at the text (within
// the buffer, zero-terminated) and sets `length`; false when the path is not there.
bool VerQueryValue(const void* block, std::uint32_t blockSize, std::string_view path,
                   const char** value, std::uint32_t* length);

} // namespace platform
