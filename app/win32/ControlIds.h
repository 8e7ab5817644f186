// Control identifiers of the settings window on Windows. OK and Cancel carry
// the dialog manager's own IDOK and IDCANCEL, so that Enter and Esc press them.
#pragma once

namespace settings_window {

constexpr int kPanel1 = 10;
constexpr int kPanel2 = 11;
constexpr int kLabel1 = 21;
constexpr int kLabel2 = 22;
constexpr int kLabel3 = 23;
constexpr int kComboBox1 = 31;
constexpr int kComboBox2 = 32;
constexpr int kComboBox3 = 33;
constexpr int kListBox1 = 41;
constexpr int kButton1 = 1;  // IDOK
constexpr int kButton2 = 2;  // IDCANCEL
constexpr int kButton3 = 53;
constexpr int kButton4 = 54;

// The window class of the settings window.
constexpr const wchar_t* kClassName = L"PelnoSettingsWindow";

}  // namespace settings_window
