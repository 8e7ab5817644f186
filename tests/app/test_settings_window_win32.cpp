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
#include "FailingAllocation.h"
#include "Platform.h"
#include "SettingsWindow.h"
#include "Unit1.h"
#include "scratch_run.h"
#include "win32/WindowClasses.h"

namespace {

namespace ids = dialog_layout;

BOOL CALLBACK TakeChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> found;
  EnumChildWindows(window, TakeChild, reinterpret_cast<LPARAM>(&found));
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

// Each allocation of a message refused in turn, for a button's handler and
// for a key in the width box's edit field: the run ends there, the window is
// destroyed and the settings file keeps what it held.
TEST(SettingsWindowMemoryTest, RunningOutOfMemoryInAMessageEndsTheRunWithoutSaving) {
  const std::string settings = app_test::Dat({"120", "80", "0", "0", "3", "2", "35", "0", "C=3 L=12 W=25"});
  const struct {
    const char* name;
    void (*send)(HWND window);
  } messages[] = {
      {"Register", [](HWND window) {
         SendMessageW(window, WM_COMMAND, MAKEWPARAM(ids::kButton3, BN_CLICKED), 0);
       }},
      {"Down in the width box", [](HWND window) {
         HWND box = GetDlgItem(GetDlgItem(window, ids::kPanel1), ids::kComboBox3);
         SendMessageW(GetWindow(box, GW_CHILD), WM_KEYDOWN, VK_DOWN, 0);
       }},
  };
  app_test::ScratchFolder folder;
  for (const auto& m : messages) {
    for (long allocation = 0;; ++allocation) {
      SCOPED_TRACE(std::string(m.name) + ", allocation " + std::to_string(allocation));
      folder.Write("pelno.dat", settings);
      TForm1 form(platform::FromFsPath(folder.Dir() / app_test::kExeName), {});
      form.FormShow();
      TSettingsWindow window(form);
      std::string error;
      ASSERT_TRUE(window.Create(error)) << error;
      failing_allocation::RefuseOnce(allocation);
      m.send(window.Window());
      failing_allocation::Disarm();
      if (!failing_allocation::Refused()) {
        EXPECT_FALSE(window.OutOfMemory());
        EXPECT_NE(window.Window(), nullptr);
        break;
      }
      EXPECT_TRUE(window.OutOfMemory());
      EXPECT_TRUE(form.Closed());
      EXPECT_EQ(window.Window(), nullptr);
      EXPECT_EQ(folder.Read("pelno.dat"), settings);
    }
  }
}

}  // namespace

#endif  // defined(_WIN32)
