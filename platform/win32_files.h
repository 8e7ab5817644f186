// What the Windows sources of the platform share: paths as the wide API
// takes them and the system's reasons as errno.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace platform::win32 {

// The path as the wide API takes it: made absolute and given the long-path
// prefix, so that no length limit of the classic API applies. Device paths
// stay as they are. Empty when the path is empty or holds U+0000, which would
// cut the name short.
std::wstring WinPath(const std::u16string& path);
std::wstring WinPath(const std::filesystem::path& path);

// Sets errno to the reason that the system's error code gives.
void SetErrno(DWORD error);

}  // namespace platform::win32
