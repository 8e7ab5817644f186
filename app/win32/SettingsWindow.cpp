#include "SettingsWindow.h"

#include <commctrl.h>
#include <imm.h>

#include <new>
#include <vector>

#include "DialogLayout.h"
#include "ResourceIds.h"
#include "Unit1.h"
#include "WindowClasses.h"
#include "WindowPlace.h"

namespace {

using namespace settings_window;
namespace layout = dialog_layout;

constexpr COLORREF kBackground =
    RGB(layout::kBackgroundRed, layout::kBackgroundGreen, layout::kBackgroundBlue);
// The entries the open list of a drop-down list shows.
constexpr int kDropDownEntries = 8;

// A fixed single border, a caption with the system menu and the minimise
// button only, and a taskbar button of its own.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;

// Both types hold 16-bit UTF-16 units on Windows, so only the pointer's type changes. Nothing is
// copied: the result lasts no longer than the text passed in.
const wchar_t* Wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

std::u16string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // One unit more than the length, for the null that GetWindowTextW writes. The text is then cut
  // to the count really copied, which is 0 for an empty window or a failure.
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const int got = GetWindowTextW(window, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

// The entries of a combo box or list box, replaced only when they changed, so
// that the list keeps its scroll position otherwise.
void ShowItems(HWND control, bool listBox, const std::vector<std::u16string>& items) {
  // Compares the count first, then each entry's length, and reads an entry's text only when the
  // lengths agree; the first difference ends the search.
  bool same = SendMessageW(control, listBox ? LB_GETCOUNT : CB_GETCOUNT, 0, 0) ==
              static_cast<LRESULT>(items.size());
  for (std::size_t i = 0; same && i < items.size(); ++i) {
    const LRESULT length = SendMessageW(control, listBox ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, i, 0);
    if (length != static_cast<LRESULT>(items[i].size())) {
      same = false;
      break;
    }
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    SendMessageW(control, listBox ? LB_GETTEXT : CB_GETLBTEXT, i,
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    same = text == items[i];
  }
  if (same) return;
  // Redrawing is off while the list is emptied and refilled, so the steps between do not flicker.
  // Switching it on again paints nothing by itself, hence the InvalidateRect at the end.
  SendMessageW(control, WM_SETREDRAW, FALSE, 0);
  // This drops the selection as well, and a combo box's edit text, so callers have to set both
  // after ShowItems and not before.
  SendMessageW(control, listBox ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
  for (const std::u16string& item : items) {
    SendMessageW(control, listBox ? LB_ADDSTRING : CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(Wide(item.c_str())));
  }
  SendMessageW(control, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(control, nullptr, TRUE);
}

// CB_ERR and LB_ERR, the answers when nothing is selected, are negative and become -1.
int32_t Selected(HWND control, bool listBox) {
  const LRESULT index = SendMessageW(control, listBox ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
  return index < 0 ? -1 : static_cast<int32_t>(index);
}

// Adds one monitor's work area to the list (a callback of the system's own
// calling convention, which on 32-bit Windows a lambda does not have).
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& work = info.rcWork;
    reinterpret_cast<std::vector<TScreenRect>*>(list)->push_back(
        {work.left, work.top, work.right - work.left, work.bottom - work.top});
  }
  return TRUE;
}

// The work area of every monitor.
std::vector<TScreenRect> WorkAreas() {
  std::vector<TScreenRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

// The text on the clipboard; empty when it holds none.
std::u16string ClipboardText(HWND owner) {
  std::u16string text;
  // Fails while another window holds the clipboard open; the caller then gets the empty text.
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
    if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data)); chars != nullptr) {
      // The memory belongs to the clipboard, so the characters are copied, up to the first null,
      // before it is unlocked and the clipboard closed.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The input method stays off in the control and in the edit field inside it.
void SwitchOffInputMethod(HWND control) {
  ImmAssociateContextEx(control, nullptr, 0);
  ImmAssociateContextEx(control, nullptr, IACE_CHILDREN);
}

}  // namespace

TSettingsWindow::TSettingsWindow(TForm1& form) : form_(form) {}

TSettingsWindow::~TSettingsWindow() {
  // The window goes first, since it and its controls still use the font and the brush. When the
  // run has already destroyed it, WM_NCDESTROY has cleared window_ and this is skipped.
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
  if (background_ != nullptr) DeleteObject(background_);
}

bool TSettingsWindow::RegisterClasses() {
  // The static runs the registration on the first call only and keeps its result, a failure
  // included, for later calls.
  static const bool registered = [] {
    WNDCLASSEXW window{};
    window.cbSize = sizeof(window);
    window.hInstance = GetModuleHandleW(nullptr);
    window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The executable's own icon; the system's for a program that carries none.
    window.hIcon = LoadIconW(window.hInstance, MAKEINTRESOURCEW(PELNO_ICON));
    if (window.hIcon == nullptr) window.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    // The dialog manager keeps its state in the window: the default button,
    // and the focus when the window is activated again.
    window.cbWndExtra = DLGWINDOWEXTRA;
    window.lpszClassName = kClassName;
    window.lpfnWndProc = WindowProc;
    WNDCLASSEXW panel{};
    panel.cbSize = sizeof(panel);
    panel.hInstance = window.hInstance;
    panel.hCursor = window.hCursor;
    panel.lpszClassName = kPanelClassName;
    panel.lpfnWndProc = PanelProc;
    return RegisterClassExW(&window) != 0 && RegisterClassExW(&panel) != 0;
  }();
  return registered;
}

bool TSettingsWindow::Create(std::string& error) {
  if (!RegisterClasses()) {
    error = "cannot register the settings window's class";
    return false;
  }
  // The brush and the font have to exist before the window: painting uses the one, and Control
  // hands the other to each control it makes.
  background_ = CreateSolidBrush(kBackground);
  // The font in pixels, whatever the screen's DPI.
  font_ = CreateFontW(-layout::kFontPixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                      Wide(layout::kFontName));
  // The layout gives the client area, while CreateWindowExW wants the outer size. A client area of
  // 400 by 300 might become {-3, -26, 403, 303}, so the differences give 406 by 329.
  RECT frame{0, 0, layout::kClientWidth, layout::kClientHeight};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
  const TScreenRect place = PlaceOnScreen(
      {form_.Left, form_.Top, frame.right - frame.left, frame.bottom - frame.top}, WorkAreas());
  // Passing this lets WindowProc find the object on WM_NCCREATE, so window_ is set even before the
  // call returns. Without WS_VISIBLE in the style the window stays hidden until Run.
  window_ = CreateWindowExW(kWindowExStyle, kClassName, Wide(layout::kTitle), kWindowStyle, place.left,
                            place.top, place.width, place.height, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) {
    error = "cannot create the settings window";
    return false;
  }
  CreateControls();
  ShowModels();
  return true;
}

void TSettingsWindow::CreateControls() {
  // Made in the table's order, which is the tab order: the dialog manager
  // tabs through the controls in the order they were made, panel by panel.
  const DWORD visible = WS_CHILD | WS_VISIBLE;
  const DWORD button = visible | WS_TABSTOP;
  for (const layout::Control& c : layout::kControls) {
    // A control's parent is looked up by the panel's id, so the table has to list a panel ahead of
    // the controls on it.
    HWND parent = c.kind == layout::Kind::Panel ? window_ : GetDlgItem(window_, c.panel);
    // The labels make a group of their own, ahead of the controls.
    const DWORD group = c.id == layout::kLabel1 ? WS_GROUP : 0;
    switch (c.kind) {
      case layout::Kind::Panel:
        // WS_EX_CONTROLPARENT lets the dialog manager step into the panel; without it Tab would
        // not reach the controls inside.
        Control(parent, kPanelClassName, c.text, visible | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, c.id, c.left,
                c.top, c.width, c.height);
        break;
      case layout::Kind::Label:
        Control(parent, L"STATIC", c.text, visible | SS_LEFT | group, 0, c.id, c.left, c.top, c.width,
                c.height);
        break;
      case layout::Kind::DropDownList:
      case layout::Kind::DropDown: {
        HWND box = DropDown(parent, c);
        // The handles of the boxes are kept because their state is read and written later. Buttons
        // need none, as Command knows them by id.
        if (c.id == layout::kComboBox1) comboBox1_ = box;
        if (c.id == layout::kComboBox2) comboBox2_ = box;
        if (c.id == layout::kComboBox3) comboBox3_ = box;
        break;
      }
      case layout::Kind::ListBox:
        // LBS_NOTIFY makes the list send the LBN_SELCHANGE that Command waits for.
        // LBS_NOINTEGRALHEIGHT keeps the layout's height, which would otherwise shrink to whole
        // entries.
        listBox1_ = Control(parent, L"LISTBOX", c.text,
                            button | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE, c.id,
                            c.left, c.top, c.width, c.height);
        break;
      case layout::Kind::Button:
      case layout::Kind::CancelButton:
        Control(parent, L"BUTTON", c.text, button | BS_PUSHBUTTON, 0, c.id, c.left, c.top, c.width, c.height);
        break;
      case layout::Kind::DefaultButton:
        Control(parent, L"BUTTON", c.text, button | BS_DEFPUSHBUTTON, 0, c.id, c.left, c.top, c.width,
                c.height);
        break;
    }
  }
}

HWND TSettingsWindow::Control(HWND parent, const wchar_t* className, const char16_t* text, DWORD style,
                              DWORD exStyle, int id, int left, int top, int width, int height) {
  // For a child window the menu argument carries the control's id. The last argument gives
  // PanelProc its object when the control is a panel.
  HWND control = CreateWindowExW(exStyle, className, Wide(text), style, left, top, width, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), this);
  // The control only borrows the font, which the destructor deletes. No redraw is asked for, as
  // the window is not shown yet.
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

HWND TSettingsWindow::DropDown(HWND parent, const dialog_layout::Control& c) {
  const bool editable = c.kind == layout::Kind::DropDown;
  // WS_GROUP on the first combo box ends the group that the first label began.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL |
                      (editable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST) |
                      (c.id == layout::kComboBox1 ? WS_GROUP : 0);
  HWND box = Control(parent, L"COMBOBOX", u"", style, 0, c.id, c.left, c.top, c.width, c.height);
  // The font makes the closed list as high as the layout has it; the window's
  // height also holds the open list.
  const LRESULT entry = SendMessageW(box, CB_GETITEMHEIGHT, 0, 0);
  // With a closed height of 21 and entries 13 high this gives 21 + 8 * 13 + 2 = 127. SWP_NOMOVE
  // makes the two zeros for the position count for nothing.
  SetWindowPos(box, nullptr, 0, 0, c.width, c.height + kDropDownEntries * static_cast<int>(entry) + 2,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SwitchOffInputMethod(box);
  if (editable) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    // Keys and pastes go to the edit field inside the box and not to the box itself, so that inner
    // window is the one to subclass.
    if (GetComboBoxInfo(box, &info)) {
      SetWindowSubclass(info.hwndItem, WidthEditProc, 0, reinterpret_cast<DWORD_PTR>(this));
    }
  }
  return box;
}

void TSettingsWindow::Run() {
  ShowWindow(window_, SW_SHOWDEFAULT);
  UpdateWindow(window_);
  SetFocus(comboBox1_);
  running_ = true;
  ShowFormMessage();
  MSG message;
  while (window_ != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, Enter, Esc and the access keys of the buttons.
    if (IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  running_ = false;
}

void TSettingsWindow::CopyIntoModels() {
  // The window's own place, its normal one when it is minimised.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  RECT frame;
  // GetWindowRect on a minimised window gives the place off the screen where Windows parks it, and
  // the form would take that for its position.
  if (IsIconic(window_) && GetWindowPlacement(window_, &placement)) {
    frame = placement.rcNormalPosition;
  } else {
    GetWindowRect(window_, &frame);
  }
  form_.Left = frame.left;
  form_.Top = frame.top;
  form_.ComboBox1.SetItemIndex(Selected(comboBox1_, false));
  form_.ComboBox2.SetItemIndex(Selected(comboBox2_, false));
  // The width box accepts text that is not in its list, so its text is copied where the other
  // boxes give an index.
  form_.ComboBox3.SetText(WindowText(comboBox3_));
  form_.ListBox1.SetItemIndex(Selected(listBox1_, true));
}

void TSettingsWindow::ShowModels() {
  // The entries come before the selections, because refilling a list clears what was selected in
  // it.
  ShowItems(comboBox1_, false, form_.ComboBox1.Items);
  ShowItems(comboBox2_, false, form_.ComboBox2.Items);
  ShowItems(comboBox3_, false, form_.ComboBox3.Items);
  // An index of -1 clears the selection. Setting it by message sends no selection notification, so
  // showing the models does not start a handler.
  SendMessageW(comboBox1_, CB_SETCURSEL, static_cast<WPARAM>(form_.ComboBox1.ItemIndex()), 0);
  SendMessageW(comboBox2_, CB_SETCURSEL, static_cast<WPARAM>(form_.ComboBox2.ItemIndex()), 0);
  const TComboBox& width = form_.ComboBox3;
  // The entry is selected only when it matches the text, as selecting also overwrites the edit
  // field. With the index on "100" but the text "120", the text is set instead.
  if (width.ItemIndex() >= 0 && width.Items[static_cast<std::size_t>(width.ItemIndex())] == width.Text()) {
    SendMessageW(comboBox3_, CB_SETCURSEL, static_cast<WPARAM>(width.ItemIndex()), 0);
  } else if (WindowText(comboBox3_) != width.Text()) {
    // Reached only when the text differs, since setting it again would move the caret while the
    // user types.
    SetWindowTextW(comboBox3_, Wide(width.Text().c_str()));
  }
  ShowItems(listBox1_, true, form_.ListBox1.Items);
  SendMessageW(listBox1_, LB_SETCURSEL, static_cast<WPARAM>(form_.ListBox1.ItemIndex()), 0);
}

void TSettingsWindow::RunHandler(void (TForm1::*handler)()) {
  if (form_.Closed()) return;
  CopyIntoModels();
  (form_.*handler)();
  if (form_.Closed()) {
    DestroyWindow(window_);
    return;
  }
  ShowModels();
  ShowFormMessage();
}

void TSettingsWindow::ShowFormMessage() {
  const std::u16string message = form_.TakeDialogMessage();
  if (message.empty()) return;
  MessageBoxW(window_, Wide(message.c_str()), Wide(layout::kTitle), MB_OK | MB_ICONWARNING);
}

void TSettingsWindow::StepWidth(int step) {
  if (form_.Closed()) return;
  // Takes in the text as typed, so that the step starts from what the box shows and not from the
  // last value the model had.
  CopyIntoModels();
  form_.ComboBox3.StepFromText(step);
  ShowModels();
}

void TSettingsWindow::Command(int id, int code) {
  // These checks read only the two arguments, so going on through them is harmless once a handler
  // has destroyed the window.
  if (id == layout::kButton1 && code == BN_CLICKED) RunHandler(&TForm1::Button1Click);
  if (id == layout::kButton2 && code == BN_CLICKED) RunHandler(&TForm1::Button2Click);
  if (id == layout::kButton3 && code == BN_CLICKED) RunHandler(&TForm1::Button3Click);
  if (id == layout::kButton4 && code == BN_CLICKED) RunHandler(&TForm1::Button4Click);
  // A preset is chosen by a click or by moving the selection with the keys.
  if (id == layout::kListBox1 && code == LBN_SELCHANGE) RunHandler(&TForm1::ListBox1Click);
}

LRESULT TSettingsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      Command(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<LRESULT>(background_);
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), kBackground);
      return reinterpret_cast<LRESULT>(background_);
    case WM_CLOSE:
      // The close box ends the run like Cancel; a failed save keeps the
      // window, saying so.
      if (!form_.Closed()) {
        CopyIntoModels();
        form_.Close();
        if (!form_.Closed()) {
          ShowFormMessage();
          return 0;
        }
      }
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      // Ends the message loop, which may be waiting in GetMessage while a
      // message sent from elsewhere closes the window.
      if (running_) PostQuitMessage(0);
      break;
    case WM_NCDESTROY: {
      HWND window = window_;
      window_ = nullptr;
      return DefDlgProcW(window, message, wParam, lParam);
    }
  }
  return DefDlgProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK TSettingsWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Some messages come before WM_NCCREATE. They find no object stored yet and go to the default
  // procedure below.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TSettingsWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TSettingsWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // The second test also covers a window past WM_NCDESTROY, whose object no longer has a handle.
  if (self == nullptr || self->window_ != window) return DefDlgProcW(window, message, wParam, lParam);
  try {
    return self->OnMessage(message, wParam, lParam);
  } catch (const std::bad_alloc&) {
    // The window may be gone after this, so the message is answered here and not passed on to the
    // default procedure.
    self->OnOutOfMemory();
    return 0;
  }
}

void TSettingsWindow::OnOutOfMemory() {
  // Set before the window is destroyed, since that sends further messages through WindowProc. The
  // handler may have destroyed the window itself, hence the null test.
  outOfMemory_ = true;
  form_.Abandon();
  if (window_ != nullptr) DestroyWindow(window_);
}

// A panel paints the window's background and hands its controls'
// notifications to the window.
LRESULT CALLBACK TSettingsWindow::PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(panel, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<TSettingsWindow*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
  if (self != nullptr) {
    switch (message) {
      case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(panel, &area);
        // The return value of 1 tells Windows that the background is done, so the panel's class
        // needs no brush of its own.
        FillRect(reinterpret_cast<HDC>(wParam), &area, self->background_);
        return 1;
      }
      case WM_COMMAND:
      case WM_CTLCOLORSTATIC:
        // Controls notify their direct parent, the panel, so without this step no click would
        // reach Command. The result goes back too, as it carries the brush for WM_CTLCOLORSTATIC.
        if (self->window_ != nullptr) return SendMessageW(self->window_, message, wParam, lParam);
        break;
    }
  }
  return DefWindowProcW(panel, message, wParam, lParam);
}

LRESULT CALLBACK TSettingsWindow::WidthEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                                UINT_PTR, DWORD_PTR self) {
  auto* window = reinterpret_cast<TSettingsWindow*>(self);
  try {
    switch (message) {
      case WM_PASTE: {
        // The edit field would keep the clipboard's first line only.
        const std::u16string line = WithoutLineBreaks(ClipboardText(edit));
        // Replaces the selected text or inserts at the caret, as a normal paste does; TRUE lets
        // the user undo it.
        SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(line.c_str())));
        return 0;
      }
      case WM_KEYDOWN:
        // While the list is open the arrows keep their usual work of moving through it.
        if ((wParam == VK_UP || wParam == VK_DOWN) &&
            !SendMessageW(window->comboBox3_, CB_GETDROPPEDSTATE, 0, 0)) {
          // Down gives 1 and Up gives -1. The key ends here, or the box would move its own
          // selection as well.
          window->StepWidth(wParam == VK_DOWN ? 1 : -1);
          return 0;
        }
        break;
      case WM_NCDESTROY:
        // The subclass has to come off before the edit field is gone; the message then still goes
        // on to the field's own procedure.
        RemoveWindowSubclass(edit, WidthEditProc, 0);
        break;
    }
  } catch (const std::bad_alloc&) {
    // This destroys the edit field along with its window, so the message must not go on to
    // DefSubclassProc.
    window->OnOutOfMemory();
    return 0;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}
