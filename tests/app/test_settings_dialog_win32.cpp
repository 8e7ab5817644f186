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

#include "process_win32.h"
#include "scratch_run.h"
#include "win32/ControlIds.h"

namespace {

using app_test::Dat;
using app_test::ScratchFolder;
namespace ids = settings_window;

constexpr DWORD kTimeoutMs = 20000;

// Window at (120, 80), last point (5, 5), colour position 3, line type
// position 12, width 25, two presets.
const std::string kSettings =
    Dat({"120", "80", "5", "5", "3", "12", "25", "2", "C=3 L=12 W=25", "C=1 L=2 W="});

// The text a window shows, asked of the window itself (GetWindowText gives
// another process's controls' texts as empty).
std::wstring Text(HWND window) {
  wchar_t text[512] = {};
  const LRESULT length = SendMessageW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
  return std::wstring(text, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// A settings run of a copy of Pelno.exe in a scratch folder, its window found.
class DialogRun {
 public:
  void Open(const std::string& settings = kSettings) {
    folder_.Write("JWC_TEMP.TXT", "hk 0\r\nhp1 1 1\r\n");
    if (!settings.empty()) folder_.Write("pelno.dat", settings);
    ASSERT_TRUE(run_.Start((folder_.Dir() / app_test::kExeName).wstring(), {}));
    window_ = run_.WaitForWindow(ids::kClassName, kTimeoutMs);
    ASSERT_NE(window_, nullptr) << "no settings window";
  }

  // The control with the identifier, inside its panel.
  HWND Control(int id) const {
    HWND found = nullptr;
    for (int panel : {ids::kPanel1, ids::kPanel2}) {
      HWND inside = GetDlgItem(GetDlgItem(window_, panel), id);
      if (inside != nullptr) found = inside;
    }
    return found;
  }

  void Select(int id, int index) const { SendMessageW(Control(id), CB_SETCURSEL, index, 0); }
  int Selected(int id) const {
    return static_cast<int>(SendMessageW(Control(id), id == ids::kListBox1 ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
  }
  // Types into the width box's edit field as the keyboard would, after
  // selecting what it holds.
  void TypeWidth(const std::wstring& text) const {
    HWND edit = GetWindow(Control(ids::kComboBox3), GW_CHILD);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_CHAR, VK_BACK, 1);
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
  }
  void Click(int id) const { SendMessageW(Control(id), BM_CLICK, 0, 0); }
  // Clicks entry index of the preset list with the left mouse button.
  void ClickPreset(int index) const {
    HWND list = Control(ids::kListBox1);
    const LRESULT height = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
    const LPARAM at = MAKELPARAM(5, (index - top) * height + height / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(list, WM_LBUTTONUP, 0, at);
  }
  std::vector<std::wstring> Presets() const {
    HWND list = Control(ids::kListBox1);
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
    HWND focus = Control(ids::kComboBox1);
    if (alt) {
      PostMessageW(focus, WM_SYSCHAR, key, 1 | (1 << 29));
    } else {
      PostMessageW(focus, WM_KEYDOWN, key, 1);
    }
  }
  // The run has ended with exit code 0; the settings file it left.
  std::string Closed() const {
    EXPECT_EQ(run_.Wait(kTimeoutMs), 0);
    return folder_.Read("pelno.dat");
  }

  HWND Window() const { return window_; }

 private:
  ScratchFolder folder_;
  app_test::ChildProcess run_;
  HWND window_ = nullptr;
};

TEST(SettingsDialog, WindowAndControlsAsLaidOut) {
  DialogRun d;
  d.Open();
  const HWND window = d.Window();
  EXPECT_EQ(Text(window), L"Pelno - 線の作図");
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
  EXPECT_EQ(client.right, 422);
  EXPECT_EQ(client.bottom, 141);

  struct Expected {
    int id;
    int panel;
    const wchar_t* className;
    const wchar_t* text;
    RECT place;  // left, top, right, bottom in the panel
  };
  const Expected controls[] = {
      {ids::kPanel1, 0, L"PelnoSettingsPanel", L"", {0, 0, 422, 100}},
      {ids::kPanel2, 0, L"PelnoSettingsPanel", L"", {0, 100, 422, 141}},
      {ids::kLabel1, ids::kPanel1, L"Static", L"線色", {12, 14, 42, 30}},
      {ids::kLabel2, ids::kPanel1, L"Static", L"線種", {12, 44, 42, 60}},
      {ids::kLabel3, ids::kPanel1, L"Static", L"線幅", {12, 74, 42, 90}},
      {ids::kComboBox1, ids::kPanel1, L"ComboBox", L"線色3", {56, 9, 185, 33}},
      {ids::kComboBox2, ids::kPanel1, L"ComboBox", L"ランダム線3", {56, 39, 185, 63}},
      {ids::kComboBox3, ids::kPanel1, L"ComboBox", L"25", {56, 69, 185, 93}},
      {ids::kButton3, ids::kPanel1, L"Button", L"登録→", {192, 9, 265, 41}},
      {ids::kButton4, ids::kPanel1, L"Button", L"削除←", {192, 64, 265, 94}},
      {ids::kListBox1, ids::kPanel1, L"ListBox", L"", {271, 9, 417, 94}},
      {ids::kButton1, ids::kPanel2, L"Button", L"ＯＫ (&Y)", {4, 4, 89, 39}},
      {ids::kButton2, ids::kPanel2, L"Button", L"キャンセル (&N)", {100, 4, 230, 39}},
  };
  for (const Expected& c : controls) {
    HWND parent = c.panel == 0 ? window : GetDlgItem(window, c.panel);
    HWND control = GetDlgItem(parent, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    EXPECT_EQ(_wcsicmp(className, c.className), 0) << c.id;
    EXPECT_EQ(Text(control), c.text) << c.id;
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, c.place.left) << c.id;
    EXPECT_EQ(place.top, c.place.top) << c.id;
    EXPECT_EQ(place.right, c.place.right) << c.id;
    EXPECT_EQ(place.bottom, c.place.bottom) << c.id;
  }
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

  // Tab goes round the controls in this order.
  const int order[] = {ids::kComboBox1, ids::kComboBox2, ids::kComboBox3, ids::kButton3,
                       ids::kButton4,   ids::kListBox1,  ids::kButton1,   ids::kButton2};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    HWND next = GetNextDlgTabItem(window, d.Control(order[i]), FALSE);
    EXPECT_EQ(next, d.Control(order[(i + 1) % std::size(order)])) << "after " << order[i];
  }

  // The window and both panels are painted in the background colour.
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HDC screen = GetDC(nullptr);
  for (const POINT at : {POINT{2, 2}, POINT{180, 96}, POINT{300, 120}}) {
    POINT onScreen = at;
    ClientToScreen(window, &onScreen);
    EXPECT_EQ(GetPixel(screen, onScreen.x, onScreen.y), RGB(192, 220, 192)) << at.x << "," << at.y;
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
  EXPECT_EQ(Text(d.Control(ids::kComboBox3)), L"");
  d.ClickPreset(2);
  EXPECT_EQ(d.Selected(ids::kComboBox1), 12);
  EXPECT_EQ(d.Selected(ids::kComboBox2), 20);
  EXPECT_EQ(Text(d.Control(ids::kComboBox3)), L"35");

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

// Every way of leaving without OK keeps the loaded choice, and the presets
// registered before it stay registered.
TEST(SettingsDialog, CancelEscAltNAndTheCloseBoxKeepTheLoadedChoice) {
  const std::vector<std::pair<const char*, std::function<void(DialogRun&)>>> ways = {
      {"Cancel", [](DialogRun& d) { d.Click(ids::kButton2); }},
      {"Esc", [](DialogRun& d) { d.Key(VK_ESCAPE); }},
      {"Alt+N", [](DialogRun& d) { d.Key('n', true); }},
      {"close box", [](DialogRun& d) { PostMessageW(d.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const auto& [name, leave] : ways) {
    SCOPED_TRACE(name);
    DialogRun d;
    d.Open();
    d.Select(ids::kComboBox1, 12);
    d.TypeWidth(L"35");
    d.Click(ids::kButton3);
    leave(d);
    EXPECT_EQ(d.Closed(), Dat({"120", "80", "5", "5", "3", "12", "25", "3", "C=3 L=12 W=25", "C=1 L=2 W=",
                               "C=12 L=12 W=35"}));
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
  EXPECT_EQ(Text(d.Control(ids::kComboBox1)), L"現在線色");
  EXPECT_EQ(Text(d.Control(ids::kComboBox2)), L"現在線種");
  EXPECT_EQ(Text(d.Control(ids::kComboBox3)), L"");
  EXPECT_TRUE(d.Presets().empty());
  SetWindowPos(d.Window(), nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(d.Window(), SW_MINIMIZE);
  PostMessageW(d.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(d.Closed(), Dat({"200", "150", "0", "0", "0", "0", "-1", "0"}));
}

}  // namespace

#endif  // defined(_WIN32)
