// The settings dialog's window and controls: what both views build and what
// their tests check them against. Positions and sizes are pixels, each control
// relative to its panel; the dialog does not scale with the screen's DPI.
#pragma once

namespace dialog_layout {

inline constexpr const char16_t* kTitle = u"Pelno - 線の作図";
inline constexpr int kClientWidth = 422;
inline constexpr int kClientHeight = 141;
// The background of the window and of both panels.
inline constexpr int kBackgroundRed = 192;
inline constexpr int kBackgroundGreen = 220;
inline constexpr int kBackgroundBlue = 192;
inline constexpr const char16_t* kFontName = u"Tahoma";
inline constexpr int kFontPixelHeight = 13;

enum class Kind {
  Panel,
  Label,
  DropDownList,  // selection only
  DropDown,      // editable
  ListBox,
  Button,
  DefaultButton,  // pressed by Enter
  CancelButton,   // pressed by Esc
};

// Control identifiers on Windows. OK and Cancel carry the dialog manager's
// IDOK and IDCANCEL, so that Enter and Esc press them there.
enum Id : int {
  kButton1 = 1,
  kButton2 = 2,
  kPanel1 = 10,
  kPanel2 = 11,
  kLabel1 = 21,
  kLabel2 = 22,
  kLabel3 = 23,
  kComboBox1 = 31,
  kComboBox2 = 32,
  kComboBox3 = 33,
  kListBox1 = 41,
  kButton3 = 53,
  kButton4 = 54,
};

struct Control {
  const char* name;  // the form's name for the control (the object name in Qt)
  Id id;
  Kind kind;
  Id panel;              // the panel it lies on; a panel gives its own id (it lies on the window)
  const char16_t* text;  // "&" marks the access key
  int left, top, width, height;
};

// Every control, each panel before the controls on it, and the controls that
// take the focus in their tab order: ComboBox1, ComboBox2, ComboBox3,
// Button3, Button4, ListBox1, Button1, Button2.
inline constexpr Control kControls[] = {
    {"Panel1", kPanel1, Kind::Panel, kPanel1, u"", 0, 0, 422, 100},
    {"Label1", kLabel1, Kind::Label, kPanel1, u"線色", 12, 14, 30, 16},
    {"Label2", kLabel2, Kind::Label, kPanel1, u"線種", 12, 44, 30, 16},
    {"Label3", kLabel3, Kind::Label, kPanel1, u"線幅", 12, 74, 30, 16},
    {"ComboBox1", kComboBox1, Kind::DropDownList, kPanel1, u"", 56, 9, 129, 24},
    {"ComboBox2", kComboBox2, Kind::DropDownList, kPanel1, u"", 56, 39, 129, 24},
    {"ComboBox3", kComboBox3, Kind::DropDown, kPanel1, u"", 56, 69, 129, 24},
    {"Button3", kButton3, Kind::Button, kPanel1, u"登録→", 192, 9, 73, 32},
    {"Button4", kButton4, Kind::Button, kPanel1, u"削除←", 192, 64, 73, 30},
    {"ListBox1", kListBox1, Kind::ListBox, kPanel1, u"", 271, 9, 146, 85},
    {"Panel2", kPanel2, Kind::Panel, kPanel2, u"", 0, 100, 422, 41},
    {"Button1", kButton1, Kind::DefaultButton, kPanel2, u"ＯＫ (&Y)", 4, 4, 85, 35},
    {"Button2", kButton2, Kind::CancelButton, kPanel2, u"キャンセル (&N)", 100, 4, 130, 35},
};

// Labels and panels never take the focus.
constexpr bool TakesFocus(Kind kind) { return kind != Kind::Panel && kind != Kind::Label; }

}  // namespace dialog_layout
