// Starting a copy of Pelno.exe on Windows and waiting for it: for runs that
// need a path of their own, and for settings runs whose window a test drives.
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
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts exe with the arguments (each quoted), from the root folder of its
  // drive, its standard handles on the null device.
  bool Start(const std::wstring& exe, const std::vector<std::wstring>& args) {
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
    const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, root.c_str(), &startup, &info);
    if (null != INVALID_HANDLE_VALUE) CloseHandle(null);
    if (!started) return false;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    return true;
  }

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
  DWORD id_ = 0;
};

}  // namespace app_test
