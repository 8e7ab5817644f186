// The settings dialog of Pelno.exe on Windows, driven from outside through
// window messages as a user's keys and clicks would drive it; the settings
// file it leaves is compared byte for byte.
#if defined(_WIN32)

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "DialogLayout.h"
#include "dialog_run_win32.h"
#include "win32/WindowClasses.h"

namespace {

using app_test::Dat;
using app_test::DialogRun;
using app_test::WindowText;
namespace ids = dialog_layout;
namespace layout = dialog_layout;
using settings_window::kPanelClassName;

const std::string& kSettings = app_test::kDialogSettings;

const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

TEST(SettingsDialog, WindowAndControlsAsLaidOut) {
  DialogRun d;
  d.Open();
  const HWND window = d.Window();
  EXPECT_EQ(WindowText(window), Wide(layout::kTitle));
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  // A taskbar button of its own: an application window that nothing owns.
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  RECT frame, client;
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  EXPECT_EQ(frame.left, 120);
  EXPECT_EQ(frame.top, 80);
  EXPECT_EQ(client.right, layout::kClientWidth);
  EXPECT_EQ(client.bottom, layout::kClientHeight);

  for (const layout::Control& c : layout::kControls) {
    SCOPED_TRACE(c.name);
    const bool panel = c.kind == layout::Kind::Panel;
    HWND parent = panel ? window : GetDlgItem(window, c.panel);
    HWND control = GetDlgItem(parent, c.id);
    ASSERT_NE(control, nullptr);
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    const wchar_t* expectedClass = panel                                ? kPanelClassName
                                   : c.kind == layout::Kind::Label     ? L"Static"
                                   : c.kind == layout::Kind::ListBox   ? L"ListBox"
                                   : c.kind == layout::Kind::DropDown ||
                                           c.kind == layout::Kind::DropDownList
                                       ? L"ComboBox"
                                       : L"Button";
    EXPECT_EQ(_wcsicmp(className, expectedClass), 0) << className;
    // The drop-down lists show what is chosen, the other controls their own text.
    if (c.kind != layout::Kind::DropDown && c.kind != layout::Kind::DropDownList) {
      EXPECT_EQ(WindowText(control), Wide(c.text));
    }
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, c.left);
    EXPECT_EQ(place.top, c.top);
    EXPECT_EQ(place.right - place.left, c.width);
    EXPECT_EQ(place.bottom - place.top, c.height);
  }
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox1)), L"線色3");
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox2)), L"ランダム線3");
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox3)), L"25");
  EXPECT_EQ(GetWindowLongW(d.Control(ids::kComboBox1), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(GetWindowLongW(d.Control(ids::kComboBox2), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(GetWindowLongW(d.Control(ids::kComboBox3), GWL_STYLE) & 3, CBS_DROPDOWN);
  EXPECT_EQ(GetWindowLongW(d.Control(ids::kButton1), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessageW(d.Control(ids::kComboBox1), CB_GETCOUNT, 0, 0), 266);
  EXPECT_EQ(SendMessageW(d.Control(ids::kComboBox2), CB_GETCOUNT, 0, 0), 51);
  EXPECT_EQ(SendMessageW(d.Control(ids::kComboBox3), CB_GETCOUNT, 0, 0), 12);
  EXPECT_EQ(d.Selected(ids::kComboBox1), 3);
  EXPECT_EQ(d.Selected(ids::kComboBox2), 12);
  EXPECT_EQ(d.Presets(), (std::vector<std::wstring>{L"C=3 L=12 W=25", L"C=1 L=2 W="}));

  // Tab goes round the controls in the layout's order.
  std::vector<int> order;
  for (const layout::Control& c : layout::kControls) {
    if (layout::TakesFocus(c.kind)) order.push_back(c.id);
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    HWND next = GetNextDlgTabItem(window, d.Control(order[i]), FALSE);
    EXPECT_EQ(next, d.Control(order[(i + 1) % order.size()])) << "after " << order[i];
  }

  // The window and both panels are painted in the background colour.
  // Above the windows of tests that run beside this one.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HDC screen = GetDC(nullptr);
  for (const POINT at : {POINT{2, 2}, POINT{180, 96}, POINT{300, 120}}) {
    POINT onScreen = at;
    ClientToScreen(window, &onScreen);
    EXPECT_EQ(GetPixel(screen, onScreen.x, onScreen.y),
              RGB(layout::kBackgroundRed, layout::kBackgroundGreen, layout::kBackgroundBlue))
        << at.x << "," << at.y;
  }
  ReleaseDC(nullptr, screen);

  d.Click(ids::kButton2);
  EXPECT_EQ(d.Closed(), kSettings);
}

// The executable declares no DPI awareness, so the system scales the window
// as a whole and the layout stays in the pixels above.
TEST(SettingsDialogExecutable, DeclaresNoDpiAwareness) {
  HMODULE image = LoadLibraryExW(std::filesystem::path(PELNO_EXE_PATH).wstring().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr);
  std::string manifest;
  HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (found != nullptr) {
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(image, found)));
    manifest.assign(bytes, SizeofResource(image, found));
  }
  FreeLibrary(image);
  for (const char* word : {"dpiAware", "dpiAwareness", "gdiScaling"}) {
    EXPECT_EQ(manifest.find(word), std::string::npos) << word << " in\n" << manifest;
  }
}

TEST(SettingsDialog, OkStoresTheChosenEntriesAndTheTypedWidth) {
  DialogRun d;
  d.Open();
  d.Select(ids::kComboBox1, 12);
  d.Select(ids::kComboBox2, 20);
  d.TypeWidth(L"35");
  d.Click(ids::kButton1);
  EXPECT_EQ(d.Closed(), Dat({"120", "80", "5", "5", "12", "20", "35", "2", "C=3 L=12 W=25", "C=1 L=2 W="}));
}

TEST(SettingsDialog, RegisteredPresetIsChosenDeletedAndKept) {
  DialogRun d;
  d.Open();
  d.Select(ids::kComboBox1, 12);
  d.Select(ids::kComboBox2, 20);
  d.TypeWidth(L"35");
  d.Click(ids::kButton3);
  EXPECT_EQ(d.Presets(), (std::vector<std::wstring>{L"C=3 L=12 W=25", L"C=1 L=2 W=", L"C=12 L=20 W=35"}));

  // Choosing a preset shows it in the three lists.
  d.ClickPreset(1);
  EXPECT_EQ(d.Selected(ids::kComboBox1), 1);
  EXPECT_EQ(d.Selected(ids::kComboBox2), 2);
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox3)), L"");
  d.ClickPreset(2);
  EXPECT_EQ(d.Selected(ids::kComboBox1), 12);
  EXPECT_EQ(d.Selected(ids::kComboBox2), 20);
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox3)), L"35");
  // Clicking the chosen preset again shows it again.
  d.Select(ids::kComboBox1, 0);
  d.TypeWidth(L"99");
  d.ClickPreset(2);
  EXPECT_EQ(d.Selected(ids::kComboBox1), 12);
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox3)), L"35");

  // Deleting removes the selected preset and leaves none selected.
  d.ClickPreset(0);
  d.Click(ids::kButton4);
  EXPECT_EQ(d.Presets(), (std::vector<std::wstring>{L"C=1 L=2 W=", L"C=12 L=20 W=35"}));
  EXPECT_EQ(d.Selected(ids::kListBox1), -1);

  // OK takes what the lists show: the chosen preset's choice.
  d.ClickPreset(1);
  d.Click(ids::kButton1);
  EXPECT_EQ(d.Closed(), Dat({"120", "80", "5", "5", "12", "20", "35", "2", "C=1 L=2 W=", "C=12 L=20 W=35"}));
}

// Every way of leaving stores the window's place and the presets registered
// before it, and keeps the last point that a transform run left in the
// settings file while the dialog was open; only OK takes the choice.
TEST(SettingsDialog, EveryWayOfLeavingStoresThePlaceAndKeepsTheTransformRunsLastPoint) {
  const struct {
    const char* way;
    std::function<void(DialogRun&)> leave;
    const char *col, *wid;  // stored
  } ways[] = {
      {"OK", [](DialogRun& d) { d.Click(ids::kButton1); }, "12", "35"},
      {"Enter", [](DialogRun& d) { d.Key(VK_RETURN); }, "12", "35"},
      {"Alt+Y", [](DialogRun& d) { d.Key('y', true); }, "12", "35"},
      {"Cancel", [](DialogRun& d) { d.Click(ids::kButton2); }, "3", "25"},
      {"Esc", [](DialogRun& d) { d.Key(VK_ESCAPE); }, "3", "25"},
      {"Alt+N", [](DialogRun& d) { d.Key('n', true); }, "3", "25"},
      {"close box", [](DialogRun& d) { PostMessageW(d.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }, "3", "25"},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    DialogRun d;
    d.Open();
    d.Select(ids::kComboBox1, 12);
    d.TypeWidth(L"35");
    d.Click(ids::kButton3);
    SetWindowPos(d.Window(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EQ(d.RunTransform("/R0"), 0);
    w.leave(d);
    EXPECT_EQ(d.Closed(), Dat({"200", "150", "5", "7", w.col, "12", w.wid, "3", "C=3 L=12 W=25", "C=1 L=2 W=",
                               "C=12 L=12 W=35"}));
  }
}

TEST(SettingsDialog, AClickBelowThePresetsKeepsTheSelectionForDelete) {
  DialogRun d;
  d.Open();
  d.ClickPreset(1);
  HWND list = d.Control(ids::kListBox1);
  RECT inside;
  GetClientRect(list, &inside);
  const LPARAM below = MAKELPARAM(5, inside.bottom - 3);
  ASSERT_GT(HIWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, below)), 0) << "the click is below the presets";
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, below);
  SendMessageW(list, WM_LBUTTONUP, 0, below);

  EXPECT_EQ(d.Selected(ids::kListBox1), 1);
  d.Click(ids::kButton4);
  EXPECT_EQ(d.Presets(), (std::vector<std::wstring>{L"C=3 L=12 W=25"}));
  d.Click(ids::kButton2);
  EXPECT_EQ(d.Closed(), Dat({"120", "80", "5", "5", "3", "12", "25", "1", "C=3 L=12 W=25"}));
}

// Tabbed into without a selection, the preset list's first arrow key picks
// the first preset, whichever way it points.
TEST(SettingsDialog, FirstArrowKeyInThePresetListPicksTheFirstPreset) {
  for (const WPARAM key : {VK_DOWN, VK_UP}) {
    SCOPED_TRACE(key == VK_DOWN ? "Down" : "Up");
    DialogRun d;
    d.Open();
    d.Select(ids::kComboBox1, 0);
    HWND list = d.Control(ids::kListBox1);
    // What a Tab into the list tells it.
    SendMessageW(list, WM_SETFOCUS, reinterpret_cast<WPARAM>(d.Control(ids::kButton4)), 0);

    d.KeyIn(list, key);

    EXPECT_EQ(d.Selected(ids::kListBox1), 0);
    EXPECT_EQ(d.Selected(ids::kComboBox1), 3);
    d.Click(ids::kButton2);
    d.Closed();
  }
}

// Up and Down in the width box go on from the text it shows, however it got
// there: loaded, typed or from a preset.
TEST(SettingsDialog, ArrowKeysInTheWidthBoxGoOnFromTheTextShown) {
  const struct {
    const char* shown;
    std::function<void(DialogRun&)> show;
    WPARAM key;
    const char* wid;  // stored by OK
  } cases[] = {
      {"25 loaded", [](DialogRun&) {}, VK_DOWN, "30"},
      {"25 loaded", [](DialogRun&) {}, VK_UP, "20"},
      {"3 typed", [](DialogRun& d) { d.TypeWidth(L"3"); }, VK_DOWN, "35"},
      {"37 typed", [](DialogRun& d) { d.TypeWidth(L"37"); }, VK_DOWN, "-1"},
      {"100 typed", [](DialogRun& d) { d.TypeWidth(L"100"); }, VK_DOWN, "100"},
      {"empty from a preset", [](DialogRun& d) { d.ClickPreset(1); }, VK_DOWN, "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    DialogRun d;
    d.Open();
    c.show(d);
    const std::string col = std::string(c.shown).find("preset") != std::string::npos ? "1" : "3";
    const std::string ltp = col == "1" ? "2" : "12";

    d.KeyIn(d.WidthEdit(), c.key);
    d.Click(ids::kButton1);

    EXPECT_EQ(d.Closed(), Dat({"120", "80", "5", "5", col, ltp, c.wid, "2", "C=3 L=12 W=25", "C=1 L=2 W="}));
  }
}

// The width box is one line: line breaks typed or pasted into it are
// dropped, so no preset spreads over two lines of the settings file.
TEST(SettingsDialog, LineBreaksTypedOrPastedIntoTheWidthAreDropped) {
  const struct {
    bool paste;
    const wchar_t* input;
    const char* kept;
  } cases[] = {
      {true, L"12\r\n34", "1234"}, {true, L"\r\n", ""}, {true, L"7\n", "7"}, {true, L"\n2\r5", "25"},
      {false, L"1\r\n2", "12"},   {false, L"\n3", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    DialogRun d;
    d.Open();
    if (c.paste) {
      ASSERT_TRUE(OpenClipboard(nullptr));
      EmptyClipboard();
      const std::size_t bytes = (wcslen(c.input) + 1) * sizeof(wchar_t);
      HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, bytes);
      memcpy(GlobalLock(copy), c.input, bytes);
      GlobalUnlock(copy);
      SetClipboardData(CF_UNICODETEXT, copy);
      CloseClipboard();
      d.TypeWidth(L"");
      SendMessageW(d.WidthEdit(), WM_PASTE, 0, 0);
    } else {
      d.TypeWidth(c.input);
    }
    const std::string kept = c.kept;
    EXPECT_EQ(WindowText(d.Control(ids::kComboBox3)), std::wstring(kept.begin(), kept.end()));

    d.Click(ids::kButton3);
    d.Click(ids::kButton1);

    EXPECT_EQ(d.Closed(), Dat({"120", "80", "5", "5", "3", "12", kept.empty() ? "-1" : kept, "3",
                               "C=3 L=12 W=25", "C=1 L=2 W=", "C=3 L=12 W=" + kept}));
  }
}

// A saved place off every monitor opens the window whole on the nearest
// monitor's work area, and that place is what the settings file keeps; a
// place on a monitor stays.
TEST(SettingsDialog, APlaceOffTheScreenIsPulledOntoItWhole) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
  const RECT work = monitor.rcWork;
  const struct {
    int left, top;
    bool right, bottom;  // pulled against the work area's right or bottom edge, else its left or top
    bool kept;
  } cases[] = {
      {120, 80, false, false, true},
      {5000, -3000, true, false, false},
      {-5000, 3000, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    DialogRun d;
    d.Open(Dat({std::to_string(c.left), std::to_string(c.top), "0", "0", "0", "0", "-1", "0"}));
    RECT frame;
    GetWindowRect(d.Window(), &frame);
    if (c.kept) {
      EXPECT_EQ(frame.left, c.left);
      EXPECT_EQ(frame.top, c.top);
    } else {
      EXPECT_EQ(c.right ? frame.right : frame.left, c.right ? work.right : work.left);
      EXPECT_EQ(c.bottom ? frame.bottom : frame.top, c.bottom ? work.bottom : work.top);
    }

    PostMessageW(d.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);

    EXPECT_EQ(d.Closed(),
              Dat({std::to_string(frame.left), std::to_string(frame.top), "0", "0", "0", "0", "-1", "0"}));
  }
}

TEST(SettingsDialog, EnterAndAltYPressOk) {
  for (const bool alt : {false, true}) {
    SCOPED_TRACE(alt ? "Alt+Y" : "Enter");
    DialogRun d;
    d.Open();
    d.Select(ids::kComboBox2, 0);
    d.TypeWidth(L"");
    d.Key(alt ? 'y' : VK_RETURN, alt);
    EXPECT_EQ(d.Closed(), Dat({"120", "80", "5", "5", "3", "0", "-1", "2", "C=3 L=12 W=25", "C=1 L=2 W="}));
  }
}

TEST(SettingsDialog, WidthThatIsNoNumberIsStoredAsZero) {
  DialogRun d;
  d.Open();
  d.TypeWidth(L"abc");
  d.Click(ids::kButton1);
  EXPECT_EQ(d.Closed(), Dat({"120", "80", "5", "5", "3", "12", "0", "2", "C=3 L=12 W=25", "C=1 L=2 W="}));
}

// Without a settings file the dialog opens on the defaults; the window's place
// when it closes is stored, its normal place when it was minimised.
TEST(SettingsDialog, DefaultsAndTheWindowsPlace) {
  DialogRun d;
  d.Open("");
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox1)), L"現在線色");
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox2)), L"現在線種");
  EXPECT_EQ(WindowText(d.Control(ids::kComboBox3)), L"");
  EXPECT_TRUE(d.Presets().empty());
  SetWindowPos(d.Window(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(d.Window(), SW_MINIMIZE);
  PostMessageW(d.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(d.Closed(), Dat({"200", "150", "0", "0", "0", "0", "-1", "0"}));
}

}  // namespace

#endif  // defined(_WIN32)
