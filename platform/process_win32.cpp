// The running process on Windows: executable path and wide arguments.
#include <windows.h>
#include <shellapi.h>

#include "Platform.h"
#include "win32_text.h"

namespace platform {

std::u16string ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
  // A long-path prefix is not part of the path the user knows; the file
  // functions add it again where a path needs it.
  if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    buffer.replace(0, 8, L"\\\\");
  } else if (buffer.rfind(L"\\\\?\\", 0) == 0 && buffer.size() > 6 && buffer[5] == L':') {
    buffer.erase(0, 4);
  }
  return FromWide(buffer);
}

std::filesystem::path ExecutableFile() {
  const std::u16string path = ExecutablePath();
  return path.empty() ? std::filesystem::path() : FsPath(path);
}

std::vector<std::u16string> CommandLineArguments(int, char**) {
  std::vector<std::u16string> args;
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  if (argv == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(FromWide(argv[i]));
  LocalFree(argv);
  return args;
}

char16_t PathSeparator() { return u'\\'; }

}  // namespace platform
