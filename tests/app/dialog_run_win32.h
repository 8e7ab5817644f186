// A settings run of a copy of Pelno.exe in a scratch folder, its window
// driven from outside through window messages as a user's keys and clicks
// would drive it.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DialogLayout.h"
#include "message_boxes_win32.h"
#include "process_win32.h"
#include "scratch_run.h"
#include "win32/WindowClasses.h"

namespace app_test {

inline constexpr DWORD kDialogTimeoutMs = 20000;

// Window at (120, 80), last point (5, 5), colour position 3, line type
// position 12, width 25, two presets.
inline const std::string kDialogSettings =
    Dat({"120", "80", "5", "5", "3", "12", "25", "2", "C=3 L=12 W=25", "C=1 L=2 W="});
// The host's file: points (1, 1) and (5, 7).
inline const std::string kDialogHostFile = "hk 0\r\nhp1 1 1\r\nhp2 5 7\r\n";

class DialogRun {
 public:
  // Writes the host's file and the settings (none when empty), then starts
  // the run.
  void Open(const std::string& settings = kDialogSettings) {
    folder_.Write("JWC_TEMP.TXT", kDialogHostFile);
    if (!settings.empty()) folder_.Write("pelno.dat", settings);
    Start();
  }
  // Starts the run on the folder's files as they are, and finds its window.
  void Start() {
    ASSERT_TRUE(run_.Start(Exe(), {}));
    window_ = run_.WaitForWindow(settings_window::kClassName, kDialogTimeoutMs);
    ASSERT_NE(window_, nullptr) << "no settings window";
  }

  // The control with the identifier, inside its panel.
  HWND Control(int id) const {
    HWND found = nullptr;
    for (int panel : {dialog_layout::kPanel1, dialog_layout::kPanel2}) {
      HWND inside = GetDlgItem(GetDlgItem(window_, panel), id);
      if (inside != nullptr) found = inside;
    }
    return found;
  }

  void Select(int id, int index) const { SendMessageW(Control(id), CB_SETCURSEL, index, 0); }
  int Selected(int id) const {
    return static_cast<int>(
        SendMessageW(Control(id), id == dialog_layout::kListBox1 ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
  }
  // Types into the width box's edit field as the keyboard would, after
  // selecting what it holds.
  void TypeWidth(const std::wstring& text) const {
    HWND edit = WidthEdit();
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 1);
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
  }
  // A click handled by the time this returns.
  void Click(int id) const { SendMessageW(Control(id), BM_CLICK, 0, 0); }
  // A click left to the window's message loop, for one that may show a
  // message box, which would hold a sent click until it is closed.
  void Press(int id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }
  // Clicks entry index of the preset list with the left mouse button.
  void ClickPreset(int index) const {
    HWND list = Control(dialog_layout::kListBox1);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LPARAM at = MAKELPARAM(5, (index - top) * height + height / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
  }
  std::vector<std::wstring> Presets() const {
    HWND list = Control(dialog_layout::kListBox1);
    std::vector<std::wstring> items;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t text[256] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }
  // A key pressed in the focused control, through the window's message loop.
  void Key(WPARAM key, bool alt = false) const {
    HWND focus = Control(dialog_layout::kComboBox1);
    if (alt) {
      PostMessageW(focus, WM_SYSCHAR, key, 1 | (1 << 29));
    } else {
      PostMessageW(focus, WM_KEYDOWN, key, 1);
    }
  }
  // A key pressed in a control, handled by the time this returns.
  void KeyIn(HWND control, WPARAM key) const { SendMessageW(control, WM_KEYDOWN, key, 1); }

  // The run has ended with exit code 0; the settings file it left.
  std::string Closed() const {
    EXPECT_EQ(run_.Wait(kDialogTimeoutMs), 0);
    return folder_.Read("pelno.dat");
  }
  // A transform run of the same copy, in the same folder, while the dialog is open.
  int RunTransform(const std::string& mode) const { return folder_.Run({mode}).exitCode; }

  HWND Window() const { return window_; }
  HWND WidthEdit() const { return GetWindow(Control(dialog_layout::kComboBox3), GW_CHILD); }
  const ChildProcess& Process() const { return run_; }
  const ScratchFolder& Folder() const { return folder_; }
  std::wstring Exe() const { return (folder_.Dir() / kExeName).wstring(); }

 private:
  ScratchFolder folder_;
  ChildProcess run_;
  HWND window_ = nullptr;
};

}  // namespace app_test
