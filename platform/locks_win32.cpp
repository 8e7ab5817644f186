// Locks between processes on Windows: a hidden lock file opened without
// sharing, which the system deletes when its holder closes it or ends.
#include <windows.h>

#include <cerrno>

#include "Platform.h"
#include "win32_files.h"

namespace platform {
namespace {

constexpr DWORD kPauseMs = 10;

}  // namespace

FileLock::~FileLock() { Release(); }

FileLock::Result FileLock::Take(const std::u16string& path, int waitMs) {
  Release();
  const std::wstring name = win32::WinPath(path);
  if (name.empty()) {
    errno = ENOENT;
    return Result::Unavailable;
  }
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(waitMs > 0 ? waitMs : 0);
  for (;;) {
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      file_ = reinterpret_cast<std::intptr_t>(file);
      return Result::Taken;
    }
    const DWORD error = GetLastError();
    win32::SetErrno(error);
    // Held open by another, or deleted by it and not gone yet; a file that is
    // not there and cannot be made is a folder that takes no lock.
    const bool held = error == ERROR_SHARING_VIOLATION ||
                      (error == ERROR_ACCESS_DENIED && GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES);
    if (!held) return Result::Unavailable;
    if (GetTickCount64() >= deadline) return Result::Busy;
    Sleep(kPauseMs);
  }
}

void FileLock::Release() {
  if (file_ == kNone) return;
  CloseHandle(reinterpret_cast<HANDLE>(file_));
  file_ = kNone;
}

}  // namespace platform
