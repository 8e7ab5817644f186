// The settings dialog on the Win32 API: a view over the form's control models.
// Before every handler it copies the window's position and the controls' state
// into the models, then calls the form's handler and shows the models again;
// the rules themselves are all the form's.
#pragma once

#include <windows.h>

#include <string>

#include "DialogLayout.h"

class TForm1;

class TSettingsWindow {
 public:
  // The window of a settings run whose FormShow has run, not created yet.
  explicit TSettingsWindow(TForm1& form);
  ~TSettingsWindow();
  TSettingsWindow(const TSettingsWindow&) = delete;
  TSettingsWindow& operator=(const TSettingsWindow&) = delete;

  // Creates the window at the loaded position (pulled whole onto the nearest
  // monitor's work area when it is not on one), hidden, with the models shown.
  // False, with the reason, when it cannot.
  bool Create(std::string& error);
  // Shows the window and runs the message loop, keys through the dialog
  // manager, until the window is gone; the form is closed by then.
  void Run();
  HWND Window() const { return window_; }
  // A handler ran out of memory: the form was abandoned and the window destroyed.
  bool OutOfMemory() const { return outOfMemory_; }

 private:
  // Both window classes, registered once per process.
  static bool RegisterClasses();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
  // The edit field of the width box: pastes without line breaks, Up and Down
  // from the text shown.
  static LRESULT CALLBACK WidthEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR id, DWORD_PTR self);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls();
  HWND Control(HWND parent, const wchar_t* className, const char16_t* text, DWORD style,
               DWORD exStyle, int id, int left, int top, int width, int height);
  HWND DropDown(HWND parent, const dialog_layout::Control& c);

  void CopyIntoModels();
  void ShowModels();
  // Runs a handler between the two copies; destroys the window once the form is closed.
  void RunHandler(void (TForm1::*handler)());
  // The form's messages not shown yet, in a message box over the window.
  void ShowFormMessage();
  // Up (step -1) or Down (step 1) in the width box.
  void StepWidth(int step);
  void Command(int id, int code);
  // Running out of memory in a message ends the run there: no exception may
  // leave a window procedure.
  void OnOutOfMemory();

  TForm1& form_;
  HWND window_ = nullptr;
  bool running_ = false;  // Run's message loop is going
  bool outOfMemory_ = false;
  HBRUSH background_ = nullptr;
  HFONT font_ = nullptr;
  HWND comboBox1_ = nullptr;
  HWND comboBox2_ = nullptr;
  HWND comboBox3_ = nullptr;
  HWND listBox1_ = nullptr;
};
