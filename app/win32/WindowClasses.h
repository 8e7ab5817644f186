// Window classes of the settings window on Windows; its controls and their
// identifiers are in DialogLayout.h.
#pragma once

namespace settings_window {

// The settings window itself.
constexpr const wchar_t* kClassName = L"PelnoSettingsWindow";
// Its two panels.
constexpr const wchar_t* kPanelClassName = L"PelnoSettingsPanel";

}  // namespace settings_window
