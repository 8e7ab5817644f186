// Whole files on Windows: wide-character paths, long paths, safe replacement.
#include <windows.h>
// <windows.h> maps ReplaceFile to ReplaceFileW; this file defines platform::ReplaceFile.
#undef ReplaceFile

#include <cerrno>
#include <new>
#include <string>

#include "Platform.h"
#include "win32_text.h"

namespace platform {

namespace {

// The path as the wide API takes it: made absolute and given the long-path
// prefix, so that no length limit of the classic API applies (the temporary
// file's longer name included). Device paths stay as they are. Empty when the
// path is empty or holds U+0000, which would cut the name short.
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

}  // namespace

bool ReadWholeFile(const std::u16string& path, std::string& bytes) {
  const std::wstring name = WinPath(path);
  if (name.empty()) return false;
  // Other readers may read meanwhile; writers are kept out.
  Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return false;
  if (static_cast<unsigned long long>(size.QuadPart) > std::string().max_size()) return false;
  std::string data;
  try {
    data.resize(static_cast<std::size_t>(size.QuadPart));
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    std::size_t left = data.size() - done;
    DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD got = 0;
    if (!ReadFile(file.get(), data.data() + done, chunk, &got, nullptr)) return false;
    if (got == 0) break;
    done += got;
  }
  data.resize(done);
  bytes = std::move(data);
  return true;
}

bool ReplaceFile(const std::u16string& path, const ContentWriter& content, const ReplaceOptions& options) {
  const std::wstring target = WinPath(path);
  if (target.empty()) {
    errno = ENOENT;
    return false;
  }
  std::wstring temp;
  HANDLE created = INVALID_HANDLE_VALUE;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    temp = target + L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
    created = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    if (created != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) break;
  }
  Handle file(created);
  if (!file.ok()) return false;
  const ByteSink sink = [&file](std::string_view bytes) { return WriteAll(file.get(), bytes); };
  bool written = content(sink) && (!options.durable || FlushFileBuffers(file.get()));
  file.close();
  if (written &&
      MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DeleteFileW(temp.c_str());
  return false;
}

bool ReplaceFile(const std::u16string& path, std::string_view bytes, const ReplaceOptions& options) {
  return ReplaceFile(path, [bytes](const ByteSink& sink) { return sink(bytes); }, options);
}

bool FileExists(const std::u16string& path) {
  const std::wstring name = WinPath(path);
  if (name.empty()) return false;
  DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool RemoveFile(const std::u16string& path) {
  const std::wstring name = WinPath(path);
  return !name.empty() && DeleteFileW(name.c_str()) != 0;
}

std::filesystem::path FsPath(const std::u16string& path) { return std::filesystem::path(ToWide(path)); }

std::u16string FromFsPath(const std::filesystem::path& path) { return FromWide(path.native()); }

}  // namespace platform
