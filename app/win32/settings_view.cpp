// What a Windows run shows: the settings dialog, the message of a failed
// transform run, and the window of another settings run brought to the front.
#include <windows.h>

#include <new>
#include <string>

#include "DialogLayout.h"
#include "SettingsView.h"
#include "SettingsWindow.h"
#include "Unit1.h"
#include "WindowClasses.h"

namespace {

// How long the other settings run may take to show its window, from the
// moment it took the folder's settings window for its own.
constexpr DWORD kOtherWindowWaitMs = 3000;
constexpr DWORD kPollMs = 50;

const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// The folder of the executable that the process runs, ending in its separator.
std::wstring ProcessFolder(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return {};
  std::wstring path(32768, L'\0');
  DWORD size = static_cast<DWORD>(path.size());
  const BOOL named = QueryFullProcessImageNameW(process, 0, path.data(), &size);
  CloseHandle(process);
  if (!named) return {};
  path.resize(size);
  return path.substr(0, path.find_last_of(L"\\/") + 1);
}

struct Search {
  std::wstring folder;
  HWND found = nullptr;
};

BOOL CALLBACK FindInFolder(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  wchar_t name[64];
  if (GetClassNameW(window, name, 64) == 0 || std::wstring(name) != settings_window::kClassName) return TRUE;
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == GetCurrentProcessId()) return TRUE;
  const std::wstring folder = ProcessFolder(owner);
  if (folder.empty() || CompareStringOrdinal(folder.c_str(), static_cast<int>(folder.size()), search->folder.c_str(),
                                             static_cast<int>(search->folder.size()), TRUE) != CSTR_EQUAL) {
    return TRUE;
  }
  search->found = window;
  return FALSE;
}

}  // namespace

// Runs the settings window to its end; running out of memory, whether thrown or flagged by the
// window, gives kOutOfMemory, while any other failed Create keeps its own error.
bool RunSettingsDialog(TForm1& form, std::string& error) {
  try {
    TSettingsWindow window(form);
    const bool created = window.Create(error);
    if (!window.OutOfMemory()) {
      if (!created) return false;
      window.Run();
      if (!window.OutOfMemory()) return true;
    }
  } catch (const std::bad_alloc&) {
    form.Abandon();
  }
  error = kOutOfMemory;
  return false;
}

void ShowRunFailure(const std::u16string& message) {
  MessageBoxW(nullptr, Wide(message.c_str()), Wide(dialog_layout::kTitle), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

bool BringOtherWindowToFront(const TForm1& form) {
  Search search;
  search.folder = std::wstring(form.AppPath.begin(), form.AppPath.end());
  for (DWORD waited = 0;; waited += kPollMs) {
    EnumWindows(FindInFolder, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) break;
    if (waited >= kOtherWindowWaitMs) return false;
    Sleep(kPollMs);
  }
  if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
  SetForegroundWindow(search.found);
  return true;
}
