// Starting a copy of Pelno.exe on Windows and waiting for it, for runs that
// need a path of their own and for settings runs whose window a test drives;
// files at paths beyond the classic length limit.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace app_test {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() {
    if (process_ == nullptr) return;
    if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_, 1);
      WaitForSingleObject(process_, INFINITE);
    }
    CloseHandle(process_);
    CloseHandle(thread_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts exe with the arguments (each quoted), from the root folder of its
  // drive, its standard handles on the null device; a suspended process runs
  // once Resume is called.
  bool Start(const std::wstring& exe, const std::vector<std::wstring>& args, bool suspended = false) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    for (const std::wstring& arg : args) commandLine += L" \"" + arg + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE null = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = null;
    const std::wstring root = exe.substr(0, 3);
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        suspended ? CREATE_SUSPENDED : 0, nullptr, root.c_str(), &startup,
                                        &info);
    if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
    if (!started) return false;
    thread_ = info.hThread;
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    return true;
  }

  // The process's main thread stops, or goes on.
  void Suspend() const { SuspendThread(thread_); }
  void Resume() const { ResumeThread(thread_); }
  HANDLE Process() const { return process_; }
  DWORD Id() const { return id_; }

  // The exit code once the process ended within the time, else -1.
  int Wait(DWORD ms) const {
    DWORD code = 0;
    if (process_ == nullptr || WaitForSingleObject(process_, ms) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_, &code)) {
      return -1;
    }
    return static_cast<int>(code);
  }

  // The process's visible top-level window of the class, once it appears
  // within the time; null otherwise.
  HWND WaitForWindow(const wchar_t* className, DWORD ms) const {
    for (DWORD waited = 0; process_ != nullptr; waited += 20) {
      Search search{id_, className, nullptr};
      EnumWindows(&Found, reinterpret_cast<LPARAM>(&search));
      if (search.window != nullptr || waited >= ms) return search.window;
      if (WaitForSingleObject(process_, 20) != WAIT_TIMEOUT) return nullptr;
    }
    return nullptr;
  }

 private:
  struct Search {
    DWORD id;
    const wchar_t* className;
    HWND window;
  };
  static BOOL CALLBACK Found(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64];
    if (owner != search->id || !IsWindowVisible(window) || GetClassNameW(window, name, 64) == 0 ||
        std::wstring(name) != search->className) {
      return TRUE;
    }
    search->window = window;
    return FALSE;
  }

  HANDLE process_ = nullptr;
  HANDLE thread_ = nullptr;
  DWORD id_ = 0;
};

// The whole content of a file named with the long-path prefix; false when
// it cannot be written.
inline bool WriteLongFile(const std::wstring& name, const std::string& bytes) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

inline std::string ReadLongFile(const std::wstring& name) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(cannot open)";
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

// The names in a folder named with the long-path prefix.
inline std::vector<std::wstring> LongFolderNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Removes a folder named with the long-path prefix and everything in it.
inline void RemoveLongFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveLongFolder(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

}  // namespace app_test
