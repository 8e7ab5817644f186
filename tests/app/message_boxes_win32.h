// The message boxes that a child process shows: found among the top-level
// windows as dialogs of the system's dialog class owned by that process's
// threads, read through messages sent to them (another process's texts are
// not in reach of GetWindowText) and closed with their OK button.
#pragma once

#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "process_win32.h"

namespace app_test {

// The text a window shows, asked of the window itself.
inline std::wstring WindowText(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

struct MessageBoxSeen {
  HWND owner;  // the window it was shown over, null for none
  std::wstring caption;
  std::wstring text;
};

struct MessageBoxSearch {
  DWORD id;
  std::vector<HWND> found;
};

// Takes a window that is a visible message box of the process searched for
// (a callback of the system's calling convention, which a lambda does not
// have on 32-bit Windows).
inline BOOL CALLBACK TakeMessageBox(HWND window, LPARAM param) {
  auto* s = reinterpret_cast<MessageBoxSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[16] = {};
  if (owner == s->id && IsWindowVisible(window) && GetClassNameW(window, name, 16) > 0 &&
      std::wstring(name) == L"#32770") {
    s->found.push_back(window);
  }
  return TRUE;
}

// The process's visible message boxes.
inline std::vector<HWND> MessageBoxesOf(DWORD processId) {
  MessageBoxSearch search{processId, {}};
  EnumWindows(TakeMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What a message box says: its caption, and the text of the static control
// that holds the message (0xFFFF, the one without an icon).
inline MessageBoxSeen ReadMessageBox(HWND box) {
  return {GetWindow(box, GW_OWNER), WindowText(box), WindowText(GetDlgItem(box, 0xFFFF))};
}

// Presses the box's OK button, through the box's own message loop, and waits
// a while for the box to go.
inline void CloseMessageBox(HWND box) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  for (int waited = 0; IsWindow(box) && waited < 5000; waited += 10) Sleep(10);
}

// The first message box the run shows within the time, read and left open;
// null with nothing read when none appears or the run ends first.
inline HWND WaitForMessageBox(const ChildProcess& run, DWORD ms, MessageBoxSeen& seen) {
  for (DWORD waited = 0;; waited += 20) {
    const std::vector<HWND> boxes = MessageBoxesOf(run.Id());
    if (!boxes.empty()) {
      seen = ReadMessageBox(boxes.front());
      return boxes.front();
    }
    if (waited >= ms || WaitForSingleObject(run.Process(), 20) != WAIT_TIMEOUT) return nullptr;
  }
}

// Waits for the run to end, reading and closing every message box it shows
// meanwhile: the exit code once it ended within the time, else -1.
inline int WaitClosingMessageBoxes(const ChildProcess& run, DWORD ms, std::vector<MessageBoxSeen>& seen) {
  std::set<HWND> read;
  for (DWORD waited = 0;; waited += 20) {
    for (HWND box : MessageBoxesOf(run.Id())) {
      if (read.insert(box).second) seen.push_back(ReadMessageBox(box));
      CloseMessageBox(box);
    }
    const int code = run.Wait(waited >= ms ? 0 : 20);
    if (code != -1 || waited >= ms) return code;
  }
}

}  // namespace app_test
