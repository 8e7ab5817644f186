// The settings window on Windows, made in this process: what only its own
// process can see of it, its font and its input method.
#if defined(_WIN32)

#include <gtest/gtest.h>
#include <windows.h>
// <imm.h> needs <windows.h> first.
#include <imm.h>

#include <string>
#include <vector>

#include "DialogLayout.h"
#include "Platform.h"
#include "SettingsWindow.h"
#include "Unit1.h"
#include "scratch_run.h"
#include "win32/WindowClasses.h"

namespace {

namespace ids = dialog_layout;

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

class SettingsWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    form_.FormShow();
    std::string error;
    ASSERT_TRUE(window_.Create(error)) << error;
  }
  HWND Control(int id) const {
    for (int panel : {ids::kPanel1, ids::kPanel2}) {
      HWND inside = GetDlgItem(GetDlgItem(window_.Window(), panel), id);
      if (inside != nullptr) return inside;
    }
    return nullptr;
  }

  app_test::ScratchFolder folder_;
  TForm1 form_{platform::FromFsPath(folder_.Dir() / app_test::kExeName), {}};
  TSettingsWindow window_{form_};
};

TEST_F(SettingsWindowTest, EveryControlShowsTahomaThirteenPixelsHigh) {
  int controls = 0;
  for (HWND control : Descendants(window_.Window())) {
    // The controls on the panels (not the edit field inside the width box).
    wchar_t parentClass[64] = {};
    GetClassNameW(GetParent(control), parentClass, 64);
    if (std::wstring(parentClass) != settings_window::kPanelClassName) continue;
    ++controls;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << GetDlgCtrlID(control);
    LOGFONTW asked{};
    ASSERT_EQ(GetObjectW(font, sizeof(asked), &asked), static_cast<int>(sizeof(asked)));
    EXPECT_EQ(asked.lfHeight, -dialog_layout::kFontPixelHeight);
    EXPECT_EQ(std::wstring(asked.lfFaceName), reinterpret_cast<const wchar_t*>(dialog_layout::kFontName));
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    EXPECT_EQ(std::wstring(face), reinterpret_cast<const wchar_t*>(dialog_layout::kFontName))
        << GetDlgCtrlID(control);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, dialog_layout::kFontPixelHeight)
        << GetDlgCtrlID(control);
  }
  int laidOut = 0;
  for (const dialog_layout::Control& c : dialog_layout::kControls)
    laidOut += c.kind != dialog_layout::Kind::Panel;
  EXPECT_EQ(controls, laidOut);
}

// Typing in the three drop-down lists never goes through the input method,
// the width box's edit field included.
TEST_F(SettingsWindowTest, InputMethodIsOffInTheDropDownLists) {
  HWND edit = GetWindow(Control(ids::kComboBox3), GW_CHILD);
  ASSERT_NE(edit, nullptr);
  for (HWND box : {Control(ids::kComboBox1), Control(ids::kComboBox2), Control(ids::kComboBox3), edit}) {
    HIMC context = ImmGetContext(box);
    EXPECT_EQ(context, nullptr) << GetDlgCtrlID(box);
    if (context != nullptr) ImmReleaseContext(box, context);
  }
  HIMC listContext = ImmGetContext(Control(ids::kListBox1));
  EXPECT_NE(listContext, nullptr);
  if (listContext != nullptr) ImmReleaseContext(Control(ids::kListBox1), listContext);
}

}  // namespace

#endif  // defined(_WIN32)
