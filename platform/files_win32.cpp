// Whole files on Windows: wide-character paths, long paths, safe replacement.
#include <windows.h>
// <windows.h> maps ReplaceFile to ReplaceFileW; this file defines platform::ReplaceFile.
#undef ReplaceFile

#include <cerrno>
#include <new>
#include <string>

#include "Platform.h"
#include "win32_files.h"
#include "win32_text.h"

namespace platform {

namespace win32 {

std::wstring WinPath(const std::u16string& path) {
  if (path.empty() || path.find(u'\0') != std::u16string::npos) return {};
  const std::wstring given = ToWide(path);
  DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  size = GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return {};
  full.resize(size);
  if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0) return full;
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::wstring WinPath(const std::filesystem::path& path) { return WinPath(FromWide(path.native())); }

void SetErrno(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: errno = EACCES; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: errno = EBUSY; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: errno = ENOMEM; break;
    default: errno = EIO; break;
  }
}

}  // namespace win32

namespace {

using win32::SetErrno;
using win32::WinPath;

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (ok()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }
  void close() {
    if (ok()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

bool WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Another process holds the file open in a way that keeps it from being
// replaced; such a hold is often brief (a scanner, an indexer, the host
// closing its handle), so the rename is tried again for a short while.
bool HeldOpen(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}
constexpr int kRenameTries = 20;
constexpr DWORD kRenamePauseMs = 50;

// ---- Temporary files --------------------------------------------------------
// A temporary file is named after its target, ".tmp", the writer's process id,
// "-" and a number, and is held open without sharing until it is renamed. A
// killed writer leaves its file behind; the next replacement of the same
// target removes it once that process has ended (a file still open cannot be
// deleted), so that a file another running writer is filling is never touched.

std::wstring TempName(const std::wstring& target, unsigned attempt) {
  return target + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
}

// The writer's process id when name is a temporary file of the target whose
// own name is targetName, else 0.
DWORD TempWriter(const std::wstring& name, const std::wstring& targetName) {
  const std::wstring prefix = targetName + L".tmp";
  if (name.size() <= prefix.size() || _wcsnicmp(name.c_str(), prefix.c_str(), prefix.size()) != 0) return 0;
  std::size_t i = prefix.size();
  unsigned long long pid = 0;
  const std::size_t pidStart = i;
  for (; i < name.size() && name[i] >= L'0' && name[i] <= L'9' && pid <= 0xFFFFFFFFull; ++i) {
    pid = pid * 10 + static_cast<unsigned>(name[i] - L'0');
  }
  if (i == pidStart || i >= name.size() || name[i] != L'-' || pid > 0xFFFFFFFFull) return 0;
  const std::size_t numberStart = ++i;
  for (; i < name.size() && name[i] >= L'0' && name[i] <= L'9'; ++i) {
  }
  if (i == numberStart || i != name.size()) return 0;
  return static_cast<DWORD>(pid);
}

bool ProcessGone(DWORD pid) {
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

void RemoveLeftovers(const std::wstring& target) {
  const std::size_t slash = target.rfind(L'\\');
  if (slash == std::wstring::npos) return;
  const std::wstring folder = target.substr(0, slash + 1);
  const std::wstring targetName = target.substr(slash + 1);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((target + L".tmp*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const DWORD writer = TempWriter(found.cFileName, targetName);
    if (writer != 0 && writer != GetCurrentProcessId() && ProcessGone(writer)) {
      DeleteFileW((folder + found.cFileName).c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// Writes the content over the target itself, as far as others holding it open
// let it be written. On failure the target is left empty, or with its old
// content when restore is set.
bool WriteInPlace(const std::wstring& target, const ContentWriter& content, bool restore, bool durable) {
  Handle file(CreateFileW(target.c_str(), GENERIC_WRITE | (restore ? GENERIC_READ : 0),
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) {
    SetErrno(GetLastError());
    return false;
  }
  std::string old;
  if (restore) {
    char buffer[65536];
    DWORD got = 0;
    for (;;) {
      if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
        SetErrno(GetLastError());
        return false;
      }
      if (got == 0) break;
      old.append(buffer, got);
    }
  }
  const auto rewind = [&file] {
    LARGE_INTEGER start{};
    return SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN) && SetEndOfFile(file.get());
  };
  const ByteSink sink = [&file](std::string_view bytes) { return WriteAll(file.get(), bytes); };
  if (rewind() && content(sink) && (!durable || FlushFileBuffers(file.get()))) return true;
  SetErrno(GetLastError());
  const int reason = errno;
  if (rewind() && restore && WriteAll(file.get(), old)) FlushFileBuffers(file.get());
  errno = reason;
  return false;
}

// Writes the content into a device as it is opened: there is nothing to
// replace and nothing to put back.
bool WriteDirectly(const std::wstring& device, const ContentWriter& content) {
  Handle file(CreateFileW(device.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) {
    SetErrno(GetLastError());
    return false;
  }
  const ByteSink sink = [&file](std::string_view bytes) { return WriteAll(file.get(), bytes); };
  if (content(sink)) return true;
  SetErrno(GetLastError());
  return false;
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  const std::wstring name = WinPath(path);
  if (name.empty()) {
    errno = path.empty() ? ENOENT : EINVAL;
    return false;
  }
  // Other readers may read meanwhile; writers are kept out.
  Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) {
    SetErrno(GetLastError());
    return false;
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) {
    SetErrno(GetLastError());
    return false;
  }
  if (size.QuadPart < 0) {
    errno = EIO;
    return false;
  }
  // A file too large for memory is one that cannot be read.
  std::string data;
  if (static_cast<unsigned long long>(size.QuadPart) > data.max_size()) {
    errno = ENOMEM;
    return false;
  }
  try {
    data.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    std::size_t left = data.size() - done;
    DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD got = 0;
    if (!ReadFile(file.get(), data.data() + done, chunk, &got, nullptr)) {
      SetErrno(GetLastError());
      return false;
    }
    if (got == 0) break;
    done += got;
  }
  data.resize(done);
  bytes = std::move(data);
  return true;
}

bool ReplaceFile(const std::filesystem::path& path, const ContentWriter& content, const ReplaceOptions& options) {
  const std::wstring target = WinPath(path);
  if (target.empty()) {
    errno = ENOENT;
    return false;
  }
  // A device (NUL, CON, a named pipe) takes the bytes as they come.
  if (target.rfind(L"\\\\.\\", 0) == 0) return WriteDirectly(target, content);
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    errno = EISDIR;
    return false;
  }
  // A read-only file is not replaced: the mark is the user's wish.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
    errno = EACCES;
    return false;
  }
  const bool inPlace = exists && options.inPlace != InPlaceWrite::Never;
  const bool restore = options.inPlace == InPlaceWrite::Restore;

  RemoveLeftovers(target);
  std::wstring temp;
  HANDLE created = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp = TempName(target, attempt);
    created = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    if (created != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) break;
  }
  Handle file(created);
  if (!file.ok()) {
    SetErrno(GetLastError());
    return inPlace && WriteInPlace(target, content, restore, options.durable);
  }
  const ByteSink sink = [&file](std::string_view bytes) { return WriteAll(file.get(), bytes); };
  const bool written = content(sink) && (!options.durable || FlushFileBuffers(file.get()));
  DWORD error = written ? ERROR_SUCCESS : GetLastError();
  file.close();
  if (written) {
    for (int tries = 1;; ++tries) {
      if (MoveFileExW(temp.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | (options.durable ? MOVEFILE_WRITE_THROUGH : 0))) {
        return true;
      }
      error = GetLastError();
      if (!HeldOpen(error) || tries == kRenameTries) break;
      Sleep(kRenamePauseMs);
    }
  }
  DeleteFileW(temp.c_str());
  SetErrno(error);
  // Held open by another process that still lets it be written: the content
  // goes into the file itself, as where no file can be made beside it.
  return written && HeldOpen(error) && inPlace && WriteInPlace(target, content, restore, options.durable);
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options) {
  return ReplaceFile(path, [bytes](const ByteSink& sink) { return sink(bytes); }, options);
}

bool FileExists(const std::filesystem::path& path) {
  const std::wstring name = WinPath(path);
  if (name.empty()) return false;
  DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FileLookup LookUpFile(const std::filesystem::path& path) {
  const std::wstring name = WinPath(path);
  if (name.empty()) {
    errno = path.empty() ? ENOENT : EINVAL;
    return path.empty() ? FileLookup::Absent : FileLookup::Failed;
  }
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    SetErrno(error);
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileLookup::Absent
                                                                            : FileLookup::Failed;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return FileLookup::File;
  errno = EISDIR;
  return FileLookup::NotAFile;
}

bool RenameWithoutReplacing(const std::u16string& from, const std::u16string& to) {
  const std::wstring source = WinPath(from);
  const std::wstring target = WinPath(to);
  if (source.empty() || target.empty()) {
    errno = ENOENT;
    return false;
  }
  if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  SetErrno(GetLastError());
  return false;
}

bool RemoveFile(const std::filesystem::path& path) {
  const std::wstring name = WinPath(path);
  return !name.empty() && DeleteFileW(name.c_str()) != 0;
}

std::filesystem::path FsPath(const std::u16string& path) { return std::filesystem::path(ToWide(path)); }

std::u16string FromFsPath(const std::filesystem::path& path) { return FromWide(path.native()); }

}  // namespace platform
